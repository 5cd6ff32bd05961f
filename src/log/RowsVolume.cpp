/*
 * Adds up received and sent bytes, over given rows or from the sum the volumes already keep, and
 * words the result for display.
 */
#include "log/RowsVolume.h"

#include "log/VolumeLog.h"
#include "log/VolumeText.h"
#include "records/RecordList.h"

std::optional<SessionVolume> VolumeOfRows(const RecordList& logLines, const QList<int>& rows,
                                          const VolumeLog& volumes) {
    if (!volumes.HasVolumes()) {
        return std::nullopt;
    }
    SessionVolume sum;
    for (const int row : rows) {
        // A row without a volume adds zero, and a row listed twice is added twice.
        const SessionVolume volume = volumes.OfRecord(logLines, row).value_or(SessionVolume{});
        sum.received += volume.received;
        sum.sent += volume.sent;
    }
    return sum;
}

std::optional<SessionVolume> VolumeOfLog(const VolumeLog& volumes) {
    if (!volumes.HasVolumes()) {
        return std::nullopt;
    }
    return volumes.Sum();
}

QString ReceivedSentText(const SessionVolume& volume) {
    return u"Received " + VolumeText(volume.received) + u", sent " + VolumeText(volume.sent);
}
