#pragma once

#include <QtGlobal>

// From which row on every record of the log is known to hold the costs that a recost from there
// would give it, and under what: the tariff table's revision, the present year (a date written
// without its year reads in it) and the date format the moments were read in. A change that
// begins at or after that row may recost only the records it can reach and leave the others as
// they are; one that begins before it recosts every record from where it begins.
//
// The rows are found from the end of the log towards its start, a part at a time, by comparing
// each record's costs with those a recost gives it; the known rows only grow towards the start
// until the basis changes, and a recost from a row makes every row from there on known.
class CostedRows {
public:
    struct Basis {
        quint64 tariffs = 0;
        int year = 0;
        quint64 dateFormat = 0;

        bool operator==(const Basis&) const = default;
    };

    // Nothing is known of a log of count records: the rows from count on are none.
    void Forget(int count, const Basis& basis);
    // The first row of the known rows under the basis; count when none is known.
    int From(int count, const Basis& basis) const;
    // Every row from row on was just recosted under the basis.
    void Recosted(int row, int count, const Basis& basis);

    // Forgets what is known under another basis.
    void Keep(int count, const Basis& basis);
    // Whether rows before From are still to be compared, from the last down: none once a record
    // that differs has been found or the first row reached.
    bool Checking() const { return !checked_; }
    // Rows from `first` to From were compared and hold their costs; `differs` when the row
    // before `first` does not.
    void Checked(int first, bool differs);

private:
    int from_ = 0;
    Basis basis_;
    bool checked_ = true;
};
