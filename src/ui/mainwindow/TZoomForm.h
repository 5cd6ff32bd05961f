#pragma once

#include <QDialog>

class HelpSystem;
class MaskEdit;
class QAbstractItemView;
class QComboBox;
class RecordList;
class UserPrompts;

// The zoom dialog: selects in the log list every record whose service name begins with the
// given text and whose start lies between two dates, and clears the marks of all other rows,
// so that the totals, the export, the copy and the report narrow to them.
class TZoomForm final : public QDialog {
    Q_OBJECT

public:
    // The marks reach the list as one change of its selection, which the window's command
    // states and totals follow.
    TZoomForm(const RecordList& serviceDefs, const RecordList& logLines, QAbstractItemView& list,
              UserPrompts& prompts, HelpSystem& help, QWidget* parent = nullptr);

    void FormShow();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Whether rows were selected; a zoom that matches nothing says so and leaves the selection.
    bool SelectRows();

    const RecordList& serviceDefs_;
    const RecordList& logLines_;
    QAbstractItemView& list_;
    UserPrompts& prompts_;
    HelpSystem& help_;

    QComboBox* selCombo_;
    MaskEdit* early_;
    MaskEdit* late_;
    // What the last zoom of this run asked for, offered again at the next.
    QString lastPrefix_;
    QString lastEarly_;
    QString lastLate_;
};
