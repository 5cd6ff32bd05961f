/*
 * Sums an id's durations line by line until a record that does not begin before the moment ends
 * the count.
 */
#include "log/AllowanceScan.h"

#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/TextConversions.h"

#include <optional>

bool AllowanceScan::Add(QStringView logLine) {
    return TabFieldView(logLine, LogField::Id) != id_ || AddOfId(logLine);
}

bool AllowanceScan::AddOfId(QStringView logLine) {
    const Moment began = RecordMoment(logLine);
    if (!(began < current_)) {
        return false;
    }
    // The duration is read only for a record inside the month, so an unreadable one outside it
    // does not throw.
    if (IsInBillingMonth(current_, began, startDay_)) {
        used_ += DurationToSeconds(TabFieldView(logLine, LogField::Duration));
    }
    return true;
}

qint64 StreamedAllowanceUsed(const LogLineReading& read, const QString& id, const Moment& current,
                             int startDay) {
    AllowanceScan scan(id, current, startDay);
    bool known = false;
    std::optional<ConversionError> error;
    read([&](QStringView line) {
        if (known || error) {
            return;
        }
        try {
            known = !scan.Add(line);
        } catch (const ConversionError& failed) {
            // Kept rather than thrown through the reader, so that the reading can run to its end.
            error = failed;
        }
    });
    if (error) {
        throw *error;
    }
    return scan.Used();
}
