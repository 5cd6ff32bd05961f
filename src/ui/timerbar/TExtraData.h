#pragma once

#include <QDialog>

class HelpSystem;
class QLineEdit;
class QPushButton;

// "Additional Data": the free text stored with a session of a tariff that asks for it. The
// box keeps its text from one session to the next.
class TExtraData : public QDialog {
    Q_OBJECT

public:
    TExtraData(HelpSystem& help, QWidget* parent = nullptr);

    // Shows the dialog modally and returns the text of the box, whichever button closed it.
    QString AskText();

    QLineEdit* ExtraText() const { return extraText_; }
    QPushButton* OkButton() const { return okBtn_; }
    QPushButton* IgnoreButton() const { return cancelBtn_; }

private:
    HelpSystem& help_;
    QLineEdit* extraText_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};
