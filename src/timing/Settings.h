#pragma once

#include "timing/IniFile.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

class DataLocations;

// The sections and keys of brevolnt.ini, spelled as the file has them.
namespace SettingsKey {
inline constexpr QStringView Modem = u"Modem";
inline constexpr QStringView Port = u"Port";
inline constexpr QStringView PortBasePrefix = u"COM"; // COM1 ... COM4
inline constexpr QStringView Method = u"Method";
inline constexpr QStringView DevicePrefix = u"Device"; // Device1 ... Device4
inline constexpr QStringView RegisterFile = u"RegisterFile";
inline constexpr QStringView Interface = u"Interface";
inline constexpr QStringView SysfsFolder = u"SysfsFolder";
inline constexpr QStringView VolumeInterface = u"VolumeInterface";
inline constexpr QStringView Log = u"Log";
inline constexpr QStringView Name = u"Name";
inline constexpr QStringView TimeWindow = u"TimeWindow";
inline constexpr QStringView CompositorNotice = u"CompositorNotice";
inline constexpr QStringView MainWindow = u"MainWindow";
inline constexpr QStringView Top = u"Top";
inline constexpr QStringView Left = u"Left";
inline constexpr QStringView Width = u"Width";
inline constexpr QStringView Height = u"Height";
inline constexpr QStringView DataDisplay = u"DataDisplay";
inline constexpr QStringView Spacing = u"Spacing";
inline constexpr QStringView SpacingPrefix = u"Spc"; // Spc0 ... Spc7
inline constexpr QStringView DriverMethod = u"driver";
inline constexpr QStringView RegisterMethod = u"register";
inline constexpr QStringView Budget = u"Budget";
inline constexpr QStringView Money = u"Money";
inline constexpr QStringView Time = u"Time";
inline constexpr QStringView Volume = u"Volume";
inline constexpr QStringView Warned = u"Warned";
inline constexpr QStringView Warnings = u"Warnings";
inline constexpr QStringView Notifications = u"Notifications";
inline constexpr QStringView SessionEnd = u"SessionEnd";
inline constexpr QStringView InterfaceMethod = u"interface";
inline constexpr QStringView NetworkManagerMethod = u"networkmanager";
inline constexpr QStringView Connection = u"Connection";
inline constexpr QStringView MeteredOnly = u"MeteredOnly";
inline constexpr QStringView Connections = u"Connections"; // NAME=ID: a connection's service id
inline constexpr QStringView Metered = u"Metered";         // NAME=1: counted as metered
} // namespace SettingsKey

// A monthly budget in money (hundredths), in time online (seconds) and in data volume, received
// and sent together (bytes: a volume cap); 0 sets no limit.
struct BudgetLimit {
    qint64 money = 0;
    qint64 seconds = 0;
    quint64 bytes = 0;

    bool IsSet() const { return money > 0 || seconds > 0 || bytes > 0; }
    friend bool operator==(const BudgetLimit&, const BudgetLimit&) = default;
};

// How the carrier-detect line is read: through the serial driver's query of the modem lines
// of the port's tty device, as bit 7 of the UART's modem status register in a port file, or as
// the state of a network interface that is up while online (ppp0 of a dialler), or as a
// connection that NetworkManager has activated.
enum class CarrierMethod { Driver, Register, Interface, NetworkManager };

// The method's name as the Method key spells it.
QStringView MethodName(CarrierMethod method);

// The typed settings of the program over brevolnt.ini, and the program's state that keeps like a
// setting (the budget's warnings) over the state file, which is brevolnt.ini itself where
// everything lives in one folder. Every key reads as its default when it is missing or
// unreadable. Setters change the settings in memory; Flush() writes them, so the window closing
// or the program ending saves its keys in one step and sees a failure there.
class Settings {
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 4;
    static constexpr int SpacingSections = 8;
    static constexpr int DefaultMainWindowWidth = 622;
    static constexpr int DefaultMainWindowHeight = 250;

    explicit Settings(const DataLocations& locations);

    void Flush();

