#pragma once

#include <QList>

// What the list of log rows needs to hear from the log store. Every call comes after LogLines
// has changed, so an observer must not throw: the change is made and the caller's next steps
// (recost, save) must still run. Rows carry no data of their own: row k shows line k.
class LogObserver {
public:
    virtual ~LogObserver() = default;
    // A new record adds rows at the end, whatever position its line took: selection marks
    // belong to row positions and stay on the same row numbers.
    virtual void RowsAppended(int count) = 0;
    // The rows of these numbers are gone, given from the highest down.
    virtual void RowsRemoved(const QList<int>& rowsDescending) = 0;
    // The log was cleared or loaded: one row for each line, no row selected.
    virtual void RowsReset() = 0;
    // Line texts changed in place: repaint the rows and refresh the totals.
    virtual void LinesChanged() = 0;
};
