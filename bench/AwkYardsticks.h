#pragma once

#include <QString>

// What a plain pass over the same file costs, for scale: awk summing the Duration field, and
// awk reading every line, rebuilding it from its fields and writing the whole file again. Each
// is the median time of several runs in milliseconds, or -1 when awk cannot be run.
double AwkSumMs(const QString& logPath, int runs);
double AwkRewriteMs(const QString& logPath, const QString& outputPath, int runs);
