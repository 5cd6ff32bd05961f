// The standard window over a large generated log: creation, one selection change (which
// refreshes the command states and the totals), extending the selection row by row with
// Shift+Down a thousand times, and painting the list page by page while scrolling through it.
// Runs on the offscreen platform unless another is named.

#include "LogGenerator.h"
#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/DataLocations.h"
#include "platform/HelpSystem.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "timing/Settings.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/PrintSeam.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int LogRecords = 100000;
constexpr int ExtendedRows = 1000;
constexpr quint32 Seed = 1996;

class NoHelp final : public HelpSystem {
public:
    void ShowContext(int) override {}
    void ShowContents() override {}
    void ShowSearch() override {}
    void ShowHelpOnHelp() override {}
};

class NoDialogs final : public FileDialogs, public PrintSeam {
public:
    QString ChooseOpenFile(const FileDialogRequest&) override { return {}; }
    QString ChooseSaveFile(const FileDialogRequest&) override { return {}; }
    bool ChoosePrinter(QPrinter&) override { return false; }
    bool SetUpPrinter(QPrinter&) override { return false; }
};

double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    DateFormat::SetCurrent(DateFormat{});
    QTemporaryDir folder;
    const DataLocations locations = DataLocations::InFolder(folder.path());
    WriteBenchFiles(locations.ServicesPath(), locations.DefaultLogPath(), LogRecords, Seed);

    SystemClock clock;
    QuietPrompts prompts;
    NoHelp help;
    NoDialogs dialogs;
    Settings settings(locations);
    RecordList services(RecordList::Order::Sorted);
    RecordList lines;
    services.LoadLines(locations.ServicesPath());
    TariffEngine engine(services, lines, clock, prompts);
    LogStore store(lines, engine);
    store.SetLogFileName(locations.DefaultLogPath());

    TMainForm form(store, engine, settings, prompts, help, DialogSeams{dialogs, dialogs}, {});
    const double create = Milliseconds([&] {
        form.FormCreate();
        form.LoadLog();
    });
    form.show();
    QApplication::processEvents();
    QListView& list = form.LogList();

    const double oneChange = Milliseconds([&] {
        list.setCurrentIndex(list.model()->index(LogRecords / 2, 0));
        QApplication::processEvents();
    });

    const double extend = Milliseconds([&] {
        for (int step = 0; step < ExtendedRows; ++step) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
            QApplication::sendEvent(&list, &down);
        }
        QApplication::processEvents();
    });
    const int selected = static_cast<int>(form.SelectedRows().size());

    QScrollBar* bar = list.verticalScrollBar();
    QPixmap page(list.viewport()->size());
    int pages = 0;
    const double scroll = Milliseconds([&] {
        for (int value = bar->minimum(); value <= bar->maximum(); value += 20 * bar->pageStep()) {
            bar->setValue(value);
            list.viewport()->render(&page);
            ++pages;
        }
    });

    std::printf("records                          %d\n", LogRecords);
    std::printf("FormCreate (load, totals)        %10.1f ms\n", create);
    std::printf("one selection change             %10.1f ms\n", oneChange);
    std::printf("Shift+Down x %d (%d selected) %10.1f ms, %.2f ms a step\n", ExtendedRows, selected,
                extend, extend / ExtendedRows);
    std::printf("scroll and paint %d pages       %10.1f ms, %.2f ms a page\n", pages, scroll,
                scroll / pages);
    return 0;
}
