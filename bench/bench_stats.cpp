// The Statistics window open over a large costed log while the log changes: a session logged at
// the end, the last record edited, the first record edited and the last record deleted, each with
// its recost, until the window has counted its months again; for every id in calendar months and
// for one id in its billing months. Medians of several runs.
// Usage: bench_stats [RECORDS (100000)] [RUNS (5)] [--volumes]; with --volumes every session has
// a line in the volume file beside the log.
// Runs on the offscreen platform unless another is named.

#include "BenchLogStore.h"
#include "LogGenerator.h"
#include "Medians.h"
#include "log/LogRowModel.h"
#include "platform/HelpSystem.h"
#include "tariff/DateFormat.h"
#include "ui/common/FileDialogs.h"
#include "ui/stats/TStatsForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr quint32 Seed = 1996;

class NoHelp final : public HelpSystem {
public:
    void ShowContext(int) override {}
    void ShowContents() override {}
    void ShowSearch() override {}
    void ShowHelpOnHelp() override {}
};

class NoDialogs final : public FileDialogs {
public:
    QString ChooseOpenFile(const FileDialogRequest&) override { return {}; }
    QString ChooseSaveFile(const FileDialogRequest&) override { return {}; }
};

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const bool volumes = arguments.removeAll(QStringLiteral("--volumes")) > 0;
    const int records = ArgumentOr(arguments, 1, 100000);
    const int runs = ArgumentOr(arguments, 2, 5);
    DateFormat::SetCurrent(DateFormat{});
    QTemporaryDir folder;
    const QString servicesPath = QDir(folder.path()).filePath(QStringLiteral("bench.sdf"));
    const QString logPath = QDir(folder.path()).filePath(QStringLiteral("bench.bvl"));
    WriteBenchFiles(servicesPath, logPath, records, 8, Seed);
    if (volumes) {
        WriteBenchVolumes(logPath, QDir(folder.path()).filePath(QStringLiteral("bench.bvv")));
    }

    BenchLogStore bench(servicesPath, logPath);
    LogStore& store = bench.store;
    const RecordList& lines = bench.lines;
    store.LoadLog();
    LogRowModel rows(store);
    store.SetObserver(&rows);
    QItemSelectionModel selection(&rows);
    NoDialogs files;
    NoHelp help;
    TStatsForm stats(StatsSources{store, bench.services, rows, selection, bench.clock}, files,
                     bench.prompts, help);
    const double opened = Milliseconds([&] {
        stats.show();
        QCoreApplication::processEvents();
    });
    std::printf("%d costed records%s; window opened in %.0f ms; medians of %d runs\n", records,
                volumes ? " with volumes" : "", opened, runs);

    // Each change is made through the store as the windows make it, and the window's count runs
    // from the event loop, as it does for the user.
    const auto changed = [&](const std::function<void()>& change) {
        return MedianMs(runs, [&] {
            change();
            store.RecostChanges();
            QCoreApplication::processEvents();
        });
    };
    const QString session = lines.Get(lines.Count() - 1);
    for (const int id : {0, 1}) {
        stats.IdBox().setCurrentIndex(id);
        QCoreApplication::processEvents();
        const QString months = id == 0 ? QStringLiteral("all ids, calendar months")
                                       : stats.IdBox().currentText() + QStringLiteral(" billing");
        std::printf("%s:\n", qPrintable(months));
        std::printf("  %-24s %9.1f ms\n",
                    "session logged at end:", changed([&] { store.InsertLogRecord(-1, session); }));
        std::printf("  %-24s %9.1f ms\n", "last record edited:", changed([&] {
                        store.InsertLogRecord(lines.Count() - 1, session);
                    }));
        std::printf("  %-24s %9.1f ms\n", "first record edited:", changed([&] {
                        store.InsertLogRecord(0, lines.Get(0));
                    }));
        std::printf("  %-24s %9.1f ms\n", "last record deleted:", changed([&] {
                        store.DeleteRecords({lines.Count() - 1});
                    }));
    }
    return 0;
}
