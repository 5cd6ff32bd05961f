#pragma once

#include "log/AllowanceRun.h"
#include "records/LogRecordLine.h"
#include "tariff/Moment.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <optional>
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
    // The same, its fields already split by SplitLogFields (or those of a line whose Date, Time,
    // Duration and Id fields are the same), and its moment's key where it is known.
    void Add(QStringView logLine, const LogFieldViews& fields,
             std::optional<qint64> began = std::nullopt);
    // Throws ConversionError where AllowanceUsedBefore would once it has read the moment.
    qint64 UsedBefore(const QString& id, const Moment& current, int startDay);
    // Whether every answer so far is the one that AllowanceUsedBefore over the whole log gives.
    // A question that the lines added so far did not end, as a record of the id that did not
    // begin before its moment ends it, reads on into the lines added later; it holds when the
    // next record of its id ends it there, and else no longer, as in a log out of moment order.
    bool AnswersHold() const { return answersHold_; }

private:
    struct IdRecords;
    void EndOpenQuestions(IdRecords& records, qint64 began);

    struct IdRecords : AllowanceRun {
        std::vector<QString> beyond; // the lines of the id after the run, in log order
        // The latest moment, as a MomentOrder key, of the questions that no line of the id
        // added so far ended.
        std::optional<qint64> open;
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(QStringView id) const noexcept { return qHash(id); }
    };
    std::unordered_map<QString, IdRecords, IdHash, std::equal_to<>> ids_;
    MonthStartKeys monthStarts_;
    bool answersHold_ = true;
};
