// The log store over a large costed log: loading, recosting every record (each with its free
// allowance), saving, the totals and a session logged at the end, with the peak memory of the
// whole run, beside what the faster of mawk and gawk takes to sum a field of the same file and
// to read and rewrite it.
// Usage: bench_log [RECORDS (100000)] [TARIFFS (8)] [RUNS (5)]

#include "AwkYardsticks.h"
#include "BenchLogStore.h"
#include "LogGenerator.h"
#include "Medians.h"
#include "log/Totals.h"
#include "tariff/DateFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>

namespace {

constexpr quint32 Seed = 1996;

// From here on the peak resident set counts anew, so that making the files does not count.
void ResetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// The peak resident set of the process so far, in KiB.
long PeakResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

void Row(const char* name, double ms, double yardstickMs, const QByteArray& yardstick) {
    if (yardstickMs > 0) {
        std::printf("%-26s %9.1f ms  %5.2fx %s\n", name, ms, ms / yardstickMs,
                    yardstick.constData());
    } else {
        std::printf("%-26s %9.1f ms\n", name, ms);
    }
}

// Both awks' times, each beside the faster one's.
void AwkRows(const char* name, const AwkYardstick& yardstick) {
    std::printf("%s\n", name);
    for (const auto& [awk, ms] : {std::pair{"  mawk, C locale:", yardstick.mawkMs},
                                  std::pair{"  gawk, C locale:", yardstick.gawkMs}}) {
        if (ms >= 0) {
            Row(awk, ms, yardstick.Ms(), yardstick.Name());
        } else {
            std::printf("%-26s not run\n", awk);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int records = ArgumentOr(arguments, 1, 100000);
    const int tariffs = ArgumentOr(arguments, 2, 8);
    const int runs = ArgumentOr(arguments, 3, 5);
    DateFormat::SetCurrent(DateFormat{});
    QTemporaryDir folder;
    const QString servicesPath = QDir(folder.path()).filePath(QStringLiteral("bench.sdf"));
    const QString logPath = QDir(folder.path()).filePath(QStringLiteral("bench.bvl"));
    const double generated =
        Milliseconds([&] { WriteBenchFiles(servicesPath, logPath, records, tariffs, Seed); });
    const double fileMib = static_cast<double>(QFile(logPath).size()) / (1024 * 1024);
    std::printf("%d costed records, %d tariffs, file %.1f MiB (made in %.0f ms); medians of %d "
                "runs\n",
                records, tariffs, fileMib, generated, runs);
    ResetPeakResident();
    // Measured before the program's own work, whose memory would slow them.
    const AwkYardstick sum = AwkSum(logPath, runs);
    const AwkYardstick rewrite =
        AwkRewrite(logPath, QDir(folder.path()).filePath(QStringLiteral("awk.out")), runs);
    AwkRows("awk sum of a field:", sum);
    AwkRows("awk read and rewrite:", rewrite);
    const double awkSum = sum.Ms();
    const double awkRewrite = rewrite.Ms();
    const QByteArray sumName = QByteArray(sum.Name()) + " sum";
    const QByteArray rewriteName = QByteArray(rewrite.Name()) + " rewrite";

    BenchLogStore bench(servicesPath, logPath);
    LogStore& store = bench.store;
    const RecordList& lines = bench.lines;

    Row("LoadLog:", MedianMs(runs, [&] { store.LoadLog(); }), awkRewrite, rewriteName);
    Row("RecostFrom(0):", MedianMs(runs, [&] { store.RecostFrom(0); }), awkRewrite, rewriteName);
    Row("SaveLog:", MedianMs(runs, [&] { store.SaveLog(); }), awkRewrite, rewriteName);
    TotalsTexts totals;
    Row("UpdateTotals (all):", MedianMs(runs, [&] { totals = UpdateTotals(lines, {}); }), awkSum,
        sumName);
    std::printf("totals: %s %s %s %s %s\n", qPrintable(totals.Label()),
                qPrintable(totals.Duration()), qPrintable(totals.TelecomTotal()),
                qPrintable(totals.ServiceTotal()), qPrintable(totals.GrandTotal()));
    const QString session = lines.Get(lines.Count() - 1);
    Row("session logged at end:",
        MedianMs(runs,
                 [&] {
                     const int position = store.InsertLogRecord(-1, session);
                     store.RecostFrom(position);
                     store.SaveLog();
                 }),
        awkRewrite, rewriteName);
    const double peakMib = static_cast<double>(PeakResidentKib()) / 1024;
    std::printf("%-26s %9.1f MiB  %5.2fx the file\n", "peak resident memory:", peakMib,
                peakMib / fileMib);
    return 0;
}
