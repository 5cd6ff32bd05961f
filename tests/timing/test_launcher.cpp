/*
 * Tests how Launcher finds an application by id, splits its command into folder, file and
 * parameters, starts it and watches for its end. Application lines go into a RecordList,
 * LaunchApplication looks one up and hands the parts to a program starter, and the instance number
 * it gets back is kept for WatchLaunched. A fake starter records the parts and plays failures, and
 * one test uses the real one. Trouble with an id or a start ends in a warning, a bad start mode in
 * a ConversionError.
 */
#include "RecordingPrompts.h"
#include "TimingFakes.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "timing/LaunchCommand.h"
#include "timing/Launcher.h"

#include <QTest>

class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    void commandIsSplit_data();
    void commandIsSplit();
    void browsedProgramStartsAsChosen_data();
    void browsedProgramStartsAsChosen();
    void idMatchesLettersAsCapitals();
    void unknownIdOrEmptyCommandWarns_data();
    void unknownIdOrEmptyCommandWarns();
    void failedStartWarnsWithCode();
    void startModeMustBeAWholeNumber();

    void watch_data();
    void watch();
    void watchEndsWithRealProgram();
};

void TestLauncher::commandIsSplit_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder, file, parameters")
        << QStringLiteral("/opt/tools/dial /fast /quiet") << QStringLiteral("dial")
        << QStringLiteral("/fast /quiet") << QStringLiteral("/opt/tools/");
    QTest::newRow("bare name") << QStringLiteral("dial") << QStringLiteral("dial") << QString()
                               << QString();
    // Just the one blank after the program name is taken as the separator. Of the two blanks
    // before a, the second stays, and so does the one at the end.
    QTest::newRow("later blanks stay in the parameters")
        << QStringLiteral("dial  a  b ") << QStringLiteral("dial") << QStringLiteral(" a  b ")
        << QString();
    QTest::newRow("relative folder") << QStringLiteral("tools/dial x") << QStringLiteral("dial")
                                     << QStringLiteral("x") << QStringLiteral("tools/");
    // The folder is looked for in the program part alone; the slashes of /dev/ttyS1 must not turn
    // /dev/ into a folder.
    QTest::newRow("slash in the parameters only")
        << QStringLiteral("dial /dev/ttyS1") << QStringLiteral("dial")
        << QStringLiteral("/dev/ttyS1") << QString();
    // The quotes go, and with them the blank after the closing one; the two blanks between -x and
    // y stay.
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/home/me/My Apps/dial\" -x  y") << QStringLiteral("dial")
        << QStringLiteral("-x  y") << QStringLiteral("/home/me/My Apps/");
    QTest::newRow("quoted program alone")
        << QStringLiteral("\"/opt/My Dial\"") << QStringLiteral("My Dial") << QString()
        << QStringLiteral("/opt/");
    QTest::newRow("quote left open runs to the end")
        << QStringLiteral("\"/opt/My Dial -x") << QStringLiteral("My Dial -x") << QString()
        << QStringLiteral("/opt/");
    QTest::newRow("backslash is no separator here")
        << QStringLiteral("c:\\tools\\dial.exe /fast") << QStringLiteral("c:\\tools\\dial.exe")
        << QStringLiteral("/fast") << QString();
}

void TestLauncher::commandIsSplit() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, folder);
    RecordList appDefs(RecordList::Order::Sorted);
    appDefs.Add(AppLine(QStringLiteral("NET"), command));
    FakePrograms programs;
    RecordingPrompts prompts;
    Launcher launcher(appDefs, programs, prompts);
    launcher.LaunchApplication(QStringLiteral("NET"));
    QCOMPARE(programs.starts, 1);
    QCOMPARE(programs.file, file);
    QCOMPARE(programs.parameters, parameters);
    QCOMPARE(programs.folder, folder);
    // 4242 is the instance number the fake starter gives for a successful start; the launcher has
    // to keep it for watching.
    QCOMPARE(launcher.LaunchedInstance(), 4242);
    QVERIFY(prompts.warnings.isEmpty());
}

