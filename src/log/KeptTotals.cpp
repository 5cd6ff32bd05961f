#include "log/KeptTotals.h"

#include "log/LogFieldViews.h"
#include "records/Errors.h"
#include "records/TabField.h"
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

long double AmountOf(qint32 held, const RecordList& lines, int row, int field) {
    if (held != std::numeric_limits<qint32>::min()) {
        return static_cast<long double>(held) / 100;
    }
    return ReadDecimalNumber(TabFieldView(lines.Get(row), field)).value_or(0);
}

} // namespace

void KeptTotals::Rebuild(const RecordList& lines) {
    rows_.assign(static_cast<std::size_t>(lines.Count()), RowFigures{});
    unreadable_.clear();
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
    try {
        figures.seconds = static_cast<qint32>(DurationToSeconds(fields[LogField::Duration]));
    } catch (const ConversionError&) {
        unreadable_.insert(std::lower_bound(unreadable_.begin(), unreadable_.end(), row), row);
    }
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
    for (std::vector<int>* kept : {&unreadable_, &reread_}) {
        for (int& later : *kept) {
            later += later >= row ? 1 : 0;
        }
    }
    rows_.insert(rows_.begin() + row, RowFigures{});
    Read(lines, row);
}

void KeptTotals::Removed(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines, row)) {
        return;
    }
    rows_.erase(rows_.begin() + row);
    for (std::vector<int>* kept : {&unreadable_, &reread_}) {
        kept->erase(std::remove(kept->begin(), kept->end(), row), kept->end());
        for (int& later : *kept) {
            later -= later > row ? 1 : 0;
        }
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
        unreadable_.erase(std::remove(unreadable_.begin(), unreadable_.end(), row),
                          unreadable_.end());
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
        if (!sum.Add(figures.seconds, AmountOf(figures.telecom, lines, i, LogField::TelecomAmount),
                     AmountOf(figures.service, lines, i, LogField::ServiceAmount))) {
            // The line itself names the amount beyond what a total holds.
            sum.Add(lines.Get(i));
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
    if (!unreadable_.empty()) {
        DurationToSeconds(TabFieldView(lines.Get(unreadable_.front()), LogField::Duration));
    }
    if (changedFrom_ != Unchanged) {
        AddUpFrom(lines, changedFrom_);
    }
    return TotalsTextsOf(AllEntriesLabel(lines.Count()), sum_);
}
