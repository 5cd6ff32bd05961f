#pragma once

#include <QList>
#include <QString>

class FileDialogs;
class RecordList;

// Export and Copy: the rows that the totals count (the selected rows when more than one is
// selected, otherwise the whole log) handed to other programs. Neither changes the log.

// Asks for a file in the export dialog and writes the comma-separated text to it in one step, so
// a failed write leaves any earlier file of that name as it was and throws FileError with the
// file and the platform's reason (SaveExportFile). The dialog starts beside the log file,
// offering the log's name. Returns the file written, empty when the user cancelled.
QString ExportLog(const RecordList& logLines, const QList<int>& selectedRows,
                  const QString& logFileName, FileDialogs& dialogs);
// Puts the tab-separated text on the clipboard as plain text, replacing what it held.
void CopyLog(const RecordList& logLines, const QList<int>& selectedRows);
