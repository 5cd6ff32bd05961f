#include "CliRun.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "VariedLogs.h"
#include "log/LogStore.h"
#include "log/Totals.h"
#include "log/UsageReport.h"
#include "log/ZoomSelection.h"
#include "platform/Clock.h"
#include "records/Errors.h"
#include "records/LogFileLines.h"
#include "records/RecordList.h"
#include "tariff/TariffEngine.h"

#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The rows a selection of the table takes from the log loaded whole, as SelectedRows takes
// them; a zoom that meets a moment that does not read throws its ConversionError.
using Rows = std::function<QList<int>(const RecordList& lines)>;

QList<int> ZoomRows(const RecordList& lines) {
    const ZoomMatch zoom = ZoomMatch::Between(u"Net"_s, QDate(2024, 2, 15), QDate(2024, 2, 28));
    QList<int> rows;
    for (int row = 0; row < lines.Count(); ++row) {
        if (zoom.Selects(lines.View(row))) {
            rows << row;
        }
    }
    return rows;
}

// What the command writes when it runs the rule over the log loaded whole: its output, or the
// error that ended it.
QString Loaded(const QString& path, const Rows& rows,
               const std::function<QString(const RecordList&, const QList<int>&)>& output) {
    RecordList lines;
    try {
        LoadLogFileLines(lines, path);
        return output(lines, rows(lines));
    } catch (const BrevolantError& error) {
        return u"brevolnt-cli: "_s + error.Message() + u'\n';
    }
}

// The moment the report was produced is the one text that two runs do not share.
QString WithoutMoment(QString report) {
    const qsizetype produced = report.indexOf(u"Produced "_s);
    const qsizetype end = report.indexOf(u'\n');
    if (produced >= 0 && produced < end) {
        report.remove(produced, end - produced);
    }
    return report;
}

} // namespace

class TestCliStreamedReports : public QObject {
    Q_OBJECT

private slots:
    void reportIsTheLoadedReport_data();
    void reportIsTheLoadedReport();
    void costIsTheLoadedCost_data();
    void costIsTheLoadedCost();
    void monthsAreTheLoadedMonths_data();
    void monthsAreTheLoadedMonths();
    void comparisonIsTheLoadedComparison_data();
    void comparisonIsTheLoadedComparison();
};

void TestCliStreamedReports::reportIsTheLoadedReport_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<Rows>("rows");
    const Rows none = [](const RecordList&) {
        return QList<int>();
    };
    for (const auto& [name, log] : VariedLogs::Logs()) {
        QTest::addRow("%s", name) << log << QStringList() << none;
        QTest::addRow("%s, zoom", name)
            << log << QStringList{u"--zoom"_s,   u"Net"_s,   u"--between"_s,
                                  u"02/15/24"_s, u"--and"_s, u"02/28/24"_s}
            << Rows(ZoomRows);
        // A row of a log without records is past its end.
        if (!log.trimmed().isEmpty()) {
            QTest::addRow("%s, one row", name)
                << log << QStringList{u"--rows"_s, u"0"_s}
                << Rows([](const RecordList&) { return QList<int>{0}; });
        }
    }
    const QByteArray five =
        VariedLogs::Joined({VariedLogs::First, VariedLogs::BadDuration, VariedLogs::Second,
                            VariedLogs::Third, VariedLogs::Old});
    QTest::newRow("rows around a bad line")
        << five << QStringList{u"--rows"_s, u"4,0,2-3,2"_s} << Rows([](const RecordList&) {
               return QList<int>{4, 0, 2, 3, 2};
           });
    QTest::newRow("rows with a bad line")
        << five << QStringList{u"--rows"_s, u"3,1-2"_s} << Rows([](const RecordList&) {
               return QList<int>{3, 1, 2};
           });
}

// The report is written as the log is read, never loading it, and its lines are those of the
// report made from the log loaded whole: the same bytes, or the same error and nothing else.
void TestCliStreamedReports::reportIsTheLoadedReport() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, selection);
    QFETCH(Rows, rows);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, VariedLogs::Services);
    const QString path = home.Write(u"brevolnt.bvl"_s, log);
    const QString expected =
        Loaded(path, rows, [](const RecordList& lines, const QList<int>& selected) -> QString {
            const UsageReport report =
                MakeUsageReport(lines, selected, UpdateTotals(lines, selected), QDateTime());
            return report.Lines().join(u'\n') + u'\n';
        });
    const CliResult result = RunCli(home, QStringList{u"report"_s} + selection);
    QCOMPARE(WithoutMoment(result.out) + result.err, WithoutMoment(expected));
    QCOMPARE(result.status, expected.startsWith(u"brevolnt-cli: "_s) ? 1 : 0);
}

void TestCliStreamedReports::costIsTheLoadedCost_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("session");
    const QList<QStringList> sessions{
        {u"0"_s, u"00:50:00"_s, u"03/12/24 10:00"_s}, // NET, free hour from the 15th
        {u"0"_s, u"00:50:00"_s, u"02/25/24 10:00"_s}, // inside the log's months
        {u"0"_s, u"00:50:00"_s, u"02/28/24 00:10"_s}, // after the first half of a split session
        {u"1"_s, u"00:50:00"_s, u"03/12/24 10:00"_s}, // OLD, no allowance: the log is not asked
        {u"0"_s, u"00:5x:00"_s, u"03/12/24 10:00"_s}, // a duration that does not read
        {u"7"_s, u"00:50:00"_s, u"03/12/24 10:00"_s}, // no tariff at that index
    };
    for (const auto& [name, log] : VariedLogs::Logs()) {
        for (qsizetype k = 0; k < sessions.size(); ++k) {
            QTest::addRow("%s, session %d", name, int(k)) << log << sessions.at(k);
        }
    }
}

