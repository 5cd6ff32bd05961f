#pragma once

#include <QDialog>
#include <array>

class HelpSystem;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// "Select Port": which of COM1 to COM4 carries the modem whose carrier is watched.
class TModemDlg : public QDialog {
    Q_OBJECT

public:
    TModemDlg(HelpSystem& help, QWidget* parent = nullptr);

    // Shows the dialog modally with the radio button of port checked (none when port is not
    // 1 to 4) and the carrier problem, if any, below the buttons. Returns the port chosen with
    // OK, or port itself after Cancel or when no button is checked.
    int Execute(int port, const QString& carrierProblem);

    QRadioButton* PortButton(int port) const;
    QPushButton* OkButton() const { return okBtn_; }
    QPushButton* CancelButton() const { return cancelBtn_; }

private:
    void FormShow(int port, const QString& carrierProblem);
    int CheckedPort() const;

    HelpSystem& help_;
    QButtonGroup* group_;
    std::array<QRadioButton*, 4> com_{};
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QLabel* problem_;
};
