/*
 * Builds one line for standard error with the count and the numbers of the given rows, worded for
 * one or several; an empty list prints nothing.
 */
#include "UnreadableRows.h"

#include <QStringList>
#include <QTextStream>

using namespace Qt::StringLiterals;

void ReportUnreadableRows(const QList<int>& rows) {
    if (rows.isEmpty()) {
        return;
    }
    QStringList numbers;
    for (const int row : rows) {
        numbers.append(QString::number(row));
    }
    // Rows 4 and 9 give "2 records", "their" and "rows 4, 9".
    const bool one = rows.size() == 1;
    QTextStream(stderr) << rows.size() << (one ? u" record"_s : u" records"_s)
                        << u" in no month, "_s << (one ? u"its"_s : u"their"_s)
                        << u" date, time or duration does not read: "_s
                        << (one ? u"row "_s : u"rows "_s) << numbers.join(u", "_s) << u'\n';
}
