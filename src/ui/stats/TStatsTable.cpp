// The Statistics window's table of months, its copy to the clipboard, and the days of a month.
#include "log/DaySummaries.h"
#include "log/LogStore.h"
#include "log/VolumeText.h"
#include "tariff/TextConversions.h"
#include "timing/GuardedCall.h"
#include "ui/stats/TMonthDays.h"
#include "ui/stats/TStatsForm.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The columns of the months' figures, in their order: the free time and the bytes only where
// the window shows them.
QStringList RowTexts(const MonthSummary& month, bool withFreeTime, bool withVolumes) {
    // Six columns are fixed, so the bytes stand at 6 and 7 when shown and the free time comes
    // after them. FillTable must list its titles in the same order.
    QStringList texts{month.Label(),
                      QString::number(month.sessions),
                      SecondsToDuration(month.sum.Seconds()),
                      MoneyText(month.sum.TelecomTotal()),
                      MoneyText(month.sum.ServiceTotal()),
                      MoneyText(month.sum.GrandTotal())};
    if (withVolumes) {
        texts.append({VolumeText(month.volume.received), VolumeText(month.volume.sent)});
    }
    if (withFreeTime) {
        // A month without an allowance gets an empty text instead of none, so that the
        // comparison's columns stay under their titles.
        texts.append(month.allowanceSeconds ? SecondsToDuration(month.FreeLeft()) : QString());
    }
    return texts;
}

// One month with an allowance gives the whole table the column. Only the months passed in count,
// so another range can make the column come or go.
bool HasFreeTime(const std::vector<MonthSummary>& months) {
    return std::any_of(months.cbegin(), months.cend(), [](const MonthSummary& month) {
        return month.allowanceSeconds.has_value();
    });
}

// The columns of the bytes received and sent, after the cost's.
constexpr int ReceivedColumn = 6;

} // namespace

// Titles and cells follow the same conditions in the same order: bytes, free time, comparison.
// With all of them the table has 6 + 2 + 1 + 2 = 11 columns.
void TStatsForm::FillTable() {
    const bool withFreeTime = HasFreeTime(shown_);
    QStringList titles{u"Month"_s,   u"Sessions"_s, u"Time online"_s,
                       u"Telecom"_s, u"Service"_s,  u"Total"_s};
    if (volumesShown_) {
        titles.append({u"Received"_s, u"Sent"_s});
    }
    if (withFreeTime) {
        titles.append(u"Free time left"_s);
    }
    if (ComparisonShown()) {
        titles.append({u"Under "_s + other_->name, u"Difference"_s});
    }
    table_->clear();
    // Set before the titles, as labels beyond the column count are ignored.
    table_->setColumnCount(static_cast<int>(titles.size()));
    table_->setHorizontalHeaderLabels(titles);
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const MonthSummary& month = shown_[static_cast<size_t>(row)];
        QStringList texts = RowTexts(month, withFreeTime, volumesShown_);
        if (ComparisonShown()) {
            // ComparisonShown() has found both lists equally long, so one row number serves both.
            // A month logged at 50.00 that would cost 62.40 under the other file shows a
            // difference of 12.40; a cheaper file gives a negative one.
            const MonthComparison& compared = other_->months[static_cast<size_t>(row)];
            texts.append({MoneyText(compared.other), MoneyText(compared.other - compared.logged)});
        }
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts.at(column));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
        // Done after the loop above, since item() returns null for a cell that has not been set.
        if (volumesShown_) {
            table_->item(row, ReceivedColumn)->setToolTip(u"%1 bytes"_s.arg(month.volume.received));
            table_->item(row, ReceivedColumn + 1)->setToolTip(u"%1 bytes"_s.arg(month.volume.sent));
        }
    }
    if (!shown_.empty()) {
        table_->scrollToBottom();
    }
    // The current row may now stand for another month, or there may be none, so the button is set
    // again.
    ShowWhetherDaysAvailable();
}

// Takes the titles from the table but builds the rows anew from shown_, under FillTable's
// conditions. The two line up because FillTable runs whenever the months or the comparison change.
void TStatsForm::CopyClick() {
    const bool withFreeTime = HasFreeTime(shown_);
    QStringList lines;
    QStringList titles;
    for (int column = 0; column < table_->columnCount(); ++column) {
        titles.append(table_->horizontalHeaderItem(column)->text());
    }
    lines.append(titles.join(u'\t'));
    for (size_t row = 0; row < shown_.size(); ++row) {
        QStringList texts = RowTexts(shown_[row], withFreeTime, volumesShown_);
        if (ComparisonShown()) {
            const MonthComparison& month = other_->months[row];
            texts.append({MoneyText(month.other), MoneyText(month.other - month.logged)});
        }
        lines.append(texts.join(u'\t'));
    }
    // The last line ends in a newline like the others.
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

// The days of a month with no session would be an empty list.
void TStatsForm::ShowWhetherDaysAvailable() {
    // currentRow() is -1 when no cell is current; both bounds are tested before shown_ is indexed.
    const int row = table_->currentRow();
    daysButton_->setEnabled(row >= 0 && static_cast<size_t>(row) < shown_.size() &&
                            shown_[static_cast<size_t>(row)].sessions > 0);
}

void TStatsForm::ShowDaysClick() {
    const int row = table_->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= shown_.size()) {
        return;
    }
    // A copy, not a row number: the next Refresh replaces shown_ and may put the month in another
    // row, and FollowDays finds it again by this copy.
    daysOf_ = shown_[static_cast<size_t>(row)];
    GuardedCall(prompts_, [this] { ShowDays(); });
}

// Counted as the month was, over its own rows.
void TStatsForm::ShowDays() {
    const VolumeLog* volumes = volumesShown_ ? &sources_.store.Volumes() : nullptr;
    // counted_ goes along so that a month counted from selected rows alone has its days counted
    // from the same rows.
    days_->ShowDays(
        daysOf_->Label() + (daysOf_->id.isEmpty() ? QString() : u" of "_s + daysOf_->id),
        SummarizeDays(sources_.store.Lines(), *daysOf_, counted_, volumes), volumesShown_);
}

// The days shown follow the log as the months do, while their month is still listed.
void TStatsForm::FollowDays() {
    if (!daysOf_ || !days_->isVisible()) {
        return;
    }
    // Start, id and billing identify the month; its sums are not compared, as they are what may
    // have changed. After a change from all ids to one id nothing matches, and the window is
    // hidden.
    const auto found = std::find_if(shown_.cbegin(), shown_.cend(), [this](const MonthSummary& m) {
        return m.first == daysOf_->first && m.id == daysOf_->id && m.billing == daysOf_->billing;
    });
    if (found == shown_.cend()) {
        days_->hide();
        return;
    }
    // Taken anew so that the days are counted from the month as it now stands.
    daysOf_ = *found;
    ShowDays();
}
