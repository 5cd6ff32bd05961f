// The standard window over a large costed log, on the paths a user waits for: creation and the
// log's loading, a click on a row and an arrow key (each with one row selected), editing the
// first record in the record dialog (and the first such edit after the load on its own),
// deleting the last record, and a session's end logged by the timer's session, each until the
// window is repainted; then extending the selection row by row with Shift+Down and painting the
// list page by page while scrolling through it. Medians of several runs, beside the save of the
// log alone, which every change must make.
// Usage: bench_mainwindow [RECORDS (100000)] [TARIFFS (8)] [RUNS (5)]
// Runs on the offscreen platform unless another is named.

#include "LogGenerator.h"
#include "Medians.h"
#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/DataLocations.h"
#include "platform/HelpSystem.h"
#include "platform/ProgramLauncher.h"
#include "platform/RegisterCarrierSource.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "timing/AdditionalDataPrompt.h"
#include "timing/CostCheckRun.h"
#include "timing/Launcher.h"
#include "timing/Settings.h"
#include "timing/TimerSession.h"
#include "timing/TimerView.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/MaskEdit.h"
#include "ui/common/PrintSeam.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int ExtendedRows = 1000;
constexpr int MovesPerRun = 20;
constexpr quint32 Seed = 1996;
constexpr quint16 ModemStatusRegister = 766;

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

class NoPrograms final : public ProgramLauncher {
public:
    LaunchResult Start(const QString&, const QString&, const QString&) override { return {}; }
    bool IsRunning(qint64) override { return false; }
};

// Sessions begin after the last generated record, and last as long as the benchmark says.
class BenchClock final : public Clock {
public:
    quint32 TickCount() override { return tick_; }
    QDateTime Now() override { return now_; }
    void Advance(qint64 ms) {
        tick_ += static_cast<quint32>(ms);
        now_ = now_.addMSecs(ms);
    }

private:
    quint32 tick_ = 0;
    QDateTime now_{QDate(2025, 1, 2), QTime(10, 0)};
};

// The timer window as the session sees it: it tells the standard window when a session starts
// or ends, as the program's timer window does.
class ForwardingView final : public TimerView, public AdditionalDataPrompt {
public:
    void SetTimeInfo(const QString&) override {}
    void SetCostInfo(const QString&) override {}
    void SetStartEnabled(bool) override {}
    void SetStopEnabled(bool) override {}
    void SetServiceIds(const QStringList&, int) override {}
    void SelectServiceId(int) override {}
    void UpdateCommandStates() override {
        if (form != nullptr) {
            form->UpdateCommandStates();
        }
    }
    bool IsTimerVisible() const override { return true; }
    void CloseTimerWindow() override {}
    QString AskAdditionalData() override { return {}; }
    TMainForm* form = nullptr;
};

// The step with the repaint that it asks for.
double RepaintedMs(const std::function<void()>& step) {
    return Milliseconds([&] {
        step();
        QApplication::processEvents();
    });
}

void Send(QWidget& widget, QEvent::Type type, const QPoint& at) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

void PressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
}

// Answers the record dialog once it is open: the new duration, then OK. The time runs from
// the OK until the window is repainted.
void AnswerRecordDialog(const QString& duration, QElapsedTimer& fromOk) {
    QTimer::singleShot(1, [duration, &fromOk] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            AnswerRecordDialog(duration, fromOk);
            return;
        }
        modal->findChild<MaskEdit*>(QStringLiteral("DurationEdit"))->SetMaskedText(duration);
        fromOk.start();
        modal->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
}

