#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

namespace {
constexpr int ShortDateLength = 12;
}

QString ShortDateText(const QDate& date) {
    QString text = date.toString(DateFormat::Current().shortDateFormat);
    // A one-digit first component gets two digits, so that dates of a month line up.
    if (text.size() > 1 && text.at(1) == u'/') {
        text.prepend(u'0');
    }
    return text.left(ShortDateLength);
}

QString ClockText(const QTime& time) {
    return QString::number(time.hour()).rightJustified(2, u'0') + u':' +
           QString::number(time.minute()).rightJustified(2, u'0');
}
