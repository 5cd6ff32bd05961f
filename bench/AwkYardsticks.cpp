/*
 * Times awk as a child process over a tab-separated log, launch included; both public functions
 * only build the argument list, and AwkMs runs it and takes the median.
 */
#include "AwkYardsticks.h"

#include "Medians.h"

#include <QProcess>

namespace {

// awk is run directly, never through a shell.
double AwkMs(const QStringList& arguments, const QString& outputPath, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess awk;
        if (!outputPath.isEmpty()) {
            awk.setStandardOutputFile(outputPath);
        }
        QElapsedTimer timer;
        timer.start();
        awk.start(QStringLiteral("awk"), arguments);
        // One failed start, ten-minute timeout or non-zero exit makes the whole result -1, so no
        // median rests on failed runs.
        if (!awk.waitForFinished(600000) || awk.exitCode() != 0) {
            return -1;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

} // namespace

// awk treats the split parts as numbers, so 01:02:03 adds 3600 + 120 + 3 = 3723 seconds.
double AwkSumMs(const QString& logPath, int runs) {
    // hh:mm:ss and hhh:mm:ss alike.
    return AwkMs({QStringLiteral("-F\t"),
                  QStringLiteral("{ split($4, t, \":\"); s += t[1] * 3600 + t[2] * 60 + t[3] } "
                                 "END { print s }"),
                  logPath},
                 {}, runs);
}

double AwkRewriteMs(const QString& logPath, const QString& outputPath, int runs) {
    // Assigning a field makes awk rebuild the line from its fields.
    return AwkMs({QStringLiteral("-F\t"), QStringLiteral("-v"), QStringLiteral("OFS=\t"),
                  QStringLiteral("{ $5 = $5; print }"), logPath},
                 outputPath, runs);
}
