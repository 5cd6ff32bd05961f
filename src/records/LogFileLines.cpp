/*
 * Fills a list with a whole log, then strips its empty lines.
 */
#include "records/LogFileLines.h"

void LoadLogFileLines(RecordList& lines, const QString& path) {
    lines.LoadLines(path);
    // Not reached when loading throws.
    lines.DropEmptyLines();
}
