#include "log/AllowanceIndex.h"

#include "platform/Clock.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/TextConversions.h"

#include <algorithm>

AllowanceIndex::AllowanceIndex(const RecordList& logLines, Clock& clock)
    : AllowanceIndex(logLines, clock, 0, logLines.Count()) {
}

AllowanceIndex::AllowanceIndex(const RecordList& logLines, Clock& clock, int first, int last)
    : logLines_(logLines)
    , clock_(clock) {
    for (int i = first; i < last; ++i) {
        const QStringView line = logLines_.View(i);
        const QString id = TabFieldView(line, LogField::Id).toString();
        IdRecords& records = ids_[id];
        records.lines.append(i);
        if (!records.runOpen) {
            continue;
        }
        try {
            const Moment began = RecordMoment(line);
            const qint64 seconds = DurationToSeconds(TabFieldView(line, LogField::Duration));
            if (!records.began.empty() && began < records.began.back()) {
                records.runOpen = false;
                continue;
            }
            records.began.push_back(began);
            records.seconds.push_back(records.seconds.back() + seconds);
        } catch (const ConversionError&) {
            records.runOpen = false;
        }
    }
}

// The clock is read for the present year only when the text lacks one: it reads the time zone
// anew at every call, which would cost more than the rest of a record's costing.
Moment AllowanceIndex::CurrentMoment(const QString& momentText) const {
    return TextToMoment(momentText, [this] { return clock_.Now().date().year(); });
}

qint64 AllowanceIndex::UsedBefore(const QString& id, const QString& momentText,
                                  int startDay) const {
    const Moment current = CurrentMoment(momentText);
    const auto found = ids_.constFind(id);
    if (found == ids_.cend()) {
        return 0;
    }
    const IdRecords& records = *found;
    const auto runBegin = records.began.cbegin();
    const auto runEnd = records.began.cend();
    const auto stop = std::lower_bound(runBegin, runEnd, current);
    const auto first = std::lower_bound(runBegin, stop, BillingMonthStart(current, startDay));
    qint64 used = records.seconds[stop - runBegin] - records.seconds[first - runBegin];
    if (stop != runEnd) {
        return used;
    }
    for (qsizetype k = static_cast<qsizetype>(records.began.size()); k < records.lines.size();
         ++k) {
        const QStringView line = logLines_.View(records.lines.at(k));
        const Moment began = RecordMoment(line);
        if (!(began < current)) {
            break;
        }
        if (IsInBillingMonth(current, began, startDay)) {
            used += DurationToSeconds(TabFieldView(line, LogField::Duration));
        }
    }
    return used;
}
