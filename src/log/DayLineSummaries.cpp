#include "log/DayLineSummaries.h"

#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "tariff/TextConversions.h"

namespace {

QDate FirstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

} // namespace

DayLineSummaries::DayLineSummaries(const QDate& asked, const QDate& likely)
    : asked_(asked.isValid())
    , month_(asked_             ? FirstOfMonth(asked)
             : likely.isValid() ? FirstOfMonth(likely)
                                : QDate()) {
}

// A record lies on a day when its start and its Duration read, as it lies in a month. Its fields
// are cut once for the reading and the sums.
void DayLineSummaries::Add(QStringView logLine) {
    const int row = rows_++;
    const LogFieldViews fields = SplitLogFields(logLine);
    const std::optional<TotalsSum::PlainFigures> figures = TotalsSum::PlainFiguresOf(fields);
    QDate day;
    try {
        day = RecordMoment(fields).date;
        if (!figures) {
            DurationToSeconds(fields[LogField::Duration]);
        }
    } catch (const ConversionError&) {
        unreadableRows_.append(row);
        return;
    }
    lastMonth_ = MonthOf(day);
    if (lastMonth_ != month_) {
        return;
    }
    DaySummary& summary = days_[day];
    summary.day = day;
    Sum(summary, logLine, figures);
    Sum(total_, logLine, figures);
}

QDate DayLineSummaries::MonthOf(const QDate& day) {
    if (day != lastDay_) {
        lastDay_ = day;
        lastDayMonth_ = FirstOfMonth(day);
    }
    return lastDayMonth_;
}

// The first sum that fails is the month's error; the lines after it still count their sessions.
void DayLineSummaries::Sum(DaySummary& summary, QStringView logLine,
                           const std::optional<TotalsSum::PlainFigures>& figures) {
    ++summary.sessions;
    try {
        summary.sum.Add(logLine, figures);
    } catch (const ConversionError& failed) {
        if (!error_) {
            error_ = failed;
        }
    }
}

bool DayLineSummaries::WantsLinesAgain() const {
    return !asked_ && lastMonth_.isValid() && lastMonth_ != month_;
}

void DayLineSummaries::StartAgain() {
    *this = DayLineSummaries(lastMonth_);
}

// The month's bytes are those of every day of it, of a day without a session too.
void DayLineSummaries::AddVolumes(const DayVolumes& volumes) {
    if (!month_.isValid() || WantsLinesAgain()) {
        return;
    }
    const QDate end = month_.addMonths(1);
    const std::map<QDate, SessionVolume>& byDay = volumes.Days();
    for (auto volume = byDay.lower_bound(month_); volume != byDay.end() && volume->first < end;
         ++volume) {
        const auto add = [&volume](DaySummary& summary) {
            summary.volume.received += volume->second.received;
            summary.volume.sent += volume->second.sent;
        };
        add(total_);
        const auto day = days_.find(volume->first);
        if (day != days_.end()) {
            add(day->second);
        }
    }
}

DaysOfMonth DayLineSummaries::Summaries() const {
    if (error_) {
        throw *error_;
    }
    DaysOfMonth summaries;
    // Unasked, the month is the one the log ended in, whose days were summed unless the log
    // must be given again.
    summaries.month = asked_ ? month_ : lastMonth_;
    for (const auto& [day, summary] : days_) {
        summaries.days.push_back(summary);
    }
    summaries.total = total_;
    summaries.total.day = summaries.month;
    summaries.unreadableRows = unreadableRows_;
    return summaries;
}

void DayVolumes::Add(QStringView volumeLine) {
    const std::optional<VolumeRecord> record = ReadVolumeRecord(volumeLine);
    if (!record) {
        return;
    }
    SessionVolume& day = days_[record->began.date];
    day.received += record->volume.received;
    day.sent += record->volume.sent;
}
