#pragma once

#include <QList>

class QListView;

// Where the user stands in a list: the selected rows, the current row and the first row shown.
struct ListPlace {
    QList<int> selected; // ascending
    int current = -1;
    int top = -1;
};

ListPlace PlaceOf(const QListView& list, const QList<int>& selectedRows);
// The same rows again, as far as the list still has them; none when it has fewer rows now.
void RestorePlace(QListView& list, const ListPlace& place);
