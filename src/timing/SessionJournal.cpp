#include "timing/SessionJournal.h"

#include "records/Errors.h"
#include "records/RecordFile.h"
#include "records/TabField.h"

#include <QFile>
#include <QStringList>

namespace {

// The fields of an entry's first line; its second line is the tariff line itself.
namespace JournalField {
enum : int {
    StartDate = 0,
    StartTime = 1,
    Started = 2,
    LastSeen = 3,
    ElapsedMs = 4,
    ByCarrier = 5,
    EarlierRecords = 6,
    BytesReceived = 7,
    BytesSent = 8,
    Count = 9
};
}

constexpr qsizetype LinesPerEntry = 2;
// A journal written before the earlier records were kept in it has one field less; an entry of a
// session whose bytes are not counted ends after the earlier records.
constexpr qsizetype FieldsWithoutEarlierRecords = JournalField::EarlierRecords;
constexpr qsizetype FieldsWithoutVolume = JournalField::BytesReceived;

// In UTC, so that the hour repeated when the clocks go back reads as the moment it was.
QString MomentText(const QDateTime& moment) {
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime MomentOf(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

[[noreturn]] void ThrowInvalid(const QString& path) {
    throw ConversionError(QStringLiteral("'%1' is not a valid session journal").arg(path));
}

JournalEntry EntryOf(const QString& session, const QString& tariff, const QString& path) {
    const qsizetype fields = session.count(u'\t') + 1;
    if (fields != JournalField::Count && fields != FieldsWithoutVolume &&
        fields != FieldsWithoutEarlierRecords) {
        ThrowInvalid(path);
    }
    JournalEntry entry;
    entry.startDateText = TabField(session, JournalField::StartDate);
    entry.startTimeText = TabField(session, JournalField::StartTime);
    entry.started = MomentOf(TabField(session, JournalField::Started));
    entry.lastSeen = MomentOf(TabField(session, JournalField::LastSeen));
    bool elapsedRead = false;
    entry.elapsedMs = TabField(session, JournalField::ElapsedMs).toLongLong(&elapsedRead);
    const QString byCarrier = TabField(session, JournalField::ByCarrier);
    entry.byCarrier = byCarrier == u"1";
    entry.tariff = tariff;
    bool earlierRead = true;
    if (fields >= FieldsWithoutVolume) {
        entry.earlierRecords = TabField(session, JournalField::EarlierRecords).toInt(&earlierRead);
    }
    bool volumeRead = true;
    if (fields == JournalField::Count) {
        bool sentRead = false;
        entry.volume =
            SessionVolume{TabField(session, JournalField::BytesReceived).toULongLong(&volumeRead),
                          TabField(session, JournalField::BytesSent).toULongLong(&sentRead)};
        volumeRead = volumeRead && sentRead;
    }
    if (entry.startDateText.isEmpty() || entry.startTimeText.isEmpty() ||
        !entry.started.isValid() || !entry.lastSeen.isValid() || !elapsedRead ||
        entry.elapsedMs < 0 || !earlierRead || !volumeRead || entry.earlierRecords < 0 ||
        (byCarrier != u"0" && byCarrier != u"1") || entry.tariff.isEmpty()) {
        ThrowInvalid(path);
    }
    return entry;
}

} // namespace

void SessionJournal::Write(const std::vector<JournalEntry>& entries) const {
    if (entries.empty()) {
        Remove();
        return;
    }
    QStringList lines;
    for (const JournalEntry& entry : entries) {
        QStringList fields{entry.startDateText,
                           entry.startTimeText,
                           MomentText(entry.started),
                           MomentText(entry.lastSeen),
                           QString::number(entry.elapsedMs),
                           entry.byCarrier ? QStringLiteral("1") : QStringLiteral("0"),
                           QString::number(entry.earlierRecords)};
        if (entry.volume) {
            fields << QString::number(entry.volume->received)
                   << QString::number(entry.volume->sent);
        }
        lines.append(fields.join(u'\t'));
        lines.append(entry.tariff);
    }
    // The data folder may be shared: a link planted at the journal's path is replaced, never
    // written through.
    WriteRecordFile(path_, lines, Links::Replace);
}

void SessionJournal::Remove() const {
    QFile::remove(path_);
}

std::vector<JournalEntry> SessionJournal::Read() const {
    if (!QFile::exists(path_)) {
        return {};
    }
    const QStringList lines = ReadRecordFile(path_);
    if (lines.isEmpty() || lines.size() % LinesPerEntry != 0) {
        ThrowInvalid(path_);
    }
    std::vector<JournalEntry> entries;
    for (qsizetype at = 0; at < lines.size(); at += LinesPerEntry) {
        entries.push_back(EntryOf(lines.at(at), lines.at(at + 1), path_));
    }
    return entries;
}

QString SessionJournal::SetAside() const {
    const QString aside = path_ + QStringLiteral(".bad");
    QFile::remove(aside);
    return QFile::rename(path_, aside) ? aside : path_;
}
