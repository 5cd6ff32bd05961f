#pragma once

#include "timing/ModemSetup.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class HelpSystem;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Select Port": which of COM1 to COM4 carries the modem whose carrier is watched, and, apart
// from it, how the carrier is detected: the port's UART register, the port's serial device
// (any tty path), a network interface that is up while online, or a connection that
// NetworkManager has activated, with the service id of each connection chosen in a dialog of
// its own; below, the interface whose data volume a session counts.
class TModemDlg : public QDialog {
    Q_OBJECT

public:
    TModemDlg(HelpSystem& help, QWidget* parent = nullptr);

    // Shows the dialog modally with the radio button of the setup's port checked (none when
    // it is not 1 to 4), its method, device and interface, and the carrier problem, if any,
    // below the rest. Returns the setup chosen with OK, or the setup itself after Cancel; the
    // port stays when no port button is checked.
    ModemSetup Execute(const ModemSetup& setup, const QString& carrierProblem);

    QRadioButton* PortButton(int port) const;
    QRadioButton* MethodButton(CarrierMethod method) const;
    // Editable: the present serial devices, and any path typed in.
    QComboBox* DeviceBox() const { return deviceBox_; }
    // Editable: the present network interfaces, and a name that is not present yet.
    QComboBox* InterfaceBox() const { return interfaceBox_; }
    // Editable: the present network interfaces, whose bytes a session counts for the methods
    // other than the interface method; for that one it shows the carrier's interface, disabled.
    QComboBox* VolumeInterfaceBox() const { return volumeBox_; }
    // Editable: NetworkManager's connections, "*metered*", and any name or UUID; empty for any.
    QComboBox* ConnectionBox() const { return connectionBox_; }
    QCheckBox* MeteredOnlyBox() const { return meteredOnly_; }
    QPushButton* ServiceIdsButton() const { return serviceIdsBtn_; }
    QPushButton* OkButton() const { return okBtn_; }
    // Where the names of NetworkManager's connections come from, asked at every opening.
    void SetConnectionLister(std::function<QStringList()> lister) {
        listConnections_ = std::move(lister);
    }
    QPushButton* CancelButton() const { return cancelBtn_; }

private:
    void FormShow(const ModemSetup& setup, const QString& carrierProblem);
    void BuildMethodGroup();
    void BuildVolumeChoice();
    int CheckedPort() const;
    CarrierMethod CheckedMethod() const;
    // The device box shows the device of the checked port; what was typed for the port it
    // showed before is kept for that port.
    void ShowDeviceOfCheckedPort();
    void EnableForMethod();
    void ShowServiceIds();
    ModemSetup Chosen();

    HelpSystem& help_;
    QButtonGroup* group_;
    std::array<QRadioButton*, 4> com_{};
    QGroupBox* portFrame_ = nullptr;
    QButtonGroup* methods_;
    QComboBox* deviceBox_ = nullptr;
    QComboBox* interfaceBox_ = nullptr;
    QComboBox* connectionBox_ = nullptr;
    QComboBox* volumeBox_ = nullptr;
    // Whether the volume box shows the carrier's interface instead of the volume interface,
    // which shown_ keeps meanwhile.
    bool volumeShowsCarrier_ = false;
    QCheckBox* meteredOnly_ = nullptr;
    QPushButton* serviceIdsBtn_ = nullptr;

    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QLabel* problem_;
    std::function<QStringList()> listConnections_;
    QStringList knownConnections_;
    ModemSetup shown_;
    int devicePort_ = 0; // the port whose device the device box shows, 0 for none
};
