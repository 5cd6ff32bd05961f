// The longest time the program's event loop is kept from its events, over a large costed log:
// during the log's load behind the timer bar (with the comparison of its costs that follows),
// the standard window's first opening over it and its File Open of the log, the Statistics
// window's opening, a switch of its id and a comparison with a tariff file, a session's end
// (the carrier going away), the deletion of the last record and a zoom. While the loop is
// blocked no click, key or repaint is answered: the program freezes for that long.
// The windows are those of the program, made as it makes them, over a data folder of generated
// files whose modem is read from a plain file; their dialogs are answered as a user would.
// Usage: bench_freezes [RECORDS (100000)]; bench/make_bench_files makes the same files.
// Runs on the offscreen platform unless another is named.

#include "BlockProbe.h"
#include "LogGenerator.h"
#include "Medians.h"
#include "ProgramWindowsUnderTest.h"
#include "log/LogStore.h"
#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "timing/ProgramCore.h"
#include "timing/TimerSession.h"
#include "ui/common/MaskEdit.h"
#include "ui/mainwindow/MainFormActions.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TZoomForm.h"
#include "ui/stats/TStatsForm.h"
#include "ui/timerbar/TTimerForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr quint32 Seed = 1996;
constexpr qint64 ModemStatusRegister = 766; // COM2's base address 0x2F8 + 6
constexpr char CarrierUp = '\xB0';
constexpr char CarrierDown = '\x30';
// What the loop is given after a step, for the work that the step leaves to later events.
constexpr int SettleMs = 500;
constexpr int GiveUpMs = 600000;
constexpr int ZoomedRecords = 3000;

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void SetCarrier(const QString& registers, char status) {
    QFile port(registers);
    if (port.open(QIODevice::ReadWrite) && port.seek(ModemStatusRegister)) {
        port.write(&status, 1);
    }
}

// Runs the event loop until the condition holds, looking every few milliseconds; false when it
// did not come to hold in time.
bool RunUntil(const std::function<bool()>& condition, int timeoutMs = GiveUpMs) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Answers the dialogs that a step opens, as a user would, from the loop that each runs. An
// answer is given again until its dialog has closed: a file dialog that is still reading its
// folder may not take the first.
class DialogAnswers {
public:
    DialogAnswers() {
        QObject::connect(&look_, &QTimer::timeout, [this] { Answer(); });
        look_.start(10);
    }
    // The answer to the next dialog that it recognises (returning true); any other is closed
    // with OK.
    void Next(std::function<bool(QWidget&)> answer) { next_ = std::move(answer); }

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (answered_ && (!answered_->isVisible() || answered_ != modal)) {
            answered_.clear();
            next_ = nullptr;
        }
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (next_ && next_(*modal)) {
            answered_ = modal;
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::fprintf(stderr, "message box answered: %s\n", qPrintable(box->text()));
            box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click()
                                                    : box->accept();
        } else if (!next_) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->accept();
            }
        }
    }

    QTimer look_;
    std::function<bool(QWidget&)> next_;
    QPointer<QWidget> answered_;
};

// The path typed in full into the dialog's name field, which the dialog takes as it is, as the
// Open button takes it, whether or not its list has read the folder yet.
bool ChooseFile(QWidget& modal, const QString& path) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    auto* name = modal.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (dialog == nullptr || name == nullptr) {
        return false;
    }
    name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

// The zoom dialog's answer: the records of one id between two dates (none: the whole log).
bool Zoom(QWidget& modal, const QString& early, const QString& late) {
    auto* zoom = qobject_cast<TZoomForm*>(&modal);
    if (zoom == nullptr) {
        return false;
    }
    zoom->findChild<QComboBox*>(QStringLiteral("SelCombo"))->setEditText(QStringLiteral("NET"));
    zoom->findChild<MaskEdit*>(QStringLiteral("Early"))->SetMaskedText(early);
    zoom->findChild<MaskEdit*>(QStringLiteral("Late"))->SetMaskedText(late);
    zoom->OKBtnClick();
    return true;
}

// A record's date as the zoom's fields take it, two digits each.
QString ZoomDate(const QString& record) {
    const QStringList parts = TabField(record, LogField::Date).split(u'/');
    const auto two = [](const QString& part) {
        return part.rightJustified(2, u'0');
    };
    return parts.size() == 3 ? two(parts[0]) + u'/' + two(parts[1]) + u'/' + two(parts[2])
                             : QString();
}

void Report(const char* action, double ms) {
    std::printf("%-40s %9.1f ms\n", action, ms);
}

// The longest block from the step until the loop has run its work out.
double LongestBlock(
    BlockProbe& probe, const std::function<void()>& step,
    const std::function<bool()>& done = [] { return true; }) {
    probe.Restart();
    bool stepped = false;
    QTimer::singleShot(0, [&step, &stepped] {
        step();
        stepped = true;
    });
    RunUntil([&] { return stepped && done(); });
    RunFor(SettleMs);
    return probe.LongestMs();
}

