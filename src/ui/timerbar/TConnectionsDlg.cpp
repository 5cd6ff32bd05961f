/*
 * Lets the user edit the service id and metered mark of connections in a table. Execute has Fill
 * build the rows from the settings and the known names, runs the dialog, and reads the table back
 * through Chosen after OK. The table is the one store in between: Fill puts an item into each
 * cell, and Chosen relies on that when it reads the items without testing for null.
 */
#include "ui/timerbar/TConnectionsDlg.h"

#include "ui/common/FormFonts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Columns stands last and so equals the number of columns, 3.
enum Column { Name, ServiceId, Metered, Columns };

} // namespace

TConnectionsDlg::TConnectionsDlg(QWidget* parent)
    : QDialog(parent)
    , table_(new QTableWidget(0, Columns, this))
    , okBtn_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("Connection Service Ids"));
    setFont(DialogFont());
    table_->setObjectName(QStringLiteral("ConnectionTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Connection"), QStringLiteral("Service id"), QStringLiteral("Metered")});
    table_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    auto* cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    okBtn_->setDefault(true);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);
    resize(380, 260);
}

std::vector<ConnectionSetting>
TConnectionsDlg::Execute(const std::vector<ConnectionSetting>& settings, const QStringList& known) {
    Fill(settings, known);
    return exec() == QDialog::Accepted ? Chosen() : settings;
}

void TConnectionsDlg::Fill(const std::vector<ConnectionSetting>& settings,
                           const QStringList& known) {
    std::vector<ConnectionSetting> rows = settings;
    for (const QString& name : known) {
        // Rows appended by this loop are searched too, so a name listed twice gets one row. With a
        // settings row "Home" and the known names "home" and "Office", the table has two rows,
        // Home and Office.
        const bool named = std::any_of(rows.begin(), rows.end(), [&name](const auto& row) {
            return row.connection.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!named) {
            rows.push_back({name, QString(), false});
        }
    }
    // The rows must exist first: setItem does nothing for a cell outside the table.
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const ConnectionSetting& setting = rows.at(static_cast<size_t>(row));
        auto* name = new QTableWidgetItem(setting.connection);
        // The name is NetworkManager's; only the id and the mark are the user's.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table_->setItem(row, Name, name);
        table_->setItem(row, ServiceId, new QTableWidgetItem(setting.serviceId));
        auto* metered = new QTableWidgetItem;
        // The mark is set by its check box alone; an editable cell would also open a text editor.
        metered->setFlags((metered->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        metered->setCheckState(setting.metered ? Qt::Checked : Qt::Unchecked);
        table_->setItem(row, Metered, metered);
    }
    // Measured once the ids are in; the name column stretches over what is left.
    table_->resizeColumnToContents(ServiceId);
}

std::vector<ConnectionSetting> TConnectionsDlg::Chosen() const {
    std::vector<ConnectionSetting> chosen;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const ConnectionSetting setting{table_->item(row, Name)->text(),
                                        table_->item(row, ServiceId)->text().trimmed(),
                                        table_->item(row, Metered)->checkState() == Qt::Checked};
        chosen.push_back(setting);
    }
    return chosen;
}
