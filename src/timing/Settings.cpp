/*
 * Gives typed access to the program's settings by mapping each one to a section and key of an INI
 * file and supplying the default on reading. The constructor opens a second file for state only
 * when its path differs from that of the settings; otherwise State() leads back to the settings
 * file. Only the record of budget warnings already given goes through State(); everything else
 * uses the settings file directly. Values set here reach the disk when Flush is called, which
 * covers both files.
 */
#include "timing/Settings.h"

#include "platform/DataLocations.h"
#include "timing/BudgetText.h"
#include "timing/BudgetWarnings.h"

#include <array>

namespace {

// Indexed by port - FirstPort, so the size LastPort fits only while FirstPort is 1. Port 3 takes
// index 2, which is 0x3E8.
constexpr std::array<int, Settings::LastPort> DefaultPortBases = {0x3F8, 0x2F8, 0x3E8, 0x2E8};

// Guards the table index and the numbered keys. The 0 that Port() gives before a port is chosen
// fails this test.
bool IsPort(int port) {
    return port >= Settings::FirstPort && port <= Settings::LastPort;
}

// Joins prefix and plain decimal number, so "COM" and 2 give "COM2".
QString NumberedKey(QStringView prefix, int number) {
    return prefix.toString() + QString::number(number);
}

// A budget key of one id carries the id after a colon.
QString BudgetKey(QStringView name, QStringView id) {
    return id.isEmpty() ? name.toString() : name + u':' + id;
}

} // namespace

// Driver leaves the switch for the return below it, which also serves a value without a case of
// its own. A new method therefore needs a case here, or it would be saved as the driver.
QStringView MethodName(CarrierMethod method) {
    switch (method) {
    case CarrierMethod::Register:
        return SettingsKey::RegisterMethod;
    case CarrierMethod::Interface:
        return SettingsKey::InterfaceMethod;
    case CarrierMethod::NetworkManager:
        return SettingsKey::NetworkManagerMethod;
    case CarrierMethod::Driver:
        break;
    }
    return SettingsKey::DriverMethod;
}

Settings::Settings(const DataLocations& locations)
    : file_(locations.SettingsPath())
    , defaultLogPath_(locations.DefaultLogPath()) {
    // With equal paths state_ stays empty, so that a single IniFile serves both settings and
    // state.
    if (locations.StatePath() != locations.SettingsPath()) {
        state_.emplace(locations.StatePath());
    }
}

// The state folder is made with the data folders (DataLocations::EnsureDefinitionFiles).
void Settings::Flush() {
    // The settings go first: if their write throws, the state file is not written by this call.
    file_.Flush();
    if (state_) {
        state_->Flush();
    }
}

// The stored number is returned without a range check; PortBase and Device are what reject one
// outside 1 to 4.
int Settings::Port() const {
    return file_.ReadInteger(SettingsKey::Modem, SettingsKey::Port, 0);
}

void Settings::SetPort(int port) {
    file_.WriteInteger(SettingsKey::Modem, SettingsKey::Port, port);
}

std::optional<int> Settings::PortBase(int port) const {
    // Checked before the table is read, because at() throws for an index out of range. For port 2
    // the key is COM2 and the default, at index 1, is 0x2F8.
    if (!IsPort(port)) {
        return std::nullopt;
    }
    return file_.ReadInteger(SettingsKey::Modem, NumberedKey(SettingsKey::PortBasePrefix, port),
                             DefaultPortBases.at(port - FirstPort));
}

CarrierMethod Settings::Method() const {
    const QString method = file_.ReadString(SettingsKey::Modem, SettingsKey::Method, QString());
    // Driver is absent from the list because it is the result when nothing matches. A new method
    // must be added here as well as in MethodName, or its saved name would read back as the
    // driver.
    for (const CarrierMethod known :
         {CarrierMethod::Register, CarrierMethod::Interface, CarrierMethod::NetworkManager}) {
        if (method.compare(MethodName(known), Qt::CaseInsensitive) == 0) {
            return known;
        }
    }
    return CarrierMethod::Driver;
}

void Settings::SetMethod(CarrierMethod method) {
    file_.WriteString(SettingsKey::Modem, SettingsKey::Method, MethodName(method).toString());
}

std::optional<QString> Settings::Device(int port) const {
    if (!IsPort(port)) {
        return std::nullopt;
    }
    // The tty devices count from 0 and the ports from 1: port 3 defaults to /dev/ttyS2.
    const QString device = QStringLiteral("/dev/ttyS") + QString::number(port - FirstPort);
    return file_.ReadString(SettingsKey::Modem, NumberedKey(SettingsKey::DevicePrefix, port),
                            device);
}

void Settings::SetDevice(int port, const QString& device) {
    // A port outside 1 to 4 is ignored without an error, so no key such as Device0 is ever made.
    if (IsPort(port)) {
        file_.WriteString(SettingsKey::Modem, NumberedKey(SettingsKey::DevicePrefix, port), device);
    }
}

