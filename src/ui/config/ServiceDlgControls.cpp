/*
 * Builds the service dialog's controls in code, at fixed rows and columns, and copies their values
 * to and from a ServiceEntry. The pointers are null until SetUp has run, so it comes before Read,
 * Write and MaskedFields. Within SetUp some controls are placed by the right edge of a neighbour,
 * which must already have its final size and place. Read and Write cover the same fields except
 * the service name, which Read takes and Write leaves alone. The radio button ids tie the two cost
 * bases to the entry's enum values in both directions.
 */
#include "ui/config/ServiceDlgControls.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "ui/common/FieldWidth.h"
#include "ui/common/MaskEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

namespace {

// QLineEdit applies a maximum length to text set by code too, so an id longer than three
// characters would be shown, and read back, as its first three.
constexpr int MaxServiceName = 64;
constexpr int MaxServiceId = 3;
constexpr int RowHeight = 24;

// Each page of the notebook holds one group box that fills it.
QGroupBox* AddPage(QTabWidget& notebook, const QString& tab, const QString& group) {
    // The notebook takes over the page and the page owns the box. Positions on a page count from
    // the box's corner; the lowest row used, Per Call at 124, ends at 124 + 24 = 148, just inside
    // the height of 150.
    auto* page = new QWidget;
    notebook.addTab(page, tab);
    auto* box = new QGroupBox(group, page);
    box->setGeometry(6, 4, 524, 150);
    return box;
}

// Hands back the same pointer with its type kept, so a control can be created, named and stored in
// one expression.
template <typename Widget> Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// adjustSize comes before the move, because the centring and a later RightOf need the label's real
// size: a label 16 high is set (24 - 16) / 2 = 4 below y.
QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->adjustSize();
    // Labels sit level with the text of the field beside them.
    label->move(x, y + (RowHeight - label->height()) / 2);
    return label;
}

// A masked field just wide enough for its digits, within the margins of the style in use.
MaskEdit* AddMaskEdit(QWidget* parent, const QString& name, const QString& mask, int x, int y) {
    auto* edit = Named(new MaskEdit(mask, parent), name);
    // One zero for each character MaskedText returns for the new field. The wider of two measures
    // wins: the bare text plus 14 pixels, or what the style needs to show it whole.
    const QString digits(edit->MaskedText().size(), u'0');
    const int width = std::max(edit->fontMetrics().horizontalAdvance(digits) + 14,
                               WidthShowingWhole(*edit, digits));
    edit->setGeometry(x, y, width, RowHeight);
    return edit;
}

// Serves check boxes and radio buttons alike. The button shrinks or grows to its caption in the
// current font, so anything beside it has to be placed with RightOf rather than at a fixed x.
template <typename Button>
Button* AddButton(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* button = Named(new Button(text, parent), name);
    button->adjustSize();
    button->move(x, y + (RowHeight - button->height()) / 2);
    return button;
}

// right() is the last pixel inside the widget, hence the + 1: a field at x 56 and 80 wide has
// right() 135, and with the gap of 6 its neighbour starts at 142. The result counts from the
// widget's parent, so the neighbour must share that parent.
int RightOf(const QWidget* widget, int gap = 6) {
    return widget->geometry().right() + 1 + gap;
}

} // namespace

