#include "records/LogRecordLine.h"

QString LogRecordLine(const LogRecordFields& fields) {
    return fields.date + u'\t' + fields.time + u'\t' + fields.serviceName + u'\t' +
           fields.duration + u'\t' + fields.costs + u'\t' + fields.data + u'\t' + fields.id;
}

LogFieldViews SplitLogFields(QStringView line) {
    LogFieldViews fields;
    qsizetype start = 0;
    for (QStringView& field : fields) {
        const qsizetype tab = line.indexOf(u'\t', start);
        field = line.mid(start, (tab < 0 ? line.size() : tab) - start);
        if (tab < 0) {
            break;
        }
        start = tab + 1;
    }
    return fields;
}