void TestLauncher::browsedProgramStartsAsChosen_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("named");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/dial") << true;
    QTest::newRow("blank") << QStringLiteral("/home/me/My Apps/dial") << true;
    // Without a blank the path needs no quotes around it, so the quotes inside can stay as
    // ordinary characters.
    QTest::newRow("double quote") << QStringLiteral("/home/me/say\"hi\"/dial") << true;
    // The blank calls for quotes around the path, but the quote inside would then end it early.
    // Neither form can name this program, so there is no command.
    QTest::newRow("blank and double quote") << QStringLiteral("/home/me/My \"Apps/dial") << false;
    QTest::newRow("tab") << QStringLiteral("/home/me/My\tApps/dial") << false;
    QTest::newRow("leading dash") << QStringLiteral("/home/me/-dial") << true;
    QTest::newRow("leading dash and blank") << QStringLiteral("/home/me/-my dial") << true;
}

// The command that Browse writes for a chosen program, stored as a field and started by the
// launcher, starts that very program; a path that no command can name is refused instead.
void TestLauncher::browsedProgramStartsAsChosen() {
    QFETCH(QString, path);
    QFETCH(bool, named);
    const std::optional<QString> command = CommandForProgram(path);
    QCOMPARE(command.has_value(), named);
    if (!command) {
        return;
    }
    RecordList appDefs(RecordList::Order::Sorted);
    // The command passes through AsField on its way into the record, as a stored one would, so
    // damage done there would show in the path below.
    appDefs.Add(AppLine(QStringLiteral("NET"), AsField(*command)));
    FakePrograms programs;
    RecordingPrompts prompts;
    Launcher launcher(appDefs, programs, prompts);
    launcher.LaunchApplication(QStringLiteral("NET"));
    QCOMPARE(programs.starts, 1);
    // The folder keeps its closing slash, so the two parts put together give the path again
    // without anything between them.
    QCOMPARE(programs.folder + programs.file, path);
    QCOMPARE(programs.parameters, QString());
}

void TestLauncher::idMatchesLettersAsCapitals() {
    RecordList appDefs(RecordList::Order::Sorted);
    appDefs.Add(AppLine(QStringLiteral("Mail"), QStringLiteral("mailer")));
    appDefs.Add(AppLine(QStringLiteral("NET"), QStringLiteral("first")));
    appDefs.Add(AppLine(QStringLiteral("Net-2"), QStringLiteral("second")));
    FakePrograms programs;
    RecordingPrompts prompts;
    Launcher launcher(appDefs, programs, prompts);
    // The whole id has to match: net finds NET and not Net-2, which begins with the same letters.
    launcher.LaunchApplication(QStringLiteral("net"));
    QCOMPARE(programs.file, QStringLiteral("first"));
    launcher.LaunchApplication(QStringLiteral("nET-2"));
    QCOMPARE(programs.file, QStringLiteral("second"));
}

void TestLauncher::unknownIdOrEmptyCommandWarns_data() {
    QTest::addColumn<QString>("appId");
    QTest::newRow("not defined, as typed") << QStringLiteral("zz");
    QTest::newRow("empty command") << QStringLiteral("Empty");
    // The stored id is Nét. Making capitals changes a to z and leaves é alone, so it does not
    // equal É and nothing is found.
    QTest::newRow("letters beyond a to z") << QStringLiteral("NÉT");
}

void TestLauncher::unknownIdOrEmptyCommandWarns() {
    QFETCH(QString, appId);
    RecordList appDefs(RecordList::Order::Sorted);
    // This id is found, as Empty matches EMPTY, but there is nothing to start. It gets the same
    // warning as an unknown id, with the id as it was typed.
    appDefs.Add(AppLine(QStringLiteral("EMPTY"), QString()));
    appDefs.Add(AppLine(QStringLiteral("Nét"), QStringLiteral("dial")));
    FakePrograms programs;
    RecordingPrompts prompts;
    Launcher launcher(appDefs, programs, prompts);
    launcher.LaunchApplication(appId);
    QCOMPARE(prompts.warnings,
             QStringList{QStringLiteral("Cannot Locate/Start Application with Id ") + appId});
    QCOMPARE(programs.starts, 0);
    QCOMPARE(launcher.LaunchedInstance(), 0);
}

