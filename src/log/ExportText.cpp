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

// A quote inside a field is doubled, so a spreadsheet reads the field back whole; a field
// without one is written as it is stored.
QString QuotedField(QString field) {
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

} // namespace

void ExportCsvPieces(const RecordList& lines, const QList<int>& selectedRows,
                     const std::function<void(const QString& piece)>& take) {
    const CountedRows counted(lines.Count(), selectedRows);
    QString piece;
    for (int row = 0; row < lines.Count(); ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const QString& line = lines.Get(row);
        for (int field = 0; field < ExportedFields; ++field) {
            if (field > 0) {
                piece += u',';
            }
            piece += QuotedField(TabField(line, field));
        }
        piece += QStringLiteral("\r\n");
        if (piece.size() >= PieceLength) {
            take(piece);
            piece.clear();
        }
    }
    if (!piece.isEmpty()) {
        take(piece);
    }
}

QString ExportCsvText(const RecordList& lines, const QList<int>& selectedRows) {
    QString text;
    ExportCsvPieces(lines, selectedRows, [&text](const QString& piece) { text += piece; });
    return text;
}

void SaveExportFile(const QString& path, const RecordList& lines, const QList<int>& selectedRows) {
    const std::optional<QString> failure = WriteFileAtomically(path, [&](QIODevice& file) {
        bool written = true;
        ExportCsvPieces(lines, selectedRows, [&](const QString& piece) {
            const QByteArray bytes = piece.toUtf8();
            written = written && file.write(bytes) == bytes.size();
        });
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
            const QString& line = lines.Get(row);
            for (int field = 0; field < ExportedFields; ++field) {
                text += TabField(line, field) + u'\t';
            }
            text += QStringLiteral("\r\n");
        }
        if (text.size() > ClipboardLimit) {
            break;
        }
    }
    return text;
}
