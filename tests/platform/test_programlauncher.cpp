/*
 * Covers splitting a parameter text into words and starting, and then watching, programs that run
 * detached from the caller. The launch tests use real scripts and system programs: Start returns a
 * LaunchResult with either a process id and error code 0, or process id 0 and a code for the
 * reason. IsRunning is then asked about that id, mostly by polling, because programs end in their
 * own time.
 */
#include "platform/ProgramLauncher.h"
#include "platform/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <signal.h>
#include <unistd.h>

namespace {

// Returns an empty string when the file cannot be opened. The permissions are set explicitly after
// the write, so the umask has no say in whether a script is executable.
QString WriteFile(const QString& path, const QByteArray& text, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(text);
    file.setPermissions(permissions);
    return path;
}

const QFile::Permissions Executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
const QFile::Permissions NotExecutable = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

class TestProgramLauncher : public QObject {
    Q_OBJECT

private slots:
    void splitShellWords_data();
    void splitShellWords();

    void startsInItsFolderWithWords();
    void bareNameIsFoundOnPath();
    void failedStartCodes_data();
    void failedStartCodes();

    void endedProgramIsNotRunning();
    void ownChildZombieIsNotRunning();
    void noProcessIdIsNotRunning_data();
    void noProcessIdIsNotRunning();
};

void TestProgramLauncher::splitShellWords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral(" \t ") << QStringList();
    QTest::newRow("plain words, runs of blanks")
        << QStringLiteral("  /fast   /quiet ")
        << QStringList{QStringLiteral("/fast"), QStringLiteral("/quiet")};
    QTest::newRow("single quotes keep all")
        << QStringLiteral("'a b' '\\n\"x\"'")
        << QStringList{QStringLiteral("a b"), QStringLiteral("\\n\"x\"")};
    // Inside double quotes a backslash is dropped only before a character it escapes: \" becomes "
    // and \$ becomes $, while \x keeps its backslash.
    QTest::newRow("double quotes, escapes") << QStringLiteral("\"a \\\"b\\\" \\$HOME \\x\"")
                                            << QStringList{QStringLiteral("a \"b\" $HOME \\x")};
    QTest::newRow("backslash outside quotes")
        << QStringLiteral("a\\ b c\\\\d")
        << QStringList{QStringLiteral("a b"), QStringLiteral("c\\d")};
    QTest::newRow("quotes join a word")
        << QStringLiteral("pre'mid'\"post\"") << QStringList{QStringLiteral("premidpost")};
    // Quotes make a word even with nothing between them, so an empty argument is not lost.
    QTest::newRow("empty quoted word")
        << QStringLiteral("a '' b")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // The text never passes through a shell: variables, wildcards, command substitutions and
    // separators come out as ordinary words.
    QTest::newRow("nothing expanded")
        << QStringLiteral("$HOME * ~ `id` $(id) ; rm")
        << QStringList{QStringLiteral("$HOME"), QStringLiteral("*"),     QStringLiteral("~"),
                       QStringLiteral("`id`"),  QStringLiteral("$(id)"), QStringLiteral(";"),
                       QStringLiteral("rm")};
    // A missing closing quote is no error; the rest of the text, blanks included, becomes the last
    // word.
    QTest::newRow("open quote runs to the end")
        << QStringLiteral("a \"b c") << QStringList{QStringLiteral("a"), QStringLiteral("b c")};
    QTest::newRow("line continuation")
        << QStringLiteral("a\\\nb") << QStringList{QStringLiteral("ab")};
}

void TestProgramLauncher::splitShellWords() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(SplitShellWords(text), words);
}

void TestProgramLauncher::startsInItsFolderWithWords() {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("tools"));
    QVERIFY(QDir().mkpath(folder));
    // printf repeats its format for each argument, so the output shows where one word ends and the
    // next begins. The script writes to out.tmp and renames it at the end, so once "out" exists it
    // is complete.
    WriteFile(folder + QStringLiteral("/dial"),
              "#!/bin/sh\nprintf '%s|' \"$@\" > out.tmp\npwd >> out.tmp\nmv out.tmp out\n",
              Executable);

    DetachedProgramLauncher launcher;
    // The bare name "dial" has to be found in the given folder, which is not on PATH, and $HOME
    // has to arrive unexpanded.
    const LaunchResult result = launcher.Start(
        QStringLiteral("dial"), QStringLiteral("/fast 'two words' $HOME"), folder + u'/');
    QCOMPARE(result.errorCode, 0);
    QVERIFY(result.processId > 0);

    QFile out(folder + QStringLiteral("/out"));
    QTRY_VERIFY(out.exists());
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(out.readAll()),
             QStringLiteral("/fast|two words|$HOME|") + QDir(folder).canonicalPath() + u'\n');
    // The script may still be exiting when "out" appears, hence the polling.
    QTRY_VERIFY(!launcher.IsRunning(result.processId));
}

