#pragma once

#include <QList>
#include <QStringList>

// Rows of cells for the printer text channel, whose columns it lines up at its tab stops: each
// column begins at the same stop in every row, at least minimumStops[c] stops after the one
// before (a column without a minimum takes one), and far enough on that a tab follows the widest
// cell of the column before. The texts are never cut; only the columns move.
struct TextTable {
    QList<QStringList> rows;
    QList<int> minimumStops;
};
