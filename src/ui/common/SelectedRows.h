#pragma once

#include <QList>

class QItemSelectionModel;

// The rows a selection holds, each once and in ascending order. Read from the selection's ranges:
// asking the model for its selected rows tests every row against every range, which for a zoom
// of many scattered rows over a large log takes seconds.
QList<int> SelectedRowsOf(const QItemSelectionModel& selection);
