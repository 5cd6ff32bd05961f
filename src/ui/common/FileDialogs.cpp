#include "ui/common/FileDialogs.h"

#include "ui/common/ExecutableFilter.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

QString RunDialog(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Opening a log may name a file that does not exist yet: New starts it and the first save
    // creates it, so the open dialog accepts any name, as a save dialog does.
    dialog.setFileMode(request.existingFile ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (request.programsOnly) {
        // Only the dialog of our own toolkit takes a filter of its list.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new ExecutableFilter(&dialog));
    }
    if (!request.askOverwrite) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!request.folder.isEmpty()) {
        dialog.setDirectory(request.folder);
    }
    if (!request.selectedFile.isEmpty()) {
        dialog.selectFile(request.selectedFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtFileDialogs::ChooseOpenFile(const FileDialogRequest& request) {
    return RunDialog(parent_, request, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::ChooseSaveFile(const FileDialogRequest& request) {
    return RunDialog(parent_, request, QFileDialog::AcceptSave);
}

QString FolderOf(const QString& logFileName) {
    return logFileName.isEmpty() ? QString() : QFileInfo(logFileName).absolutePath();
}

QString LogFileFilter() {
    return QStringLiteral("Brevolant Log Files (*.bvl)");
}
