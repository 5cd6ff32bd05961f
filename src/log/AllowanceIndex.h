#pragma once

#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QHash>
#include <QList>
#include <QString>
#include <vector>

class Clock;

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
    AllowanceIndex(const RecordList& logLines, Clock& clock);
    // Over the rows from first to before last only: on a log in moment order, for moments whose
    // billing month begins at or after the moment of row first and that lie before row last.
    AllowanceIndex(const RecordList& logLines, Clock& clock, int first, int last);

    // The used time of AllowanceUsedBefore (id, momentText, startDay), without its cache.
    // Throws ConversionError where AllowanceUsedBefore would.
    qint64 UsedBefore(const QString& id, const QString& momentText, int startDay) const;

private:
    Moment CurrentMoment(const QString& momentText) const;

    struct IdRecords {
        QList<int> lines;               // every line of the id, in log order
        std::vector<Moment> began;      // the ordered, readable run at the front of lines
        std::vector<qint64> seconds{0}; // durations summed up to each record of the run
        bool runOpen = true;
    };

    const RecordList& logLines_;
    Clock& clock_;
    QHash<QString, IdRecords> ids_;
};
