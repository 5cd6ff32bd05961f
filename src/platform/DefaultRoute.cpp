/*
 * Finds the interface of the default route by reading the kernel's route table as text and keeping
 * the best line seen so far. Lines that are short or hold an unreadable number are passed over,
 * and the result stays empty if none fits.
 */
#include "platform/DefaultRoute.h"

#include <QFile>
#include <QList>
#include <limits>

namespace {

// The columns of a line of /proc/net/route, after its header line.
enum RouteColumn : int { Iface = 0, Destination = 1, Flags = 3, Metric = 6, Mask = 7, Count = 8 };
constexpr unsigned RouteUp = 0x1; // RTF_UP
constexpr qint64 MaxRouteBytes = 1 << 20;

} // namespace

QString DefaultRouteInterface(const QString& routeFile) {
    QFile file(routeFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString chosen;
    qulonglong lowestMetric = std::numeric_limits<qulonglong>::max();
    const QList<QByteArray> lines = file.read(MaxRouteBytes).split('\n');
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const QList<QByteArray> columns = lines.at(at).simplified().split(' ');
        // This also drops the empty piece that split leaves after the last newline.
        if (columns.size() < RouteColumn::Count) {
            continue;
        }
        bool read = true;
        const auto number = [&read](const QByteArray& text, int base) {
            bool ok = false;
            const qulonglong value = text.toULongLong(&ok, base);
            // A failed conversion yields 0, which would pass for a default destination or mask;
            // one failure therefore rules out the whole line.
            read = read && ok;
            return value;
        };
        const qulonglong destination = number(columns.at(RouteColumn::Destination), 16);
        const qulonglong mask = number(columns.at(RouteColumn::Mask), 16);
        const qulonglong flags = number(columns.at(RouteColumn::Flags), 16);
        const qulonglong metric = number(columns.at(RouteColumn::Metric), 10);
        if (read && destination == 0 && mask == 0 && (flags & RouteUp) != 0 &&
            metric < lowestMetric) {
            chosen = QString::fromLocal8Bit(columns.at(RouteColumn::Iface));
            lowestMetric = metric;
        }
    }
    return chosen;
}
