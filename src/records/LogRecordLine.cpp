/*
 * Joins a record's parts into one tab-separated line, and splits such a line into nine views that
 * point into its text.
 */
#include "records/LogRecordLine.h"

#include <algorithm>

QString LogRecordLine(const LogRecordFields& fields) {
    QString line;
    WriteLogRecordLine(fields, line);
    return line;
}

void WriteLogRecordLine(const LogRecordFields& fields, QString& line) {
    const std::array<QStringView, 7> parts{fields.date,     fields.time,  fields.serviceName,
                                           fields.duration, fields.costs, fields.data,
                                           fields.id};
    // Seven parts need six tabs here; the costs text brings its own two, which makes nine fields.
    qsizetype size = static_cast<qsizetype>(parts.size()) - 1;
    for (const QStringView part : parts) {
        size += part.size();
    }
    // No view in fields may point into line, whose text is overwritten from here on.
    line.resize(size);
    QChar* out = std::copy(parts.front().cbegin(), parts.front().cend(), line.data());
    for (std::size_t k = 1; k < parts.size(); ++k) {
        *out++ = u'\t';
        out = std::copy(parts[k].cbegin(), parts[k].cend(), out);
    }
}

// One scan for the tabs of every field: the search for one character costs more to set up than
// a field is long.
LogFieldViews SplitLogFields(QStringView line) {
    LogFieldViews fields;
    const qsizetype size = line.size();
    qsizetype start = 0;
    for (QStringView& field : fields) {
        qsizetype end = start;
        while (end < size && line[end] != u'\t') {
            ++end;
        }
        field = line.sliced(start, end - start);
        // For "a", tab, "b" the second field ends at size 3, so the other seven stay empty.
        if (end == size) {
            break;
        }
        start = end + 1;
    }
    return fields;
}
