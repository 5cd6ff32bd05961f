#pragma once

class QTableWidget;

// A table that lists figures to read and select, not to edit: whole rows selected, no row
// numbers, columns sharing the width, and its header and cells in colours that read on the
// desktop's palette (ReadableHeader, ReadableTextDelegate).
void SetUpReadOnlyTable(QTableWidget& table);
