#pragma once

#include "records/RecordList.h"

#include <QList>
#include <QString>

// The two ways the log goes to other programs, both over the rows that the totals count and
// both with fields 0 to 7 of each record as stored (the Id stays behind), no heading.

// Comma-separated text: every field in double quotes, a double quote inside a field doubled,
// the fields joined by commas, CR LF after each record.
QString ExportCsvText(const RecordList& lines, const QList<int>& selectedRows);
// Writes the text as UTF-8, replacing the file. Throws FileError "Cannot create file %s" and
// leaves an existing file as it was.
void SaveExportFile(const QString& path, const QString& text);

// Clipboard text: every field followed by a tab, CR LF after each record. It ends after the
// record that makes it longer than ClipboardLimit characters, so only whole records are copied.
inline constexpr qsizetype ClipboardLimit = 63000;
QString ClipboardText(const RecordList& lines, const QList<int>& selectedRows);
