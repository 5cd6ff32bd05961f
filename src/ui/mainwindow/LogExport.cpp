/*
 * Hands log rows to other programs, as a file chosen in a dialog or as text on the clipboard. Both
 * ways pass the selected rows on unchanged and leave the making of the text to the export
 * functions.
 */
#include "ui/mainwindow/LogExport.h"

#include "log/ExportText.h"
#include "ui/common/BusyCursor.h"
#include "ui/common/FileDialogs.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

QString ExportLog(const RecordList& logLines, const QList<int>& selectedRows,
                  const QString& logFileName, FileDialogs& dialogs) {
    FileDialogRequest request;
    request.title = QStringLiteral("Export to Comma Separated File");
    request.filter = QStringLiteral("Comma Separated (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.askOverwrite = true;
    // Beside the log, under the log's name.
    request.folder = FolderOf(logFileName);
    if (!logFileName.isEmpty()) {
        // Only the last suffix is replaced, so calls.old.log is offered as calls.old.csv.
        request.selectedFile = request.folder + u'/' + QFileInfo(logFileName).completeBaseName() +
                               QStringLiteral(".csv");
    }
    const QString path = dialogs.ChooseSaveFile(request);
    if (path.isEmpty()) {
        return {};
    }
    // Made after the dialog has closed, so it spans the writing alone and ends with the function,
    // even when the writing throws.
    const BusyCursor busy;
    SaveExportFile(path, logLines, selectedRows);
    return path;
}

void CopyLog(const RecordList& logLines, const QList<int>& selectedRows) {
    const BusyCursor busy;
    QGuiApplication::clipboard()->setText(ClipboardText(logLines, selectedRows));
}
