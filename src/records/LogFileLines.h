#pragma once

#include "records/RecordFile.h"
#include "records/RecordList.h"

#include <QString>

// A usage log's records are the lines of its file that are not empty: a blank line, and the empty
// line between the CR and the CR LF of a line that ends in CR CR LF, carry none. The window and
// every command of the batch front end read a log by this rule, so a row number means the same
// record in both.

// Replaces the list's lines with the records of the log file; throws as RecordList::LoadLines.
void LoadLogFileLines(RecordList& lines, const QString& path);
// Hands on the records of the log file one at a time; throws as RecordFileReader::ReadLines. A
// template, so that the reader calls through one function object a line, not two.
template <typename Take> void ReadLogFileLines(RecordFileReader& file, Take&& take) {
    file.ReadLines([&take](QStringView line) {
        if (!line.isEmpty()) {
            take(line);
        }
    });
}