void TestProgramLauncher::bareNameIsFoundOnPath() {
    DetachedProgramLauncher launcher;
    const LaunchResult result = launcher.Start(QStringLiteral("true"), QString(), QString());
    QCOMPARE(result.errorCode, 0);
    QVERIFY(result.processId > 0);
}

// The codes by cause: 2 when the file is not found, 3 when the folder is missing or is no folder,
// 5 when the file is not executable or is itself a folder, 11 when an executable text file names
// no interpreter. The text {dir} stands for the temporary folder, which is created only when a row
// runs.
void TestProgramLauncher::failedStartCodes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("code");
    QTest::newRow("missing file") << QStringLiteral("absent") << QStringLiteral("{dir}") << 2;
    QTest::newRow("bare name not on PATH")
        << QStringLiteral("brevolnt-no-such-program") << QString() << 2;
    QTest::newRow("empty file name") << QString() << QString() << 2;
    // No file "dial" exists in this test either, so the row also shows that a bad folder (3) is
    // reported ahead of a missing file (2).
    QTest::newRow("missing folder")
        << QStringLiteral("dial") << QStringLiteral("{dir}/absent/") << 3;
    QTest::newRow("folder is a file")
        << QStringLiteral("dial") << QStringLiteral("{dir}/plain") << 3;
    QTest::newRow("not executable") << QStringLiteral("plain") << QStringLiteral("{dir}") << 5;
    QTest::newRow("a folder") << QStringLiteral("sub") << QStringLiteral("{dir}") << 5;
    QTest::newRow("no #! line") << QStringLiteral("script") << QStringLiteral("{dir}") << 11;
}

void TestProgramLauncher::failedStartCodes() {
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(int, code);
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("plain")), "text\n", NotExecutable);
    // Executable but without a #! line, so the kernel cannot tell how to run it; the launcher
    // reports that rather than handing the file to a shell.
    WriteFile(dir.filePath(QStringLiteral("script")), "echo no interpreter named\n", Executable);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    DetachedProgramLauncher launcher;
    const LaunchResult result =
        launcher.Start(file, QString(), folder.replace(QStringLiteral("{dir}"), dir.path()));
    QCOMPARE(result.errorCode, code);
    QCOMPARE(result.processId, 0);
}

void TestProgramLauncher::endedProgramIsNotRunning() {
    DetachedProgramLauncher launcher;
    const LaunchResult result =
        launcher.Start(QStringLiteral("sleep"), QStringLiteral("30"), QString());
    QVERIFY(result.processId > 0);
    QVERIFY(launcher.IsRunning(result.processId));
    // A result of 0 also confirms that the id names a live process that this user may signal.
    QCOMPARE(::kill(static_cast<pid_t>(result.processId), SIGTERM), 0);
    QTRY_VERIFY(!launcher.IsRunning(result.processId));
}

// A child that has exited stays in the process table until its parent waits for it, and kill()
// with signal 0 still succeeds on it. IsRunning must therefore notice the exit and collect the
// child, not merely probe the id.
void TestProgramLauncher::ownChildZombieIsNotRunning() {
    const pid_t child = ::fork();
    // _exit() ends the child at once, without running the test program's exit handlers or flushing
    // its copied output buffers.
    if (child == 0) {
        ::_exit(0);
    }
    QVERIFY(child > 0);
    DetachedProgramLauncher launcher;
    QTRY_VERIFY(!launcher.IsRunning(child));
    QCOMPARE(::kill(child, 0), -1); // reaped, not left a zombie
}

void TestProgramLauncher::noProcessIdIsNotRunning_data() {
    QTest::addColumn<qint64>("processId");
    QTest::newRow("0") << qint64{0};
    QTest::newRow("-1, every process to kill()") << qint64{-1};
    // 1 << 40 is 1099511627776, whose low 32 bits are all zero. Cut down to a 32-bit pid_t it
    // would become 0, which kill() takes as the caller's own process group, so the range has to be
    // checked before the conversion.
    QTest::newRow("beyond pid_t") << (qint64{1} << 40);
}

void TestProgramLauncher::noProcessIdIsNotRunning() {
    QFETCH(qint64, processId);
    QVERIFY(!DetachedProgramLauncher().IsRunning(processId));
}

QTEST_GUILESS_MAIN(TestProgramLauncher)
#include "test_programlauncher.moc"
