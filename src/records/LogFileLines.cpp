#include "records/LogFileLines.h"

void LoadLogFileLines(RecordList& lines, const QString& path) {
    lines.LoadLines(path);
    lines.DropEmptyLines();
}

void ReadLogFileLines(RecordFileReader& file, const RecordLineReader::Take& take) {
    file.ReadLines([&take](QStringView line) {
        if (!line.isEmpty()) {
            take(line);
        }
    });
}
