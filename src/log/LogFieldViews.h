#pragma once

#include "records/RecordFields.h"

#include <QStringView>
#include <array>

// The fields of a log line as TabField reads them, without copying: the scans over a whole log
// read a few fields of every line.

// The nine fields in one pass over the line.
using LogFieldViews = std::array<QStringView, LogField::Count>;
LogFieldViews SplitLogFields(QStringView line);
