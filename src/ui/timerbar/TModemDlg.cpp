/*
 * Edits a copy of the modem setup, shown_, and returns it after OK. FormShow loads the copy into
 * the controls, toggled port and method buttons pass through ShowDeviceOfCheckedPort and
 * EnableForMethod, and Chosen gathers the result. Two boxes show different values in turn: the
 * device box that of the checked port, the volume box either its own interface or the carrier's.
 * What is out of sight waits in shown_, with devicePort_ and volumeShowsCarrier_ telling what is
 * on view, so these two must change together with the boxes' texts.
 */
#include "ui/timerbar/TModemDlg.h"

#include "platform/HelpSystem.h"
#include "platform/NetworkCarrierChoice.h"
#include "platform/NetworkManagerBus.h"
#include "platform/PresentDevices.h"
#include "ui/common/FormFonts.h"
#include "ui/help/HelpKey.h"
#include "ui/timerbar/TConnectionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr int ClientWidth = 276;
// The port choice keeps its own 177 pixels at the top; the choice of method lies below it.
constexpr int PortPartHeight = 177;
constexpr int MethodFrameHeight = 264;
constexpr int VolumePartHeight = 56;
// 177 + 264 + 8 starts this part at 449, and its 56 pixels end the plain window at 505; a carrier
// problem adds 48, which makes 553.
constexpr int VolumePartTop = PortPartHeight + MethodFrameHeight + 8;
constexpr int ClientHeight = VolumePartTop + VolumePartHeight;
constexpr int ProblemHeight = 48;

const QString DevFolder = QStringLiteral("/dev");

// Fills an editable box with the present choices and shows the current one, present or not.
void FillChoices(QComboBox* box, const QStringList& present, const QString& current) {
    box->clear();
    box->addItems(present);
    // The text is set after the index, because choosing an index writes that item's text into the
    // line, and -1, for a choice that is not present, empties it.
    box->setCurrentIndex(box->findText(current));
    box->setEditText(current);
}

QComboBox* MakeChoiceBox(QWidget* parent, const QString& name, const QString& placeholder) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // A typed name is the choice itself, not a new entry for the list of present ones.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setPlaceholderText(placeholder);
    return box;
}

QStringList NetworkManagerConnectionNames() {
    QStringList names;
    for (const NetworkManagerBus::KnownConnection& known : ListNetworkConnections()) {
        names.append(known.name);
    }
    return names;
}

} // namespace

TModemDlg::TModemDlg(HelpSystem& help, QWidget* parent)
    : QDialog(parent)
    , help_(help)
    , group_(new QButtonGroup(this))
    , methods_(new QButtonGroup(this))
    , okBtn_(new QPushButton(QStringLiteral("OK"), this))
    , cancelBtn_(new QPushButton(QStringLiteral("Cancel"), this))
    , problem_(new QLabel(this))
    , listConnections_(NetworkManagerConnectionNames) {
    setWindowTitle(QStringLiteral("Select Port"));
    setFont(DialogFont());
    portFrame_ = new QGroupBox(QStringLiteral(" Select Modem Port"), this);
    portFrame_->setObjectName(QStringLiteral("RadioGroup"));
    portFrame_->setGeometry(8, 8, 161, 161);
    struct Place {
        int y;
        int width;
    };
    const std::array<Place, 4> places{{{40, 129}, {69, 113}, {99, 121}, {128, 121}}};
    for (int i = 0; i < 4; ++i) {
        com_[i] = new QRadioButton(QStringLiteral("Com%1 ").arg(i + 1), this);
        com_[i]->setObjectName(QStringLiteral("Com%1").arg(i + 1));
        com_[i]->setGeometry(24, places[i].y, places[i].width, 17);
        // The button's id is the port number, 1 to 4, so the group's checked id can be used as the
        // port.
        group_->addButton(com_[i], i + 1);
    }
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn->setGeometry(182, 56, 83, 33);
    cancelBtn_->setGeometry(182, 96, 83, 33);
    okBtn_->setGeometry(183, 136, 82, 33);
    okBtn_->setDefault(true);
    // The order matters: BuildVolumeChoice connects to interfaceBox_, which BuildMethodGroup
    // creates.
    BuildMethodGroup();
    BuildVolumeChoice();
    // Lies below the plain window's lower edge, and comes into view when FormShow makes the window
    // taller for a problem.
    problem_->setGeometry(8, ClientHeight, ClientWidth - 16, ProblemHeight - 8);
    problem_->setWordWrap(true);
    connect(helpBtn, &QPushButton::clicked, this,
            [this] { help_.ShowContext(HelpContext::ModemPort); });
    InstallHelpKey(this, help_, HelpContext::ModemPort);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Moving from one port to another toggles two buttons; acting on the checked one alone
        // exchanges the device once. The device comes first, as EnableForMethod reads the
        // devicePort_ it sets.
        if (checked) {
            ShowDeviceOfCheckedPort();
            EnableForMethod();
        }
    });
    connect(methods_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            EnableForMethod();
        }
    });
}