int Program(const QString& folder, int records) {
    const QString registers = QDir(folder).filePath(QStringLiteral("ports"));
    const QString logPath = QDir(folder).filePath(QStringLiteral("brevolnt.bvl"));
    const QString otherTariffs = QDir(folder).filePath(QStringLiteral("other.sdf"));
    QFile::copy(QDir(folder).filePath(QStringLiteral("brevolnt.sdf")), otherTariffs);

    BlockProbe probe;
    DialogAnswers answers;
    ProgramWindowsUnderTest windows(DataLocations::InFolder(folder), folder);
    LogStore& store = windows.Core().Parts().log;
    const RecordList& log = windows.Core().Parts().logLines;
    TimerSession& session = windows.Core().Parts().session;
    windows.FormCreate({});
    InstanceChannel channel(InstanceChannel::DefaultName(folder));
    probe.Restart();
    if (!windows.Start(channel)) {
        std::fprintf(stderr, "another copy runs with the same data folder\n");
        return 1;
    }
    std::printf("%d costed records; the longest block of the event loop during each action\n",
                records);
    const auto compared = [&] {
        return log.Count() > 0 && !store.CheckCosts(0);
    };
    RunUntil(compared);
    RunFor(SettleMs);
    Report("log loaded and compared behind the bar", probe.LongestMs());

    Report("standard window opened", LongestBlock(probe, [&] {
               windows.Timer().hide();
               windows.Main().showNormal();
           }));
    TMainForm& main = windows.Main();
    answers.Next([&logPath](QWidget& modal) { return ChooseFile(modal, logPath); });
    Report("File Open of the log",
           LongestBlock(
               probe, [&] { main.Actions().fileOpen->trigger(); }, compared));

    Report("Statistics window opened",
           LongestBlock(probe, [&] { main.Actions().statistics->trigger(); }));
    TStatsForm* stats = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        stats = stats != nullptr ? stats : qobject_cast<TStatsForm*>(widget);
    }
    if (stats == nullptr) {
        std::fprintf(stderr, "no Statistics window\n");
        return 1;
    }
    Report("its id switched", LongestBlock(probe, [&] { stats->IdBox().setCurrentIndex(1); }));
    answers.Next([&otherTariffs](QWidget& modal) { return ChooseFile(modal, otherTariffs); });
    Report("Compare with a tariff file", LongestBlock(probe, [&] {
               stats->findChild<QPushButton*>(QStringLiteral("CompareButton"))->click();
           }));

    SetCarrier(registers, CarrierUp);
    if (!RunUntil([&] { return session.Running(); }, 10000)) {
        std::fprintf(stderr, "no session began\n");
        return 1;
    }
    RunFor(1500);
    const int before = log.Count();
    Report("a session's end", LongestBlock(
                                  probe, [&] { SetCarrier(registers, CarrierDown); },
                                  [&] { return !session.Running() && log.Count() > before; }));

    QListView& list = main.LogList();
    list.setCurrentIndex(list.model()->index(log.Count() - 1, 0));
    RunFor(SettleMs);
    Report("the last record deleted", LongestBlock(probe, [&] { main.DeleteButtonClick(); }));

    // Over the last few thousand records with the Statistics window open, which counts the
    // selection anew; then over the whole log with that window closed.
    const QString late = ZoomDate(log.Get(log.Count() - 1));
    const QString early = ZoomDate(log.Get(std::max(0, log.Count() - ZoomedRecords)));
    answers.Next([&](QWidget& modal) { return Zoom(modal, early, late); });
    Report("a zoom to one id over some days",
           LongestBlock(probe, [&] { main.Actions().zoom->trigger(); }));
    stats->close();
    answers.Next([](QWidget& modal) { return Zoom(modal, {}, {}); });
    Report("a zoom to one id, Statistics closed",
           LongestBlock(probe, [&] { main.Actions().zoom->trigger(); }));
    std::printf("goal: no block over 50 ms\n");
    windows.EndWithoutAsking();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir folder;
    // The hand-off's socket beside the files, so that no running copy of the program is met.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    QApplication app(argc, argv);
    const int records = ArgumentOr(QApplication::arguments(), 1, 100000);
    DateFormat::SetCurrent(DateFormat{});
    const QDir home(folder.path());
    WriteBenchFiles(home.filePath(QStringLiteral("brevolnt.sdf")),
                    home.filePath(QStringLiteral("brevolnt.bvl")), records, 8, Seed);
    const QString ports = home.filePath(QStringLiteral("ports"));
    if (!Write(ports, QByteArray(1024, CarrierDown)) ||
        !Write(home.filePath(QStringLiteral("brevolnt.ini")),
               "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + ports.toUtf8() + "\r\n")) {
        std::fprintf(stderr, "cannot write the benchmark's files\n");
        return 1;
    }
    return Program(folder.path(), records);
}
