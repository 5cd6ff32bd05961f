#pragma once

#include "tariff/Moment.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <unordered_map>
#include <vector>

// The free allowance used before a moment over a log that grows a line at a time, as
// AllowanceUsedBefore finds it over the lines added so far, without holding them: of each id,
// the moments and summed durations of the run of its records that read and do not go back in
// time, which a question answers by two binary searches, as AllowanceIndex does. A record beyond
// the run, and every later one of its id, is held as it reads and read record by record.
class GrowingAllowance {
public:
    // The next line of the log.
    void Add(QStringView logLine);
    // Throws ConversionError where AllowanceUsedBefore would once it has read the moment.
    qint64 UsedBefore(const QString& id, const Moment& current, int startDay);

private:
    qint64 MonthStartKey(const Moment& current, int startDay);

    struct IdRecords {
        std::vector<qint64> began;      // MomentOrder keys of the ordered, readable run
        std::vector<qint64> seconds{0}; // durations summed up to each record of the run
        std::vector<QString> beyond;    // the lines of the id after the run, in log order
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(QStringView id) const noexcept { return qHash(id); }
    };
    std::unordered_map<QString, IdRecords, IdHash, std::equal_to<>> ids_;
    // The start of the billing month last found for each start day, by the day of the moment:
    // the records of one day share it.
    struct MonthStart {
        int startDay = 0;
        qint64 day = -1;
        qint64 key = 0;
    };
    std::array<MonthStart, 32> monthStarts_{};
};
