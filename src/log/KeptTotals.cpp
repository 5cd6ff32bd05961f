#include "log/KeptTotals.h"

#include "records/Errors.h"
#include "records/LogRecordLine.h"
#include "tariff/TextConversions.h"

#include <algorithm>
#include <optional>

void KeptTotals::Rebuild(const RecordList& lines) {
    rows_.assign(static_cast<std::size_t>(lines.Count()), RowFigures{});
    reread_.clear();
    for (int row = 0; row < lines.Count(); ++row) {
        Read(lines, row);
    }
    blocks_.assign(1, Block{});
    changedFrom_ = 0;
    revision_ = lines.Revision();
    built_ = true;
}

void KeptTotals::Read(const RecordList& lines, int row) {
    const LogFieldViews fields = SplitLogFields(lines.View(row));
    RowFigures figures;
    const std::optional<qint64> seconds = PlainDurationSeconds(fields[LogField::Duration]);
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

// The last block that starts at or before the row; the first one starts at row 0.
std::size_t KeptTotals::BlockOf(int row) const {
    const auto after = std::upper_bound(blocks_.cbegin(), blocks_.cend(), row,
                                        [](int r, const Block& block) { return r < block.first; });
    return static_cast<std::size_t>(after - blocks_.cbegin()) - 1;
}

// A row placed at or taken out of `row`: its block changes and the later ones move with it.
void KeptTotals::RowsMoved(int row, int by) {
    blocks_[BlockOf(row)].changed = true;
    for (Block& block : blocks_) {
        block.first += block.first > row ? by : 0;
    }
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
    RowsMoved(row, 1);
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
    RowsMoved(row, -1);
}

// A recost rewrites many lines and nobody may ask for the totals before the next one, so the
// rewritten rows are read at the next question; a rewrite of most of the log reads it all then.
void KeptTotals::Replaced(quint64 revisionBefore, const RecordList& lines, int row) {
    if (!InStep(revisionBefore, lines, row)) {
        return;
    }
    reread_.push_back(row);
    blocks_[BlockOf(row)].changed = true;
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

// The sums before the row's block are those of the rows before it, which the change did not
// touch; each later block that did not change either is moved along where its run allows.
void KeptTotals::AddUpFrom(const RecordList& lines, int row) {
    const std::size_t from = BlockOf(row);
    const std::vector<Block> old(blocks_.cbegin() + static_cast<std::ptrdiff_t>(from),
                                 blocks_.cend());
    blocks_.resize(from);
    TotalsSum sum = old.front().run.Start();
    for (std::size_t b = 0; b < old.size(); ++b) {
        const int first = old[b].first;
        const int end = b + 1 < old.size() ? old[b + 1].first : lines.Count();
        if (!old[b].changed) {
            if (const std::optional<SumRun> moved = old[b].run.MovedTo(sum)) {
                blocks_.push_back({first, *moved, false});
                sum = moved->End();
                continue;
            }
        }
        sum = AddUp(lines, first, end, sum);
    }
    if (blocks_.empty()) {
        blocks_.push_back({0, SumRun(sum), false});
    }
    sum_ = sum;
    changedFrom_ = Unchanged;
}

// The rows from first to end, in blocks of at most RowsPerBlock rows; an empty stretch leaves
// no block. Where a row fails, its block stays changed, so the next question adds up from there.
TotalsSum KeptTotals::AddUp(const RecordList& lines, int first, int end, TotalsSum sum) {
    const qint64 rows = end - first;
    const qint64 pieces = (rows + RowsPerBlock - 1) / RowsPerBlock;
    for (qint64 piece = 0; piece < pieces; ++piece) {
        const int begin = first + static_cast<int>(rows * piece / pieces);
        const int stop = first + static_cast<int>(rows * (piece + 1) / pieces);
        blocks_.push_back({begin, SumRun(sum), true});
        SumRun run(sum);
        for (int i = begin; i < stop; ++i) {
            AddRow(lines, i, sum);
            run.Reached(sum);
        }
        blocks_.back() = {begin, run, false};
    }
    return sum;
}

void KeptTotals::AddRow(const RecordList& lines, int row, TotalsSum& sum) {
    const RowFigures& figures = rows_[static_cast<std::size_t>(row)];
    const bool plain = figures.seconds != ReadAgain && figures.telecom != ReadAgain &&
                       figures.service != ReadAgain;
    if (plain && sum.Add(figures.seconds, static_cast<long double>(figures.telecom) / 100,
                         static_cast<long double>(figures.service) / 100)) {
        return;
    }
    // The line itself, by the rule's own reading, which also names an amount that takes a sum
    // beyond what a total holds; where it fails, the next question starts here again and fails
    // alike.
    try {
        sum.Add(lines.View(row));
    } catch (const BrevolantError&) {
        changedFrom_ = row;
        throw;
    }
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
