#include "log/KeptTotals.h"

#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "tariff/TextConversions.h"

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 MaxPlainHundredths = 99999999;

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Whole units, a point and two digits of hundredths, as the costing writes them. The hundredths
// over 100 are the nearest real to the text, exactly what DecimalValue reads: both round the same
// quotient once.
std::optional<qint32> PlainHundredths(QStringView text) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.size() - 3;
    if (point < 1 || digits.at(point) != u'.') {
        return std::nullopt;
    }
    qint64 value = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == point) {
            continue;
        }
        if (!IsDigit(digits.at(i))) {
            return std::nullopt;
        }
        value = value * 10 + (digits.at(i).unicode() - u'0');
        if (value > MaxPlainHundredths) {
            return std::nullopt;
        }
    }
    return static_cast<qint32>(negative ? -value : value);
}

// Two or three digits of hours, two of minutes and two of seconds, each pair after a colon, as
// the program writes durations; read as DurationToSeconds reads them.
std::optional<qint64> PlainDuration(QStringView text) {
    const qsizetype hours = text.size() - 6;
    if (hours < 2 || hours > 3 || text.at(hours) != u':' || text.at(hours + 3) != u':') {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != hours && i != hours + 3 && !IsDigit(text.at(i))) {
            return std::nullopt;
        }
    }
    return DurationToSeconds(text);
}

} // namespace

void KeptTotals::Rebuild(const RecordList& lines) {
    rows_.assign(static_cast<std::size_t>(lines.Count()), RowFigures{});
    reread_.clear();
    for (int row = 0; row < lines.Count(); ++row) {
        Read(lines, row);
    }
    checkpoints_.assign(1, TotalsSum{});
    changedFrom_ = 0;
    revision_ = lines.Revision();
    built_ = true;
}

void KeptTotals::Read(const RecordList& lines, int row) {
    const LogFieldViews fields = SplitLogFields(lines.Get(row));
    RowFigures figures;
    const std::optional<qint64> seconds = PlainDuration(fields[LogField::Duration]);
    figures.seconds = seconds ? static_cast<qint32>(*seconds) : ReadAgain;
    figures.telecom = PlainHundredths(fields[LogField::TelecomAmount]).value_or(ReadAgain);
    figures.service = PlainHundredths(fields[LogField::ServiceAmount]).value_or(ReadAgain);
    rows_[static_cast<std::size_t>(row)] = figures;
}

bool KeptTotals::InStep(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!built_ || revision_ != revisionBefore) {
        built_ = false;
        return false;
    }
    revision_ = lines.Revision();
    changedFrom_ = std::min(changedFrom_, row);
    return true;
}

void KeptTotals::Inserted(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines, row)) {
        return;
    }
    for (int& later : reread_) {
        later += later >= row ? 1 : 0;
    }
    rows_.insert(rows_.begin() + row, RowFigures{});
    Read(lines, row);
}

void KeptTotals::Removed(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines, row)) {
        return;
    }
    rows_.erase(rows_.begin() + row);
    reread_.erase(std::remove(reread_.begin(), reread_.end(), row), reread_.end());
    for (int& later : reread_) {
        later -= later > row ? 1 : 0;
    }
}

// A recost rewrites many lines and nobody may ask for the totals before the next one, so the
// rewritten rows are read at the next question; a rewrite of most of the log reads it all then.
void KeptTotals::Replaced(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines, row)) {
        return;
    }
    reread_.push_back(row);
    if (reread_.size() > rows_.size() / 2) {
        built_ = false;
    }
}

void KeptTotals::ReadRewritten(const RecordList& lines) {
    std::sort(reread_.begin(), reread_.end());
    reread_.erase(std::unique(reread_.begin(), reread_.end()), reread_.end());
    for (const int row : reread_) {
        Read(lines, row);
    }
    reread_.clear();
}

// The sums kept for a row are those of the rows before it, which the change did not touch.
void KeptTotals::AddUpFrom(const RecordList& lines, int row) {
    const std::size_t kept =
        std::min(static_cast<std::size_t>(row / RowsPerCheckpoint), checkpoints_.size() - 1);
    checkpoints_.resize(kept + 1);
    TotalsSum sum = checkpoints_.back();
    const int start = static_cast<int>(kept) * RowsPerCheckpoint;
    for (int i = start; i < lines.Count(); ++i) {
        if (i > start && i % RowsPerCheckpoint == 0) {
            checkpoints_.push_back(sum);
        }
        const RowFigures& figures = rows_[static_cast<std::size_t>(i)];
        const bool plain = figures.seconds != ReadAgain && figures.telecom != ReadAgain &&
                           figures.service != ReadAgain;
        if (plain && sum.Add(figures.seconds, static_cast<long double>(figures.telecom) / 100,
                             static_cast<long double>(figures.service) / 100)) {
            continue;
        }
        // The line itself, by the rule's own reading, which also names an amount that takes a
        // sum beyond what a total holds; where it fails, the next question starts here again and
        // fails alike.
        try {
            sum.Add(lines.Get(i));
        } catch (const BrevolantError&) {
            changedFrom_ = i;
            throw;
        }
    }
    sum_ = sum;
    changedFrom_ = Unchanged;
}

TotalsTexts KeptTotals::Texts(const RecordList& lines) {
    if (!built_ || revision_ != lines.Revision()) {
        Rebuild(lines);
    }
    ReadRewritten(lines);
    if (changedFrom_ != Unchanged) {
        AddUpFrom(lines, changedFrom_);
    }
    return TotalsTextsOf(AllEntriesLabel(lines.Count()), sum_);
}
