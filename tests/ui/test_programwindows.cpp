#include "RecordLines.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "records/RecordList.h"
#include "timing/ProgramCore.h"
#include "ui/ProgramWindows.h"
#include "ui/mainwindow/MainFormActions.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TotalsBar.h"
#include "ui/timerbar/TTimerForm.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Tells how many log lines were loaded when the watched window was first painted.
class FirstPaintProbe final : public QObject {
public:
    FirstPaintProbe(QWidget& window, const RecordList& log)
        : log_(log) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && linesAtFirstPaint < 0) {
            linesAtFirstPaint = log_.Count();
        }
        return false;
    }

    int linesAtFirstPaint = -1;

private:
    const RecordList& log_;
};

// Counts the close events a window receives.
class CloseCounter final : public QObject {
public:
    explicit CloseCounter(QWidget& window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            ++closes;
        }
        return false;
    }

    int closes = 0;
};

enum class End { TimerBarExit, StandardWindowExit, FromOutside, DesktopQuit };

// The program's windows over a home with a port, one tariff and no log, started as the first
// copy.
struct StartedWindows {
    StartedWindows() {
        qputenv("XDG_RUNTIME_DIR", home.Path(QString()).toLocal8Bit());
        const QString ports = home.Write(u"ports"_s, QByteArray(1024, '0'));
        home.Write(u"brevolnt.ini"_s, "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" +
                                          ports.toUtf8() + "\r\n");
        home.Write(u"brevolnt.sdf"_s, ServiceLine({}).toUtf8() + "\r\n");
        windows.FormCreate({});
    }

    TempHome home;
    ProgramWindows windows{DataLocations::InFolder(home.Path(QString())), home.Path(QString())};
    InstanceChannel channel{InstanceChannel::NameIn(home.Path(QString()), home.Path(QString()))};
};

} // namespace

class TestProgramWindows : public QObject {
    Q_OBJECT

private slots:
    void timerBarShowsBeforeTheLogIsLoaded();
    void everyEndClosesEachWindowOnce_data();
    void everyEndClosesEachWindowOnce();
    void setupCommandsOpenTheirDialogs_data();
    void setupCommandsOpenTheirDialogs();
};

void TestProgramWindows::timerBarShowsBeforeTheLogIsLoaded() {
    TempHome home;
    qputenv("XDG_RUNTIME_DIR", home.Path(QString()).toLocal8Bit());
    const QString ports = home.Write(u"ports"_s, QByteArray(1024, '0'));
    home.Write(u"brevolnt.ini"_s,
               "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + ports.toUtf8() + "\r\n");
    home.Write(u"brevolnt.sdf"_s, ServiceLine({}).toUtf8() + "\r\n");
    QByteArray log;
    for (const QString& time : {u"10:00"_s, u"11:00"_s, u"12:00"_s}) {
        log += LogLine(u"03/01/24"_s, time, u"00:10:00"_s).toUtf8() + "\r\n";
    }
    home.Write(u"brevolnt.bvl"_s, log);

    ProgramWindows windows(DataLocations::InFolder(home.Path(QString())), home.Path(QString()));
    FirstPaintProbe probe(windows.Timer(), windows.Core().Parts().logLines);
    windows.FormCreate({});
    InstanceChannel channel(InstanceChannel::NameIn(home.Path(QString()), home.Path(QString())));
    QVERIFY(windows.Start(channel));
    QVERIFY(windows.Timer().isVisible());
    QCOMPARE(windows.Core().Parts().logLines.Count(), 0);

    QTRY_COMPARE(windows.Main().RowCount(), 3);
    QCOMPARE(probe.linesAtFirstPaint, 0);
    QCOMPARE(windows.Main().Totals().SectionText(1), u"Totals [All 3 Entries]"_s);
    QCOMPARE(windows.Main().Totals().SectionText(2), u"00:30:00"_s);
    windows.EndWithoutAsking();
}

void TestProgramWindows::everyEndClosesEachWindowOnce_data() {
    QTest::addColumn<bool>("standardShown");
    QTest::addColumn<bool>("sessionRunning");
    QTest::addColumn<int>("end");
    QTest::newRow("timer bar's exit") << false << false << int(End::TimerBarExit);
    QTest::newRow("standard window's exit") << true << false << int(End::StandardWindowExit);
    QTest::newRow("from outside, timer bar shown") << false << false << int(End::FromOutside);
    QTest::newRow("from outside, standard window shown") << true << false << int(End::FromOutside);
    QTest::newRow("the desktop's quit") << true << false << int(End::DesktopQuit);
    QTest::newRow("the desktop's quit while a session runs")
        << false << true << int(End::DesktopQuit);
}

// Each window is closed once however the end begins, and the program's loop ends; a session
// still running then is logged without a question.
void TestProgramWindows::everyEndClosesEachWindowOnce() {
    QFETCH(bool, standardShown);
    QFETCH(bool, sessionRunning);
    QFETCH(int, end);
    StartedWindows started;
    ProgramWindows& windows = started.windows;
    QVERIFY(windows.Start(started.channel));
    const QString journal = started.home.Path(u"brevolnt.session"_s);
    if (sessionRunning) {
        windows.Timer().StartButton()->click();
        QVERIFY(windows.Core().Parts().session.Running());
        QVERIFY(QFileInfo::exists(journal));
    }
    if (standardShown) {
        windows.Timer().hide();
        windows.Main().show();
    }
    CloseCounter timer(windows.Timer());
    CloseCounter main(windows.Main());
    QTimer::singleShot(0, &windows.Timer(), [&windows, end] {
        switch (static_cast<End>(end)) {
        case End::TimerBarExit:
            windows.Timer().ExitProgClick();
            break;
        case End::StandardWindowExit:
            windows.Main().Actions().exit->trigger();
            break;
        case End::FromOutside:
            windows.EndWithoutAsking();
            break;
        case End::DesktopQuit:
            QApplication::quit();
            break;
        }
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(timer.closes, 1);
    QCOMPARE(main.closes, standardShown ? 1 : 0);
    QVERIFY(!windows.Timer().isVisible());
    QVERIFY(!windows.Main().isVisible());
    QVERIFY(!windows.Core().Parts().session.Running());
    QVERIFY(!QFileInfo::exists(journal));
}

void TestProgramWindows::setupCommandsOpenTheirDialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("services") << u"serviceDetails"_s << u"TServiceDlg"_s;
    QTest::newRow("applications") << u"appDetails"_s << u"TAppDef"_s;
    QTest::newRow("budget") << u"budgetDetails"_s << u"TBudgetDlg"_s;
}

// Each dialog opens at every use of its command, the first and the next.
void TestProgramWindows::setupCommandsOpenTheirDialogs() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    StartedWindows started;
    QVERIFY(started.windows.Start(started.channel));
    const MainFormActions& actions = started.windows.Main().Actions();
    QAction* action = command == u"serviceDetails"_s ? actions.serviceDetails
                      : command == u"appDetails"_s   ? actions.appDetails
                                                     : actions.budgetDetails;
    for (int use = 0; use < 2; ++use) {
        QString opened;
        QTimer::singleShot(0, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != nullptr) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                qobject_cast<QDialog*>(modal)->reject();
            }
        });
        action->trigger();
        QCOMPARE(opened, dialog);
    }
    started.windows.EndWithoutAsking();
}

QTEST_MAIN(TestProgramWindows)
#include "test_programwindows.moc"
