/*
 * Lets the user set monthly limits for one scope at a time and holds the changes back until OK.
 * FormShow drops earlier edits, fills the scope list and calls ShowScope, which puts a scope's
 * limits into the fields and notes its id in shownId_. TakeFields goes the other way, reading the
 * fields into edited_ under that id; it runs before another scope is shown and again on OK.
 * OKBtnClick then copies edited_ to the settings, so Cancel has nothing to undo.
 */
#include "ui/config/TBudgetDlg.h"

#include "platform/HelpSystem.h"
#include "platform/UserPrompts.h"
#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "timing/BudgetMonth.h"
#include "timing/BudgetText.h"
#include "timing/BudgetWarnings.h"
#include "ui/common/FormFonts.h"
#include "ui/help/HelpKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The first item stands for every service together; the ids follow as the tariffs name them.
constexpr int AllServicesItem = 0;

// A blank field means no limit and passes whatever value holds. Text that was typed must give a
// positive value: with "0" read as 0 the answer is false, so no limit is set by clearing the field
// and not by typing zero.
bool ReadsAsBudget(const QString& text, qint64 value) {
    return text.trimmed().isEmpty() || value > 0;
}

} // namespace

TBudgetDlg::TBudgetDlg(Settings& settings, const RecordList& serviceDefs, UserPrompts& prompts,
                       HelpSystem& help, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , serviceDefs_(serviceDefs)
    , prompts_(prompts)
    , scope_(new QComboBox(this))
    , money_(new QLineEdit(this))
    , time_(new QLineEdit(this))
    , volume_(new QLineEdit(this))
    , period_(new QLabel(this))
    , warnings_(new QLineEdit(this))
    , notifySessionEnd_(
          new QCheckBox(QStringLiteral("Tell me the &duration and cost of each session"), this)) {
    setWindowTitle(QStringLiteral("Budget and Notifications"));
    setFont(WindowFont());
    scope_->setObjectName(QStringLiteral("Scope"));
    money_->setObjectName(QStringLiteral("Money"));
    money_->setPlaceholderText(QStringLiteral("no limit"));
    // Up to seven digits and two decimals can be typed, such as 1234567.89. The pattern also
    // accepts a lone ".", so TakeFields still has to check what was read.
    money_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,7}([.][0-9]{0,2})?")), money_));
    time_->setObjectName(QStringLiteral("Time"));
    time_->setPlaceholderText(QStringLiteral("no limit (hhh:mm)"));
    // The pattern checks only the shape: 12:75 can be typed, and it is left to ReadBudgetTime to
    // judge the minutes.
    time_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}(:[0-9]{0,2})?")), time_));
    // This field has no validator, since a volume is free text with a unit; TakeFields is where a
    // bad one is refused.
    volume_->setObjectName(QStringLiteral("Volume"));
    volume_->setPlaceholderText(QStringLiteral("no limit (as 2 GiB or 500 MiB)"));
    period_->setWordWrap(true);
    period_->setMinimumWidth(period_->fontMetrics().averageCharWidth() * 48);
    warnings_->setObjectName(QStringLiteral("Warnings"));
    warnings_->setPlaceholderText(WarningPercentsText(DefaultWarningPercents()));
    notifySessionEnd_->setObjectName(QStringLiteral("NotifySessionEnd"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Service:"), scope_);
    form->addRow(QStringLiteral("&Money per month:"), money_);
    form->addRow(QStringLiteral("&Time online per month:"), time_);
    form->addRow(QStringLiteral("&Volume per month:"), volume_);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // Outside the form, whose rows do not grow for a label that wraps.
    layout->addWidget(period_);
    // Every budget warns at the same percentages, so they stand apart from the scope's fields.
    auto* warningsForm = new QFormLayout;
    warningsForm->addRow(QStringLiteral("&Warn at (% of each budget):"), warnings_);
    layout->addLayout(warningsForm);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("At the end of a session:"), this));
    // The choice stands under its heading within the style's margins on both sides, so that its
    // text, the widest line of the dialog, keeps clear of the dialog's edge.
    auto* notifyRow = new QHBoxLayout;
    notifyRow->setContentsMargins(
        style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this), 0,
        style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this), 0);
    notifyRow->addWidget(notifySessionEnd_);
    layout->addLayout(notifyRow);
    layout->addWidget(buttons);

    // The signal comes only from a choice by the user, so setting the index from code does not run
    // this again. By then the list already names the new scope while the fields still hold the old
    // one's figures. They are taken first, and if they do not read, the list goes back to the
    // scope they belong to.
    connect(scope_, &QComboBox::activated, this, [this] {
        if (TakeFields()) {
            ShowScope();
        } else {
            scope_->setCurrentIndex(scope_->findData(shownId_));
        }
    });
    // OK goes through OKBtnClick and not straight to accept, so the dialog stays open while a
    // field does not read.
    connect(buttons, &QDialogButtonBox::accepted, this, &TBudgetDlg::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this, &help] { help.ShowContext(HelpContext::Budget); });
    InstallHelpKey(this, help, HelpContext::Budget);
}

void TBudgetDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TBudgetDlg::FormShow() {
    // ShowScope prefers edited_ to the settings, so edits left from a cancelled showing must go
    // before it is called.
    edited_.clear();
    scope_->clear();
    scope_->addItem(QStringLiteral("All services"), QString());
    QSet<QString> seen;
    for (const LineView record : serviceDefs_.Lines()) {
        const QString id = TabField(record, ServiceField::Id);
        // A record without an id is skipped, because an empty id stands for all services. Ids with
        // the same AsciiCapitals form are listed once, in the spelling of the first record that
        // has it.
        if (!id.isEmpty() && !seen.contains(AsciiCapitals(id))) {
            seen.insert(AsciiCapitals(id));
            scope_->addItem(id, id);
        }
    }
    scope_->setCurrentIndex(AllServicesItem);
    notifySessionEnd_->setChecked(settings_.NotifySessionEnd());
    warnings_->setText(WarningPercentsText(settings_.BudgetWarnings()));
    // Setting the index in code does not emit activated, so the fields have to be filled by this
    // call.
    ShowScope();
    money_->setFocus();
}

QString TBudgetDlg::ScopeId() const {
    return scope_->currentData().toString();
}

void TBudgetDlg::ShowScope() {
    shownId_ = ScopeId();
    const auto edited = edited_.find(shownId_);
    // Figures typed earlier in this showing win over the stored ones, so going to another scope
    // and back does not lose them.
    const BudgetLimit limit = edited != edited_.end() ? edited->second : settings_.Budget(shownId_);
    money_->setText(BudgetMoneyText(limit.money));
    time_->setText(BudgetTimeText(limit.seconds));
    volume_->setText(BudgetVolumeShown(limit.bytes));
    if (shownId_.isEmpty()) {
        period_->setText(QStringLiteral("Counted over each calendar month, for every service."));
        return;
    }
    const int startDay = IdBillingStartDay(serviceDefs_, shownId_);
    period_->setText(QStringLiteral("Counted over the billing month of ") + shownId_ +
                     QStringLiteral(", from day ") + QString::number(startDay) +
                     QStringLiteral(" of each month, as its free allowance is."));
}

// The fields are read in turn and the first bad one ends the attempt with the focus on it. Nothing
// is stored in that case, so an earlier entry for this scope in edited_ stays as it was.
bool TBudgetDlg::TakeFields() {
    const qint64 money = ReadBudgetMoney(money_->text());
    if (!ReadsAsBudget(money_->text(), money)) {
        prompts_.Error(QStringLiteral("Invalid budget amount"));
        money_->setFocus();
        return false;
    }
    const qint64 seconds = ReadBudgetTime(time_->text());
    if (!ReadsAsBudget(time_->text(), seconds)) {
        prompts_.Error(QStringLiteral("Invalid budget time: enter hours and minutes as hhh:mm"));
        time_->setFocus();
        return false;
    }
    // Failure is the missing value here, not zero: a volume that reads as 0 is accepted, unlike
    // money or time typed as zero.
    const std::optional<quint64> bytes = ReadTypedBudgetVolume(volume_->text());
    if (!bytes) {
        prompts_.Error(QStringLiteral(
            "Invalid volume cap: enter a volume such as 2 GiB or 500 MiB, or a number of bytes"));
        volume_->setFocus();
        return false;
    }
    // The key is shownId_ and not ScopeId(): when the user has just picked another scope,
    // ScopeId() already gives the new one and the figures would land under the wrong id.
    edited_[shownId_] = BudgetLimit{money, seconds, *bytes};
    return true;
}

// Everything is read before the first setting is written, so a refusal leaves the settings
// untouched. Limits already taken into edited_ remain there for the next try.
void TBudgetDlg::OKBtnClick() {
    if (!TakeFields()) {
        return;
    }
    const std::optional<std::vector<int>> warnings = ReadWarningList(warnings_->text());
    if (!warnings) {
        prompts_.Error(QStringLiteral("Invalid warnings: enter percentages from ") +
                       QString::number(FirstWarningPercent) + QStringLiteral(" to ") +
                       QString::number(LastWarningPercent) +
                       QStringLiteral(" separated by commas, such as 50,80,100"));
        warnings_->setFocus();
        return;
    }
    if (*warnings != settings_.BudgetWarnings()) {
        settings_.SetBudgetWarnings(*warnings);
    }
    // edited_ has an entry for each scope visited, changed or not. Comparing first means that
    // visiting three scopes and changing one writes one budget.
    for (const auto& [id, limit] : edited_) {
        if (!(settings_.Budget(id) == limit)) {
            settings_.SetBudget(id, limit);
        }
    }
    settings_.SetNotifySessionEnd(notifySessionEnd_->isChecked());
    accept();
}
