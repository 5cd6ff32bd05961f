/*
 * Turns the entries of a leftover session journal into log records in two passes. The first reads
 * the entries, skips those that need no record, and builds a line, a volume and a notice for each
 * of the others without touching the log. The second inserts the lines, then recosts and saves
 * once for all of them. The journal goes only after the save has returned, so a failure at any
 * point leaves its content on disk, either in place or set aside.
 */
#include "timing/SessionRecovery.h"

#include "log/LogStore.h"
#include "platform/UserPrompts.h"
#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"
#include "timing/SessionJournal.h"
#include "timing/SessionRecords.h"
#include "timing/SessionState.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace {

const QString RecoveredRecordText = QStringLiteral("Recovered Record");

// The record as the close builds it, costed under the session's own tariff.
QString RecoveredLine(const JournalEntry& entry, const QString& duration, TariffEngine& tariff) {
    // Date and time with one space between, the same form of moment that the timer's own close
    // passes to RecordCostsOf.
    const QString moment = entry.startDateText + u' ' + entry.startTimeText;
    return LogRecordLine({.date = entry.startDateText,
                          .time = entry.startTimeText,
                          .serviceName = TabField(entry.tariff, ServiceField::ServiceName),
                          .duration = duration,
                          .costs = tariff.RecordCostsOf(entry.tariff, duration, moment),
                          .data = RecoveredRecordText,
                          .id = TabField(entry.tariff, ServiceField::Id)});
}

} // namespace

QString RecoverInterruptedSession(const SessionJournal& journal, LogStore& log,
                                  TariffEngine& tariff, UserPrompts& prompts) {
    // The three lists run in parallel: the same index means the same session in each, so an entry
    // must be added to all of them or to none.
    QStringList recovered;
    std::vector<std::optional<SessionVolume>> volumes;
    QStringList notices;
    try {
        for (const JournalEntry& entry : journal.Read()) {
            const QString id = TabField(entry.tariff, ServiceField::Id);
            // The length is compared without the negotiation delay: 1000 ms is skipped, 1001 ms is
            // kept. With earlierRecords at 1, one matching record in the log is the earlier one
            // and the session is still to be logged; two mean that it is there already.
            if (entry.elapsedMs <= RecordThresholdMs ||
                RecordsStartedAt(log.Lines(), entry.startDateText, entry.startTimeText, id) >
                    entry.earlierRecords) {
                continue;
            }
            // A session that the carrier started would have ended with the carrier's loss.
            const QString duration = MillisecondsToDuration(
                entry.elapsedMs + TariffEngine::NegotiationDelayOf(entry.tariff, entry.byCarrier));
            const QString line = RecoveredLine(entry, duration, tariff);
            // The log places a record by its moment: one that cannot be read is found here,
            // before any record is inserted.
            RecordMoment(line);
            recovered.append(line);
            volumes.push_back(entry.volume);
            notices.append(QStringLiteral("The session of %1 %2 (%3) that was running when the "
                                          "program last ended has been logged as \"%4\" of %5")
                               .arg(entry.startDateText, entry.startTimeText, id,
                                    RecoveredRecordText, duration));
        }
    } catch (const BrevolantError& error) {
        // Lines already built from earlier entries are dropped with the local lists, since the
        // journal kept aside still holds those sessions too.
        const QString kept = journal.SetAside();
        prompts.Warning(QStringLiteral("Cannot recover the interrupted session\r\n%1\r\n"
                                       "Its journal is kept as %2")
                            .arg(error.Message(), kept));
        return QString();
    }
    if (!recovered.isEmpty()) {
        for (qsizetype at = 0; at < recovered.size(); ++at) {
            // The position is used at once, because inserting the next record may shift it.
            const int position = log.InsertLogRecord(LogStore::NoReplacement, recovered.at(at));
            if (const std::optional<SessionVolume>& volume = volumes.at(at)) {
                log.AddVolume(position, *volume);
            }
        }
        log.RecostChanges();
        log.SaveLog();
    }
    // Also reached when every entry was skipped, so that a journal with nothing left to log does
    // not come back at the next start.
    journal.Remove();
    return notices.join(QStringLiteral("\r\n"));
}
