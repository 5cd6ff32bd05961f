/*
 * Fills a table dialog with the days handed to it and brings the dialog to the front. The
 * constructor builds the table and the Close button once; each call of ShowDays then replaces
 * title, columns and rows together, so one dialog serves month after month.
 */
#include "ui/stats/TMonthDays.h"

#include "log/VolumeText.h"
#include "tariff/TextConversions.h"
#include "ui/common/ReadOnlyTable.h"
#include "ui/common/WindowGeometry.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                  : Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// The tooltip gives the plain byte count beside the form that VolumeText writes.
QTableWidgetItem* VolumeCell(quint64 bytes) {
    QTableWidgetItem* item = Cell(VolumeText(bytes), true);
    item->setToolTip(u"%1 bytes"_s.arg(bytes));
    return item;
}

} // namespace

TMonthDays::TMonthDays(QWidget* parent)
    : QDialog(parent)
    , table_(new QTableWidget(this)) {
    setObjectName(u"MonthDays"_s);
    resize(FitOnScreen(*this, QSize(620, 420)));
    table_->setObjectName(u"DayTable"_s);
    SetUpReadOnlyTable(*table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(u"C&lose"_s);
    // Close has the reject role, so its click arrives here as rejected; reject() hides the dialog
    // without deleting it, and it can be filled and shown again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(buttons);
}

void TMonthDays::ShowDays(const QString& monthLabel, const std::vector<DaySummary>& days,
                          bool withVolumes) {
    setWindowTitle(u"Days of "_s + monthLabel);
    QStringList titles{u"Day"_s, u"Sessions"_s, u"Time online"_s, u"Cost"_s};
    if (withVolumes) {
        titles.append({u"Received"_s, u"Sent"_s});
    }
    // clear() drops items and titles but keeps the table's dimensions, so both counts are set
    // again: 4 columns without volumes, 6 with them.
    table_->clear();
    table_->setColumnCount(static_cast<int>(titles.size()));
    table_->setHorizontalHeaderLabels(titles);
    table_->setRowCount(static_cast<int>(days.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const DaySummary& day = days[static_cast<size_t>(row)];
        table_->setItem(row, 0, Cell(day.day.toString(u"yyyy-MM-dd"), false));
        table_->setItem(row, 1, Cell(QString::number(day.sessions), true));
        table_->setItem(row, 2, Cell(SecondsToDuration(day.sum.Seconds()), true));
        table_->setItem(row, 3, Cell(MoneyText(day.sum.GrandTotal()), true));
        if (withVolumes) {
            table_->setItem(row, 4, VolumeCell(day.volume.received));
            table_->setItem(row, 5, VolumeCell(day.volume.sent));
        }
    }
    // An empty list has no cell to make current.
    if (table_->rowCount() > 0) {
        table_->setCurrentCell(0, 0);
    }
    show();
    raise();
    activateWindow();
}
