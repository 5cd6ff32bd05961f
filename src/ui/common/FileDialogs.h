#pragma once

#include <QString>

class QWidget;

// What a file dialog is asked to show. An empty answer means the user cancelled.
struct FileDialogRequest {
    QString title;             // empty: the dialog's standard title
    QString filter;            // "Brevolant Log Files (*.bvl)"
    QString defaultSuffix;     // added to a typed name without one; empty adds nothing
    bool askOverwrite = false; // ask before an existing file is chosen for saving
    QString folder;            // the folder shown at first; empty: the dialog's own choice
    QString selectedFile;      // the file offered at first, if any
    bool existingFile = false; // only a file that exists can be chosen
    bool programsOnly = false; // the list shows folders and executable files only
};

// The open and save dialogs of the windows. Tests put a double in their place that is told the
// next answer, so that no test waits on a modal dialog.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A file to open or to create: a name that does not exist yet is accepted.
    virtual QString ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual QString ChooseSaveFile(const FileDialogRequest& request) = 0;
};

// The desktop's own file dialogs, modal over the parent window.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent)
        : parent_(parent) {}
    QString ChooseOpenFile(const FileDialogRequest& request) override;
    QString ChooseSaveFile(const FileDialogRequest& request) override;

private:
    QWidget* parent_;
};

// The log files' filter in the dialogs.
QString LogFileFilter();
// The folder of the log file, where the log commands' dialogs start.
QString FolderOf(const QString& logFileName);
