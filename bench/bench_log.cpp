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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
               QStringLiteral("{ split($4, t, \":\"); s += t[1] * 3600 + t[2] * 60 + t[3] } END { print s }"),
               logPath});
    if (!awk.waitForFinished(60000) || awk.exitCode() != 0) {
        std::printf("awk sum of Duration:     not run (%s)\n", qPrintable(awk.errorString()));
        return;
    }
    std::printf("awk sum of Duration:     %8.1f ms  (%s s)\n",
                static_cast<double>(timer.nsecsElapsed()) / 1e6,
                awk.readAllStandardOutput().trimmed().constData());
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

    std::printf("LoadLog:                 %8.1f ms\n", Milliseconds([&] { store.LoadLog(); }));
    std::printf("RecostFrom(0):           %8.1f ms\n", Milliseconds([&] { store.RecostFrom(0); }));
    std::printf("SaveLog:                 %8.1f ms\n", Milliseconds([&] { store.SaveLog(); }));
    TotalsTexts totals;
    const double totalsTime = Milliseconds([&] { totals = UpdateTotals(lines, {}); });
    std::printf("UpdateTotals:            %8.1f ms  (%s %s %s %s %s)\n", totalsTime,
                qPrintable(totals.Label()), qPrintable(totals.Duration()),
                qPrintable(totals.TelecomTotal()), qPrintable(totals.ServiceTotal()),
                qPrintable(totals.GrandTotal()));
    const QString session = lines.Get(lines.Count() - 1);
    std::printf("session logged at end:   %8.1f ms  (InsertLogRecord, RecostFrom, SaveLog)\n",
                Milliseconds([&] {
                    const int position = store.InsertLogRecord(-1, session);
                    store.RecostFrom(position);
                    store.SaveLog();
                }));
    std::printf("warnings: %d\n", prompts.warnings);
    std::printf("peak resident memory:    %8.1f MiB\n", static_cast<double>(PeakResidentKib()) / 1024);
    TimeAwk(logPath);
    return 0;
}
