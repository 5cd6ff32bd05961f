/*
 * Converts between tab-separated volume lines and their values, and works out what ties a line to
 * its log record. Date, time and id form the key, cut from either kind of line by its own field
 * numbers, so the two can be compared or hashed as views without copying. Records sharing a key
 * are told apart by their occurrence, counted in the log. Text that does not read gives an empty
 * result, never an exception for a bad start or count.
 */
#include "log/VolumeLine.h"

#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

#include <QHashFunctions>
#include <array>

namespace {

std::optional<quint64> ReadCount(QStringView text) {
    if (text.isEmpty() || text.size() > 20) {
        return std::nullopt;
    }
    quint64 count = 0;
    for (const QChar digit : text) {
        if (digit < u'0' || digit > u'9') {
            return std::nullopt;
        }
        const quint64 value = digit.unicode() - u'0';
        // Tested before the multiplication, which would otherwise wrap: after 1844674407370955161
        // a digit 5 still gives the largest 64-bit number, while a 6 is refused.
        if (count > (~quint64{0} - value) / 10) {
            return std::nullopt;
        }
        count = count * 10 + value;
    }
    return count;
}

} // namespace

QString VolumeKeyOfRecord(QStringView logLine) {
    const VolumeKeyFields key = KeyFieldsOfRecord(logLine);
    return key.date + u'\t' + key.time + u'\t' + key.id;
}

VolumeKeyFields KeyFieldsOfRecord(QStringView logLine) {
    return {TabFieldView(logLine, LogField::Date), TabFieldView(logLine, LogField::Time),
            TabFieldView(logLine, LogField::Id)};
}

VolumeKeyFields KeyFieldsOfLine(QStringView volumeLine) {
    return {TabFieldView(volumeLine, VolumeField::Date),
            TabFieldView(volumeLine, VolumeField::Time), TabFieldView(volumeLine, VolumeField::Id)};
}

// Different keys may share a hash, so whoever looks rows up by it must still compare the fields.
size_t VolumeKeyHash(const VolumeKeyFields& key) {
    return qHashMulti(0, key.date, key.time, key.id);
}

// The view ends before the tab that opens the received count; a line with too few tabs is returned
// whole.
QStringView VolumeKeyOfLine(QStringView volumeLine) {
    qsizetype end = 0;
    for (int tabs = 0; end < volumeLine.size(); ++end) {
        if (volumeLine[end] == u'\t' && ++tabs == VolumeField::BytesReceived) {
            break;
        }
    }
    return volumeLine.left(end);
}

int KeyOccurrenceAt(const RecordList& log, int row) {
    const VolumeKeyFields key = KeyFieldsOfRecord(log.View(row));
    int occurrence = 0;
    for (int before = row - 1; before >= 0; --before) {
        const VolumeKeyFields earlier = KeyFieldsOfRecord(log.View(before));
        // Stopping at the first other start keeps the walk short. For ids A, B, A in one minute
        // the last row gets 1, as B is passed over without ending the walk.
        if (earlier.date != key.date || earlier.time != key.time) {
            break;
        }
        occurrence += earlier.id == key.id ? 1 : 0;
    }
    return occurrence;
}

QString VolumeLineText(QStringView key, const SessionVolume& volume, bool counted) {
    if (!counted) {
        // Both count fields stay present but empty, so the line holds its place among the key's
        // lines while ReadVolumeLine finds no volume in it.
        return key + u"\t\t";
    }
    return key + u'\t' + QString::number(volume.received) + u'\t' + QString::number(volume.sent);
}

std::optional<SessionVolume> ReadVolumeLine(QStringView volumeLine) {
    const std::optional<quint64> received =
        ReadCount(TabFieldView(volumeLine, VolumeField::BytesReceived));
    const std::optional<quint64> sent = ReadCount(TabFieldView(volumeLine, VolumeField::BytesSent));
    if (!received || !sent) {
        return std::nullopt;
    }
    return SessionVolume{*received, *sent};
}

// The fields are cut once, each as TabFieldView cuts it.
std::optional<VolumeRecord> ReadVolumeRecord(QStringView volumeLine) {
    std::array<QStringView, VolumeField::Count> fields;
    qsizetype start = 0;
    for (QStringView& field : fields) {
        // A line ending in a tab leaves start equal to its size and still yields an empty last
        // field; only beyond that are the fields missing, and they stay empty views.
        if (start > volumeLine.size()) {
            break;
        }
        qsizetype end = start;
        while (end < volumeLine.size() && volumeLine[end] != u'\t') {
            ++end;
        }
        field = volumeLine.sliced(start, end - start);
        start = end + 1;
    }
    const std::optional<quint64> received = ReadCount(fields[VolumeField::BytesReceived]);
    const std::optional<quint64> sent = ReadCount(fields[VolumeField::BytesSent]);
    if (!received || !sent) {
        return std::nullopt;
    }
    try {
        // The id remains a view into the line, so the line's text must outlive the record.
        return VolumeRecord{
            fields[VolumeField::Id],
            JoinedMoment(fields[VolumeField::Date], fields[VolumeField::Time], {}, nullptr),
            {*received, *sent}};
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

QString VolumeFileNameFor(const QString& logFileName) {
    // The case of the old extension does not matter: "June.BVL" gives "June.bvv", and "June.txt"
    // gives "June.txt.bvv".
    if (logFileName.endsWith(u".bvl", Qt::CaseInsensitive)) {
        return logFileName.chopped(4) + u".bvv";
    }
    return logFileName + u".bvv";
}
