#include "LogGenerator.h"

#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "tariff/TextConversions.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>

namespace {

struct IdTariff {
    QString id;
    QString monthStart;
    QString freeTime;
};

const QList<IdTariff> Ids{{QStringLiteral("NET"), QStringLiteral("01"), QStringLiteral("010:00")},
                          {QStringLiteral("WEB"), QStringLiteral("15"), QStringLiteral("005:00")},
                          {QStringLiteral("BBS"), QStringLiteral("31"), QStringLiteral("002:30")},
                          {QStringLiteral("FTP"), QStringLiteral("  "), QStringLiteral("020:00")}};

QString Tariff(const IdTariff& tariff, const QString& name, bool peak) {
    QStringList fields(ServiceField::Count);
    fields[ServiceField::ServiceName] = tariff.id + name;
    fields[ServiceField::TelecomCost] =
        peak ? QStringLiteral("000.0800") : QStringLiteral("000.0300");
    fields[ServiceField::ServiceCost] = QStringLiteral("001.8000");
    fields[ServiceField::TelecomChargeMinute] = QStringLiteral("1");
    fields[ServiceField::ServiceChargeMinute] = QStringLiteral("0");
    fields[ServiceField::Marker] = QStringLiteral("X");
    fields[ServiceField::Id] = tariff.id;
    fields[ServiceField::NegDelay] = QStringLiteral(" 5");
    for (int day = ServiceField::Mon; day <= ServiceField::Sun; ++day) {
        fields[day] =
            (peak && day >= ServiceField::Sat) ? QStringLiteral("0") : QStringLiteral("1");
    }
    fields[ServiceField::StartTime] = peak ? QStringLiteral("08:00") : QStringLiteral("00:00");
    fields[ServiceField::Stoptime] = peak ? QStringLiteral("17:59") : QStringLiteral("23:59");
    fields[ServiceField::FreeAllowance] = QStringLiteral("1");
    fields[ServiceField::FreeTime] = tariff.freeTime;
    fields[ServiceField::TelecomBasis] = QStringLiteral("0");
    fields[ServiceField::ServiceBasis] = QStringLiteral("1");
    fields[ServiceField::TUnitSecs] = QStringLiteral("000.00");
    fields[ServiceField::SUnitSecs] = QStringLiteral("000.00");
    fields[ServiceField::MoreData] = QStringLiteral("0");
    fields[ServiceField::MonthStart] = tariff.monthStart;
    fields[ServiceField::MinTelCost] = QStringLiteral("000.0500");
    return fields.join(u'\t');
}

} // namespace

void WriteBenchFiles(const QString& servicesPath, const QString& logPath, int records,
                     quint32 seed) {
    RecordList services(RecordList::Order::Sorted);
    for (const IdTariff& tariff : Ids) {
        // "1 peak" sorts before "2 off-peak", so the peak tariff wins in its hours.
        services.Add(Tariff(tariff, QStringLiteral(" 1 peak"), true));
        services.Add(Tariff(tariff, QStringLiteral(" 2 off-peak"), false));
    }
    services.SaveLines(servicesPath);

    QRandomGenerator random(seed);
    const QDateTime first(QDate(2015, 1, 1), QTime(0, 0));
    const qint64 span = first.secsTo(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    const qint64 meanGap = span / records;
    QDateTime moment = first;
    RecordList log;
    for (int i = 0; i < records; ++i) {
        moment = moment.addSecs(60 * random.bounded(static_cast<int>(2 * meanGap / 60)));
        const IdTariff& tariff = Ids.at(random.bounded(static_cast<int>(Ids.size())));
        const qint64 seconds = random.bounded(30, 5400);
        log.Add(QStringList{ShortDateText(moment.date()), ClockText(moment.time()),
                            tariff.id + QStringLiteral(" tariff"), SecondsToDuration(seconds),
                            QStringLiteral("00.00"), QStringLiteral("00.00"),
                            QStringLiteral("00.00"),
                            i % 50 == 0 ? QStringLiteral("Split Record") : QString(), tariff.id}
                    .join(u'\t'));
    }
    log.SaveLines(logPath);
}
