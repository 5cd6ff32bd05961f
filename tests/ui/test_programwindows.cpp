#include "ModalAnswer.h"
#include "ProgramWindowsUnderTest.h"
#include "RecordLines.h"
#include "TempHome.h"
#include "log/MonthSummaries.h"
#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "records/RecordList.h"
#include "timing/ProgramCore.h"
#include "timing/SessionJournal.h"
#include "ui/mainwindow/MainFormActions.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TotalsBar.h"
#include "ui/stats/TStatsForm.h"
#include "ui/timerbar/TTimerForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Tells how many log lines were loaded, and which windows had been made, when the watched
// window was first painted.
class FirstPaintProbe final : public QObject {
public:
    FirstPaintProbe(QWidget& window, const RecordList& log)
        : log_(log) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && linesAtFirstPaint < 0) {
            linesAtFirstPaint = log_.Count();
            iconAtFirstPaint = !QApplication::windowIcon().isNull();
            for (const QWidget* widget : QApplication::topLevelWidgets()) {
                windowsAtFirstPaint.append(QString::fromLatin1(widget->metaObject()->className()));
            }
        }
        return false;
    }

    int linesAtFirstPaint = -1;
    bool iconAtFirstPaint = false;
    QStringList windowsAtFirstPaint;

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

// The window of that name when it has been made.
QWidget* MadeWindow(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            return widget;
        }
    }
    return nullptr;
}

// Three sessions of 10 minutes, one in each of the first three months of 2024.
QByteArray QuarterLog() {
    QByteArray log;
    for (const QString& date : {u"01/03/24"_s, u"02/03/24"_s, u"03/03/24"_s}) {
        log += LogLine(date, u"10:00"_s, u"00:10:00"_s).toUtf8() + "\r\n";
    }
    return log;
}

// The months with sessions that the Statistics window shows, with their sessions.
QStringList MonthsOf(const TStatsForm& stats) {
    QStringList months;
    for (const MonthSummary& month : stats.MonthsShown()) {
        if (month.sessions > 0) {
            months.append(month.Label() + u' ' + QString::number(month.sessions));
        }
    }
    return months;
}

enum class End { TimerBarExit, StandardWindowExit, FromOutside, DesktopQuit };

// The program's windows over a home with a port, one tariff and no log, started as the first
// copy; furnish writes what else the home holds before the windows' creation reads it.
struct StartedWindows {
    explicit StartedWindows(const std::function<void(TempHome&)>& furnish = nullptr) {
        qputenv("XDG_RUNTIME_DIR", home.Path(QString()).toLocal8Bit());
        const QString ports = home.Write(u"ports"_s, QByteArray(1024, '0'));
        home.Write(u"brevolnt.ini"_s, "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" +
                                          ports.toUtf8() + "\r\n");
        home.Write(u"brevolnt.sdf"_s, ServiceLine({}).toUtf8() + "\r\n");
        if (furnish) {
            furnish(home);
        }
        windows.FormCreate({});
    }

    TempHome home;
    ProgramWindowsUnderTest windows{DataLocations::InFolder(home.Path(QString())),
                                    home.Path(QString())};
    InstanceChannel channel{InstanceChannel::NameIn(home.Path(QString()), home.Path(QString()))};
};

} // namespace

Q_DECLARE_METATYPE(HandOffWindow)

class TestProgramWindows : public QObject {
    Q_OBJECT

private slots:
    void timerBarShowsBeforeTheLogIsLoaded();
    void everyEndClosesEachWindowOnce_data();
    void everyEndClosesEachWindowOnce();
    void setupCommandsOpenTheirDialogs_data();
    void setupCommandsOpenTheirDialogs();
    void standardWindowIsMadeWithTheLogAsItIsThen_data();
    void standardWindowIsMadeWithTheLogAsItIsThen();
    void statisticsWindowIsMadeWithTheLogAsItIsThen();
    void servicesDialogOpensFromTheBarBeforeTheStandardWindow();
    void runningProgramFollowsItsFiles();
    void standardWindowShowsTheRunningSession();
    void laterCopyOpensAWindowOfTheFirst_data();
    void laterCopyOpensAWindowOfTheFirst();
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

