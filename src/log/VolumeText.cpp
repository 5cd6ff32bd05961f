/*
 * Writes byte counts as short texts in binary units and reads such texts back into bytes, both
 * from one table of units. A unit is a power of two held as a shift, so all scaling is done in
 * whole numbers without floating point. Writing rounds to a tenth, so a text read back need not
 * give the exact count it was made from.
 */
#include "log/VolumeText.h"

#include <QStringList>
#include <array>
#include <limits>

namespace {

struct Unit {
    QStringView name;
    int shift;
};

// The order matters: VolumeText climbs from the second entry and takes the next entry as the next
// larger unit.
constexpr std::array<Unit, 5> Units{
    {{u"B", 0}, {u"KiB", 10}, {u"MiB", 20}, {u"GiB", 30}, {u"TiB", 40}}};

std::optional<int> ShiftOfUnit(QStringView unit) {
    const QString name = unit.trimmed().toString().toUpper();
    if (name.isEmpty() || name == u"B") {
        return 0;
    }
    for (const Unit& known : Units) {
        const QString upper = known.name.toString().toUpper();
        // Upper case on both sides lets "k", "KB" and "kib" all give 10. Bytes are left out here,
        // as their short form with a B added would accept "BB".
        if (known.shift > 0 &&
            (name == upper || name == upper.left(1) || name == upper.left(1) + u'B')) {
            return known.shift;
        }
    }
    return std::nullopt;
}

} // namespace

QString VolumeText(quint64 bytes) {
    if (bytes < 1024) {
        return QString::number(bytes) + u" B";
    }
    std::size_t unit = 1;
    while (unit + 1 < Units.size() && bytes >= (quint64{1} << Units[unit + 1].shift)) {
        ++unit;
    }
    // Tenths of the unit, rounded half up; the whole units and the rest are scaled apart so that
    // no volume overflows.
    const int shift = Units[unit].shift;
    const quint64 rest = bytes & ((quint64{1} << shift) - 1);
    // For 1536 bytes the whole part gives 10 and the rest (5120 + 512) >> 10 = 5, so 15 tenths,
    // "1.5 KiB".
    const quint64 tenths =
        (bytes >> shift) * 10 + ((rest * 10 + (quint64{1} << (shift - 1))) >> shift);
    // Rounding can reach 1024 of a unit: 1048575 bytes come to 10240 tenths of a KiB and are
    // written as "1.0 MiB". The call goes one deep, as an exact unit gives 10 tenths.
    if (tenths >= 10240 && unit + 1 < Units.size()) {
        return VolumeText(quint64{1} << Units[unit + 1].shift);
    }
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10) + u' ' +
           Units[unit].name;
}

std::optional<quint64> ReadVolumeText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    qsizetype numberEnd = 0;
    while (numberEnd < trimmed.size() &&
           (trimmed[numberEnd].isDigit() || trimmed[numberEnd] == u'.')) {
        ++numberEnd;
    }
    const QStringView number = trimmed.left(numberEnd);
    const std::optional<int> shift = ShiftOfUnit(trimmed.mid(numberEnd));
    const QList<QStringView> parts = number.split(u'.');
    // Refuses "5.", ".5" and "1.2.3"; a leading minus leaves the number empty and is refused too.
    if (!shift || number.isEmpty() || parts.size() > 2 || parts[0].isEmpty() ||
        (parts.size() == 2 && parts[1].isEmpty())) {
        return std::nullopt;
    }
    // Whole and fraction are scaled apart, exactly, so that "1.5 GiB" is 1.5 * 2^30 bytes.
    constexpr quint64 Largest = std::numeric_limits<qint64>::max();
    quint64 whole = 0;
    for (const QChar digit : parts[0]) {
        whole = whole * 10 + (digit.unicode() - u'0');
        if (whole > (Largest >> *shift)) {
            return std::nullopt;
        }
    }
    quint64 value = whole << *shift;
    if (parts.size() == 2) {
        // Six places are more than a TiB's bytes can tell apart after rounding.
        quint64 fraction = 0;
        quint64 denominator = 1;
        for (const QChar digit : parts[1].left(6)) {
            fraction = fraction * 10 + (digit.unicode() - u'0');
            denominator *= 10;
        }
        // Six digits stay below 2^20, so even shifted by 40 they fit in 64 bits. Half the
        // denominator rounds to the nearest byte: "1.5 GiB" adds 536870912, and "1.5" alone gives
        // 2 bytes.
        const quint64 part = ((fraction << *shift) + denominator / 2) / denominator;
        // Compared by subtraction, as the sum itself could pass the limit when a fraction rounds
        // up on the largest whole number.
        if (part > Largest - value) {
            return std::nullopt;
        }
        value += part;
    }
    return value;
}
