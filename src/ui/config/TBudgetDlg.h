#pragma once

#include "timing/Settings.h"

#include <QDialog>
#include <QString>
#include <map>

class HelpSystem;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class RecordList;
class UserPrompts;

// "Budget and Notifications": a monthly budget in money, in time online and in data volume (a
// cap) for all services together or for one service id, the percentages of every budget at which a
// warning is given, and whether the end of each session is told on the desktop. The budgets of
// every scope visited are kept while the dialog is open; OK stores them in the settings, Cancel
// forgets them.
class TBudgetDlg : public QDialog {
    Q_OBJECT

public:
    TBudgetDlg(Settings& settings, const RecordList& serviceDefs, UserPrompts& prompts,
               HelpSystem& help, QWidget* parent = nullptr);

    QComboBox* Scope() const { return scope_; }
    QLineEdit* Money() const { return money_; }
    QLineEdit* Time() const { return time_; }
    QLineEdit* Volume() const { return volume_; }
    QLineEdit* Warnings() const { return warnings_; }
    QCheckBox* NotifySessionEnd() const { return notifySessionEnd_; }

    void FormShow();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The budget typed for the scope shown, or an error box and nothing when a field does not
    // read.
    bool TakeFields();
    void ShowScope();
    QString ScopeId() const;

    Settings& settings_;
    const RecordList& serviceDefs_;
    UserPrompts& prompts_;
    QComboBox* scope_;
    QLineEdit* money_;
    QLineEdit* time_;
    QLineEdit* volume_;
    QLabel* period_;
    QLineEdit* warnings_;
    QCheckBox* notifySessionEnd_;
    std::map<QString, BudgetLimit> edited_;
    QString shownId_;
};