    // Modem: the chosen port, 1 to 4 = COM1 to COM4; 0 until the first run has chosen one.
    int Port() const;
    void SetPort(int port);
    // The UART base address of COM1 to COM4 (default 0x3F8, 0x2F8, 0x3E8, 0x2E8); nothing for
    // any other port number.
    std::optional<int> PortBase(int port) const;
    // Any value other than register, interface and networkmanager, in any case, is the driver.
    CarrierMethod Method() const;
    void SetMethod(CarrierMethod method);
    // The tty device of COM1 to COM4 (default /dev/ttyS0 to /dev/ttyS3); nothing for any
    // other port number.
    std::optional<QString> Device(int port) const;
    void SetDevice(int port, const QString& device);
    // The file whose bytes are the I/O ports for the register method (default /dev/port).
    QString RegisterFile() const;
    // The network interface of the interface method; an empty name reads as the default ppp0.
    QString Interface() const;
    void SetInterface(const QString& name);
    // Where the kernel's sysfs is mounted (default /sys), read for the interface's state and
    // byte counters.
    QString SysfsFolder() const;
    // The network interface whose byte counters a session reads for the methods other than the
    // interface method (ppp0 that the dialler brings up); empty for none.
    QString VolumeInterface() const;
    void SetVolumeInterface(const QString& name);
    // The interface whose bytes a session counts: the carrier's own for the interface method,
    // else VolumeInterface; empty when no data volume is counted.
    QString CountedInterface() const;
    // The NetworkManager connection that carries: its name or UUID, "*metered*" for any metered
    // one, or empty for any connection at all.
    QString Connection() const;
    void SetConnection(const QString& connection);
    // Whether only connections that are metered, by NetworkManager or by the user's mark, carry.
    bool MeteredOnly() const;
    void SetMeteredOnly(bool meteredOnly);

    // Connections: the service id a connection (by its name or UUID) is timed under; empty for
    // one that is timed under the id chosen on the bar.
    QString ConnectionServiceId(QStringView connection) const;
    void SetConnectionServiceId(const QString& connection, const QString& id);
    // The connections that have a service id of their own.
    QStringList MappedConnections() const;
    // Metered: the connections the user counts as metered whatever NetworkManager says.
    bool MarkedMetered(QStringView connection) const;
    void SetMarkedMetered(const QString& connection, bool metered);
    QStringList MarkedMeteredConnections() const;

    // Log: the current log file; an empty name reads as the default log of the data folder.
    QString LogName() const;
    void SetLogName(const QString& name);

    // TimeWindow: the default left edge depends on the screen, so the window passes it in.
    int TimeWindowTop() const;
    int TimeWindowLeft(int screenDefault) const;
    void SetTimeWindowPosition(int top, int left);
    // Whether the user has been told that on a Wayland desktop the compositor places the bar.
    bool CompositorNoticeShown() const;
    void SetCompositorNoticeShown();

    // MainWindow.
    int MainWindowTop() const;
    int MainWindowLeft() const;
    int MainWindowWidth() const;
    int MainWindowHeight() const;
    bool DataDisplay() const;
    void SetMainWindowPosition(int top, int left);
    void SetMainWindowSize(int width, int height);
    void SetDataDisplay(bool dataDisplay);

    // Spacing: the width of log header section 0 to 7; 0 keeps the designed width.
    int Spacing(int section) const;
    void SetSpacing(int section, int width);

    // Budget: "Money", "Time" and "Volume" for all services together, "Money:ID", "Time:ID" and
    // "Volume:ID" for one service id (an empty id is the overall budget). Money is a money text
    // such as 25.00, time hours and minutes as hhh:mm, volume a number of bytes; a value that does
    // not read sets no limit.
    BudgetLimit Budget(QStringView id) const;
    void SetBudget(QStringView id, const BudgetLimit& limit);
    // The last warning given for the budget: the first day of its month and the percentage
    // passed, such as "2026-12-01 80"; empty before the first.
    QString BudgetWarned(QStringView id) const;
    void SetBudgetWarned(QStringView id, const QString& warned);
    // "Warnings": the percentages of every budget at which a warning is given, such as
    // 50,80,100; 80,100 when missing (timing/BudgetWarnings.h reads them).
    std::vector<int> BudgetWarnings() const;
    void SetBudgetWarnings(const std::vector<int>& percents);

    // How many settings and state values the program has set so far.
    quint64 WriteCount() const;

    // Notifications: whether the end of each session is told in a desktop notification.
    bool NotifySessionEnd() const;
    void SetNotifySessionEnd(bool notify);

private:
    // The state file: its own, or the settings file where they are one.
    IniFile& State() { return state_ ? *state_ : file_; }
    const IniFile& State() const { return state_ ? *state_ : file_; }

    IniFile file_;
    std::optional<IniFile> state_;
    QString defaultLogPath_;
};