QString Settings::RegisterFile() const {
    return file_.ReadString(SettingsKey::Modem, SettingsKey::RegisterFile,
                            QStringLiteral("/dev/port"));
}

QString Settings::Interface() const {
    const QString name = file_.ReadString(SettingsKey::Modem, SettingsKey::Interface, QString());
    // Tested after the read so that a key present with an empty value gets the default just as a
    // missing key does. Setting an empty name thus brings ppp0 back.
    return name.isEmpty() ? QStringLiteral("ppp0") : name;
}

void Settings::SetInterface(const QString& name) {
    file_.WriteString(SettingsKey::Modem, SettingsKey::Interface, name);
}

QString Settings::SysfsFolder() const {
    return file_.ReadString(SettingsKey::Modem, SettingsKey::SysfsFolder, QStringLiteral("/sys"));
}

QString Settings::VolumeInterface() const {
    return file_.ReadString(SettingsKey::Modem, SettingsKey::VolumeInterface, QString());
}

void Settings::SetVolumeInterface(const QString& name) {
    file_.WriteString(SettingsKey::Modem, SettingsKey::VolumeInterface, name);
}

QString Settings::CountedInterface() const {
    // Under the interface method a stored VolumeInterface is ignored but not erased, so it counts
    // again once another method is chosen.
    return Method() == CarrierMethod::Interface ? Interface() : VolumeInterface();
}

QString Settings::Connection() const {
    return file_.ReadString(SettingsKey::Modem, SettingsKey::Connection, QString());
}

void Settings::SetConnection(const QString& connection) {
    file_.WriteString(SettingsKey::Modem, SettingsKey::Connection, connection);
}

bool Settings::MeteredOnly() const {
    return file_.ReadBool(SettingsKey::Modem, SettingsKey::MeteredOnly, false);
}

void Settings::SetMeteredOnly(bool meteredOnly) {
    file_.WriteBool(SettingsKey::Modem, SettingsKey::MeteredOnly, meteredOnly);
}

QString Settings::ConnectionServiceId(QStringView connection) const {
    return file_.ReadString(SettingsKey::Connections, connection, QString());
}

// The connection itself is the key. Writing an empty id ends its mapping, since MappedConnections
// leaves out connections whose id is empty.
void Settings::SetConnectionServiceId(const QString& connection, const QString& id) {
    file_.WriteString(SettingsKey::Connections, connection, id);
}

QStringList Settings::MappedConnections() const {
    QStringList mapped;
    // A key alone does not make a mapping, so each one is read back and kept only with a non-empty
    // id.
    for (const QString& connection : file_.Keys(SettingsKey::Connections)) {
        if (!ConnectionServiceId(connection).isEmpty()) {
            mapped.append(connection);
        }
    }
    return mapped;
}

bool Settings::MarkedMetered(QStringView connection) const {
    return file_.ReadBool(SettingsKey::Metered, connection, false);
}

// Removing a mark writes false under the connection's key, which is why MarkedMeteredConnections
// reads the value of each key instead of just listing the keys.
void Settings::SetMarkedMetered(const QString& connection, bool metered) {
    file_.WriteBool(SettingsKey::Metered, connection, metered);
}

QStringList Settings::MarkedMeteredConnections() const {
    QStringList marked;
    for (const QString& connection : file_.Keys(SettingsKey::Metered)) {
        if (MarkedMetered(connection)) {
            marked.append(connection);
        }
    }
    return marked;
}

QString Settings::LogName() const {
    const QString name = file_.ReadString(SettingsKey::Log, SettingsKey::Name, QString());
    // A missing and an empty name both lead to the default path, which was taken from the data
    // locations at construction.
    return name.isEmpty() ? defaultLogPath_ : name;
}

void Settings::SetLogName(const QString& name) {
    file_.WriteString(SettingsKey::Log, SettingsKey::Name, name);
}

int Settings::TimeWindowTop() const {
    return file_.ReadInteger(SettingsKey::TimeWindow, SettingsKey::Top, 0);
}

int Settings::TimeWindowLeft(int screenDefault) const {
    return file_.ReadInteger(SettingsKey::TimeWindow, SettingsKey::Left, screenDefault);
}

void Settings::SetTimeWindowPosition(int top, int left) {
    file_.WriteInteger(SettingsKey::TimeWindow, SettingsKey::Top, top);
    file_.WriteInteger(SettingsKey::TimeWindow, SettingsKey::Left, left);
}

bool Settings::CompositorNoticeShown() const {
    return file_.ReadBool(SettingsKey::TimeWindow, SettingsKey::CompositorNotice, false);
}

// Works one way: this class has no call that sets the flag back to false.
void Settings::SetCompositorNoticeShown() {
    file_.WriteBool(SettingsKey::TimeWindow, SettingsKey::CompositorNotice, true);
}

int Settings::MainWindowTop() const {
    return file_.ReadInteger(SettingsKey::MainWindow, SettingsKey::Top, 0);
}

int Settings::MainWindowLeft() const {
    return file_.ReadInteger(SettingsKey::MainWindow, SettingsKey::Left, 0);
}

