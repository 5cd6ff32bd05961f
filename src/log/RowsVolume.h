#pragma once

#include "log/VolumeLine.h"

#include <QList>
#include <QString>
#include <optional>

class RecordList;
class VolumeLog;

// The bytes of the log's rows; nothing when the log has no volumes. A sum over the rows given,
// never the whole log.
std::optional<SessionVolume> VolumeOfRows(const RecordList& logLines, const QList<int>& rows,
                                          const VolumeLog& volumes);
// The bytes of every session of the log, kept by the volumes; nothing when it has none.
std::optional<SessionVolume> VolumeOfLog(const VolumeLog& volumes);

// "Received 1.2 GiB, sent 30.0 MiB", as the standard window's status line and the tray tell a
// volume.
QString ReceivedSentText(const SessionVolume& volume);
