#include "log/DaySummaries.h"

#include "records/LogRecordLine.h"
#include "records/RecordFields.h"
#include "tariff/TextConversions.h"

namespace {

QDate FirstOfMonth(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

} // namespace

DayLineSummaries::DayLineSummaries(const QDate& month)
    : asked_(month.isValid())
    , month_(asked_ ? FirstOfMonth(month) : QDate()) {
}

// A record lies on a day when its start and its Duration read, as it lies in a month.
void DayLineSummaries::Add(QStringView logLine) {
    const int row = rows_++;
    QDate day;
    try {
        const LogFieldViews fields = SplitLogFields(logLine);
        day = RecordMoment(fields).date;
        DurationToSeconds(fields[LogField::Duration]);
    } catch (const ConversionError&) {
        unreadableRows_.append(row);
        return;
    }
    const QDate month = FirstOfMonth(day);
    if (month != month_) {
        if (asked_) {
            return;
        }
        if (month_.isValid()) {
            left_.insert(MonthNumber(month_));
        }
        month_ = month;
        days_.clear();
        total_ = DaySummary{};
        error_.reset();
    }
    DaySummary& summary = days_[day];
    summary.day = day;
    Sum(summary, logLine);
    Sum(total_, logLine);
}

// The first sum that fails is the month's error; the lines after it still count their sessions.
void DayLineSummaries::Sum(DaySummary& summary, QStringView logLine) {
    ++summary.sessions;
    try {
        summary.sum.Add(logLine);
    } catch (const ConversionError& failed) {
        if (!error_) {
            error_ = failed;
        }
    }
}

bool DayLineSummaries::WantsLinesAgain() const {
    return !asked_ && month_.isValid() && left_.contains(MonthNumber(month_));
}

void DayLineSummaries::StartAgain() {
    *this = DayLineSummaries(month_);
}

void DayLineSummaries::AddVolume(QStringView volumeLine) {
    if (!month_.isValid()) {
        return;
    }
    const std::optional<SessionVolume> volume = ReadVolumeLine(volumeLine);
    const std::optional<Moment> began = volume ? ReadableRecordMoment(volumeLine) : std::nullopt;
    if (!began || FirstOfMonth(began->date) != month_) {
        return;
    }
    const auto add = [&volume](DaySummary& summary) {
        summary.volume.received += volume->received;
        summary.volume.sent += volume->sent;
    };
    add(total_);
    const auto day = days_.find(began->date);
    if (day != days_.end()) {
        add(day->second);
    }
}

DaySummaries DayLineSummaries::Summaries() const {
    if (error_) {
        throw *error_;
    }
    DaySummaries summaries;
    summaries.month = month_;
    for (const auto& [day, summary] : days_) {
        summaries.days.push_back(summary);
    }
    summaries.total = total_;
    summaries.total.day = month_;
    summaries.unreadableRows = unreadableRows_;
    return summaries;
}
