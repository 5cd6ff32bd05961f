#pragma once

#include "tariff/Moment.h"
#include "tariff/TextConversions.h"

#include <QStringView>
#include <optional>

// The moment a log record began as its costing reads it from the Date and Time fields: the text
// "Date Time" tells which tariff is valid, and "Date Time:00" is the moment whose billing month
// the free allowance counts. Each is read once, when first asked for; a text that does not read
// throws its ConversionError each time. The fields and the year function must outlive it.
class RecordBegan {
public:
    RecordBegan(QStringView date, QStringView time, const CurrentYearFn& currentYear)
        : date_(date)
        , time_(time)
        , currentYear_(currentYear) {}

    // The moment that "Date Time" reads as, known without reading it (the log's moment order
    // holds it).
    void Know(const Moment& moment) { validity_ = moment; }

    const Moment& Validity();
    const Moment& Allowance();

private:
    bool AllowanceReadsAsValidity() const;

    QStringView date_;
    QStringView time_;
    const CurrentYearFn& currentYear_;
    std::optional<Moment> validity_;
    std::optional<Moment> allowance_;
};
