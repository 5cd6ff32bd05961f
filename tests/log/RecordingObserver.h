/*
 * Adds up appended rows, resets and change notices as they come, and keeps each removal as its own
 * list so tests can check grouping and order.
 */
#pragma once

#include "log/LogObserver.h"

#include <QList>

// Notes every notice of the log store.
struct RecordingObserver final : LogObserver {
    void RowsAppended(int count) override { appended += count; }
    void RowsRemoved(const QList<int>& rowsDescending) override { removed.append(rowsDescending); }
    void RowsReset() override { ++resets; }
    void LinesChanged() override { ++changes; }

    int appended = 0;
    QList<QList<int>> removed;
    int resets = 0;
    int changes = 0;
};
