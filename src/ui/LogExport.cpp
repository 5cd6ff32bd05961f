/*
 * Turns the log lines and the row selection into text, which goes either to a CSV file the user
 * picks or to the clipboard.
 */
#include "ui/LogExport.h"

#include "log/ExportText.h"
#include "platform/UserPrompts.h"
#include "ui/BusyCursor.h"
#include "ui/FileDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>

void ExportLog(const RecordList& logLines, const QList<int>& selectedRows, FileDialogs& dialogs,
               UserPrompts& prompts) {
    FileDialogRequest request;
    request.title = QStringLiteral("Export to Comma Separated File");
    request.filter = QStringLiteral("Comma Separated (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    request.askOverwrite = true;
    const QString path = dialogs.ChooseSaveFile(request);
    if (path.isEmpty()) {
        return;
    }
    // Constructed after the file dialog has returned, so that the choice of a path is not made
    // under it.
    const BusyCursor busy;
    const QByteArray bytes = ExportCsvText(logLines, selectedRows).toUtf8();
    QSaveFile file(path);
    // QSaveFile replaces the chosen file only at commit(), so a failed open, a short write or a
    // failed commit leaves an existing export intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        prompts.Error(path + u": " + file.errorString());
    }
}

void CopyLog(const RecordList& logLines, const QList<int>& selectedRows) {
    const BusyCursor busy;
    QGuiApplication::clipboard()->setText(ClipboardText(logLines, selectedRows));
}
