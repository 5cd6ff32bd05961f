#pragma once

#include "records/LogRecordLine.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QString>
#include <functional>
#include <limits>
#include <vector>

class KeptTotals;
class MomentOrder;
class RecordBegan;
class TariffEngine;

// What the recosting of the log keeps in step as it rewrites lines.
struct LogFacts {
    KeptTotals& totals;
    MomentOrder& order;
};

// Rebuilds the cost fields of every line from position to the end, each under the tariff valid
// at its moment and with the lines before it already rebuilt. Throws ConversionError and
// ListIndexError at the record that cannot be costed; the lines before it stay rebuilt.
void RecostLines(RecordList& lines, TariffEngine& engine, LogFacts facts, int position);

// The free allowance of id used before the moment current in the billing month from startDay.
using UsedBeforeFn = std::function<qint64(const QString& id, const Moment& current, int startDay)>;

// The line as RecostLines rebuilds it under the tariff at serviceIndex, the one valid at its
// moment `began` (as RecostLines finds it: ValidServiceIndex, or 0 when none is), with the
// allowance used before that moment from usedBefore; written in rebuilt and cut to a record
// line's length as the log holds it. Throws as RecostLines does at that line.
void RecostedLine(TariffEngine& engine, QStringView line, RecordBegan& began, int serviceIndex,
                  const UsedBeforeFn& usedBefore, QString& rebuilt);
// The same for the line's fields, split once by SplitLogFields.
void RecostedLine(TariffEngine& engine, const LogFieldViews& fields, RecordBegan& began,
                  int serviceIndex, const UsedBeforeFn& usedBefore, QString& rebuilt);

// A record placed in the log or taken out of it: its Id as written and its moment as a
// MomentOrder key.
struct ChangedRecord {
    QString id;
    qint64 moment = 0;
};

// The records placed or taken out since the last recost, and the first position they touched.
struct LogChanges {
    int from = std::numeric_limits<int>::max();
    std::vector<ChangedRecord> records;
    // Whether the log stood in moment order before the first of the changes.
    bool inOrderBefore = true;
    // Whether a record was deleted: the log is then recosted from its first record.
    bool deleted = false;

    bool IsEmpty() const { return records.empty(); }
};

// On a log in moment order, the recost of the records from changes.from on that the changes
// can reach, which gives every line the text RecostLines from changes.from would give it when
// the log was costed before the changes. A record's costs depend on the log only through the
// free allowance, which counts the earlier records of its tariff's Id in its billing month; so
// only a record of such an Id that began after a changed record, less than the longest billing
// month after it, is recosted, with the changed records themselves. A rebuilt line cut at 255
// characters that lost part of its Id is itself a change. Throws as RecostLines does, at the
// first reached record that cannot be costed. Returns the last row it rebuilt, -1 for none.
int RecostReachable(RecordList& lines, TariffEngine& engine, LogFacts facts, LogChanges changes);

// Compares the records from end - 1 down to begin with what RecostLines gives them, and returns
// the first row of those from which every record up to end holds its costs: begin when all do,
// else the row after the last that does not (or cannot be costed). No line changes, no warning
// is shown and the engine's found tariff stays as it was. On a log out of moment order the
// allowance is read from the whole log; on one in order only from the billing month before
// begin.
int FirstCostedRow(const RecordList& lines, TariffEngine& engine, MomentOrder& order, int begin,
                   int end);