// The cost of a session reads the log as a stream, never loading it, and gives what the costing
// over the log loaded whole gives, the free allowance read through the log store: the same
// costs, or the same error.
void TestCliStreamedReports::costIsTheLoadedCost() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, session);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, VariedLogs::Services);
    const QString path = home.Write(u"brevolnt.bvl"_s, log);
    RecordList services(RecordList::Order::Sorted);
    services.LoadLines(home.Path(u"brevolnt.sdf"_s));
    SystemClock clock;
    RecordingPrompts prompts;
    TariffEngine engine(services, clock, prompts);
    LogStore store(engine);
    const QString expected = Loaded(
        path, [](const RecordList&) { return QList<int>(); },
        [&](const RecordList& lines, const QList<int>&) -> QString {
            store.Lines() = lines;
            return engine.RecordCosts(session.at(0).toInt(), session.at(1), session.at(2)) + u'\n';
        });
    const CliResult result = RunCli(home, QStringList{u"cost"_s} + session);
    QCOMPARE(result.out + result.err, expected);
}

void TestCliStreamedReports::monthsAreTheLoadedMonths_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("volumes");
    const QList<QStringList> queries{{},
                                     {u"--billing"_s},
                                     {u"--json"_s},
                                     {u"--billing"_s, u"--json"_s},
                                     {u"--id"_s, u"NET"_s},
                                     {u"--billing"_s, u"--id"_s, u"OLD"_s},
                                     {u"--billing"_s, u"--id"_s, u"NONE"_s}};
    for (const auto& [name, log] : VariedLogs::Logs()) {
        for (qsizetype k = 0; k < queries.size(); ++k) {
            for (const bool volumes : {false, true}) {
                QTest::addRow("%s, %s%s", name, qPrintable(queries.at(k).join(u' ')),
                              volumes ? ", volumes" : "")
                    << log << QStringList{u"months"_s} + queries.at(k) << volumes;
            }
        }
    }
}

// Without a selection the months read the log as a stream, never loading it, and print what the
// months of the log loaded whole print, which an empty zoom (a selection of nothing, so every
// row counts) still takes: the same bytes on both outputs, or the same error. The volume file
// beside the log is read as a stream on both paths and gives the same bytes to the same months.
void TestCliStreamedReports::monthsAreTheLoadedMonths() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, arguments);
    QFETCH(bool, volumes);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, VariedLogs::Services);
    home.Write(u"brevolnt.bvl"_s, log);
    if (volumes) {
        home.Write(u"brevolnt.bvv"_s, VariedLogs::Volumes);
    }
    const CliResult loaded = RunCli(home, arguments + QStringList{u"--zoom"_s, QString()});
    const CliResult streamed = RunCli(home, arguments);
    QCOMPARE(streamed.out, loaded.out);
    QCOMPARE(streamed.err, loaded.err);
    QCOMPARE(streamed.status, loaded.status);
}

void TestCliStreamedReports::comparisonIsTheLoadedComparison_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("arguments");
    const QList<QStringList> queries{{u"hourly.sdf"_s},
                                     {u"hourly.sdf"_s, u"--months"_s},
                                     {u"hourly.sdf"_s, u"--json"_s},
                                     {u"weekdays.sdf"_s},
                                     {u"weekdays.sdf"_s, u"--months"_s, u"--json"_s}};
    for (const auto& [name, log] : VariedLogs::Logs()) {
        for (qsizetype k = 0; k < queries.size(); ++k) {
            QTest::addRow("%s, %s", name, qPrintable(queries.at(k).join(u' ')))
                << log << QStringList{u"compare"_s} + queries.at(k);
        }
    }
}

// Without a selection the comparison costs and sums each record as the log is read, never
// loading it, and prints what the comparison of the log loaded whole prints, which an empty zoom
// still takes: the same bytes on both outputs, or the same error.
void TestCliStreamedReports::comparisonIsTheLoadedComparison() {
    QFETCH(QByteArray, log);
    QFETCH(QStringList, arguments);
    TempHome home;
    home.Write(u"brevolnt.sdf"_s, VariedLogs::Services);
    home.Write(u"hourly.sdf"_s, VariedLogs::Hourly);
    home.Write(u"weekdays.sdf"_s, VariedLogs::Weekdays);
    home.Write(u"brevolnt.bvl"_s, log);
    const CliResult loaded = RunCli(home, arguments + QStringList{u"--zoom"_s, QString()});
    const CliResult streamed = RunCli(home, arguments);
    QCOMPARE(streamed.out, loaded.out);
    QCOMPARE(streamed.err, loaded.err);
    QCOMPARE(streamed.status, loaded.status);
}

QTEST_GUILESS_MAIN(TestCliStreamedReports)
#include "test_cli_streamed_reports.moc"
