#pragma once

#include <QDialog>
#include <QString>

class FileDialogs;
class HelpSystem;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordList;
class UserPrompts;

// "Define Applications": the applications that the program can start from its command line.
// OK stores the record shown and Delete removes the one named; either rewrites the applications
// file and closes the dialog.
class TAppDef : public QDialog {
    Q_OBJECT

public:
    TAppDef(RecordList& appDefs, QString appsPath, UserPrompts& prompts, HelpSystem& help,
            FileDialogs& files, QWidget* parent = nullptr);

    QComboBox* Appid() const { return appid_; }
    QLineEdit* Command() const { return command_; }
    QRadioButton* StartButton(int startMode) const;
    QPushButton* BrowseButton() const { return browse_; }
    QPushButton* HelpButton() const { return helpBtn_; }
    QPushButton* DeleteButton() const { return deleteBtn_; }
    QPushButton* CancelButton() const { return cancelBtn_; }
    QPushButton* OkButton() const { return okBtn_; }

    // The reset at every showing.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();
    // The user typed in Appid (entry -1) or selected entry of its list.
    void AppidChange(int entry);
    void OkButtonClick();
    void DeleteButtonClick();
    void HelpBtnClick();
    void BrowseClick();

    RecordList& appDefs_;
    QString appsPath_;
    UserPrompts& prompts_;
    HelpSystem& help_;
    FileDialogs& files_;
    // Where the next Browse starts: the program chosen at its last use.
    QString browsedFile_;

    QComboBox* appid_ = nullptr;
    QPushButton* browse_ = nullptr;
    QLineEdit* command_ = nullptr;
    QButtonGroup* startMode_ = nullptr; // ids are the StartMode values
    QPushButton* helpBtn_ = nullptr;
    QPushButton* deleteBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
