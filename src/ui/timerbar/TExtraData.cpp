/*
 * Lays out a small dialog of fixed size and runs it modally to ask for one line of text. The line
 * edit lives as long as the dialog, so a later question starts from the text left by the one
 * before.
 */
#include "ui/timerbar/TExtraData.h"

#include "platform/HelpSystem.h"
#include "ui/common/FormFonts.h"
#include "ui/help/HelpKey.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int MaxExtraText = 128;

} // namespace

TExtraData::TExtraData(HelpSystem& help, QWidget* parent)
    : QDialog(parent)
    , help_(help)
    , extraText_(new QLineEdit(this))
    , okBtn_(new QPushButton(QStringLiteral("OK"), this))
    , cancelBtn_(new QPushButton(QStringLiteral("&Ignore"), this)) {
    setWindowTitle(QStringLiteral("Additional Data"));
    setFont(WindowFont());
    setFixedSize(390, 110);
    auto* label = new QLabel(QStringLiteral("Specify Additional Text to Record"), this);
    label->setFont(DialogFont());
    label->setGeometry(16, 16, 257, 16);
    extraText_->setObjectName(QStringLiteral("ExtraText"));
    extraText_->setMaxLength(MaxExtraText);
    extraText_->setGeometry(16, 40, 361, 24);
    okBtn_->setGeometry(120, 72, 78, 33);
    // Enter in the text box presses this button.
    okBtn_->setDefault(true);
    cancelBtn_->setGeometry(208, 72, 77, 33);
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn->setGeometry(296, 72, 81, 33);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    // Help leaves the dialog open, as it neither accepts nor rejects.
    connect(helpBtn, &QPushButton::clicked, this,
            [this] { help_.ShowContext(HelpContext::AdditionalData); });
    InstallHelpKey(this, help_, HelpContext::AdditionalData);
}

QString TExtraData::AskText() {
    extraText_->setFocus();
    exec();
    // The result of exec is not looked at, so Ignore does not discard what was typed.
    return extraText_->text();
}
