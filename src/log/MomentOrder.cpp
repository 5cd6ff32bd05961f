/*
 * Keeps one sortable number for each log line and a running count of the neighbouring pairs that
 * are out of order, so an edit of one line needs at most that line read again. Each report of an
 * edit goes through InStep, which drops the keys if they were not those of the list just before
 * the edit; the next InOrder then reads every line anew. UpperBound and LowerBound search the keys
 * as they stand, so InOrder must have answered true for the same list first.
 */
#include "log/MomentOrder.h"

#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <algorithm>

namespace {
constexpr qint64 MsecsPerDay = 86400000;
}

qint64 MomentOrder::KeyOf(const Moment& moment) {
    return moment.date.toJulianDay() * MsecsPerDay + moment.time.msecsSinceStartOfDay();
}

Moment MomentOrder::MomentOf(qint64 key) {
    // Integer division rounds toward zero, so a negative key is shifted to round down: -1 gives
    // day -1 and time 86399999, the last millisecond of that day.
    const qint64 day = key >= 0 ? key / MsecsPerDay : (key - MsecsPerDay + 1) / MsecsPerDay;
    return Moment{QDate::fromJulianDay(day),
                  QTime::fromMSecsSinceStartOfDay(static_cast<int>(key - day * MsecsPerDay))};
}

qint64 MomentOrder::KeyOfLine(QStringView line) {
    const std::optional<Moment> moment = ReadableRecordMoment(line);
    return moment ? KeyOf(*moment) : Unreadable;
}

// As KeyOfLine reads it, noting a date read without its year.
qint64 MomentOrder::ReadKey(QStringView line) {
    const std::optional<Moment> moment = ReadableRecordMoment(line, [this] {
        yearless_ = true;
        return QDate::currentDate().year();
    });
    return moment ? KeyOf(*moment) : Unreadable;
}

void MomentOrder::Rebuild(const RecordList& lines) {
    // Cleared before the lines are read, since ReadKey sets it again.
    yearless_ = false;
    format_ = DateFormat::Generation();
    keys_.resize(static_cast<std::size_t>(lines.Count()));
    for (int row = 0; row < lines.Count(); ++row) {
        keys_[static_cast<std::size_t>(row)] = ReadKey(lines.View(row));
    }
    breaks_ = 0;
    for (int row = 0; row + 1 < lines.Count(); ++row) {
        breaks_ += Breaks(row) ? 1 : 0;
    }
    revision_ = lines.Revision();
    built_ = true;
}

bool MomentOrder::InStep(quint64 revisionBefore, const RecordList& lines) {
    // Once a step is missed, later edits are ignored too, until Rebuild sets built_ again.
    if (!Current(revisionBefore)) {
        built_ = false;
        return false;
    }
    revision_ = lines.Revision();
    return true;
}

bool MomentOrder::Breaks(int a) const {
    if (a < 0 || a + 1 >= static_cast<int>(keys_.size())) {
        return false;
    }
    const qint64 first = keys_[static_cast<std::size_t>(a)];
    const qint64 second = keys_[static_cast<std::size_t>(a) + 1];
    // Unreadable is the smallest key and would pass as an early first moment, so it is tested by
    // itself. Equal moments break nothing.
    return first == Unreadable || second == Unreadable || first > second;
}

void MomentOrder::Inserted(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines)) {
        return;
    }
    // The insert parts this pair, so its break is taken off while the old keys still stand. With
    // 10, 30 and a new 40 between them, no break goes and 40, 30 adds one.
    breaks_ -= Breaks(row - 1) ? 1 : 0;
    keys_.insert(keys_.begin() + row, ReadKey(lines.View(row)));
    breaks_ += (Breaks(row - 1) ? 1 : 0) + (Breaks(row) ? 1 : 0);
}

void MomentOrder::Removed(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines)) {
        return;
    }
    // Two pairs go and the neighbours form a new one; at either end of the log Breaks answers
    // false for the pair that does not exist.
    breaks_ -= (Breaks(row - 1) ? 1 : 0) + (Breaks(row) ? 1 : 0);
    keys_.erase(keys_.begin() + row);
    breaks_ += Breaks(row - 1) ? 1 : 0;
}

void MomentOrder::Replaced(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines)) {
        return;
    }
    breaks_ -= (Breaks(row - 1) ? 1 : 0) + (Breaks(row) ? 1 : 0);
    keys_[static_cast<std::size_t>(row)] = ReadKey(lines.View(row));
    breaks_ += (Breaks(row - 1) ? 1 : 0) + (Breaks(row) ? 1 : 0);
}

void MomentOrder::MomentKept(quint64 revisionBefore, const RecordList& lines) {
    // The keys stay as they are; only the revision moves on, without which the next question would
    // rebuild.
    InStep(revisionBefore, lines);
}

bool MomentOrder::InOrder(const RecordList& lines) {
    if (!Current(lines.Revision())) {
        Rebuild(lines);
    }
    // A single line whose moment does not read breaks no pair.
    return breaks_ == 0 && (keys_.size() != 1 || keys_.front() != Unreadable);
}

bool MomentOrder::KeysHold(const RecordList& lines) const {
    return Current(lines.Revision()) && !yearless_;
}

bool MomentOrder::Current(quint64 revision) const {
    return built_ && revision_ == revision && format_ == DateFormat::Generation();
}

int MomentOrder::UpperBound(qint64 key) const {
    // For keys 10, 20, 20, 30 and key 20 this gives row 3 and LowerBound row 1; past the last key
    // both give the number of lines.
    return static_cast<int>(std::upper_bound(keys_.cbegin(), keys_.cend(), key) - keys_.cbegin());
}

int MomentOrder::LowerBound(qint64 key) const {
    return static_cast<int>(std::lower_bound(keys_.cbegin(), keys_.cend(), key) - keys_.cbegin());
}
