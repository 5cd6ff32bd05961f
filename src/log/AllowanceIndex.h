#pragma once

#include "log/AllowanceRun.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

class MomentOrder;

// The connect time that AllowanceUsedBefore finds in LogLines, answered without rescanning the
// log for every record that a recost visits.
//
// The scan visits the records of an id in log order up to the first that did not begin before
// the moment, adding the durations of those in the billing month. Over a run of records whose
// moments and durations read and whose moments do not decrease, that is a difference of prefix
// sums between two binary searches. Beyond such a run (a log out of moment order, a hand-edited
// line that does not read) the scan goes on record by record exactly as AllowanceUsedBefore
// does, so the same records are read and the same conversion error stops it.
class AllowanceIndex {
public:
    // The moments are taken from the order's keys when it has them for every line as the lines
    // read (MomentOrder::KeysHold), else read from the lines.
    AllowanceIndex(const RecordList& logLines, const MomentOrder* keys);
    // Over the rows from first to before last only: on a log in moment order, for moments whose
    // billing month begins at or after the moment of row first and that lie before row last.
    AllowanceIndex(const RecordList& logLines, const MomentOrder* keys, int first, int last);

    // The used time of AllowanceUsedBefore (id, the text of current, startDay), without its
    // cache. Throws ConversionError where AllowanceUsedBefore would once it has read the moment.
    qint64 UsedBefore(const QString& id, const Moment& current, int startDay);

private:
    struct IdRecords : AllowanceRun {
        std::vector<int> beyond; // the lines of the id after the run, in log order
        // Where the last question found the moment and its month's start in the run: the
        // records of a recost ask about moments close to those before them.
        std::size_t stop = 0;
        std::size_t first = 0;
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(QStringView id) const noexcept { return qHash(id); }
    };

    const RecordList& logLines_;
    std::unordered_map<QString, IdRecords, IdHash, std::equal_to<>> ids_;
    MonthStartKeys monthStarts_;
};
