#include "timing/SessionRecovery.h"

#include "log/LogStore.h"
#include "platform/UserPrompts.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"
#include "timing/SessionJournal.h"
#include "timing/SessionState.h"

#include <algorithm>
#include <array>

namespace {

constexpr int NoReplacement = -1;

const QString RecoveredRecordText = QStringLiteral("Recovered Record");

// What a record of a session is known by; recosting changes only its costs.
constexpr std::array LoggedFields{LogField::Date, LogField::Time, LogField::Duration,
                                  LogField::Data, LogField::Id};

// The record as the close builds it, costed under the session's own tariff.
QString RecoveredLine(const JournalEntry& entry, TariffEngine& tariff) {
    const QString duration = MillisecondsToDuration(entry.elapsedMs);
    const QString moment = entry.startDateText + u' ' + entry.startTimeText;
    return entry.startDateText + u'\t' + entry.startTimeText + u'\t' +
           TabField(entry.tariff, ServiceField::ServiceName) + u'\t' + duration + u'\t' +
           tariff.RecordCostsOf(entry.tariff, duration, moment) + u'\t' + RecoveredRecordText +
           u'\t' + TabField(entry.tariff, ServiceField::Id);
}

// A recovery that was saved but whose journal was not removed (a second crash in between) has
// left this record already.
bool AlreadyLogged(const RecordList& log, const QString& line) {
    const auto same = [&line](const QString& logged) {
        return std::all_of(LoggedFields.begin(), LoggedFields.end(), [&](int field) {
            return TabFieldView(logged, field) == TabFieldView(line, field);
        });
    };
    return std::any_of(log.Lines().cbegin(), log.Lines().cend(), same);
}

} // namespace

void RecoverInterruptedSession(const SessionJournal& journal, LogStore& log, TariffEngine& tariff,
                               UserPrompts& prompts) {
    int position = 0;
    try {
        const std::optional<JournalEntry> entry = journal.Read();
        if (!entry) {
            return;
        }
        if (entry->elapsedMs <= RecordThresholdMs) {
            journal.Remove();
            return;
        }
        const QString line = RecoveredLine(*entry, tariff);
        if (AlreadyLogged(log.Lines(), line)) {
            journal.Remove();
            return;
        }
        position = log.InsertLogRecord(NoReplacement, line);
    } catch (const BrevolantError& error) {
        const QString kept = journal.SetAside();
        prompts.Warning(QStringLiteral("Cannot recover the interrupted session\r\n%1\r\n"
                                       "Its journal is kept as %2")
                            .arg(error.Message(), kept));
        return;
    }
    log.RecostFrom(position);
    log.SaveLog();
    journal.Remove();
}
