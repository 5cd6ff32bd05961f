/*
 * Turns a name prefix and two dates into a selection in the log list. FormShow empties the fields
 * at each showing; OK checks both dates, and SelectRows then has ZoomSelection mark the matching
 * log lines, one flag per row, which RowRuns condenses into ranges for the list's selection model.
 * The dialog keeps no marks itself: its results are the list's selection and matchedNothing_,
 * which the caller can read after the dialog has closed. Row numbers of the log lines and of the
 * list's model must agree, because the flags are applied to the model by position.
 */
#include "ui/mainwindow/TZoomForm.h"

#include "log/ZoomSelection.h"
#include "platform/HelpSystem.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "timing/GuardedCall.h"
#include "ui/common/FormFonts.h"
#include "ui/common/MaskEdit.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpKey.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelection>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {

QPushButton* Button(const QString& text, QStyle::StandardPixmap icon, const QString& name,
                    QWidget* parent) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    button->setObjectName(name);
    return button;
}

// The marked rows as runs of neighbours, so that a long log takes one selection change.
QItemSelection RowRuns(const QAbstractItemModel& model, const QList<bool>& marks) {
    QItemSelection selection;
    // Flags and model rows are counted separately, so the shorter of the two bounds the loop and
    // no index is asked for beyond either.
    const int rows = std::min(static_cast<int>(marks.size()), model.rowCount());
    // The loop has no step of its own, as both branches move row forward. Flags no, yes, yes, no,
    // yes give two ranges, rows 1 to 2 and row 4 alone.
    for (int row = 0; row < rows;) {
        if (!marks.at(row)) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && marks.at(row)) {
            ++row;
        }
        // The inner loop stops one past the run, hence row - 1 as its last row.
        selection.select(model.index(first, 0), model.index(row - 1, 0));
    }
    return selection;
}

} // namespace

TZoomForm::TZoomForm(const RecordList& serviceDefs, const RecordList& logLines,
                     QAbstractItemView& list, UserPrompts& prompts, HelpSystem& help,
                     QWidget* parent)
    : QDialog(parent)
    , serviceDefs_(serviceDefs)
    , logLines_(logLines)
    , list_(list)
    , prompts_(prompts)
    , help_(help) {
    setObjectName(QStringLiteral("ZoomForm"));
    setWindowTitle(QStringLiteral("Zoom"));
    setFont(DialogFont());
    setFixedSize(345, 161);
    const DateFormat& format = DateFormat::Current();
    const MaskSeparators separators{format.dateSeparator, format.timeSeparator};

    selCombo_ = new QComboBox(this);
    selCombo_->setObjectName(QStringLiteral("SelCombo"));
    selCombo_->setEditable(true);
    // Text typed as a prefix is only a search term; Enter must not add it to the list of service
    // names.
    selCombo_->setInsertPolicy(QComboBox::NoInsert);
    // The prefix is taken as typed: a completion would widen it to the first listed name.
    selCombo_->setCompleter(nullptr);
    selCombo_->setGeometry(12, 28, 321, 24);
    early_ = new MaskEdit(QStringLiteral("!00/00/00;1;_"), separators, this);
    early_->setObjectName(QStringLiteral("Early"));
    early_->setGeometry(12, 82, 90, 24);
    late_ = new MaskEdit(QStringLiteral("!00/00/00;1;_"), separators, this);
    late_->setObjectName(QStringLiteral("Late"));
    late_->setGeometry(136, 82, 90, 24);

    auto* selLabel = new QLabel(QStringLiteral("&Service Names Beginning:-"), this);
    selLabel->setBuddy(selCombo_);
    selLabel->move(12, 10);
    auto* earlyLabel = new QLabel(QStringLiteral("&Between"), this);
    earlyLabel->setBuddy(early_);
    earlyLabel->move(12, 64);
    auto* lateLabel = new QLabel(QStringLiteral("a&nd"), this);
    lateLabel->setBuddy(late_);
    lateLabel->setGeometry(106, 82, 28, 24);
    lateLabel->setAlignment(Qt::AlignCenter);

    QPushButton* okBtn =
        Button(QStringLiteral("OK"), QStyle::SP_DialogOkButton, QStringLiteral("OKBtn"), this);
    okBtn->setDefault(true);
    okBtn->setGeometry(77, 124, 80, 28);
    QPushButton* cancelBtn = Button(QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton,
                                    QStringLiteral("CancelBtn"), this);
    cancelBtn->setGeometry(165, 124, 80, 28);
    QPushButton* helpBtn = Button(QStringLiteral("&Help"), QStyle::SP_DialogHelpButton,
                                  QStringLiteral("HelpBtn"), this);
    helpBtn->setGeometry(253, 124, 80, 28);

    connect(okBtn, &QPushButton::clicked, this, &TZoomForm::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [this] { help_.ShowContext(HelpContext::Zoom); });
    InstallHelpKey(this, help_, HelpContext::Zoom);
}

void TZoomForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    selCombo_->setFocus();
}

// Clears the whole form, so a zoom never starts from the prefix or the dates of the one before.
void TZoomForm::FormShow() {
    selCombo_->clear();
    selCombo_->clearEditText();
    early_->SetMaskedText({});
    late_->SetMaskedText({});
    for (const LineView service : serviceDefs_.Lines()) {
        selCombo_->addItem(FirstField(service));
    }
    // The first item added to the empty box became current and put its name into the edit field.
    // Both are undone here, as otherwise that name would act as the prefix.
    selCombo_->setCurrentIndex(-1);
    selCombo_->clearEditText();
    // SelectRows sets this flag only when it gets as far as marking rows, so after Cancel it must
    // not still hold the answer of an earlier zoom.
    matchedNothing_ = false;
}

// An incomplete date keeps the dialog open and the list untouched; the later date is not checked
// until the earlier one passes.
void TZoomForm::OKBtnClick() {
    if (!early_->CheckComplete() || !late_->CheckComplete()) {
        return;
    }
    GuardedCall(prompts_, [this] { SelectRows(); });
    accept();
}

void TZoomForm::SelectRows() {
    const std::optional<QList<bool>> marks = ZoomSelection(
        logLines_, selCombo_->currentText(), early_->MaskedText(), late_->MaskedText());
    // Without marks the list keeps the selection it had, and matchedNothing_ stays false, since no
    // search result emptied it.
    if (!marks) {
        return;
    }
    // An empty list of marks contains no true either, so a zoom that marks no rows at all also
    // counts as having matched nothing.
    matchedNothing_ = !marks->contains(true);
    QItemSelectionModel* selection = list_.selectionModel();
    list_.setUpdatesEnabled(false);
    // Clearing and selecting in one call replaces the old selection in a single step, with no
    // empty selection reported in between. When nothing matched, the ranges are empty and the call
    // only clears.
    selection->select(RowRuns(*list_.model(), *marks), QItemSelectionModel::ClearAndSelect);
    list_.setUpdatesEnabled(true);
    list_.viewport()->update();
}
