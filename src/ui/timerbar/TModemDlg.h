#pragma once

#include "timing/ModemSetup.h"

#include <QDialog>
#include <array>

class HelpSystem;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Select Port": which of COM1 to COM4 carries the modem whose carrier is watched, and, apart
// from it, how the carrier is detected: the port's UART register, the port's serial device
// (any tty path), or a network interface that is up while online.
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
    QPushButton* OkButton() const { return okBtn_; }
    QPushButton* CancelButton() const { return cancelBtn_; }

private:
    void FormShow(const ModemSetup& setup, const QString& carrierProblem);
    void BuildMethodGroup();
    int CheckedPort() const;
    CarrierMethod CheckedMethod() const;
    // The device box shows the device of the checked port; what was typed for the port it
    // showed before is kept for that port.
    void ShowDeviceOfCheckedPort();
    void EnableForMethod();
    ModemSetup Chosen();

    HelpSystem& help_;
    QButtonGroup* group_;
    std::array<QRadioButton*, 4> com_{};
    QGroupBox* portFrame_ = nullptr;
    QButtonGroup* methods_;
    QComboBox* deviceBox_ = nullptr;
    QComboBox* interfaceBox_ = nullptr;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QLabel* problem_;
    ModemSetup shown_;
    int devicePort_ = 0; // the port whose device the device box shows, 0 for none
};
