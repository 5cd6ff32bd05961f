#pragma once

#include <QDialog>
#include <QString>

class HelpSystem;
class LogStore;
class MaskEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class TariffEngine;
class UserPrompts;

// The record edit dialog: the user picks a service id and types the start date and time, the
// duration and an optional extra text; OK costs the record under the tariff valid at its moment
// and hands it to the log store, which places it by that moment, recosts from there and saves.
//
// A stored Date or Time that does not fit its field's mask (a four-digit year, a one-digit day)
// is shown as the masked field can hold it (MaskEdit::SetMaskedText); a field the user leaves
// as it was shown is stored in its own form again.
//
// When the save fails the dialog stays open although the record already stands in LogLines.
// The dialog then remembers where the record stands and what it reads, and the next OK replaces
// exactly that line, found again if a session logged meanwhile has moved it, so the record is
// never placed twice and no other record is replaced.
class TRecEditDlg final : public QDialog {
    Q_OBJECT

public:
    TRecEditDlg(LogStore& store, TariffEngine& engine, UserPrompts& prompts, HelpSystem& help,
                QWidget* parent = nullptr);

    // The line of LogLines to change, or -1 to add a record; set before each showing.
    void SetRecordIndex(int index) { recordIndex_ = index; }
    int RecordIndex() const { return recordIndex_; }

    void FormShow();
    void OKBtnClick();

signals:
    // The record stands in LogLines, but its recost or save failed and the dialog stays open:
    // the totals are to count it already.
    void PlacedButNotSaved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void StoreRecord();
    int ReplaceIndex() const;

    LogStore& store_;
    TariffEngine& engine_;
    UserPrompts& prompts_;
    HelpSystem& help_;
    int recordIndex_ = -1;
    // The line placed by an OK whose recost or save failed, and where it was placed.
    int placedIndex_ = -1;
    QString placedLine_;

    QComboBox* serviceList_;
    MaskEdit* dateEdit_;
    MaskEdit* timeEdit_;
    MaskEdit* durationEdit_;
    QLineEdit* data_;
    QPushButton* okBtn_;
};