void TModemDlg::BuildMethodGroup() {
    auto* frame = new QGroupBox(QStringLiteral(" Detect Carrier By"), this);
    frame->setObjectName(QStringLiteral("MethodGroup"));
    frame->setGeometry(8, PortPartHeight, ClientWidth - 16, MethodFrameHeight);
    struct Method {
        CarrierMethod method;
        const char* name;
        const char* caption;
        int y;
    };
    const std::array<Method, 4> methods{{
        {CarrierMethod::Register, "RegisterBtn", "Port &register (root only)", 200},
        {CarrierMethod::Driver, "DeviceBtn", "Serial &device of the port", 228},
        {CarrierMethod::Interface, "InterfaceBtn", "Network &interface", 286},
        {CarrierMethod::NetworkManager, "NetworkManagerBtn", "&NetworkManager connection", 344},
    }};
    for (const Method& method : methods) {
        auto* button = new QRadioButton(QString::fromLatin1(method.caption), this);
        button->setObjectName(QString::fromLatin1(method.name));
        button->setGeometry(24, method.y, 236, 17);
        // The enum's value serves as the button's id, which MethodButton and CheckedMethod convert
        // back.
        methods_->addButton(button, static_cast<int>(method.method));
    }
    deviceBox_ =
        MakeChoiceBox(this, QStringLiteral("DeviceName"), QStringLiteral("any device path"));
    deviceBox_->setGeometry(44, 250, 216, 25);
    deviceBox_->setToolTip(QStringLiteral("The tty device of the Com port checked above"));
    interfaceBox_ =
        MakeChoiceBox(this, QStringLiteral("InterfaceName"), QStringLiteral("a name such as ppp0"));
    interfaceBox_->setGeometry(44, 308, 216, 25);
    interfaceBox_->setToolTip(
        QStringLiteral("The network interface that is up while you are online, present or not"));
    connectionBox_ =
        MakeChoiceBox(this, QStringLiteral("ConnectionName"), QStringLiteral("any connection"));
    connectionBox_->setGeometry(44, 366, 216, 25);
    connectionBox_->setToolTip(QStringLiteral(
        "The connection whose activation is the carrier, by its name or UUID; *metered* for any "
        "metered connection, empty for any connection"));
    meteredOnly_ = new QCheckBox(QStringLiteral("&Metered only"), this);
    meteredOnly_->setObjectName(QStringLiteral("MeteredOnly"));
    meteredOnly_->setGeometry(44, 402, 118, 17);
    meteredOnly_->setToolTip(QStringLiteral(
        "Time only connections that NetworkManager marks metered, or that you mark so"));
    serviceIdsBtn_ = new QPushButton(QStringLiteral("Ser&vice ids..."), this);
    serviceIdsBtn_->setObjectName(QStringLiteral("ServiceIdsBtn"));
    serviceIdsBtn_->setGeometry(166, 398, 94, 25);
    serviceIdsBtn_->setToolTip(QStringLiteral("The service id each connection is timed under"));
    connect(serviceIdsBtn_, &QPushButton::clicked, this, &TModemDlg::ShowServiceIds);
}