    ProgramWindowsUnderTest windows(DataLocations::InFolder(home.Path(QString())),
                                    home.Path(QString()));
    FirstPaintProbe probe(windows.Timer(), windows.Core().Parts().logLines);
    windows.FormCreate({});
    InstanceChannel channel(InstanceChannel::NameIn(home.Path(QString()), home.Path(QString())));
    QVERIFY(windows.Start(channel));
    QVERIFY(windows.Timer().isVisible());
    QCOMPARE(windows.Core().Parts().logLines.Count(), 0);
    QTRY_VERIFY(!probe.windowsAtFirstPaint.isEmpty());
    QCOMPARE(probe.linesAtFirstPaint, 0);
    // Every other window and dialog is made at its first use, and the program's icon is looked
    // up once the bar is on screen (this runs first, before any other start has set it).
    QCOMPARE(probe.windowsAtFirstPaint, QStringList{u"TTimerForm"_s});
    QVERIFY(!probe.iconAtFirstPaint);
    QTRY_VERIFY(!QApplication::windowIcon().isNull());

    QTRY_COMPARE(windows.Main().RowCount(), 3);
    QCOMPARE(windows.Main().Totals().SectionText(1), u"Totals [All 3 Entries]"_s);
    QCOMPARE(windows.Main().Totals().SectionText(2), u"00:30:00"_s);
    windows.EndWithoutAsking();
}

void TestProgramWindows::everyEndClosesEachWindowOnce_data() {
    QTest::addColumn<bool>("standardMade");
    QTest::addColumn<bool>("standardShown");
    QTest::addColumn<bool>("sessionRunning");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("settingsWritable");
    QTest::newRow("timer bar's exit") << true << false << false << int(End::TimerBarExit) << true;
    QTest::newRow("standard window's exit")
        << true << true << false << int(End::StandardWindowExit) << true;
    QTest::newRow("from outside, timer bar shown")
        << true << false << false << int(End::FromOutside) << true;
    QTest::newRow("from outside, standard window shown")
        << true << true << false << int(End::FromOutside) << true;
    QTest::newRow("the desktop's quit") << true << true << false << int(End::DesktopQuit) << true;
    QTest::newRow("the desktop's quit while a session runs")
        << true << false << true << int(End::DesktopQuit) << true;
    QTest::newRow("timer bar's exit, standard window never made")
        << false << false << false << int(End::TimerBarExit) << true;
    QTest::newRow("from outside while a session runs, standard window never made")
        << false << false << true << int(End::FromOutside) << true;
    QTest::newRow("the desktop's quit while a session runs, standard window never made")
        << false << false << true << int(End::DesktopQuit) << true;
    // The settings file is on a full or read-only file system: its failure is told, and the
    // program ends all the same, with the session closed first.
    QTest::newRow("from outside, standard window shown, settings cannot be written")
        << true << true << true << int(End::FromOutside) << false;
}

