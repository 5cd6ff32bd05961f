#include "records/LogRecordLine.h"

QString LogRecordLine(const LogRecordFields& fields) {
    return fields.date + u'\t' + fields.time + u'\t' + fields.serviceName + u'\t' +
           fields.duration + u'\t' + fields.costs + u'\t' + fields.data + u'\t' + fields.id;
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
        if (end == size) {
            break;
        }
        start = end + 1;
    }
    return fields;
}