void TestLauncher::failedStartWarnsWithCode() {
    RecordList appDefs(RecordList::Order::Sorted);
    appDefs.Add(AppLine(QStringLiteral("NET"), QStringLiteral("/opt/dial /fast")));
    FakePrograms programs;
    // The next start fails with instance 0. The warning gives the whole command as stored, not the
    // split parts, and the number of the error, 2 for a file not found.
    programs.next = LaunchResult{0, LaunchError::FileNotFound};
    RecordingPrompts prompts;
    Launcher launcher(appDefs, programs, prompts);
    launcher.LaunchApplication(QStringLiteral("NET"));
    QCOMPARE(prompts.warnings,
             QStringList{QStringLiteral(
                 "Failed to launch /opt/dial /fast\r\nError Code from ShellExecute was 2")});
    QCOMPARE(launcher.LaunchedInstance(), 0);
}

void TestLauncher::startModeMustBeAWholeNumber() {
    RecordList appDefs(RecordList::Order::Sorted);
    appDefs.Add(AppLine(QStringLiteral("MAX"), QStringLiteral("dial"), QStringLiteral("1")));
    appDefs.Add(AppLine(QStringLiteral("ODD"), QStringLiteral("dial"), QStringLiteral("7")));
    appDefs.Add(AppLine(QStringLiteral("BAD"), QStringLiteral("dial"), QStringLiteral("max")));
    FakePrograms programs;
    RecordingPrompts prompts;
    Launcher launcher(appDefs, programs, prompts);
    launcher.LaunchApplication(QStringLiteral("MAX"));
    // A whole number is all the mode has to be: 7 starts the program just as 1 does.
    launcher.LaunchApplication(QStringLiteral("ODD"));
    QCOMPARE(programs.starts, 2);
    try {
        launcher.LaunchApplication(QStringLiteral("BAD"));
        QFAIL("no conversion error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'max' is not a valid integer value"));
    }
    // The count is still 2, so the mode is converted before anything is started.
    QCOMPARE(programs.starts, 2);
}

void TestLauncher::watch_data() {
    QTest::addColumn<bool>("launched");
    QTest::addColumn<bool>("stillRunning");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("closes");
    QTest::addColumn<bool>("watching");
    QTest::newRow("nothing launched") << false << false << true << 0 << false;
    QTest::newRow("still running") << true << true << true << 0 << true;
    // The timer is asked to close once, but the launcher does not forget the instance, so a later
    // look could ask again.
    QTest::newRow("ended, timer shown") << true << false << true << 1 << true;
    // With the timer hidden nothing is closed, and the launcher drops the instance, so showing the
    // timer later does not close it for a program long gone.
    QTest::newRow("ended, standard window") << true << false << false << 0 << false;
}

void TestLauncher::watch() {
    QFETCH(bool, launched);
    QFETCH(bool, stillRunning);
    QFETCH(bool, visible);
    QFETCH(int, closes);
    QFETCH(bool, watching);
    RecordList appDefs(RecordList::Order::Sorted);
    appDefs.Add(AppLine(QStringLiteral("NET"), QStringLiteral("dial")));
    FakePrograms programs;
    RecordingPrompts prompts;
    FakeTimerView view;
    view.visible = visible;
    Launcher launcher(appDefs, programs, prompts);
    if (launched) {
        launcher.LaunchApplication(QStringLiteral("NET"));
    }
    // Emptying the fake's list of running programs plays the end of the launched one. With nothing
    // launched it changes nothing.
    if (!stillRunning) {
        programs.running.clear();
    }
    launcher.WatchLaunched(view);
    QCOMPARE(view.closes, closes);
    QCOMPARE(launcher.LaunchedInstance() != 0, watching);
}

void TestLauncher::watchEndsWithRealProgram() {
    RecordList appDefs(RecordList::Order::Sorted);
    appDefs.Add(AppLine(QStringLiteral("NET"), QStringLiteral("/bin/sh -c 'exit 0'")));
    DetachedProgramLauncher programs;
    RecordingPrompts prompts;
    FakeTimerView view;
    Launcher launcher(appDefs, programs, prompts);
    launcher.LaunchApplication(QStringLiteral("NET"));
    QVERIFY2(prompts.warnings.isEmpty(), qPrintable(prompts.warnings.join(u'\n')));
    QVERIFY(launcher.LaunchedInstance() > 0);
    // The shell ends at a moment the test cannot know, so the lambda is called again and again
    // until a look finds it gone or QTRY_VERIFY runs out of time. The check is for more than 0
    // closes and not exactly 1, as the launcher goes on watching after the first.
    QTRY_VERIFY([&] {
        launcher.WatchLaunched(view);
        return view.closes > 0;
    }());
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
