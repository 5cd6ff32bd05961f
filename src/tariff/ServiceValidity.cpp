#include "tariff/ServiceValidity.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

qint64 MinutesOfDay(QStringView text) {
    const qint64 minutes = WholeNumberValue(text.mid(qMin<qsizetype>(3, text.size()), 2));
    const qint64 hours = WholeNumberValue(text.left(2));
    return hours * 60 + minutes;
}

bool IsServiceValidAt(QStringView serviceRecord, const Moment& moment) {
    // Only a flag of exactly "0" closes the day; an empty or any other flag lets it pass.
    const int weekdayField = ServiceField::Mon + moment.date.dayOfWeek() - 1;
    if (TabField(serviceRecord, weekdayField) == u"0") {
        return false;
    }
    const qint64 start = MinutesOfDay(TabField(serviceRecord, ServiceField::StartTime));
    const qint64 stop = MinutesOfDay(TabField(serviceRecord, ServiceField::Stoptime));
    const qint64 now = moment.time.hour() * 60 + moment.time.minute();
    return start <= now && now <= stop;
}
