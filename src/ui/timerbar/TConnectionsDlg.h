#pragma once

#include "timing/ModemSetup.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QTableWidget;
class QPushButton;

// "Connection Service Ids": one row per connection, those NetworkManager knows and those the
// settings name, with the service id each is timed under (empty: the id chosen on the bar) and
// whether the user counts it as metered.
class TConnectionsDlg : public QDialog {
    Q_OBJECT

public:
    explicit TConnectionsDlg(QWidget* parent = nullptr);

    // Shows the settings' rows, then a row for each known connection they do not name; returns
    // every row as chosen with OK, or the settings' rows after Cancel.
    std::vector<ConnectionSetting> Execute(const std::vector<ConnectionSetting>& settings,
                                           const QStringList& known);

    QTableWidget* Table() const { return table_; }
    QPushButton* OkButton() const { return okBtn_; }

private:
    void Fill(const std::vector<ConnectionSetting>& settings, const QStringList& known);
    std::vector<ConnectionSetting> Chosen() const;

    QTableWidget* table_;
    QPushButton* okBtn_;
};