// Each window is closed once however the end begins, and the program's loop ends; a session
// still running then is logged without a question. No end makes the standard window that the
// run did not make.
void TestProgramWindows::everyEndClosesEachWindowOnce() {
    QFETCH(bool, standardMade);
    QFETCH(bool, standardShown);
    QFETCH(bool, sessionRunning);
    QFETCH(int, end);
    QFETCH(bool, settingsWritable);
    StartedWindows started;
    ProgramWindowsUnderTest& windows = started.windows;
    QVERIFY(windows.Start(started.channel));
    const QString journal = started.home.Path(u"brevolnt.session"_s);
    const QString settings = started.home.Path(u"brevolnt.ini"_s);
    if (!settingsWritable) {
        QVERIFY(QFile::remove(settings));
        QVERIFY(QDir().mkdir(settings));
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(u"Cannot create file "_s + settings));
    }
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
    std::optional<CloseCounter> main;
    if (standardMade) {
        main.emplace(windows.Main());
    }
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
    // An end that does not come about leaves the loop with 1 here.
    QTimer::singleShot(10000, &windows.Timer(), [] { QApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(timer.closes, 1);
    QCOMPARE(main ? main->closes : 0, standardShown ? 1 : 0);
    QVERIFY(!windows.Timer().isVisible());
    QCOMPARE(MadeWindow(u"MainForm"_s) != nullptr, standardMade);
    QVERIFY(!main || !windows.Main().isVisible());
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

void TestProgramWindows::standardWindowIsMadeWithTheLogAsItIsThen_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("minimized");
    QTest::newRow("switch to standard mode") << u"Switch to Standard Mode"_s << false;
    QTest::newRow("minimize") << u"Minimize"_s << true;
}

// Only the timer bar is made at the start; the standard window is made when the bar first asks
// for it, in the place the settings keep, over the log as it is then: here with the session
// that the last run left in the journal, logged before the window was made.
void TestProgramWindows::standardWindowIsMadeWithTheLogAsItIsThen() {
    QFETCH(QString, button);
    QFETCH(bool, minimized);
    StartedWindows started([](TempHome& home) {
        home.Write(u"brevolnt.ini"_s,
                   home.Read(u"brevolnt.ini"_s) +
                       "[MainWindow]\r\nTop=30\r\nLeft=40\r\nWidth=500\r\nHeight=300\r\n");
        home.Write(u"brevolnt.bvl"_s, QuarterLog());
        const QDateTime began(QDate(2024, 4, 3), QTime(9, 0));
        SessionJournal(home.Path(u"brevolnt.session"_s))
            .Write({JournalEntry{u"04/03/24"_s, u"09:00"_s, began, began.addSecs(300), false,
                                 300000, ServiceLine({})}});
    });
    ProgramWindowsUnderTest& windows = started.windows;
    QString told;
    AnswerNextModal([&told](QWidget* modal) {
        told = qobject_cast<QMessageBox*>(modal)->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    QVERIFY(windows.Start(started.channel));
    QTRY_VERIFY(!told.isEmpty());
    QCOMPARE(windows.Core().Parts().logLines.Count(), 4);
    QCOMPARE(MadeWindow(u"MainForm"_s), nullptr);
    QCOMPARE(MadeWindow(u"StatsForm"_s), nullptr);

    for (QToolButton* barButton : windows.Timer().findChildren<QToolButton*>()) {
        if (barButton->toolTip() == button) {
            barButton->click();
        }
    }
    QVERIFY(!windows.Timer().isVisible());
    QWidget* made = MadeWindow(u"MainForm"_s);
    QCOMPARE(made, &windows.Main());
    QVERIFY(made->isVisible());
    QCOMPARE(made->isMinimized(), minimized);
    QCOMPARE(made->pos(), QPoint(40, 30));
    QCOMPARE(made->size(), QSize(500, 300));
    QCOMPARE(made->windowTitle(), u"Brevolant - brevolnt.bvl"_s);
    QCOMPARE(windows.Main().RowCount(), 4);
    QCOMPARE(windows.Main().Totals().SectionText(1), u"Totals [All 4 Entries]"_s);
    QCOMPARE(windows.Main().Totals().SectionText(2), u"00:35:00"_s);
    QVERIFY(windows.Main().Actions().addRecord->isEnabled());
    QCOMPARE(MadeWindow(u"StatsForm"_s), nullptr);
    windows.EndWithoutAsking();
}

// The Statistics window is made at its first use over the log as the changes since the start
// left it, and follows the changes after that.
void TestProgramWindows::statisticsWindowIsMadeWithTheLogAsItIsThen() {
    StartedWindows started([](TempHome& home) { home.Write(u"brevolnt.bvl"_s, QuarterLog()); });
    ProgramWindowsUnderTest& windows = started.windows;
    QVERIFY(windows.Start(started.channel));
    QTRY_COMPARE(windows.Core().Parts().logLines.Count(), 3);
    TMainForm& main = windows.Main();
    main.show();
    const auto deleteRow = [&main](int row) {
        main.LogList().setCurrentIndex(main.LogList().model()->index(row, 0));
        AnswerNextModal([](QWidget* modal) {
            qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
        });
        main.Actions().deleteRecords->trigger();
    };
    deleteRow(0);
    QCOMPARE(main.RowCount(), 2);
    QCOMPARE(MadeWindow(u"StatsForm"_s), nullptr);

    main.Actions().statistics->trigger();
    auto* stats = qobject_cast<TStatsForm*>(MadeWindow(u"StatsForm"_s));
    QVERIFY(stats != nullptr);
    QVERIFY(stats->isVisible());
    stats->RangeBox().setCurrentIndex(TStatsForm::WholeLog);
    QCOMPARE(MonthsOf(*stats), (QStringList{u"2024-02 1"_s, u"2024-03 1"_s}));
    deleteRow(1);
    QTRY_COMPARE(MonthsOf(*stats), QStringList{u"2024-02 1"_s});
    // The window is made once: the next use shows the same one.
    stats->close();
    main.Actions().statistics->trigger();
    QCOMPARE(MadeWindow(u"StatsForm"_s), stats);
    QVERIFY(stats->isVisible());
    windows.EndWithoutAsking();
}

// Start with no tariff offers the services dialog from the bar, before the standard window,
// whose printer the dialog's listing shares, has been made.
void TestProgramWindows::servicesDialogOpensFromTheBarBeforeTheStandardWindow() {
    StartedWindows started([](TempHome& home) { home.Write(u"brevolnt.sdf"_s, QByteArray()); });
    QVERIFY(started.windows.Start(started.channel));
    QCOMPARE(MadeWindow(u"MainForm"_s), nullptr);
    QString opened;
    AnswerNextModal([&opened](QWidget* question) {
        AnswerNextModal([&opened](QWidget* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            qobject_cast<QDialog*>(dialog)->reject();
        });
        qobject_cast<QMessageBox*>(question)->button(QMessageBox::Ok)->click();
    });
    started.windows.Timer().StartButton()->click();
    QCOMPARE(opened, u"TServiceDlg"_s);
    QVERIFY(!started.windows.Core().Parts().session.Running());
    QVERIFY(!started.windows.Main().isVisible());
    started.windows.EndWithoutAsking();
}

// What another program writes to the log and the tariffs reaches the running program's lists
// and the standard window without File Open.
void TestProgramWindows::runningProgramFollowsItsFiles() {
    StartedWindows started([](TempHome& home) { home.Write(u"brevolnt.bvl"_s, QuarterLog()); });
    ProgramWindowsUnderTest& windows = started.windows;
    QVERIFY(windows.Start(started.channel));
    const CoreParts parts = windows.Core().Parts();
    QTRY_COMPARE(parts.logLines.Count(), 3);
    windows.Main().show();
    // Written as the batch front end writes it: a new file renamed over the old one.
    const QString written = started.home.Write(u"brevolnt.bvl.new"_s, QuarterLog() + QuarterLog());
    QVERIFY(::rename(QFile::encodeName(written).constData(),
                     QFile::encodeName(started.home.Path(u"brevolnt.bvl"_s)).constData()) == 0);
    QTRY_COMPARE(windows.Main().RowCount(), 6);
    QCOMPARE(windows.Main().Totals().SectionText(2), u"01:00:00"_s);
    const QString dearer = ServiceLine({{ServiceField::TelecomCost, u"001.0000"_s}});
    started.home.Write(u"brevolnt.sdf"_s, dearer.toUtf8() + "\r\n");
    QTRY_COMPARE(parts.serviceDefs.Count() > 0 ? parts.serviceDefs.Get(0) : QString(), dearer);
    windows.EndWithoutAsking();
}

// The status line follows the bar at its tick, and is empty again once the session is logged.
void TestProgramWindows::standardWindowShowsTheRunningSession() {
    StartedWindows started;
    ProgramWindowsUnderTest& windows = started.windows;
    QVERIFY(windows.Start(started.channel));
    TMainForm& main = windows.Main();
    QCOMPARE(main.SessionStatus(), QString());
    windows.Timer().StartButton()->click();
    QTRY_VERIFY(main.SessionStatus().startsWith(u"Session NET  00:00:0"_s));
    windows.Timer().StopButton()->click();
    QCOMPARE(main.SessionStatus(), QString());
    windows.EndWithoutAsking();
}

void TestProgramWindows::laterCopyOpensAWindowOfTheFirst_data() {
    QTest::addColumn<HandOffWindow>("window");
    QTest::addColumn<QString>("shown");
    QTest::newRow("standard window") << HandOffWindow::Standard << u"MainForm"_s;
    QTest::newRow("statistics") << HandOffWindow::Statistics << u"StatsForm"_s;
}

// The desktop entry's actions: a later copy asks the running one to open the window.
void TestProgramWindows::laterCopyOpensAWindowOfTheFirst() {
    QFETCH(HandOffWindow, window);
    QFETCH(QString, shown);
    StartedWindows started;
    QVERIFY(started.windows.Start(started.channel));
    InstanceChannel later(
        InstanceChannel::NameIn(started.home.Path(QString()), started.home.Path(QString())));
    QVERIFY(!later.Claim());
    QVERIFY(later.AskWindow(window));
    QTRY_VERIFY(MadeWindow(shown) != nullptr && MadeWindow(shown)->isVisible());
    QCOMPARE(started.windows.Timer().isVisible(), window == HandOffWindow::Statistics);
    started.windows.EndWithoutAsking();
}

QTEST_MAIN(TestProgramWindows)
#include "test_programwindows.moc"
