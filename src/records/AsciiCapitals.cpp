/*
 * Shifts a to z by a fixed offset in a copy, whatever the locale.
 */
#include "records/AsciiCapitals.h"

QString AsciiCapitals(QStringView text) {
    QString capitals = text.toString();
    for (QChar& c : capitals) {
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return capitals;
}
