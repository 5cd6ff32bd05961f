#include "CliRun.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "VariedLogs.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "records/Errors.h"
#include "records/LogFileLines.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What recost leaves when the store recosts the log loaded whole and saves it: the file, and
// standard error with the warnings told and the error that ended it.
struct Recosted {
    QByteArray file;
    QString err;
};

Recosted LoadedRecost(const QString& servicesPath, const QString& logPath, const QByteArray& log,
                      int position) {
    RecordList services(RecordList::Order::Sorted);
    services.LoadLines(servicesPath);
    SystemClock clock;
    RecordingPrompts prompts;
    TariffEngine engine(services, clock, prompts);
    LogStore store(engine);
    const auto told = [&prompts] {
        QString text;
        for (const QString& warning : std::as_const(prompts.warnings)) {
            text += QString(warning).replace(u"\r\n"_s, u"\n"_s) + u'\n';
        }
        return text;
    };
    try {
        LoadLogFileLines(store.Lines(), logPath);
        if (position > 0 && position >= store.Lines().Count()) {
            return {log, u"brevolnt-cli: record "_s + QString::number(position) +
                             u" is past the end of the log ("_s +
                             QString::number(store.Lines().Count()) + u" records)\n"_s};
        }
        store.RecostFrom(position);
    } catch (const BrevolantError& error) {
        return {log, told() + u"brevolnt-cli: "_s + error.Message() + u'\n'};
    }
    QByteArray file;
    for (int i = 0; i < store.Lines().Count(); ++i) {
        file += store.Lines().View(i).Text().toUtf8() + "\r\n";
    }
    return {file, told()};
}

} // namespace

// recost reads the log a line at a time and writes the new one as it goes; it leaves the file,
// the warnings and the error as the store's recost of the log loaded whole and its save do, on
// a log in moment order and on one that is not, which it recosts whole.
class TestCliRecost : public QObject {
    Q_OBJECT

private slots:
    void recostIsTheLoadedRecost_data();
    void recostIsTheLoadedRecost();
};

void TestCliRecost::recostIsTheLoadedRecost_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("position");
    for (const auto& [name, log] : VariedLogs::Logs()) {
        for (const int position : {0, 1, 3}) {
            QTest::addRow("%s from %d", name, position) << log << position;
        }
    }
}

void TestCliRecost::recostIsTheLoadedRecost() {
    QFETCH(QByteArray, log);
    QFETCH(int, position);
    const TempHome home;
    const QString services = home.Write(u"brevolnt.sdf"_s, VariedLogs::Services);
    const QString path = home.Write(u"brevolnt.bvl"_s, log);
    const Recosted expected = LoadedRecost(services, path, log, position);
    const CliResult result = RunCli(home, {u"recost"_s, u"--from"_s, QString::number(position)});
    QCOMPARE(result.err, expected.err);
    QCOMPARE(result.status, expected.err.contains(u"past the end"_s)   ? 2
                            : expected.err.contains(u"brevolnt-cli"_s) ? 1
                                                                       : 0);
    QCOMPARE(home.Read(u"brevolnt.bvl"_s), expected.file);
}

QTEST_GUILESS_MAIN(TestCliRecost)
#include "test_cli_recost.moc"
