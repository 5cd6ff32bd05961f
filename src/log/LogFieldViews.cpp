/*
 * Cuts a log line at its tabs into views of the caller's text, which must outlive them.
 */
#include "log/LogFieldViews.h"

LogFieldViews SplitLogFields(QStringView line) {
    LogFieldViews fields;
    qsizetype start = 0;
    for (QStringView& field : fields) {
        const qsizetype tab = line.indexOf(u'\t', start);
        field = line.mid(start, (tab < 0 ? line.size() : tab) - start);
        // The last field runs to the line's end; fields the line lacks stay empty.
        if (tab < 0) {
            break;
        }
        start = tab + 1;
    }
    return fields;
}
