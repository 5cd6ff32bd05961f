#include "log/LogStore.h"
#include "timing/GuardedCall.h"
#include "ui/common/FileDialogs.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QScopeGuard>
#include <memory>
#include <utility>

// File Open reads the chosen log on a thread of its own, so that the program stays responsive
// however long the log is: the window takes no command meanwhile, and the log is the chosen
// file's from the moment it is chosen (a save meanwhile, of a session that ends, reads the file
// first and adds to it).

void TMainForm::FileOpen() {
    // Also when the file is refused: the window shows the log it keeps.
    auto refresh = qScopeGuard([this] { LogShown(); });
    FileDialogRequest request;
    request.title = QStringLiteral("Open Log File");
    request.filter = LogFileFilter();
    request.folder = FolderOf(store_.LogFileName());
    const QString path = dialogs_.files.ChooseOpenFile(request);
    if (path.isEmpty()) {
        return;
    }
    store_.OpenLogFile(path);
    refresh.dismiss();
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logReader_ = std::jthread([this, path = store_.LogFileName()] {
        auto read = std::make_shared<ReadLog>(ReadLogFile(path, ReadTotals::WithTheRead));
        QMetaObject::invokeMethod(
            this, [this, read] { LogOpened(std::move(*read)); }, Qt::QueuedConnection);
    });
}

void TMainForm::LogOpened(ReadLog read) {
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    GuardedCall(prompts_, [this, &read] { store_.TakeReadLog(std::move(read)); });
    LogShown();
}

void TMainForm::LogShown() {
    GuardedCall(prompts_, [this] {
        UpdateCommandStates();
        UpdateCaption();
        LogFileChosen();
    });
}
