/*
 * Runs one awk script over a log with mawk and with gawk and reports the faster of the two. AwkSum
 * and AwkRewrite supply the script, BothAwks hands it to both programs, and AwkMs takes the median
 * of the runs. A time of -1 means none could be had, so it must be ruled out before two times are
 * compared.
 */
#include "AwkYardsticks.h"

#include "Medians.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// awk is run directly, never through a shell, in the C locale whatever the user's is.
double AwkMs(const QString& awkProgram, const QStringList& arguments, const QString& outputPath,
             int runs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess awk;
        awk.setProcessEnvironment(environment);
        if (!outputPath.isEmpty()) {
            awk.setStandardOutputFile(outputPath);
        } else {
            awk.setStandardOutputFile(QProcess::nullDevice());
        }
        // Started before the process, so awk's own launch counts.
        QElapsedTimer timer;
        timer.start();
        awk.start(awkProgram, arguments);
        // An awk that cannot start, takes over ten minutes or ends in error makes the whole result
        // -1, whatever earlier runs took.
        if (!awk.waitForFinished(600000) || awk.exitStatus() != QProcess::NormalExit ||
            awk.exitCode() != 0) {
            return -1;
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return Median(times);
}

AwkYardstick BothAwks(const QStringList& arguments, const QString& outputPath, int runs) {
    return {AwkMs(QStringLiteral("mawk"), arguments, outputPath, runs),
            AwkMs(QStringLiteral("gawk"), arguments, outputPath, runs)};
}

} // namespace

double AwkYardstick::Ms() const {
    // The smaller would be the -1 here, so the larger is taken: -1 and 40 give 40, -1 twice gives
    // -1.
    if (mawkMs < 0 || gawkMs < 0) {
        return std::max(mawkMs, gawkMs);
    }
    return std::min(mawkMs, gawkMs);
}

const char* AwkYardstick::Name() const {
    if (mawkMs < 0 && gawkMs < 0) {
        return "awk";
    }
    // mawk's -1 must not pass for the faster time; a tie goes to mawk.
    if (gawkMs < 0 || (mawkMs >= 0 && mawkMs <= gawkMs)) {
        return "mawk";
    }
    return "gawk";
}

AwkYardstick AwkSum(const QString& logPath, int runs) {
    // The Telecom field, a plain decimal number.
    return BothAwks(
        {QStringLiteral("-F\t"), QStringLiteral("{ s += $5 } END { print s }"), logPath}, {}, runs);
}

AwkYardstick AwkRewrite(const QString& logPath, const QString& outputPath, int runs) {
    // Assigning a field makes awk rebuild the line from its fields.
    return BothAwks({QStringLiteral("-F\t"), QStringLiteral("-v"), QStringLiteral("OFS=\t"),
                     QStringLiteral("{ $5 = $5; print }"), logPath},
                    outputPath, runs);
}
