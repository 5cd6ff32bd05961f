/*
 * Builds a fixed-size dialog from three labels and an OK button in a two-column grid, and centres
 * it on the screen whenever it is shown. OK closes it through QDialog::accept. The child widgets
 * belong to the dialog, which deletes them.
 */
#include "ui/mainwindow/TAboutBox.h"

#include "ui/common/WindowGeometry.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    auto* product = new QLabel(QStringLiteral("Brevolant"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont large = product->font();
    large.setBold(true);
    large.setPixelSize(20);
    product->setFont(large);
    // BREVOLNT_VERSION has to be a string literal, since it is joined to the text before it at
    // compile time.
    auto* version = new QLabel(QStringLiteral("Version " BREVOLNT_VERSION), this);
    version->setObjectName(QStringLiteral("Version"));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* purpose = new QLabel(
        QStringLiteral("Times dial-up online sessions and keeps a costed log of them."), this);
    purpose->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(product, 0, 0);
    layout->addWidget(version, 0, 1);
    layout->addWidget(purpose, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2);
    // The dialog takes the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}
