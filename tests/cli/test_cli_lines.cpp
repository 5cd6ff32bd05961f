/*
 * Runs brevolnt-cli as a separate process and checks the lines command along with what the
 * commands have in common: where options may stand, help, version and usage errors. RunCli() here
 * keeps the output as raw bytes, because lines() compares it byte for byte with the .expected file
 * beside a fixture. Status 0 is success, 1 a file that cannot be opened or read to its end, 2 a
 * wrong command line. The runs share one home folder, into which the tests themselves write
 * nothing.
 */
#include "TempHome.h"

#include <QFile>
#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestCliLines : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void optionsBeforeOrAfterArguments_data();
    void optionsBeforeOrAfterArguments();
    void helpListsLines();
    void helpOfEachCommand_data();
    void helpOfEachCommand();
    void version();
    void missingFile();
    void usageErrors_data();
    void usageErrors();
};

namespace {

// The status is the exit code, or -1 if the process did not start, crashed or took longer than 30
// seconds; err then holds the reason QProcess gives instead of the program's own messages.
struct Run {
    int status;
    QByteArray out;
    QByteArray err;
};

// Runs brevolnt-cli with BREVOLNT_HOME in a folder of its own, so no user file is touched, and
// with the runtime folder of its own that the chart's GUI application asks for.
Run RunCli(const QStringList& arguments) {
    static const TempHome home;
    QProcess process;
    // Starting from the system environment keeps settings the program may need to load its
    // libraries; the two variables set below replace inherited ones.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"BREVOLNT_HOME"_s, home.Path(QString()));
    environment.insert(u"XDG_RUNTIME_DIR"_s, home.Path(QString()));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(BREVOLNT_CLI), arguments);
    // A crashed process counts as finished too, and its exit code means nothing, so the exit
    // status is asked as well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        return {-1, {}, process.errorString().toUtf8()};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString Fixture(const QString& name) {
    return QStringLiteral(FIXTURES_DIR "/") + name;
}

// A fixture that cannot be opened gives an empty array, which is why lines() insists on an
// expectation that is not empty.
QByteArray FixtureBytes(const QString& name) {
    QFile file(Fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each fixture X.txt has beside it X.expected, the exact standard output of "lines X.txt". A file
// whose text a NUL or Ctrl-Z ends with more after it shows the lines before and then fails.
void TestCliLines::lines_data() {
    QTest::addColumn<QString>("fixture");
    // The number of bytes after the character that ends the text, which the expected message
    // names; 0 where the file is read whole.
    QTest::addColumn<int>("notRead");
    QTest::newRow("crlf") << u"crlf"_s << 0;
    QTest::newRow("lone cr") << u"lone_cr"_s << 0;
    QTest::newRow("lone lf") << u"lone_lf"_s << 0;
    QTest::newRow("ctrl-z tail") << u"ctrl_z"_s << 20;
    QTest::newRow("300-character lines cut at 255") << u"long_lines"_s << 0;
    QTest::newRow("windows-1252 bytes") << u"windows1252"_s << 0;
    QTest::newRow("10000-character line of binary junk") << u"binary_junk"_s << 0;
}

void TestCliLines::lines() {
    QFETCH(QString, fixture);
    QFETCH(int, notRead);
    const QByteArray expected = FixtureBytes(fixture + u".expected"_s);
    QVERIFY(!expected.isEmpty());
    const QString file = Fixture(fixture + u".txt"_s);
    const Run run = RunCli({u"lines"_s, file});
    // arg() applies to the last literal alone, before the parts are joined, so a percent sign in
    // the path is left as it is.
    const QString error =
        notRead == 0
            ? QString()
            : u"brevolnt-cli: Cannot open file "_s + file +
                  u": a NUL or Ctrl-Z ends its text, and the %1 bytes after it were not "
                  u"read. The file is not written over until it is repaired.\n"_s.arg(notRead);
    QCOMPARE(QString::fromUtf8(run.err), error);
    // A file read in part ends in status 1, yet the lines before the end mark are still expected
    // on standard output.
    QCOMPARE(run.status, notRead == 0 ? 0 : 1);
    QCOMPARE(run.out, expected);
}

void TestCliLines::optionsBeforeOrAfterArguments_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the fixture, DIR for a folder
    QTest::newRow("global option before the command")
        << QStringList{u"--home"_s, u"DIR"_s, u"lines"_s, u"FILE"_s};
    QTest::newRow("option before the argument")
        << QStringList{u"lines"_s, u"--home"_s, u"DIR"_s, u"FILE"_s};
    QTest::newRow("option after the argument")
        << QStringList{u"lines"_s, u"FILE"_s, u"--log"_s, u"DIR/x.bvl"_s};
    QTest::newRow("argument after double dash")
        << QStringList{u"lines"_s, u"--home"_s, u"DIR"_s, u"--"_s, u"FILE"_s};
}

void TestCliLines::optionsBeforeOrAfterArguments() {
    QFETCH(QStringList, arguments);
    const TempHome folder;
    // replaceInStrings() works inside the strings, so DIR/x.bvl becomes a path in the folder. No
    // log of that name exists there: lines accepts the option and has no need of the file.
    arguments.replaceInStrings(u"FILE"_s, Fixture(u"crlf.txt"_s));
    arguments.replaceInStrings(u"DIR"_s, folder.Path(QString()));
    const Run run = RunCli(arguments);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, FixtureBytes(u"crlf.expected"_s));
}