void TModemDlg::BuildVolumeChoice() {
    auto* label = new QLabel(QStringLiteral("&Count data on interface:"), this);
    label->setObjectName(QStringLiteral("VolumeInterfaceLabel"));
    label->setGeometry(24, VolumePartTop, 236, 17);
    volumeBox_ = MakeChoiceBox(this, QStringLiteral("VolumeInterfaceName"), QStringLiteral("none"));
    volumeBox_->setGeometry(44, VolumePartTop + 21, 216, 25);
    volumeBox_->setToolTip(QStringLiteral(
        "The network interface whose bytes received and sent are counted for each session, such "
        "as ppp0 of the dialler; empty counts none. With a network interface as the carrier, "
        "its bytes are counted"));
    label->setBuddy(volumeBox_);
    // With the interface method the carrier's interface is the one counted, as it is typed.
    connect(interfaceBox_, &QComboBox::editTextChanged, this, [this](const QString& name) {
        // Under the other methods the volume box holds its own interface, which typing here must
        // not overwrite.
        if (volumeShowsCarrier_) {
            volumeBox_->setEditText(name.trimmed());
        }
    });
}

void TModemDlg::ShowServiceIds() {
    TConnectionsDlg dialog(this);
    // The rows go into the copy at once, but reach the caller only if this dialog too is closed
    // with OK.
    shown_.connections = dialog.Execute(shown_.connections, knownConnections_);
}

QRadioButton* TModemDlg::PortButton(int port) const {
    return port >= 1 && port <= 4 ? com_[port - 1] : nullptr;
}

QRadioButton* TModemDlg::MethodButton(CarrierMethod method) const {
    return qobject_cast<QRadioButton*>(methods_->button(static_cast<int>(method)));
}

ModemSetup TModemDlg::Execute(const ModemSetup& setup, const QString& carrierProblem) {
    FormShow(setup, carrierProblem);
    // After Cancel the caller's setup goes back as it came, and what was gathered in shown_,
    // service ids included, is replaced at the next opening.
    if (exec() != QDialog::Accepted) {
        return setup;
    }
    return Chosen();
}

void TModemDlg::FormShow(const ModemSetup& setup, const QString& carrierProblem) {
    shown_ = setup;
    // Reset before a port is checked: otherwise the device text left from the last opening would
    // be stored in the new setup under the port shown then.
    devicePort_ = 0;
    // Filled before the method is checked, whose change may take the volume interface aside.
    volumeShowsCarrier_ = false;
    const QStringList interfaces = PresentNetworkInterfaces(setup.sysfsFolder);
    FillChoices(volumeBox_, interfaces, setup.volumeInterface);
    // An exclusive group cannot show all four unchecked, which a port outside 1 to 4 needs.
    group_->setExclusive(false);
    for (QRadioButton* button : com_) {
        button->setChecked(false);
    }
    group_->setExclusive(true);
    MethodButton(setup.method)->setChecked(true);
    // Devices and interfaces come and go (a USB modem plugged in): listed at every opening.
    deviceBox_->clear();
    // Filled before a port is checked, since adding items to an empty box changes its text. With
    // devicePort_ still 0 that text is stored for no port, and ShowDeviceOfCheckedPort then sets
    // the right one.
    deviceBox_->addItems(PresentSerialDevices(DevFolder, setup.sysfsFolder));
    FillChoices(interfaceBox_, interfaces, setup.interfaceName);
    // Kept for the service ids dialog, which so offers the same names as the box; without a lister
    // there are none.
    knownConnections_ = listConnections_ ? listConnections_() : QStringList();
    FillChoices(connectionBox_, QStringList{AnyMeteredConnection.toString()} + knownConnections_,
                setup.connection);
    meteredOnly_->setChecked(setup.meteredOnly);
    if (QRadioButton* button = PortButton(setup.port)) {
        button->setChecked(true);
    }
    // A port outside 1 to 4 checks no button and so sends no toggle; this call then empties the
    // device box.
    ShowDeviceOfCheckedPort();
    // A method still checked from the last opening sends no toggle either, so the boxes are
    // enabled for it here.
    EnableForMethod();
    // Dark red on a light window, light red on a dark one: readable in either palette.
    const bool darkWindow = palette().color(QPalette::Window).lightness() < 128;
    problem_->setStyleSheet(darkWindow ? QStringLiteral("color: #ff8a80; font-weight: normal;")
                                       : QStringLiteral("color: #a00000; font-weight: normal;"));
    problem_->setText(carrierProblem);
    problem_->setVisible(!carrierProblem.isEmpty());
    setFixedSize(ClientWidth, ClientHeight + (carrierProblem.isEmpty() ? 0 : ProblemHeight));
    okBtn_->setFocus();
}

