#include "log/LogFieldViews.h"

QStringView FieldView(QStringView line, int n) {
    qsizetype start = 0;
    for (int field = 0; field < n; ++field) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0) {
            return {};
        }
        start = tab + 1;
    }
    const qsizetype end = line.indexOf(u'\t', start);
    return line.mid(start, (end < 0 ? line.size() : end) - start);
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