void TestCliLines::helpListsLines() {
    const Run run = RunCli({u"--help"_s});
    QCOMPARE(run.status, 0);
    // The line breaks and the two spaces tie the match to an entry of the command list, so a
    // mention in running text would not do.
    QVERIFY2(run.out.contains("\n  lines FILE\n"), run.out.constData());
    QVERIFY(run.out.startsWith("Usage: brevolnt-cli"));
}

void TestCliLines::helpOfEachCommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("usage"); // how the usage begins
    QTest::newRow("--help") << QStringList{u"--help"_s}
                            << QByteArray("Usage: brevolnt-cli [GLOBAL OPTIONS] COMMAND");
    QTest::newRow("-h") << QStringList{u"-h"_s}
                        << QByteArray("Usage: brevolnt-cli [GLOBAL OPTIONS] COMMAND");
    // A command gives two rows, such as "cost" with --help and "cost -h" with -h, and both must
    // begin with the same usage.
    for (const char* command :
         {"budget", "carrier", "chart", "compare", "copy", "cost", "export", "find", "lines",
          "listing", "months", "recost", "report", "totals"}) {
        const QByteArray usage = "Usage: brevolnt-cli [GLOBAL OPTIONS] " + QByteArray(command);
        QTest::newRow(command) << QStringList{QString::fromLatin1(command), u"--help"_s} << usage;
        QTest::newRow(QByteArray(command + QByteArray(" -h")).constData())
            << QStringList{QString::fromLatin1(command), u"-h"_s} << usage;
    }
}

// Asked for, help is no usage error, and it fits a terminal of 80 columns.
void TestCliLines::helpOfEachCommand() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, usage);
    const Run run = RunCli(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    QVERIFY2(run.out.startsWith(usage), run.out.constData());
    // The length is counted after decoding, since a character outside ASCII takes several bytes in
    // UTF-8.
    for (const QByteArray& line : run.out.split('\n')) {
        QVERIFY2(QString::fromUtf8(line).size() <= 80, line.constData());
    }
}

void TestCliLines::version() {
    const Run run = RunCli({u"--version"_s});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("brevolnt-cli " BREVOLNT_VERSION "\n"));
}

void TestCliLines::missingFile() {
    const TempHome folder;
    const QString path = folder.Path(u"absent.sdf"_s);
    const Run run = RunCli({u"lines"_s, path});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, u"brevolnt-cli: Cannot open file %1\n"_s.arg(path).toUtf8());
}

void TestCliLines::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    const QString file = Fixture(u"crlf.txt"_s);
    QTest::newRow("unknown command")
        << QStringList{u"frobnicate"_s, file} << QByteArray("unknown command frobnicate");
    QTest::newRow("unknown option") << QStringList{u"lines"_s, file, u"--bogus"_s}
                                    << QByteArray("unknown option --bogus for lines");
    // In front of the command, an unknown option is taken for the command itself, hence a message
    // different from the one above.
    QTest::newRow("unknown option before the command")
        << QStringList{u"--bogus"_s, u"lines"_s, file} << QByteArray("unknown command --bogus");
    QTest::newRow("no command") << QStringList{} << QByteArray("no command given");
    QTest::newRow("missing file argument") << QStringList{u"lines"_s} << QByteArray("missing FILE");
    QTest::newRow("option without its value")
        << QStringList{u"lines"_s, file, u"--home"_s} << QByteArray("option --home needs a value");
}

void TestCliLines::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = RunCli(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    const QByteArray expected = "brevolnt-cli: " + message;
    // Just the beginning is compared, so more text may follow the message. Standard output has to
    // be empty, or a script could take a usage error for a result.
    QVERIFY2(run.err.startsWith(expected), run.err.constData());
}

QTEST_GUILESS_MAIN(TestCliLines)
#include "test_cli_lines.moc"
