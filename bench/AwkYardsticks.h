#pragma once

#include <QString>

// What a plain pass over the same file costs, for scale: awk summing one numeric field, and awk
// reading every line, rebuilding it from its fields and writing the whole file again. Both are
// timed with mawk and with gawk, in the C locale (a multibyte locale makes gawk read every
// character as such), and a ratio is taken to the faster of the two.
struct AwkYardstick {
    double mawkMs = -1; // the median time of several runs, or -1 when that awk cannot be run
    double gawkMs = -1;

    // The faster awk's time and name, or -1 and "awk" when neither can be run.
    double Ms() const;
    const char* Name() const;
};

AwkYardstick AwkSum(const QString& logPath, int runs);
AwkYardstick AwkRewrite(const QString& logPath, const QString& outputPath, int runs);