// The dialog owns everything made here, directly or through a page, so nothing is deleted by hand
// and the pointers must not be used once the dialog is gone. Qt's default tab order follows
// creation, so moving a block also changes the way the Tab key goes.
void ServiceDlgControls::SetUp(QDialog& dialog) {
    TabbedNotebook1 = Named(new QTabWidget(&dialog), QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1->setGeometry(4, 4, 544, 190);

    // The tabs use the access keys N, T, S and V and the bottom buttons P, G, L, Y and F. These
    // work whichever page is open, so the captions on a page keep to other letters. Pages may
    // share a letter among themselves, as M is used on all four.
    QGroupBox* details = AddPage(*TabbedNotebook1, QStringLiteral("Service &Name"),
                                 QStringLiteral(" Service Details"));
    QLabel* nameLabel = AddLabel(details, QStringLiteral("Service Na&me"), 12, 26);
    ServiceName = Named(new QComboBox(details), QStringLiteral("ServiceName"));
    ServiceName->setEditable(true);
    // The list mirrors ServiceDefs: typing neither adds to it, nor completes, nor selects from it.
    ServiceName->setInsertPolicy(QComboBox::NoInsert);
    ServiceName->setCompleter(nullptr);
    // A combo box has a line edit only once it is editable, so setEditable has to come before
    // this.
    ServiceName->lineEdit()->setMaxLength(MaxServiceName);
    ServiceName->setGeometry(150, 26, 360, RowHeight);
    // The label's access key moves the focus to its buddy; without one the underlined letter would
    // do nothing.
    nameLabel->setBuddy(ServiceName);
    QLabel* idLabel = AddLabel(details, QStringLiteral("Service &Id"), 12, 58);
    Id = Named(new QLineEdit(details), QStringLiteral("Id"));
    idLabel->setBuddy(Id);
    Id->setMaxLength(MaxServiceId);
    // W is among the widest letters, and three of them match MaxServiceId; a change of that limit
    // needs a change of this sample too.
    Id->setGeometry(150, 58, std::max(48, WidthShowingWhole(*Id, QStringLiteral("WWW"))),
                    RowHeight);
    QLabel* delayLabel = AddLabel(details, QStringLiteral("Negotiation &Delay"), 12, 90);
    NegDelay = AddMaskEdit(details, QStringLiteral("NegDelay"), QStringLiteral("!09;1;_"), 150, 90);
    delayLabel->setBuddy(NegDelay);
    AddLabel(details, QStringLiteral("Secs"), RightOf(NegDelay), 90);
    MoreData =
        AddButton<QCheckBox>(details, QStringLiteral("MoreData"),
                             QStringLiteral("&Record Additional Data for this Service"), 12, 120);

    QGroupBox* telecom = AddPage(*TabbedNotebook1, QStringLiteral("&Telecom Cost"),
                                 QStringLiteral(" Telecoms Charging Details"));
    QLabel* telecomCostLabel = AddLabel(telecom, QStringLiteral("&Cost"), 12, 24);
    TelecomCost =
        AddMaskEdit(telecom, QStringLiteral("TelecomCost"), QStringLiteral("000.0000;1;_"), 56, 24);
    telecomCostLabel->setBuddy(TelecomCost);
    TPerMin = AddButton<QRadioButton>(telecom, QStringLiteral("TPerMin"),
                                      QStringLiteral("Per &Minute"), 12, 52);
    TPerHour = AddButton<QRadioButton>(telecom, QStringLiteral("TPerHour"),
                                       QStringLiteral("Per &Hour"), 12, 76);
    TPerUnit = AddButton<QRadioButton>(telecom, QStringLiteral("TPerUnit"),
                                       QStringLiteral("Per &Unit Of"), 12, 100);
    TFlatRate = AddButton<QRadioButton>(telecom, QStringLiteral("TFlatRate"),
                                        QStringLiteral("Per C&all"), 12, 124);
    TUnitSecs = AddMaskEdit(telecom, QStringLiteral("TUnitSecs"), QStringLiteral("!000.00;1;_"),
                            RightOf(TPerUnit), 100);
    AddLabel(telecom, QStringLiteral("S&econds"), RightOf(TUnitSecs), 100)->setBuddy(TUnitSecs);
    // Each button's id is its enum value: Read casts checkedId() back to the enum and Write looks
    // the button up by it. A new basis needs a button registered here under its own value.
    TelecomBasis = new QButtonGroup(&dialog);
    TelecomBasis->addButton(TPerMin, ServiceEntry::TPerMin);
    TelecomBasis->addButton(TPerHour, ServiceEntry::TPerHour);
    TelecomBasis->addButton(TPerUnit, ServiceEntry::TPerUnit);
    TelecomBasis->addButton(TFlatRate, ServiceEntry::TFlatRate);
    // checkedId() is -1 while no button is checked. An exclusive group does not let the user clear
    // its last choice, so this first check keeps Read from seeing -1.
    TPerMin->setChecked(true);
    TelecomChargeMinute = AddButton<QCheckBox>(telecom, QStringLiteral("TelecomChargeMinute"),
                                               QStringLiteral("Charge &by the minute"), 270, 24);
    QLabel* minimumLabel =
        AddLabel(telecom, QStringLiteral("&With a minimum charge per call of"), 270, 64);
    MinTelCost =
        AddMaskEdit(telecom, QStringLiteral("MinTelCost"), QStringLiteral("000.0000;1;_"), 270, 90);
    minimumLabel->setBuddy(MinTelCost);

    QGroupBox* service = AddPage(*TabbedNotebook1, QStringLiteral("&Service Cost"),
                                 QStringLiteral(" Service Charging Details "));
    QLabel* serviceCostLabel = AddLabel(service, QStringLiteral("&Cost"), 12, 24);
    ServiceCost =
        AddMaskEdit(service, QStringLiteral("ServiceCost"), QStringLiteral("000.0000;1;_"), 56, 24);
    serviceCostLabel->setBuddy(ServiceCost);
    SPerMin = AddButton<QRadioButton>(service, QStringLiteral("SPerMin"),
                                      QStringLiteral("Per &Minute"), 12, 52);
    SPerHour = AddButton<QRadioButton>(service, QStringLiteral("SPerHour"),
                                       QStringLiteral("Per &Hour"), 12, 76);
    SPerUnit = AddButton<QRadioButton>(service, QStringLiteral("SPerUnit"),
                                       QStringLiteral("Per &Unit Of"), 12, 100);
    SUnitSecs = AddMaskEdit(service, QStringLiteral("SUnitSecs"), QStringLiteral("!000.00;1;_"),
                            RightOf(SPerUnit), 100);
    AddLabel(service, QStringLiteral("S&econds"), RightOf(SUnitSecs), 100)->setBuddy(SUnitSecs);
    // A group of its own keeps this choice apart from the telecom one. It has three bases, with no
    // button for a charge per call.
    ServiceBasis = new QButtonGroup(&dialog);
    ServiceBasis->addButton(SPerMin, ServiceEntry::SPerMin);
    ServiceBasis->addButton(SPerHour, ServiceEntry::SPerHour);
    ServiceBasis->addButton(SPerUnit, ServiceEntry::SPerUnit);
    SPerMin->setChecked(true);
    ServiceChargeMinute = AddButton<QCheckBox>(service, QStringLiteral("ServiceChargeMinute"),
                                               QStringLiteral("Charge &by the minute"), 270, 24);
    AddLabel(service, QStringLiteral("Free Monthly"), 270, 50);
    FreeAllowance = AddButton<QCheckBox>(service, QStringLiteral("FreeAllowance"),
                                         QStringLiteral("Allowance &of"), 270, 72);
    FreeTime = AddMaskEdit(service, QStringLiteral("FreeTime"), QStringLiteral("!000:00;1;_"),
                           RightOf(FreeAllowance), 72);
    // The text after FreeTime goes on in the next row, beside the day it leads to.
    AddLabel(service, QStringLiteral("HHH:MM"), RightOf(FreeTime), 72);
    QLabel* startingOn = AddLabel(service, QStringLiteral("starting on &Day"), 270, 98);
    // Placed after the label, whose width depends on the font; the closing words of the sentence
    // follow in the same way.
    MonthStart = AddMaskEdit(service, QStringLiteral("MonthStart"), QStringLiteral("!00;1;_"),
                             RightOf(startingOn), 98);
    startingOn->setBuddy(MonthStart);
    AddLabel(service, QStringLiteral("of the month"), RightOf(MonthStart), 98);

    QGroupBox* validity =
        AddPage(*TabbedNotebook1, QStringLiteral("&Validity"), QStringLiteral(" Valid On:- "));
    static const QStringList days{
        QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
        QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    // With the tabs and the buttons, Sat and Sun have one letter each left for their access key,
    // which decides the others on this page and the buttons' letters.
    static const QStringList dayCaptions{QStringLiteral("&Mon"), QStringLiteral("Tu&e"),
                                         QStringLiteral("&Wed"), QStringLiteral("T&hu"),
                                         QStringLiteral("F&ri"), QStringLiteral("S&at"),
                                         QStringLiteral("S&un")};
    // Index 0 is Monday, here as in the entry's validOn. The object names come from the list
    // without ampersands. Columns are 72 apart, so Sunday starts at 12 + 6 * 72 = 444 in a box 524
    // wide.
    for (int day = 0; day < 7; ++day) {
        ValidOn[day] =
            AddButton<QCheckBox>(validity, days.at(day), dayCaptions.at(day), 12 + day * 72, 30);
    }
    QLabel* between = AddLabel(validity, QStringLiteral("&Between"), 12, 78);
    StartTime =
        AddMaskEdit(validity, QStringLiteral("StartTime"), QStringLiteral("!00:00;1;_"), 80, 78);
    between->setBuddy(StartTime);
    QLabel* andLabel = AddLabel(validity, QStringLiteral("An&d"), RightOf(StartTime, 16), 78);
    Stoptime = AddMaskEdit(validity, QStringLiteral("Stoptime"), QStringLiteral("!00:00;1;_"),
                           RightOf(andLabel), 78);
    andLabel->setBuddy(Stoptime);

    const int buttonY = 200;
    // Buttons 96 wide stand 108 apart, leaving gaps of 12: slot 4 runs from 440 to 536. The row at
    // 200 clears the notebook, which ends at 4 + 190 = 194.
    const auto addBottomButton = [&](const QString& name, const QString& text, int slot) {
        auto* button = Named(new QPushButton(text, &dialog), name);
        button->setGeometry(8 + slot * 108, buttonY, 96, 30);
        return button;
    };
    HelpBtn = addBottomButton(QStringLiteral("HelpBtn"), QStringLiteral("Hel&p"), 0);
    ReportBtn = addBottomButton(QStringLiteral("ReportBtn"), QStringLiteral("Listin&g"), 1);
    DeleteButton = addBottomButton(QStringLiteral("DeleteButton"), QStringLiteral("De&lete"), 2);
    OKBtn = addBottomButton(QStringLiteral("OKBtn"), QStringLiteral("Appl&y"), 3);
    CancelBtn = addBottomButton(QStringLiteral("CancelBtn"), QStringLiteral("&Finished"), 4);
    // Enter presses this button unless another push button has the focus.
    OKBtn->setDefault(true);
}

// Takes the controls as they stand, with no check of the values: costs, times and delays stay
// text. Fields that belong to another choice are read as well, such as TUnitSecs while Per Minute
// is checked.
ServiceEntry ServiceDlgControls::Read() const {
    ServiceEntry entry;
    entry.serviceName = AsField(ServiceName->currentText());
    entry.id = AsField(Id->text());
    entry.negDelay = NegDelay->MaskedText();
    entry.moreData = MoreData->isChecked();
    entry.telecomCost = TelecomCost->MaskedText();
    entry.telecomBasis = static_cast<ServiceEntry::TelecomBasis>(TelecomBasis->checkedId());
    entry.tUnitSecs = TUnitSecs->MaskedText();
    entry.telecomChargeMinute = TelecomChargeMinute->isChecked();
    entry.minTelCost = MinTelCost->MaskedText();
    entry.serviceCost = ServiceCost->MaskedText();
    entry.serviceBasis = static_cast<ServiceEntry::ServiceBasis>(ServiceBasis->checkedId());
    entry.sUnitSecs = SUnitSecs->MaskedText();
    entry.serviceChargeMinute = ServiceChargeMinute->isChecked();
    entry.freeAllowance = FreeAllowance->isChecked();
    entry.freeTime = FreeTime->MaskedText();
    entry.monthStart = MonthStart->MaskedText();
    for (int day = 0; day < 7; ++day) {
        entry.validOn[day] = ValidOn[day]->isChecked();
    }
    entry.startTime = StartTime->MaskedText();
    entry.stoptime = Stoptime->MaskedText();
    return entry;
}

// Both bases of the entry must be ids registered in SetUp, because button() returns null for an
// unknown id and the result is used at once. Checking one button clears the others of its group,
// so the old choice needs no reset. The name is left alone, so a caller that wants it changed sets
// ServiceName itself.
void ServiceDlgControls::Write(const ServiceEntry& entry) {
    Id->setText(entry.id);
    NegDelay->SetMaskedText(entry.negDelay);
    MoreData->setChecked(entry.moreData);
    TelecomCost->SetMaskedText(entry.telecomCost);
    TelecomBasis->button(entry.telecomBasis)->setChecked(true);
    TUnitSecs->SetMaskedText(entry.tUnitSecs);
    TelecomChargeMinute->setChecked(entry.telecomChargeMinute);
    MinTelCost->SetMaskedText(entry.minTelCost);
    ServiceCost->SetMaskedText(entry.serviceCost);
    ServiceBasis->button(entry.serviceBasis)->setChecked(true);
    SUnitSecs->SetMaskedText(entry.sUnitSecs);
    ServiceChargeMinute->setChecked(entry.serviceChargeMinute);
    FreeAllowance->setChecked(entry.freeAllowance);
    FreeTime->SetMaskedText(entry.freeTime);
    MonthStart->SetMaskedText(entry.monthStart);
    for (int day = 0; day < 7; ++day) {
        ValidOn[day]->setChecked(entry.validOn[day]);
    }
    StartTime->SetMaskedText(entry.startTime);
    Stoptime->SetMaskedText(entry.stoptime);
}

// Lists the masked fields in the order SetUp creates them, for work that is the same on each. A
// new masked field has to be added here as well, and the array's size raised in the declaration.
std::array<MaskEdit*, 10> ServiceDlgControls::MaskedFields() const {
    return {NegDelay,  TelecomCost, TUnitSecs,  MinTelCost, ServiceCost,
            SUnitSecs, FreeTime,    MonthStart, StartTime,  Stoptime};
}
