#include "log/ExportText.h"

#include "log/CountedRows.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RecordFile.h"
#include "records/TabField.h"

namespace {

constexpr int ExportedFields = LogField::Data + 1;

// A quote inside a field is doubled, so a spreadsheet reads the field back whole; a field
// without one is written as it is stored.
QString QuotedField(QString field) {
    field.replace(u'"', QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

} // namespace

QString ExportCsvText(const RecordList& lines, const QList<int>& selectedRows) {
    const CountedRows counted(lines.Count(), selectedRows);
    QString text;
    for (int row = 0; row < lines.Count(); ++row) {
        if (!counted.Counts(row)) {
            continue;
        }
        const QString& line = lines.Get(row);
        for (int field = 0; field < ExportedFields; ++field) {
            if (field > 0) {
                text += u',';
            }
            text += QuotedField(TabField(line, field));
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

void SaveExportFile(const QString& path, const QString& text) {
    if (WriteFileAtomically(path, text.toUtf8())) {
        throw FileError(QStringLiteral("Cannot create file ") + path);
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
