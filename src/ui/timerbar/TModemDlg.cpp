#include "ui/timerbar/TModemDlg.h"

#include "platform/HelpSystem.h"
#include "ui/common/FormFonts.h"
#include "ui/help/HelpKey.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr int ClientWidth = 276;
constexpr int ClientHeight = 177;
constexpr int ProblemHeight = 48;
constexpr int ModemHelpContext = 1;

} // namespace

TModemDlg::TModemDlg(HelpSystem& help, QWidget* parent)
    : QDialog(parent)
    , help_(help)
    , group_(new QButtonGroup(this))
    , okBtn_(new QPushButton(QStringLiteral("OK"), this))
    , cancelBtn_(new QPushButton(QStringLiteral("Cancel"), this))
    , problem_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Select Port"));
    setFont(DialogFont());
    auto* frame = new QGroupBox(QStringLiteral(" Select Modem Port"), this);
    frame->setGeometry(8, 8, 161, 161);
    struct Place {
        int y;
        int width;
    };
    const std::array<Place, 4> places{{{40, 129}, {69, 113}, {99, 121}, {128, 121}}};
    for (int i = 0; i < 4; ++i) {
        com_[i] = new QRadioButton(QStringLiteral("Com%1 ").arg(i + 1), this);
        com_[i]->setObjectName(QStringLiteral("Com%1").arg(i + 1));
        com_[i]->setGeometry(24, places[i].y, places[i].width, 17);
        group_->addButton(com_[i], i + 1);
    }
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn->setGeometry(182, 56, 83, 33);
    cancelBtn_->setGeometry(182, 96, 83, 33);
    okBtn_->setGeometry(183, 136, 82, 33);
    okBtn_->setDefault(true);
    problem_->setGeometry(8, ClientHeight, ClientWidth - 16, ProblemHeight - 8);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: normal;"));
    connect(helpBtn, &QPushButton::clicked, this, [this] { help_.ShowContext(ModemHelpContext); });
    InstallHelpKey(this, help_, ModemHelpContext);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

QRadioButton* TModemDlg::PortButton(int port) const {
    return port >= 1 && port <= 4 ? com_[port - 1] : nullptr;
}

int TModemDlg::Execute(int port, const QString& carrierProblem) {
    FormShow(port, carrierProblem);
    if (exec() != QDialog::Accepted) {
        return port;
    }
    const int checked = CheckedPort();
    return checked != 0 ? checked : port;
}

void TModemDlg::FormShow(int port, const QString& carrierProblem) {
    // An exclusive group cannot show all four unchecked, which a port outside 1 to 4 needs.
    group_->setExclusive(false);
    for (QRadioButton* button : com_) {
        button->setChecked(false);
    }
    group_->setExclusive(true);
    if (QRadioButton* button = PortButton(port)) {
        button->setChecked(true);
    }
    problem_->setText(carrierProblem);
    problem_->setVisible(!carrierProblem.isEmpty());
    setFixedSize(ClientWidth, ClientHeight + (carrierProblem.isEmpty() ? 0 : ProblemHeight));
    okBtn_->setFocus();
}

int TModemDlg::CheckedPort() const {
    return std::max(group_->checkedId(), 0);
}