void Report(const char* path, double ms, const char* goal) {
    std::printf("%-40s %9.2f ms   (goal %s)\n", path, ms, goal);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int records = ArgumentOr(arguments, 1, 100000);
    const int tariffs = ArgumentOr(arguments, 2, 8);
    const int runs = ArgumentOr(arguments, 3, 5);
    DateFormat::SetCurrent(DateFormat{});
    QTemporaryDir folder;
    const DataLocations locations = DataLocations::InFolder(folder.path());
    WriteBenchFiles(locations.ServicesPath(), locations.DefaultLogPath(), records, tariffs, Seed);
    const QString registers = QDir(folder.path()).filePath(QStringLiteral("ports"));
    QFile ports(registers);
    if (ports.open(QIODevice::WriteOnly)) {
        ports.write(QByteArray(1024, '0'));
        ports.close();
    }

    BenchClock clock;
    QuietPrompts prompts;
    NoHelp help;
    NoDialogs dialogs;
    NoPrograms programs;
    ForwardingView view;
    Settings settings(locations);
    RecordList services(RecordList::Order::Sorted);
    RecordList apps(RecordList::Order::Sorted);
    services.LoadLines(locations.ServicesPath());
    TariffEngine engine(services, clock, prompts);
    LogStore store(engine);
    store.SetLogFileName(locations.DefaultLogPath());
    RegisterCarrierSource carrier(registers, ModemStatusRegister);
    Launcher launcher(apps, programs, prompts);
    TimerSession session(services, engine, store, launcher,
                         SessionSeams{clock, carrier, prompts, view, view});
    session.ServiceNameChange(QStringLiteral("NET"));

    MainFormLinks links;
    links.running = [&session] {
        return session.Running();
    };
    // As the program starts: the log is read behind the timer bar, its costs are compared with
    // today's a part at a time between the events, and the window is made over it at its first
    // opening.
    const double load = Milliseconds([&] { store.LoadLog(); });
    double longestPart = 0;
    const double compared = Milliseconds([&] {
        for (bool more = true; more;) {
            longestPart =
                std::max(longestPart,
                         Milliseconds([&] { more = store.CheckCosts(CostCheckRun::RowsAtATime); }));
        }
    });
    QElapsedTimer making;
    making.start();
    TMainForm form(store, engine, settings, prompts, help, DialogSeams{dialogs, dialogs}, links);
    view.form = &form;
    form.FormCreate();
    form.UpdateCommandStates();
    const double made = static_cast<double>(making.nsecsElapsed()) / 1e6;
    form.show();
    QApplication::processEvents();
    QListView& list = form.LogList();
    const auto row = [&list](int index) {
        return list.model()->index(index, 0);
    };

    std::printf("%d costed records, %d tariffs; medians of %d runs\n", store.Lines().Count(),
                tariffs, runs);
    Report("LoadLog", load, "-");
    Report("costs compared behind the bar", compared, "-");
    Report("the longest part of that", longestPart, "50 ms");
    Report("window made over the log", made, "-");
    Report("SaveLog alone", MedianMs(runs, [&] { store.SaveLog(); }), "most of a change");

    // Moving through the middle of the log with one row selected.
    list.setCurrentIndex(row(records / 2));
    list.scrollTo(row(records / 2), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    std::vector<double> clicks;
    for (int move = 0; move < runs * MovesPerRun; ++move) {
        const QPoint at = list.visualRect(row(records / 2 + move % 2)).center();
        clicks.push_back(RepaintedMs([&] {
            Send(*list.viewport(), QEvent::MouseButtonPress, at);
            Send(*list.viewport(), QEvent::MouseButtonRelease, at);
        }));
    }
    Report("click on a row", Median(clicks), "10 ms");
    std::vector<double> keys;
    for (int move = 0; move < runs * MovesPerRun; ++move) {
        keys.push_back(RepaintedMs([&] { PressKey(list, move % 2 ? Qt::Key_Up : Qt::Key_Down); }));
    }
    Report("arrow key", Median(keys), "10 ms");

    std::vector<double> edits;
    for (int run = 0; run < runs; ++run) {
        list.setCurrentIndex(row(0));
        QElapsedTimer fromOk;
        AnswerRecordDialog(run % 2 ? QStringLiteral("00:20:00") : QStringLiteral("00:10:00"),
                           fromOk);
        form.EditModifyRecordClick();
        QApplication::processEvents();
        edits.push_back(static_cast<double>(fromOk.nsecsElapsed()) / 1e6);
    }
    Report("edit the first record (OK to repaint)", Median(edits), "500 ms");
    Report("the first of those edits, after the load", edits.front(), "500 ms");

    std::vector<double> deletions;
    for (int run = 0; run < runs; ++run) {
        list.setCurrentIndex(row(form.RowCount() - 1));
        deletions.push_back(RepaintedMs([&] { form.DeleteButtonClick(); }));
    }
    Report("delete the last record", Median(deletions), "500 ms");

    std::vector<double> ends;
    for (int run = 0; run < runs; ++run) {
        clock.Advance(3600 * 1000);
        session.StartSession();
        clock.Advance(10 * 60 * 1000);
        ends.push_back(RepaintedMs([&] { session.CloseSession(); }));
    }
    Report("a session's end", Median(ends), "500 ms");

    list.setCurrentIndex(row(0));
    const double extend = Milliseconds([&] {
        for (int step = 0; step < ExtendedRows; ++step) {
            PressKey(list, Qt::Key_Down, Qt::ShiftModifier);
        }
        QApplication::processEvents();
    });
    std::printf("Shift+Down x %d (%d selected)          %9.2f ms a step\n", ExtendedRows,
                static_cast<int>(form.SelectedRows().size()), extend / ExtendedRows);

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
    std::printf("scroll and paint %d pages                %9.2f ms a page\n", pages,
                scroll / pages);
    return 0;
}
