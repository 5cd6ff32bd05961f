/*
 * Edits the stored tariffs through one set of controls, with ServiceEntry carrying the values: it
 * is read from the controls, changed, and written back. FormShow empties the form and lists the
 * names, ServiceNameChange loads the chosen record, and OKBtnClick checks the entry and turns it
 * into a record line. Apply and Delete both change the list in memory, pass the same change to
 * SaveLines, and end in FormShow for the next record.
 */
#include "ui/config/TServiceDlg.h"

#include "log/DateTimeText.h"
#include "platform/Clock.h"
#include "platform/HelpSystem.h"
#include "platform/UserPrompts.h"
#include "records/KeyedLines.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/ServiceChecks.h"
#include "tariff/ServiceListing.h"
#include "timing/GuardedCall.h"
#include "ui/common/ChosenPrinter.h"
#include "ui/common/CloseKey.h"
#include "ui/common/FormFonts.h"
#include "ui/common/MaskEdit.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpKey.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int ClientWidth = 552;
constexpr int ClientHeight = 236;

} // namespace

TServiceDlg::TServiceDlg(RecordList& serviceDefs, QString servicesPath, UserPrompts& prompts,
                         HelpSystem& help, QPrinter& printer, PrintSeam& printing, Clock& clock,
                         QWidget* parent)
    : QDialog(parent)
    , serviceDefs_(serviceDefs)
    , servicesPath_(std::move(servicesPath))
    , prompts_(prompts)
    , help_(help)
    , printer_(printer)
    , printing_(printing)
    , clock_(clock) {
    setWindowTitle(QStringLiteral("Service Management"));
    setFont(DialogFont());
    // The lines below reach through the control pointers, so the controls are set up first.
    controls_.SetUp(*this);
    setFixedSize(ClientWidth, ClientHeight);
    InstallHelpKey(this, help_, HelpContext::ServiceManagement);
    InstallCloseKey(this);

    for (MaskEdit* field : controls_.MaskedFields()) {
        field->SetInvalidInputHandler([this](const QString& message) { prompts_.Error(message); });
    }
    // textEdited and activated report only what the user does, so names cleared or filled in by
    // FormShow do not come back as a change.
    connect(controls_.ServiceName->lineEdit(), &QLineEdit::textEdited, this,
            [this] { GuardedCall(prompts_, [this] { ServiceNameChange(-1); }); });
    connect(controls_.ServiceName, &QComboBox::activated, this, [this](int entry) {
        GuardedCall(prompts_, [this, entry] { ServiceNameChange(entry); });
    });
    // currentChanged also follows changes made in code, so the return to the first page in
    // FormShow enables Delete again.
    connect(controls_.TabbedNotebook1, &QTabWidget::currentChanged, this,
            [this](int page) { TabbedNotebook1Change(page); });
    connect(controls_.OKBtn, &QPushButton::clicked, this,
            Guarded(prompts_, [this] { OKBtnClick(); }));
    connect(controls_.DeleteButton, &QPushButton::clicked, this,
            Guarded(prompts_, [this] { DeleteButtonClick(); }));
    connect(controls_.HelpBtn, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(controls_.ReportBtn, &QPushButton::clicked, this,
            Guarded(prompts_, [this] { ReportBtnClick(); }));
    connect(controls_.CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TServiceDlg::showEvent(QShowEvent* event) {
    CentreOnScreen(*this);
    FormShow();
    QDialog::showEvent(event);
    controls_.ServiceName->setFocus();
}

void TServiceDlg::FormShow() {
    controls_.TabbedNotebook1->setCurrentIndex(0);
    // The entry starts from the present contents, so whatever ResetForShow leaves alone is written
    // back unchanged.
    ServiceEntry entry = controls_.Read();
    ResetForShow(entry);
    controls_.Write(entry);
    QComboBox* names = controls_.ServiceName;
    names->clear();
    // One item is added per line, in order and without skipping, because ServiceNameChange uses
    // the item's number as the record's number in Get. Sorting or leaving out names would load the
    // wrong tariff.
    for (const LineView line : serviceDefs_.Lines()) {
        names->addItem(FirstField(line));
    }
    // Filling the list selects its first entry; the reset shows no name.
    names->setCurrentIndex(-1);
    names->clearEditText();
    // The next record is typed from its name on, wherever the focus was.
    names->setFocus(Qt::OtherFocusReason);
}

void TServiceDlg::ServiceNameChange(int entry) {
    ServiceEntry shown = controls_.Read();
    // A typed name has no record to load, so the entry is only cleared as ClearForTypedName
    // decides.
    if (entry < 0) {
        ClearForTypedName(shown);
        controls_.Write(shown);
        return;
    }
    LoadServiceRecord(serviceDefs_.Get(entry), shown);
    controls_.Write(shown);
    // The day is tested as the field shows it.
    if (!IsValidDay(controls_.MonthStart->MaskedText())) {
        // Only the field gets the default day; the stored record keeps its own until the entry is
        // applied.
        controls_.MonthStart->SetMaskedText(DefaultMonthStart);
    }
}

void TServiceDlg::TabbedNotebook1Change(int page) {
    // Delete is offered on the first page only. The test also covers -1, which the tab widget
    // reports when it has no page.
    controls_.DeleteButton->setEnabled(page <= 0);
}

// The checks come before any change, so a refused entry leaves the list, the file and the typed
// fields as they were.
void TServiceDlg::OKBtnClick() {
    const ServiceEntry entry = controls_.Read();
    if (const std::optional<QString> refusal = ApplyChecks(entry)) {
        prompts_.Error(*refusal);
        return;
    }
    const QString record = BuildServiceRecord(entry);
    ReplaceKeyedLine(serviceDefs_, FirstField, entry.serviceName, record);
    // The function makes the same replacement on the list that SaveLines hands it, so key and
    // record must match the call above. It holds the locals by reference and may run only while
    // this method does.
    serviceDefs_.SaveLines(servicesPath_, [&](RecordList& defs) {
        ReplaceKeyedLine(defs, FirstField, entry.serviceName, record);
    });
    prompts_.Beep();
    FormShow();
}

void TServiceDlg::DeleteButtonClick() {
    // The name is copied out first, since FormShow clears the field.
    const QString name = controls_.ServiceName->currentText();
    if (name.isEmpty()) {
        prompts_.Error(QStringLiteral("Invalid Service Name"));
        return;
    }
    DeleteKeyedLine(serviceDefs_, FirstField, name);
    serviceDefs_.SaveLines(servicesPath_,
                           [&](RecordList& defs) { DeleteKeyedLine(defs, FirstField, name); });
    prompts_.Beep();
    FormShow();
}

void TServiceDlg::HelpBtnClick() {
    help_.ShowContext(HelpContext::ServiceManagement);
}

void TServiceDlg::ReportBtnClick() {
    // A record that ends the listing early leaves the lines already written printed and the
    // error to the handler around this one.
    PrintOnChosenPrinter(printer_, printing_, prompts_, [this](TextPrinter& channel) {
        // The listing is made from the stored records, so unsaved changes in the fields do not
        // appear. Each line goes to the printer as it is produced.
        ServiceListingLines(serviceDefs_, DateTimeText(clock_.Now()),
                            [&channel](const QString& line) { channel.WriteLine(line); });
    });
}
