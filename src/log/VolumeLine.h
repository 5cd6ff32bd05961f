#pragma once

#include "tariff/Moment.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

class RecordList;

// The bytes a session moved, as its interface's counters told them.
struct SessionVolume {
    quint64 received = 0;
    quint64 sent = 0;

    quint64 Total() const { return received + sent; }
    friend bool operator==(const SessionVolume&, const SessionVolume&) = default;
};

// What joins a volume line to its log record: the record's Date, Time and Id fields as the log
// holds them, tab-separated, which is also how the volume line begins.
QString VolumeKeyOfRecord(QStringView logLine);
QStringView VolumeKeyOfLine(QStringView volumeLine);

// The same key as its three fields, read in place, for the look-ups made for every record.
struct VolumeKeyFields {
    QStringView date;
    QStringView time;
    QStringView id;

    friend bool operator==(const VolumeKeyFields&, const VolumeKeyFields&) = default;
};
VolumeKeyFields KeyFieldsOfRecord(QStringView logLine);
// Of a volume line, or of a key as VolumeKeyOfRecord writes it, which is how the line begins.
VolumeKeyFields KeyFieldsOfLine(QStringView volumeLine);
size_t VolumeKeyHash(const VolumeKeyFields& key);

// Which of its key's records the record at the row is, counted from 0: the records of the same
// start and id just before it, read back while their start is its own (a log in moment order
// holds them together, and a session is placed after those of its start).
int KeyOccurrenceAt(const RecordList& log, int row);

// The volume line of a session whose log record has the key; without counts (counted false) for
// a record whose bytes were not counted but whose key has later lines.
QString VolumeLineText(QStringView key, const SessionVolume& volume, bool counted = true);
// The bytes of a volume line; nothing when a count is not a whole number of at most 20 digits
// that fits in 64 bits (a hand edit), and the line then counts no bytes.
std::optional<SessionVolume> ReadVolumeLine(QStringView volumeLine);

// A volume line read whole at once, for the sums that go through every line of the file: its id,
// its start read as a log record's start is read, and its bytes; nothing when the start or a
// count does not read.
struct VolumeRecord {
    QStringView id;
    Moment began;
    SessionVolume volume;
};
std::optional<VolumeRecord> ReadVolumeRecord(QStringView volumeLine);

// The volume file of a log: the log's name with the extension .bvv in place of .bvl, or added
// where the name has another.
QString VolumeFileNameFor(const QString& logFileName);
