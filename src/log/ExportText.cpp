/*
 * Turns the counted rows into CSV, as one string, in pieces or as a file, and into tab-separated
 * clipboard text. All the CSV goes through CsvPieces, which appends each record to a buffer and
 * hands the buffer on once it is long enough; Finish has to follow the last Add, or the tail is
 * lost. The clipboard text is built on its own, field by field.
 */
#include "log/ExportText.h"

#include "log/CountedRows.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RecordFile.h"
#include "records/TabField.h"

namespace {

constexpr int ExportedFields = LogField::Data + 1;
// Characters handed on at a time by the export.
constexpr qsizetype PieceLength = 1 << 16;

// A record's text at the end of text: a quote inside a field is doubled, so a spreadsheet reads
// the field back whole; a field without one is written as it is stored. Made in one pass over
// the line, into room made once for the longest text it can give.
void AppendCsvRecord(QString& text, QStringView line) {
    const qsizetype start = text.size();
    // Room for the worst case, since the loop writes through a bare pointer without checks. The
    // three characters a"b, with no tab, get 2 * 3 + 26 = 32 and use 29: four for the doubled
    // text, 21 for seven separators, two outer quotes and CR LF.
    text.resize(start + 2 * line.size() + 3 * ExportedFields + 2);
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    *out++ = u'"';
    int field = 0;
    for (const QChar c : line) {
        const char16_t code = c.unicode();
        if (code == u'\t') {
            // The tab after the last exported field ends the record, and the count reached here
            // also keeps the padding loop below from running.
            if (++field == ExportedFields) {
                break;
            }
            *out++ = u'"';
            *out++ = u',';
            *out++ = u'"';
            continue;
        }
        if (code == u'"') {
            *out++ = u'"';
        }
        *out++ = code;
    }
    // The fields a short line lacks are empty.
    for (; field + 1 < ExportedFields; ++field) {
        *out++ = u'"';
        *out++ = u',';
        *out++ = u'"';
    }
    *out++ = u'"';
    *out++ = u'\r';
    *out++ = u'\n';
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
}

// The rows that count, in order.
LineSource CountedLines(const RecordList& lines, const QList<int>& selectedRows) {
    // The list is held by reference and the selection by copy, so the list must outlive the
    // returned source.
    return [&lines, selectedRows](const std::function<void(QStringView line)>& add) {
        const CountedRows counted(lines.Count(), selectedRows);
        for (int row = 0; row < lines.Count(); ++row) {
            if (counted.Counts(row)) {
                add(lines.View(row));
            }
        }
    };
}

} // namespace

CsvPieces::CsvPieces(Take take)
    : take_(std::move(take)) {
    // Add appends before it checks the length, so the buffer can pass PieceLength by one record.
    piece_.reserve(PieceLength + 2 * MaxLineLength + 3 * ExportedFields + 2);
}

void CsvPieces::Add(QStringView line) {
    AppendCsvRecord(piece_, line);
    if (piece_.size() >= PieceLength) {
        take_(piece_);
        // Unlike clear(), this can keep the reserved room for the next piece.
        piece_.resize(0);
    }
}

void CsvPieces::Finish() {
    if (!piece_.isEmpty()) {
        take_(piece_);
        piece_.resize(0);
    }
}

void ExportCsvPieces(const RecordList& lines, const QList<int>& selectedRows,
                     const std::function<void(const QString& piece)>& take) {
    CsvPieces pieces(take);
    CountedLines(lines, selectedRows)([&pieces](QStringView line) { pieces.Add(line); });
    pieces.Finish();
}

QString ExportCsvText(const RecordList& lines, const QList<int>& selectedRows) {
    QString text;
    ExportCsvPieces(lines, selectedRows, [&text](const QString& piece) { text += piece; });
    return text;
}

void SaveExportFile(const QString& path, const RecordList& lines, const QList<int>& selectedRows) {
    SaveExportFile(path, CountedLines(lines, selectedRows));
}

void SaveExportFile(const QString& path, const LineSource& lines) {
    const std::optional<QString> failure = WriteFileAtomically(path, [&](QIODevice& file) {
        bool written = true;
        CsvPieces pieces([&](const QString& piece) {
            const QByteArray bytes = piece.toUtf8();
            // After one failed or short write no later piece is written, and the false result is
            // returned to WriteFileAtomically. Each piece ends with a whole record, so encoding it
            // alone splits no surrogate pair.
            written = written && file.write(bytes) == bytes.size();
        });
        lines([&pieces](QStringView line) { pieces.Add(line); });
        pieces.Finish();
        return written;
    });
    if (failure) {
        throw FileError(path + u": " + *failure);
    }
}

QString ClipboardText(const RecordList& lines, const QList<int>& selectedRows) {
    const CountedRows counted(lines.Count(), selectedRows);
    QString text;
    for (int row = 0; row < lines.Count(); ++row) {
        if (counted.Counts(row)) {
            const LineView line = lines.View(row);
            for (int field = 0; field < ExportedFields; ++field) {
                text += TabField(line, field) + u'\t';
            }
            text += QStringLiteral("\r\n");
        }
        // Checked after the append, so the record that crosses the limit stays whole.
        if (text.size() > ClipboardLimit) {
            break;
        }
    }
    return text;
}