int TModemDlg::CheckedPort() const {
    // The group reports -1 when no button is checked; that becomes 0, which devicePort_ uses for
    // none.
    return std::max(group_->checkedId(), 0);
}

CarrierMethod TModemDlg::CheckedMethod() const {
    return static_cast<CarrierMethod>(methods_->checkedId());
}

void TModemDlg::ShowDeviceOfCheckedPort() {
    // With port 1 on view and /dev/ttyS9 typed, checking port 2 stores that path in devices[0] and
    // shows devices[1]; checking port 1 again brings /dev/ttyS9 back. With the port unchanged, the
    // text is stored and shown again, trimmed.
    if (devicePort_ != 0) {
        shown_.devices.at(devicePort_ - 1) = deviceBox_->currentText().trimmed();
    }
    devicePort_ = CheckedPort();
    const QString device = devicePort_ != 0 ? shown_.devices.at(devicePort_ - 1) : QString();
    deviceBox_->setCurrentIndex(deviceBox_->findText(device));
    deviceBox_->setEditText(device);
}

void TModemDlg::EnableForMethod() {
    const CarrierMethod method = CheckedMethod();
    // A network interface or connection needs no port: the four buttons stay as they are, out
    // of the way.
    const bool portMatters =
        method != CarrierMethod::Interface && method != CarrierMethod::NetworkManager;
    portFrame_->setEnabled(portMatters);
    // The buttons are children of the dialog, not of the frame, and so are not disabled along with
    // it.
    for (QRadioButton* button : com_) {
        button->setEnabled(portMatters);
    }
    // With no port checked there is no entry in which a typed device could be kept.
    deviceBox_->setEnabled(method == CarrierMethod::Driver && devicePort_ != 0);
    interfaceBox_->setEnabled(method == CarrierMethod::Interface);
    const bool networkManager = method == CarrierMethod::NetworkManager;
    connectionBox_->setEnabled(networkManager);
    meteredOnly_->setEnabled(networkManager);
    serviceIdsBtn_->setEnabled(networkManager);
    const bool countsCarrier = method == CarrierMethod::Interface;
    // Acts just on entering or leaving the interface method; storing again while inside it would
    // put the carrier's interface over the one set aside. With ppp0 to be counted and eth0 as
    // carrier, entering keeps ppp0 in shown_ and shows eth0, and leaving shows ppp0 again.
    if (countsCarrier != volumeShowsCarrier_) {
        if (countsCarrier) {
            shown_.volumeInterface = volumeBox_->currentText().trimmed();
        }
        volumeShowsCarrier_ = countsCarrier;
        volumeBox_->setEditText(countsCarrier ? interfaceBox_->currentText().trimmed()
                                              : shown_.volumeInterface);
    }
    volumeBox_->setEnabled(!countsCarrier);
}

ModemSetup TModemDlg::Chosen() {
    // Stores the text last typed for the checked port, which no toggle has picked up yet.
    ShowDeviceOfCheckedPort();
    // Starting from the copy carries along what has no control to read here, such as the sysfs
    // folder, the devices of the other ports and the connections' service ids.
    ModemSetup chosen = shown_;
    if (const int checked = CheckedPort(); checked != 0) {
        chosen.port = checked;
    }
    chosen.method = CheckedMethod();
    chosen.interfaceName = interfaceBox_->currentText().trimmed();
    // While the box shows the carrier's interface, the one set aside is returned, so that it is
    // there again when another method is chosen later.
    chosen.volumeInterface =
        volumeShowsCarrier_ ? shown_.volumeInterface : volumeBox_->currentText().trimmed();
    chosen.connection = connectionBox_->currentText().trimmed();
    chosen.meteredOnly = meteredOnly_->isChecked();
    return chosen;
}
