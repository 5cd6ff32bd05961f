#include "tariff/ServiceValidity.h"

#include "tariff/TextConversions.h"

qint64 MinutesOfDay(QStringView text) {
    const qint64 minutes = WholeNumberValue(text.mid(qMin<qsizetype>(3, text.size()), 2));
    const qint64 hours = WholeNumberValue(text.left(2));
    return hours * 60 + minutes;
}

bool IsServiceValidAt(const TariffTerms& tariff, const Moment& moment) {
    // Only a flag of exactly "0" closes the day; an empty or any other flag lets it pass.
    if (tariff.closedOn[static_cast<std::size_t>(moment.date.dayOfWeek() - 1)]) {
        return false;
    }
    const qint64 start = tariff.startMinute.Value();
    const qint64 stop = tariff.stopMinute.Value();
    const qint64 now = moment.time.hour() * 60 + moment.time.minute();
    return start <= now && now <= stop;
}

bool IsServiceValidAt(QStringView serviceRecord, const Moment& moment) {
    return IsServiceValidAt(ReadTariffTerms(serviceRecord), moment);
}
