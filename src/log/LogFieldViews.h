#pragma once

#include "records/RecordFields.h"

#include <QStringView>
#include <array>

// The fields of a log line as TabField reads them, without copying: the scans over a whole log
// read a few fields of every line.

// Field n; a field beyond the end of the line is empty.
QStringView FieldView(QStringView line, int n);

// The nine fields in one pass over the line.
using LogFieldViews = std::array<QStringView, LogField::Count>;
LogFieldViews SplitLogFields(QStringView line);
