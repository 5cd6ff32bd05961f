#include "CliRun.h"
#include "TempHome.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Services =
    "Net\t000.1000\t001.8000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t000:00\t0\t1\t000.00\t000.00\t0\t01\t   .    \r\n";

const QByteArray Log = "12/24/26\t08:00\tNet\t00:10:00\t01.00\t00.30\t01.30\t\tNET\r\n";

} // namespace

// A command that draws nothing runs on a server without a display stack: brevolnt-cli loads Qt
// Core alone, and only a command that draws brings in Qt Gui, in the program it hands over to.
// The dynamic loader names every library it loads on standard error under LD_DEBUG.
class TestCliLibraries : public QObject {
    Q_OBJECT

private slots:
    void libraries_data();
    void libraries();
};

void TestCliLibraries::libraries_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("draws");
    QTest::newRow("totals") << QStringList{u"totals"_s} << false;
    QTest::newRow("report") << QStringList{u"report"_s} << false;
    QTest::newRow("listing") << QStringList{u"listing"_s} << false;
    QTest::newRow("recost") << QStringList{u"recost"_s} << false;
    QTest::newRow("help") << QStringList{u"--help"_s} << false;
    QTest::newRow("chart") << QStringList{u"chart"_s, u"-o"_s, u"chart.svg"_s} << true;
    QTest::newRow("listing --pdf") << QStringList{u"listing"_s, u"--pdf"_s, u"l.pdf"_s} << true;
    QTest::newRow("report --pdf") << QStringList{u"report"_s, u"--pdf"_s, u"r.pdf"_s} << true;
}

void TestCliLibraries::libraries() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, draws);
    const TempHome home;
    home.Write(u"brevolnt.sdf"_s, Services);
    home.Write(u"brevolnt.bvl"_s, Log);
    QProcessEnvironment loader;
    loader.insert(u"LD_DEBUG"_s, u"libs"_s);
    const CliResult result = RunCli(home, arguments, loader);
    QCOMPARE(result.status, 0);
    QVERIFY2(result.err.contains(u"libQt6Core.so"_s), "the loader named no library");
    QCOMPARE(result.err.contains(u"libQt6Gui.so"_s), draws);
}

QTEST_GUILESS_MAIN(TestCliLibraries)
#include "test_cli_libraries.moc"