int Settings::MainWindowWidth() const {
    return file_.ReadInteger(SettingsKey::MainWindow, SettingsKey::Width, DefaultMainWindowWidth);
}

int Settings::MainWindowHeight() const {
    return file_.ReadInteger(SettingsKey::MainWindow, SettingsKey::Height, DefaultMainWindowHeight);
}

bool Settings::DataDisplay() const {
    return file_.ReadBool(SettingsKey::MainWindow, SettingsKey::DataDisplay, false);
}

void Settings::SetMainWindowPosition(int top, int left) {
    file_.WriteInteger(SettingsKey::MainWindow, SettingsKey::Top, top);
    file_.WriteInteger(SettingsKey::MainWindow, SettingsKey::Left, left);
}

void Settings::SetMainWindowSize(int width, int height) {
    file_.WriteInteger(SettingsKey::MainWindow, SettingsKey::Width, width);
    file_.WriteInteger(SettingsKey::MainWindow, SettingsKey::Height, height);
}

void Settings::SetDataDisplay(bool dataDisplay) {
    file_.WriteBool(SettingsKey::MainWindow, SettingsKey::DataDisplay, dataDisplay);
}

// Section 3 is kept under the key Spc3; the number goes into the key as it is given, with no check
// against SpacingSections.
int Settings::Spacing(int section) const {
    return file_.ReadInteger(SettingsKey::Spacing, NumberedKey(SettingsKey::SpacingPrefix, section),
                             0);
}

void Settings::SetSpacing(int section, int width) {
    file_.WriteInteger(SettingsKey::Spacing, NumberedKey(SettingsKey::SpacingPrefix, section),
                       width);
}

BudgetLimit Settings::Budget(QStringView id) const {
    // The order must follow the fields of BudgetLimit: money, seconds, bytes. Money and seconds
    // have the same type, so swapping them would still compile. Each limit is stored as text and
    // parsed by its own reader, so one that does not read leaves the other two in force.
    return {ReadBudgetMoney(file_.ReadString(SettingsKey::Budget, BudgetKey(SettingsKey::Money, id),
                                             QString())),
            ReadBudgetTime(
                file_.ReadString(SettingsKey::Budget, BudgetKey(SettingsKey::Time, id), QString())),
            ReadBudgetVolume(file_.ReadString(SettingsKey::Budget,
                                              BudgetKey(SettingsKey::Volume, id), QString()))};
}

void Settings::SetBudget(QStringView id, const BudgetLimit& limit) {
    // All three keys are written each time, so a limit that is now 0 replaces the one stored
    // before instead of leaving it in force.
    file_.WriteString(SettingsKey::Budget, BudgetKey(SettingsKey::Money, id),
                      BudgetMoneyText(limit.money));
    file_.WriteString(SettingsKey::Budget, BudgetKey(SettingsKey::Time, id),
                      BudgetTimeText(limit.seconds));
    file_.WriteString(SettingsKey::Budget, BudgetKey(SettingsKey::Volume, id),
                      BudgetVolumeText(limit.bytes));
}

// A warning that an older version kept in the settings still counts until the state holds one.
quint64 Settings::WriteCount() const {
    // A shared file is counted once, through file_, because state_ is empty then. With separate
    // files, 5 settings and 2 state values give 7.
    return file_.WriteCount() + (state_ ? state_->WriteCount() : 0);
}

QString Settings::BudgetWarned(QStringView id) const {
    const QString key = BudgetKey(SettingsKey::Warned, id);
    const QString warned = State().ReadString(SettingsKey::Budget, key, QString());
    // The state's text wins once it is not empty. Without a separate state file both reads go to
    // the same file and give the same result.
    return warned.isEmpty() ? file_.ReadString(SettingsKey::Budget, key, QString()) : warned;
}

void Settings::SetBudgetWarned(QStringView id, const QString& warned) {
    // Written through State(), unlike the limits and percentages of the same section, so with a
    // separate state file a warning leaves the settings file unchanged.
    State().WriteString(SettingsKey::Budget, BudgetKey(SettingsKey::Warned, id), warned);
}

std::vector<int> Settings::BudgetWarnings() const {
    // The key carries no id, so one list serves the overall budget and those of single services. A
    // missing key reaches the parser as an empty text, and the parser supplies the default
    // percentages.
    return ReadWarningPercents(
        file_.ReadString(SettingsKey::Budget, SettingsKey::Warnings, QString()));
}

void Settings::SetBudgetWarnings(const std::vector<int>& percents) {
    file_.WriteString(SettingsKey::Budget, SettingsKey::Warnings, WarningPercentsText(percents));
}

// Off until it is switched on, as a missing key reads as false.
bool Settings::NotifySessionEnd() const {
    return file_.ReadBool(SettingsKey::Notifications, SettingsKey::SessionEnd, false);
}

void Settings::SetNotifySessionEnd(bool notify) {
    file_.WriteBool(SettingsKey::Notifications, SettingsKey::SessionEnd, notify);
}
