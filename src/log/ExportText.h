#pragma once

#include "records/RecordList.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

// The two ways the log goes to other programs, both over the rows that the totals count and
// both with fields 0 to 7 of each record as stored (the Id stays behind), no heading.

// Comma-separated text: every field in double quotes, a double quote inside a field doubled,
// the fields joined by commas, CR LF after each record.
QString ExportCsvText(const RecordList& lines, const QList<int>& selectedRows);
// The same text handed on in pieces as it is made, each a few thousand records at most.
void ExportCsvPieces(const RecordList& lines, const QList<int>& selectedRows,
                     const std::function<void(const QString& piece)>& take);
// Writes the text as UTF-8 as it is made, replacing the file. When it cannot, an existing file
// stays as it was and FileError names the file and the system's reason ("%s: %s"), in the
// window and in the batch front end alike.
void SaveExportFile(const QString& path, const RecordList& lines, const QList<int>& selectedRows);

// The comma-separated text of records given a line at a time, for a log that is never held
// whole: handed on in pieces as it is made, as ExportCsvPieces hands on that of every row.
class CsvPieces {
public:
    using Take = std::function<void(const QString& piece)>;
    explicit CsvPieces(Take take);

    void Add(QStringView line);
    // Hands on what is left.
    void Finish();

private:
    Take take_;
    QString piece_;
};
// Every record that lines hands to its argument, in order.
using LineSource = std::function<void(const std::function<void(QStringView line)>& add)>;
// The text of those records, written as the other SaveExportFile writes it, and failing as it
// does; what lines throws leaves an existing file as it was.
void SaveExportFile(const QString& path, const LineSource& lines);

// Clipboard text: every field followed by a tab, CR LF after each record. It ends after the
// record that makes it longer than ClipboardLimit characters, so only whole records are copied.
inline constexpr qsizetype ClipboardLimit = 63000;
QString ClipboardText(const RecordList& lines, const QList<int>& selectedRows);
