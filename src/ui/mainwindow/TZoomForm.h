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
    // Whether the zoom of the last showing ran and matched no record, so that the window can
    // say why its selection is gone.
    bool MatchedNothing() const { return matchedNothing_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SelectRows();

    const RecordList& serviceDefs_;
    const RecordList& logLines_;
    QAbstractItemView& list_;
    UserPrompts& prompts_;
    HelpSystem& help_;

    QComboBox* selCombo_;
    MaskEdit* early_;
    MaskEdit* late_;
    bool matchedNothing_ = false;
};
