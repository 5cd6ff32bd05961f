// The log store over a large log: loading, recosting every record (each with its free
// allowance), saving and the totals, with the peak memory of the whole run. For scale, the time
// that awk takes to sum the Duration field of the same file.

#include "LogGenerator.h"
#include "log/LogStore.h"
#include "log/Totals.h"
#include "platform/Clock.h"
#include "platform/UserPrompts.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int LogRecords = 100000;
constexpr quint32 Seed = 1996;

class CountingPrompts final : public UserPrompts {
public:
    void Warning(const QString&) override { ++warnings; }
    void Error(const QString&) override {}
    bool Confirm(const QString&) override { return true; }
    void Beep() override {}
    int warnings = 0;
};

double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A step that leaves the log as it found it runs three times: the first run and the best, since
// other work on the machine only ever adds time.
void Measure(const char* name, const std::function<void()>& step) {
    const double first = Milliseconds(step);
    double best = first;
    for (int run = 1; run < 3; ++run) {
        best = std::min(best, Milliseconds(step));
    }
    std::printf("%-24s %8.1f ms  (first run %.1f ms)\n", name, best, first);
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

// awk is run directly, never through a shell; its program sums hh:mm:ss and hhh:mm:ss alike.
void TimeAwk(const QString& logPath) {
    QProcess awk;
    QElapsedTimer timer;
    timer.start();
    awk.start(QStringLiteral("awk"),
              {QStringLiteral("-F\t"),
               QStringLiteral(
                   "{ split($4, t, \":\"); s += t[1] * 3600 + t[2] * 60 + t[3] } END { print s }"),
               logPath});
    if (!awk.waitForFinished(60000) || awk.exitCode() != 0) {
        std::printf("%-24s not run (%s)\n", "awk sum of Duration:", qPrintable(awk.errorString()));
        return;
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const qint64 seconds = awk.readAllStandardOutput().trimmed().toLongLong();
    std::printf("%-24s %8.1f ms  (%s)\n", "awk sum of Duration:", elapsed,
                qPrintable(SecondsToDuration(seconds)));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    DateFormat::SetCurrent(DateFormat{});
    QTemporaryDir folder;
    const QString servicesPath = QDir(folder.path()).filePath(QStringLiteral("bench.sdf"));
    const QString logPath = QDir(folder.path()).filePath(QStringLiteral("bench.bvl"));
    const double generated =
        Milliseconds([&] { WriteBenchFiles(servicesPath, logPath, LogRecords, Seed); });
    std::printf("%d records, 4 ids, 2015-2024, file %lld KiB (written in %.0f ms)\n", LogRecords,
                QFile(logPath).size() / 1024, generated);

    RecordList services(RecordList::Order::Sorted);
    services.LoadLines(servicesPath);
    RecordList lines;
    SystemClock clock;
    CountingPrompts prompts;
    TariffEngine engine(services, lines, clock, prompts);
    LogStore store(lines, engine);
    store.SetLogFileName(logPath);

    Measure("LoadLog:", [&] { store.LoadLog(); });
    Measure("RecostFrom(0):", [&] { store.RecostFrom(0); });
    Measure("SaveLog:", [&] { store.SaveLog(); });
    TimeAwk(logPath);
    TotalsTexts totals;
    Measure("UpdateTotals:", [&] { totals = UpdateTotals(lines, {}); });
    std::printf("totals: %s %s %s %s %s\n", qPrintable(totals.Label()),
                qPrintable(totals.Duration()), qPrintable(totals.TelecomTotal()),
                qPrintable(totals.ServiceTotal()), qPrintable(totals.GrandTotal()));
    const QString session = lines.Get(lines.Count() - 1);
    std::printf("%-24s %8.1f ms  (InsertLogRecord, RecostFrom, SaveLog)\n",
                "session logged at end:", Milliseconds([&] {
                    const int position = store.InsertLogRecord(-1, session);
                    store.RecostFrom(position);
                    store.SaveLog();
                }));
    std::printf("%-24s %8d\n", "tariff warnings:", prompts.warnings);
    std::printf("%-24s %8.1f MiB\n",
                "peak resident memory:", static_cast<double>(PeakResidentKib()) / 1024);
    return 0;
}
