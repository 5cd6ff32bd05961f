/*
 * Checks that the row model over the log store shows the store's records and reports their changes
 * with the right Qt signals. Each test builds a log, puts a model on its store, changes the log
 * through the store and then compares the shown rows, the recorded signals or a selection. The
 * selection matters because an insertion leaves it on the same row numbers, while a removal lets
 * it follow the records that remain.
 */
#include "LogTestLines.h"
#include "TempHome.h"
#include "log/LogRowModel.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The day decides where the store places the record, and data names it in the expected lists. Day
// 3 becomes "03/03/24", and each record lasts ten minutes.
QString Line(int day, const QString& data) {
    return LogLine(QStringLiteral("03/%1/24").arg(day, 2, 10, QChar(u'0')), QStringLiteral("10:00"),
                   QStringLiteral("00:10:00"), QStringLiteral("NET"), data);
}

QStringList ShownData(const LogRowModel& model) {
    QStringList data;
    for (int row = 0; row < model.rowCount(); ++row) {
        data << model.index(row).data(LogRowModel::FieldRole + LogField::Data).toString();
    }
    return data;
}

// Sorted because selectedRows() promises no order, so that the result can be compared with a fixed
// list.
QList<int> SelectedRows(const QItemSelectionModel& selection) {
    QList<int> rows;
    for (const QModelIndex& index : selection.selectedRows()) {
        rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TestLogRowModel : public QObject {
    Q_OBJECT

private slots:
    void init() { DateFormat::SetCurrent(DateFormat{}); }
    void rowsShowLinesAndFields();
    void insertionAppendsARowAndKeepsMarksOnTheirRows();
    void replacementKeepsTheRowCount();
    void removalOfScatteredRows_data();
    void removalOfScatteredRows();
    void loadAndClearReset();
    void recostRepaintsEveryRow();
};

void TestLogRowModel::rowsShowLinesAndFields() {
    // Declared before the model, here and in the other tests, so that the store outlives the model
    // built on it.
    LogFixture log;
    log.lines.Add(Line(1, QStringLiteral("first")));
    LogRowModel model(log.store);
    // Follows the model's signals from here on and reports an inconsistent row count or index as a
    // test failure, beyond what the comparisons below look at.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data().toString(), log.lines.Get(0));
    QCOMPARE(model.index(0).data(LogRowModel::FieldRole + LogField::Date).toString(),
             QStringLiteral("03/01/24"));
    QCOMPARE(model.index(0).data(LogRowModel::FieldRole + LogField::Id).toString(),
             QStringLiteral("NET"));
    // Count stands for no field of the record, so its role must give an invalid QVariant and not
    // an empty text.
    QVERIFY(!model.index(0).data(LogRowModel::FieldRole + LogField::Count).isValid());
}

void TestLogRowModel::insertionAppendsARowAndKeepsMarksOnTheirRows() {
    LogFixture log;
    LogRowModel model(log.store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int day : {1, 5, 9}) {
        log.store.InsertLogRecord(-1, Line(day, QString::number(day)));
    }
    QItemSelectionModel selection(&model);
    selection.select(model.index(1), QItemSelectionModel::Select);
    selection.select(model.index(2), QItemSelectionModel::Select);
    // Attached after the first three insertions, so it records only the fourth.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // 3 March belongs at index 1, yet the model announces the new row at the end, as row 3. The
    // selection therefore stays on rows 1 and 2, which showed "5" and "9" and now show "3" and
    // "5".
    QCOMPARE(log.store.InsertLogRecord(-1, Line(3, QStringLiteral("3"))), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(ShownData(model), (QStringList{QStringLiteral("1"), QStringLiteral("3"),
                                            QStringLiteral("5"), QStringLiteral("9")}));
    QCOMPARE(SelectedRows(selection), (QList<int>{1, 2}));
}

void TestLogRowModel::replacementKeepsTheRowCount() {
    LogFixture log;
    log.lines.Add(Line(1, QStringLiteral("a")));
    log.lines.Add(Line(2, QStringLiteral("b")));
    LogRowModel model(log.store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The later date moves the record behind "b", so both rows show something else. One
    // dataChanged has to cover this, and the row count stays 2.
    log.store.InsertLogRecord(0, Line(3, QStringLiteral("A")));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(ShownData(model), (QStringList{QStringLiteral("b"), QStringLiteral("A")}));
    QCOMPARE(changed.size(), 1);
}

void TestLogRowModel::removalOfScatteredRows_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QList<int>>("selectedAfter");
    // Rows 0 and 4 are selected beforehand. With row 2 gone, record "4" stands in row 3 and is
    // still selected there.
    QTest::newRow("one in the middle")
        << QList<int>{2}
        << QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
                       QStringLiteral("4"), QStringLiteral("5")}
        << QList<int>{0, 3};
    // The numbers mean rows as they stood before the deletion, in no order; 2 and 3 form a run.
    // Record "0" loses its selection with its row, and record "4" ends up in row 1.
    QTest::newRow("runs and singles")
        << QList<int>{5, 0, 2, 3} << QStringList{QStringLiteral("1"), QStringLiteral("4")}
        << QList<int>{1};
    QTest::newRow("everything") << QList<int>{0, 1, 2, 3, 4, 5} << QStringList() << QList<int>();
}

void TestLogRowModel::removalOfScatteredRows() {
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, left);
    QFETCH(QList<int>, selectedAfter);
    LogFixture log;
    for (int i = 0; i < 6; ++i) {
        log.lines.Add(Line(i + 1, QString::number(i)));
    }
    LogRowModel model(log.store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(&model);
    selection.select(model.index(0), QItemSelectionModel::Select);
    selection.select(model.index(4), QItemSelectionModel::Select);
    log.store.DeleteRecords(rows);
    QCOMPARE(model.rowCount(), log.lines.Count());
    QCOMPARE(ShownData(model), left);
    QCOMPARE(SelectedRows(selection), selectedAfter);
}

void TestLogRowModel::loadAndClearReset() {
    TempHome home;
    const QString path = home.Write(QStringLiteral("log.bvl"),
                                    (Line(1, QStringLiteral("x")) + QStringLiteral("\r\n") +
                                     Line(2, QStringLiteral("y")) + QStringLiteral("\r\n"))
                                        .toUtf8());
    LogFixture log;
    LogRowModel model(log.store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // LoadLog() takes no path, so the file has to be opened first.
    log.store.OpenLogFile(path);
    log.store.LoadLog();
    QCOMPARE(ShownData(model), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    log.store.ClearLog();
    QCOMPARE(model.rowCount(), 0);
    // A lower bound, so a further reset, for instance on opening the file, does not fail the test.
    QVERIFY(reset.size() >= 2);
}

void TestLogRowModel::recostRepaintsEveryRow() {
    LogFixture log{ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.1000")}})};
    for (int day = 1; day <= 3; ++day) {
        log.lines.Add(Line(day, QString()));
    }
    LogRowModel model(log.store);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Recosting begins at row 1, but the one signal must span rows 0 to 2. Ten minutes at 000.1000
    // then show as 01.00 in the last row.
    log.store.RecostFrom(1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
    QCOMPARE(model.index(2).data(LogRowModel::FieldRole + LogField::TelecomAmount).toString(),
             QStringLiteral("01.00"));
}

QTEST_GUILESS_MAIN(TestLogRowModel)
#include "test_log_row_model.moc"
