/*
 * Exercises the log store, the part that keeps usage records in moment order, costs them, and
 * loads and saves them. A typical test builds a fixture with tariffs, fills the line list directly
 * or from a file in a temporary home, makes one change through the store, and then compares the
 * lines, the observer's counts, the error text or the bytes on disk. Lines added directly to the
 * list bypass the store's ordering, which is how logs out of order are set up. Where a short cut
 * could go wrong, the result is compared with a plain full computation. An observer is attached
 * after the setup when only the change itself should be counted.
 */
#include "LiteralRules.h"
#include "LogTestLines.h"
#include "RecordLines.h"
#include "RecordingObserver.h"
#include "TempHome.h"
#include "TooLargeForMemory.h"
#include "log/Totals.h"
#include "platform/FileStamp.h"
#include "records/Errors.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The duration and the id are fixed, so records differ only by moment and by the data text that
// marks them. Ten minutes at a telecom rate of 0.10 cost 01.00, a figure the save test relies on.
QString Line(const QString& date, const QString& time, const QString& data) {
    return LogLine(date, time, QStringLiteral("00:10:00"), QStringLiteral("NET"), data);
}

// Reduces the log to its data texts in row order, so a test can state the expected order as a
// short list of marks, without the cost fields that a recost rewrites.
QStringList DataFields(const RecordList& lines) {
    QStringList data;
    for (const LineView line : lines.Lines()) {
        data << TabField(line, LogField::Data);
    }
    return data;
}

// Per minute telecom at 0.10 and service at 0.60, with a free hour from the 15th of each month.
QString AllowanceService() {
    // Only the service part is covered by the free hour: a lone 30 minute record totals 03.00,
    // which is 30 times 0.10 for telecom and nothing for service. Past the hour, ten more minutes
    // add 06.00 of service.
    return ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.1000")},
                        {ServiceField::ServiceCost, QStringLiteral("000.6000")},
                        {ServiceField::FreeAllowance, QStringLiteral("1")},
                        {ServiceField::FreeTime, QStringLiteral("001:00")},
                        {ServiceField::MonthStart, QStringLiteral("15")}});
}

// What the program itself changes before a save.
enum class OwnChange { Insert, Replace, Delete, RecostOnly };

// Why a log file that is there cannot be loaded.
enum class Unloadable { TooLargeForMemory, NoReadPermission, FolderInItsPlace };

// Puts a file that cannot be loaded at the name. Returns why this system would read it all the
// same, and then the test is skipped; nothing when it is in place.
const char* PlaceUnloadable(Unloadable kind, const TempHome& home, const QString& name) {
    const QString path = home.Path(name);
    switch (kind) {
    case Unloadable::TooLargeForMemory:
        return WriteTooLargeForMemory(home, name);
    // Expects the file to be there already, since it only takes the permissions away; the test
    // writes an empty one first.
    case Unloadable::NoReadPermission:
        QFile::setPermissions(path, QFileDevice::Permissions());
        // The superuser can open a file whatever its mode, so the open is tried for real instead
        // of trusting the mode. If it succeeds, the case cannot be set up here and the text
        // becomes the reason for the skip.
        return QFile(path).open(QIODevice::ReadOnly) ? "this user reads files whatever their mode"
                                                     : nullptr;
    case Unloadable::FolderInItsPlace:
        // The name has to be free before a folder can take it, so the file goes first.
        QFile::remove(path);
        QDir().mkdir(path);
        // Opening for writing creates the file, which leaves the folder with something in it. The
        // test looks for it later, to see that the refused saves did not clear the folder away.
        QFile(path + u"/kept"_s).open(QIODevice::WriteOnly);
        return nullptr;
    }
    return nullptr;
}

// Makes the file at the path readable again, holding the bytes.
void Repair(Unloadable kind, const QString& path, const QByteArray& bytes) {
    // The folder holds a file, so a plain remove of the folder would fail; it must be gone with
    // its contents before a file can be created under the same name.
    if (kind == Unloadable::FolderInItsPlace) {
        QVERIFY(QDir(path).removeRecursively());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

} // namespace

// Test data columns are stored as variants, which need the enums as metatypes. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace that holds the
// enums.
Q_DECLARE_METATYPE(OwnChange)
Q_DECLARE_METATYPE(Unloadable)

class TestLogStore : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each of its data rows. The
    // date format is shared by the whole process, so it is put back to the default that the dates
    // in these tests are written in.
    void init() { DateFormat::SetCurrent(DateFormat{}); }

    // Qt Test pairs a slot with its data by name: the one ending in _data runs first and fills the
    // table, then the test runs once for each row. Renaming one of the two without the other
    // breaks the pair.
    void insertion_data();
    void insertion();
    void insertionThatFailsChangesNothing_data();
    void insertionThatFailsChangesNothing();
    void unreadableLineAfterThePlaceIsNotRead();
    void unreadableLineOnTheWayCountsAsEarlier();

    void recostRebuildsCostFields();
    void recostChargesBeyondTheAllowance();
    void changeThatPutsTheLogInOrderRecostsAsAWholeRecost_data();
    void changeThatPutsTheLogInOrderRecostsAsAWholeRecost();
    void recostPastTheEndChangesNothing();
    void recostStopsAtUnreadableDuration();
    void recostWithoutValidTariffWarnsAndUsesFirst();
    void recostKeepsTheEngineCacheFresh();
    void allowanceIsWhatTheWholeLogGives_data();
    void allowanceIsWhatTheWholeLogGives();

    void deleteRecords();
    void deleteOfMissingRowChangesNothing();
    void firstRowChangedSince_data();
    void firstRowChangedSince();

    void loadMissingFileLeavesEmptyLog();
    void loadTakesHandEditedLinesAsTheyAre();
    void failedSaveKeepsLinesInMemory();
    void logThatFailedToLoadIsNeverSavedOver_data();
    void logThatFailedToLoadIsNeverSavedOver();
    void saveKeepsWhatAnotherProgramWrote_data();
    void saveKeepsWhatAnotherProgramWrote();
    void saveHoldsTheLockWhileItReadsAgain();
    void newLogFileSavesTheOldOneFirst();
    void newLogFileWithoutNameSavesNothing();
    void openLogFile();
    void saveLogFileAsReplacesTheFile();
    void logFileNameIsCut();
};

// A replace index of -1 asks for a new record, any other value for the row to replace. The
// position is the row that the record must end up in, and the last column gives the data texts of
// the whole log afterwards.
void TestLogStore::insertion_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("replaceIndex");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("after");
    // The second and third records share one moment, so the rows below can tell a place before
    // equal moments from one between or behind them.
    const QStringList four{
        Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")),
        Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("b")),
        Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("c")),
        Line(QStringLiteral("03/05/24"), QStringLiteral("09:00"), QStringLiteral("d"))};
    QTest::newRow("into empty log")
        << QStringList() << -1
        << Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("n")) << 0
        << QStringList{QStringLiteral("n")};
    // The walk passes a, b and c, because none of them began later than 03/02 10:00, and stops at
    // d, which gives row 3. Records of the same moment thus stay in the order they were entered.
    QTest::newRow("equal moments go after all")
        << four << -1
        << Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("n")) << 3
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("n"), QStringLiteral("d")};
    QTest::newRow("earlier than all")
        << four << -1
        << Line(QStringLiteral("12/31/23"), QStringLiteral("23:59"), QStringLiteral("n")) << 0
        << QStringList{QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b"),
                       QStringLiteral("c"), QStringLiteral("d")};
    // The two lines are in order only if year 99 comes before year 00. June 99 lies before
    // December 99, so the new record goes in front of both.
    QTest::newRow("two-digit years across the century")
        << QStringList{Line(QStringLiteral("12/31/99"), QStringLiteral("10:00"),
                            QStringLiteral("a")),
                       Line(QStringLiteral("01/01/00"), QStringLiteral("10:00"),
                            QStringLiteral("b"))}
        << -1 << Line(QStringLiteral("06/01/99"), QStringLiteral("10:00"), QStringLiteral("n")) << 0
        << QStringList{QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("replaced in place")
        << four << 0
        << Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("A")) << 0
        << QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"),
                       QStringLiteral("d")};
    // The old line is out of the way before the place is sought: without b the log is a, c, d, and
    // the new line goes behind c, which has the same moment. That is row 2, although the record is
    // edited without any change of its moment.
    QTest::newRow("replaced moves behind equal moments")
        << four << 1
        << Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("B")) << 2
        << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("B"),
                       QStringLiteral("d")};
    QTest::newRow("replaced with an earlier date")
        << four << 3
        << Line(QStringLiteral("02/01/24"), QStringLiteral("10:00"), QStringLiteral("D")) << 0
        << QStringList{QStringLiteral("D"), QStringLiteral("a"), QStringLiteral("b"),
                       QStringLiteral("c")};
    // Out of moment order the place is the first line that began later, read line by line.
    QTest::newRow("into a log out of order")
        << QStringList{Line(QStringLiteral("03/05/24"), QStringLiteral("10:00"),
                            QStringLiteral("a")),
                       Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"),
                            QStringLiteral("b"))}
        << -1 << Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("n")) << 0
        << QStringList{QStringLiteral("n"), QStringLiteral("a"), QStringLiteral("b")};
    // The position is counted without the old line: b, c and d take rows 0 to 2, so the record
    // lands in row 3, the last one, and not in row 4.
    QTest::newRow("replaced with a later date")
        << four << 0
        << Line(QStringLiteral("04/01/24"), QStringLiteral("10:00"), QStringLiteral("A")) << 3
        << QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                       QStringLiteral("A")};
}

void TestLogStore::insertion() {
    QFETCH(QStringList, before);
    QFETCH(int, replaceIndex);
    QFETCH(QString, line);
    QFETCH(int, position);
    QFETCH(QStringList, after);
    LogFixture log;
    // The lines go straight into the list, so they keep the order of the data row even where that
    // is not moment order, and the observer attached afterwards does not count them.
    for (const QString& existing : before) {
        log.lines.Add(existing);
    }
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    // The returned row matters to callers, since it is what they hand to a recost that starts at
    // the new record.
    QCOMPARE(log.store.InsertLogRecord(replaceIndex, line), position);
    QCOMPARE(DataFields(log.lines), after);
    // A replacement is not reported as an appended record, even when it moves to another row; a
    // reader that keeps count would otherwise end up with one row too many.
    QCOMPARE(observer.appended, replaceIndex < 0 ? 1 : 0);
    QCOMPARE(observer.changes, 1);
    // Ties the report to the list: the number of lines grows by just what the observer was told.
    QCOMPARE(before.size() + observer.appended, log.lines.Count());
}

// Each row breaks one thing only, and the expected message shows which check refused it: a month
// 13, a time that is not a time, and an index one past the last row with a line that is otherwise
// valid.
void TestLogStore::insertionThatFailsChangesNothing_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("replaceIndex");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    const QStringList two{
        Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")),
        Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("b"))};
    QTest::newRow("new line without date")
        << two << -1
        << Line(QStringLiteral("13/01/24"), QStringLiteral("10:00"), QStringLiteral("n"))
        << QStringLiteral("'13/01/24 10:00' is not a valid date and time");
    QTest::newRow("replacing line without time")
        << two << 0 << Line(QStringLiteral("03/01/24"), QStringLiteral("10h"), QStringLiteral("n"))
        << QStringLiteral("'03/01/24 10h' is not a valid date and time");
    // Two lines have the rows 0 and 1, so 2 is the smallest index that is out of range. The line's
    // own date is readable, which leaves the index as the only reason to fail.
    QTest::newRow("replace index past the end")
        << two << 2
        << Line(QStringLiteral("03/03/24"), QStringLiteral("10:00"), QStringLiteral("n"))
        << QStringLiteral("List index out of bounds");
}

void TestLogStore::insertionThatFailsChangesNothing() {
    QFETCH(QStringList, before);
    QFETCH(int, replaceIndex);
    QFETCH(QString, line);
    QFETCH(QString, message);
    LogFixture log;
    for (const QString& existing : before) {
        log.lines.Add(existing);
    }
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    try {
        log.store.InsertLogRecord(replaceIndex, line);
        // Reached only when nothing was thrown; without it, an insertion that wrongly succeeds
        // would skip the catch block and could pass unnoticed.
        QFAIL("the insertion went through");
    } catch (const BrevolantError& error) {
        // The common error type takes in both the unreadable moment and the bad index, so the
        // message is what tells the two apart.
        QCOMPARE(error.Message(), message);
    }
    // The full lines are compared, not just their data texts, so a replacement that had removed
    // the old line before failing would show up here.
    QCOMPARE(LinesOf(log.lines), before);
    // The counters only count up, so a sum of zero means that the observer heard nothing of the
    // failed call.
    QCOMPARE(observer.appended + observer.changes + observer.resets, 0);
}

void TestLogStore::unreadableLineAfterThePlaceIsNotRead() {
    LogFixture log;
    log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")));
    log.lines.Add(Line(QStringLiteral("03/09/24"), QStringLiteral("10:00"), QStringLiteral("b")));
    // The walk ends at b, the first record that began after 03/02, and gives row 1. The unreadable
    // date stands behind that point and so has no say in the place.
    log.lines.Add(Line(QStringLiteral("bad"), QStringLiteral("10:00"), QStringLiteral("x")));
    QCOMPARE(log.store.InsertLogRecord(-1, Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"),
                                                QStringLiteral("n"))),
             1);
}

// A hand-edited line must never keep a session from being logged; it is told once per load,
// not at every insertion.
void TestLogStore::unreadableLineOnTheWayCountsAsEarlier() {
    TempHome home;
    const QString path =
        home.Write(QStringLiteral("edited.bvl"),
                   (Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")) +
                    QStringLiteral("\r\n") +
                    Line(QStringLiteral("bad"), QStringLiteral("10:00"), QStringLiteral("x")) +
                    QStringLiteral("\r\n") +
                    Line(QStringLiteral("03/05/24"), QStringLiteral("10:00"), QStringLiteral("b")) +
                    QStringLiteral("\r\n"))
                       .toUtf8());
    LogFixture log;
    QStringList told;
    log.store.SetProblemHandler([&told](const QString& problem) { told << problem; });
    log.store.SetLogFileName(path);
    log.store.LoadLog();
    // The walk passes a, takes the unreadable record as earlier, and stops at the one of 03/05.
    // The place is row 2, and the log is now a, x, n, b.
    QCOMPARE(log.store.InsertLogRecord(-1, Line(QStringLiteral("03/03/24"), QStringLiteral("10:00"),
                                                QStringLiteral("n"))),
             2);
    // No record began after 03/09, so the walk reaches the end and the new one is appended as row
    // 4.
    QCOMPARE(log.store.InsertLogRecord(-1, Line(QStringLiteral("03/09/24"), QStringLiteral("10:00"),
                                                QStringLiteral("m"))),
             4);
    // With a taken out the log is x, n, b, m. The unreadable x and the 03/03 record count as
    // earlier than 03/04, and the 03/05 one stops the walk at row 2.
    QCOMPARE(log.store.InsertLogRecord(
                 0, Line(QStringLiteral("03/04/24"), QStringLiteral("10:00"), QStringLiteral("r"))),
             2);
    QCOMPARE(DataFields(log.lines),
             (QStringList{QStringLiteral("x"), QStringLiteral("n"), QStringLiteral("r"),
                          QStringLiteral("b"), QStringLiteral("m")}));
    // Three insertions walked past the unreadable record, yet it was reported just once. The
    // message names both the bad moment and the file, so the user can find the line.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.at(0).contains(QStringLiteral("'bad 10:00' is not a valid date and time")),
             qPrintable(told.at(0)));
    QVERIFY(told.at(0).contains(path));

    // The file was never saved, so it still has the bad line, and a new load allows it to be
    // reported again. The insertion after it is needed because the report comes from the walk for
    // a place.
    log.store.LoadLog();
    log.store.InsertLogRecord(
        -1, Line(QStringLiteral("03/03/24"), QStringLiteral("10:00"), QStringLiteral("n")));
    QCOMPARE(told.size(), 2);
}

void TestLogStore::recostRebuildsCostFields() {
    LogFixture log{ServiceLine({{ServiceField::TelecomCost, QStringLiteral("000.1000")},
                                {ServiceField::ServiceCost, QStringLiteral("001.8000")},
                                {ServiceField::ServiceBasis, QStringLiteral("1")}})};
    // The id is in lower case and still finds the NET tariff: only the record without an id causes
    // a warning below. The recost fills in the service name and leaves the id and the data as they
    // were written.
    log.lines.Add(LogLine(QStringLiteral("03/01/24"), QStringLiteral("10:00"),
                          QStringLiteral("00:30:00"), QStringLiteral("net"),
                          QStringLiteral("Split Record")));
    // This line ends after the duration. The recost fills it up to nine fields, leaving the data
    // and the id empty, and keeps the service name that it already had.
    log.lines.Add(QStringLiteral("03/02/24\t10:00\tNet\t00:01:30"));
    // This line has a tenth field, which the recost drops, and letters where the three amounts
    // belong, which it overwrites. The old service name stays, although the tariff is called
    // otherwise.
    log.lines.Add(QStringLiteral("03/03/24\t10:00\tOld name\t00:00:30\tx\ty\tz\t\tNET\textra"));
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    log.store.RecostFrom(0);
    // Telecom runs at 0.10 a minute, and the service amounts come to 0.03 a minute, so 30 minutes
    // give 03.00 and 00.90. For 1:30 the service part is 0.045 and becomes 00.04, for 0:30 it is
    // 0.015 and becomes 00.02, which is rounding half to even. The total adds the rounded parts:
    // 00.15 and 00.04 make 00.19.
    QCOMPARE(
        LinesOf(log.lines),
        (QStringList{
            QStringLiteral(
                "03/01/24\t10:00\tNet\t00:30:00\t03.00\t00.90\t03.90\tSplit Record\tnet"),
            QStringLiteral("03/02/24\t10:00\tNet\t00:01:30\t00.15\t00.04\t00.19\t\t"),
            QStringLiteral("03/03/24\t10:00\tOld name\t00:00:30\t00.05\t00.02\t00.07\t\tNET")}));
    // The record without an id has no valid tariff and is costed with the first one.
    QCOMPARE(log.prompts.warnings,
             QStringList{QStringLiteral(
                 "Cannot locate any service record for \r\n which is valid for this time")});
    // Three lines were rewritten, but the observer is told once for the whole recost.
    QCOMPARE(observer.changes, 1);
}

void TestLogStore::recostChargesBeyondTheAllowance() {
    LogFixture log{AllowanceService()};
    log.lines.Add(
        LogLine(QStringLiteral("02/14/24"), QStringLiteral("10:00"), QStringLiteral("00:30:00")));
    log.lines.Add(
        LogLine(QStringLiteral("02/20/24"), QStringLiteral("10:00"), QStringLiteral("00:40:00")));
    log.lines.Add(
        LogLine(QStringLiteral("03/10/24"), QStringLiteral("10:00"), QStringLiteral("00:30:00")));
    // Has the same moment as the NET record before it but another id, so it shows whose records
    // use up the allowance.
    log.lines.Add(LogLine(QStringLiteral("03/10/24"), QStringLiteral("10:00"),
                          QStringLiteral("00:05:00"), QStringLiteral("OTHER")));
    // The period starts with the day itself, so 09:00 on the 15th already has the full free hour.
    // Of its 70 minutes ten are charged.
    log.lines.Add(
        LogLine(QStringLiteral("03/15/24"), QStringLiteral("09:00"), QStringLiteral("01:10:00")));
    log.store.RecostFrom(0);
    QStringList service;
    for (const LineView line : log.lines.Lines()) {
        service << TabField(line, LogField::ServiceAmount);
    }
    // 03/10: the 40 minutes of 02/20 leave 20 free of its 30 (02/14 lies in the period before);
    // the OTHER record has no tariff and is costed with the NET one, against the NET allowance
    // but none of its own records; 03/15 begins a new period.
    QCOMPARE(service,
             (QStringList{QStringLiteral("00.00"), QStringLiteral("00.00"), QStringLiteral("06.00"),
                          QStringLiteral("00.00"), QStringLiteral("06.00")}));
}

void TestLogStore::changeThatPutsTheLogInOrderRecostsAsAWholeRecost_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("the record out of order deleted") << false;
    QTest::newRow("the record out of order moved into order") << true;
}

// Out of order, the allowance of the 02/18 and 02/20 records stops at the later 02/28 record
// before them; once that one is gone from its place, the 02/20 record counts the 02/18 one too,
// although neither lies after the moment of a changed record.
void TestLogStore::changeThatPutsTheLogInOrderRecostsAsAWholeRecost() {
    QFETCH(bool, replace);
    LogFixture log{AllowanceService()};
    for (const auto& [date, duration] :
         {std::pair{u"02/16/24"_s, u"00:40:00"_s}, std::pair{u"02/28/24"_s, u"00:10:00"_s},
          std::pair{u"02/18/24"_s, u"00:30:00"_s}, std::pair{u"02/20/24"_s, u"00:30:00"_s}}) {
        log.lines.Add(LogLine(date, QStringLiteral("10:00"), duration));
    }
    // Costs the log while it is still out of order, so the lines hold amounts that the change
    // below makes stale. With fresh lines a recost that missed one would be harder to tell from a
    // right one.
    log.store.RecostFrom(0);
    QVERIFY(!log.store.InMomentOrder());
    if (replace) {
        // The record of row 1 gets the latest date of all and so moves to the end, which leaves
        // the three others in order before it.
        log.store.InsertLogRecord(
            1, LogLine(QStringLiteral("02/29/24"), QStringLiteral("10:00"), u"00:10:00"_s));
    } else {
        log.store.DeleteRecords({1});
    }
    QVERIFY(log.store.InMomentOrder());
    // Recosts only what the store thinks the change has reached. In the ordered log 02/16 uses 40
    // of the 60 free minutes, 02/18 is charged for ten, which is 06.00, and 02/20 for all its 30,
    // which is 18.00.
    log.store.RecostChanges();
    const QStringList recosted = LinesOf(log.lines);
    // The recost from row 0 serves as the reference. If it still alters a line, the shorter recost
    // had left that line with an old amount.
    log.store.RecostFrom(0);
    QCOMPARE(recosted, LinesOf(log.lines));
}

void TestLogStore::recostPastTheEndChangesNothing() {
    LogFixture log{AllowanceService()};
    log.lines.Add(
        LogLine(QStringLiteral("03/10/24"), QStringLiteral("10:00"), QStringLiteral("00:30:00")));
    const quint64 revision = log.lines.Revision();
    // A start equal to the number of lines is allowed and leaves nothing to do, as happens after
    // the last record is deleted. The revision must stay, because readers take a new one as a sign
    // that the lines have changed.
    log.store.RecostFrom(1);
    QCOMPARE(log.lines.Revision(), revision);
    // A negative start is an error and not an empty range, and it is refused before any line is
    // touched.
    QVERIFY_THROWS_EXCEPTION(ListIndexError, log.store.RecostFrom(-1));
    QCOMPARE(log.lines.Revision(), revision);
}

void TestLogStore::recostStopsAtUnreadableDuration() {
    LogFixture log{AllowanceService()};
    log.lines.Add(
        LogLine(QStringLiteral("03/10/24"), QStringLiteral("10:00"), QStringLiteral("00:30:00")));
    log.lines.Add(
        LogLine(QStringLiteral("03/11/24"), QStringLiteral("10:00"), QStringLiteral("00:4x:00")));
    log.lines.Add(
        LogLine(QStringLiteral("03/12/24"), QStringLiteral("10:00"), QStringLiteral("00:30:00")));
    const QStringList before = LinesOf(log.lines);
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    try {
        // The recost goes row by row and writes as it goes. The first record is finished, the
        // second throws on its minutes, and the third is never reached.
        log.store.RecostFrom(0);
        QFAIL("the recost went through");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'4x' is not a valid integer value"));
    }
    // The work done before the error is kept: 30 minutes at 0.10 make 03.00, with the service part
    // inside the free hour.
    QCOMPARE(TabField(log.lines.Get(0), LogField::TotalAmount), QStringLiteral("03.00"));
    QCOMPARE(log.lines.Get(1), before.at(1));
    QCOMPARE(log.lines.Get(2), before.at(2));
    // The observer has to hear of the change even though the call ended with an error, because the
    // first row did get new amounts.
    QCOMPARE(observer.changes, 1);
}

void TestLogStore::recostWithoutValidTariffWarnsAndUsesFirst() {
    LogFixture log{ServiceLine({{ServiceField::ServiceName, QStringLiteral("A peak")},
                                {ServiceField::TelecomBasis, QStringLiteral("3")},
                                {ServiceField::TelecomCost, QStringLiteral("000.5000")},
                                {ServiceField::Id, QStringLiteral("PK")},
                                {ServiceField::StartTime, QStringLiteral("08:00")},
                                {ServiceField::Stoptime, QStringLiteral("17:59")}}),
                   ServiceLine({{ServiceField::ServiceName, QStringLiteral("B other")},
                                {ServiceField::TelecomBasis, QStringLiteral("3")},
                                {ServiceField::TelecomCost, QStringLiteral("000.2500")}})};
    // At 20:00 the PK tariff, which runs from 08:00 to 17:59, is not valid. The NET record between
    // the two PK ones has a tariff for its hour and causes no warning.
    log.lines.Add(LogLine(QStringLiteral("03/10/24"), QStringLiteral("20:00"),
                          QStringLiteral("00:01:00"), QStringLiteral("PK")));
    log.lines.Add(
        LogLine(QStringLiteral("03/10/24"), QStringLiteral("21:00"), QStringLiteral("00:01:00")));
    log.lines.Add(LogLine(QStringLiteral("03/11/24"), QStringLiteral("20:00"),
                          QStringLiteral("00:01:00"), QStringLiteral("PK")));
    log.store.RecostFrom(0);
    // One warning for each of the two PK records: the same id on a later day is reported again.
    QCOMPARE(log.prompts.warnings.size(), 2);
    // A peak is the first tariff, and its 0.50 is applied outside its hours rather than leaving
    // the record without a cost. The NET record takes 0.25 from its own valid tariff.
    QCOMPARE(TabField(log.lines.Get(0), LogField::TelecomAmount), QStringLiteral("00.50"));
    QCOMPARE(TabField(log.lines.Get(1), LogField::TelecomAmount), QStringLiteral("00.25"));
    QCOMPARE(TabField(log.lines.Get(2), LogField::TelecomAmount), QStringLiteral("00.50"));
}

void TestLogStore::recostKeepsTheEngineCacheFresh() {
    LogFixture log{AllowanceService()};
    log.lines.Add(
        LogLine(QStringLiteral("03/16/24"), QStringLiteral("10:00"), QStringLiteral("00:20:00")));
    const QString live = QStringLiteral("03/20/24 10:00");
    // The result is in seconds: the 20 minutes of 03/16 are 1200. Asking here, before the changes,
    // gives the store the chance to remember an answer that the later steps must not get back.
    QCOMPARE(log.store.AllowanceUsedBefore(QStringLiteral("NET"), live, 15), 1200);
    log.store.InsertLogRecord(-1, LogLine(QStringLiteral("03/17/24"), QStringLiteral("10:00"),
                                          QStringLiteral("00:30:00")));
    log.store.RecostFrom(1);
    // The period from 03/15 now holds 20 and 30 minutes, so 3000 seconds. An answer remembered
    // from before the insertion would still be 1200.
    QCOMPARE(log.store.AllowanceUsedBefore(QStringLiteral("NET"), live, 15), 3000);
    log.store.DeleteRecords({0});
    // Without the 20 minute record only the 30 minutes are left, 1800 seconds; here no recost
    // comes between the deletion and the question.
    QCOMPARE(log.store.AllowanceUsedBefore(QStringLiteral("NET"), live, 15), 1800);
}

void TestLogStore::allowanceIsWhatTheWholeLogGives_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("startDay");
    const auto at = [](const char* date, const char* duration, const char* id = "NET") {
        return LogLine(QString::fromLatin1(date), QStringLiteral("10:00"),
                       QString::fromLatin1(duration), QString::fromLatin1(id));
    };
    // The dates lie on both sides of the 15th, and one record has another id, so a wrong period
    // limit or a missing id check changes the sum.
    const QStringList months{at("01/20/24", "00:10:00"), at("02/14/24", "00:20:00"),
                             at("02/15/24", "00:30:00"), at("02/20/24", "00:40:00", "OTHER"),
                             at("03/01/24", "00:50:00"), at("03/14/24", "01:00:00"),
                             at("03/15/24", "01:10:00"), at("04/20/24", "01:20:00")};
    QTest::newRow("after the last record") << months << u"05/10/24 12:00"_s << 15;
    // The moment is exactly that of the 03/14 record, so this row settles whether a record of the
    // same moment counts as used before it.
    QTest::newRow("between records") << months << u"03/14/24 10:00"_s << 15;
    QTest::newRow("calendar months") << months << u"03/20/24 10:00"_s << 1;
    // February has no day 31, so the start of the period has to be found by a rule for short
    // months, and the store must follow the same one as the reference.
    QTest::newRow("a month without the start day") << months << u"03/02/24 10:00"_s << 31;
    QTest::newRow("before the first record") << months << u"01/01/24 10:00"_s << 15;
    QTest::newRow("an unreadable duration in the month")
        << QStringList{at("02/20/24", "00:10:00"), at("03/16/24", "00:2x:00"),
                       at("03/17/24", "00:10:00")}
        << u"03/20/24 10:00"_s << 15;
    // The bad duration lies before the period that starts on 02/15. A store that reads only the
    // period must still end the way a reading from the first record does, be it with a sum or with
    // an error.
    QTest::newRow("an unreadable duration before the month")
        << QStringList{at("02/10/24", "00:1x:00"), at("02/20/24", "00:10:00")}
        << u"03/10/24 10:00"_s << 15;
    // The oldest record stands last here. A search from the end that stopped at the first record
    // before 03/15 would miss both March records, so the short cut depends on the log being in
    // order.
    QTest::newRow("a log out of order")
        << QStringList{at("03/18/24", "00:10:00"), at("03/16/24", "00:20:00"),
                       at("02/01/24", "00:30:00")}
        << u"03/20/24 10:00"_s << 15;
    QTest::newRow("an unreadable moment")
        << QStringList{at("02/20/24", "00:10:00"), at("13/45/24", "00:20:00")}
        << u"03/20/24 10:00"_s << 15;
    // The text has a date but no time, so the outcome for a moment that is not complete is
    // compared as well.
    QTest::newRow("no moment") << months << u"03/20/24"_s << 15;
}

// The allowance used before a moment, as the store finds it without reading the log from its
// start, is what reading every record of the id from the first one gives, or fails alike.
void TestLogStore::allowanceIsWhatTheWholeLogGives() {
    QFETCH(QStringList, lines);
    QFETCH(QString, moment);
    QFETCH(int, startDay);
    LogFixture log{AllowanceService()};
    for (const QString& line : lines) {
        log.lines.Add(line);
    }
    // Both sides yield either the seconds or the error, so a failure on one side only counts as a
    // difference. The reference applies the rule literally to the same lines and clock.
    QCOMPARE(UsedOrError([&] { return log.store.AllowanceUsedBefore(u"NET"_s, moment, startDay); }),
             UsedOrError([&] {
                 return LiteralAllowanceUsed(log.lines, log.clock, u"NET"_s, moment, startDay);
             }));
}

// The rows a reader of the lines at one revision must read again: the rows a change since then
// touched, as they stand now, and how far it moved the rows after them; all of them after a
// change the store was not told of or a reload.
void TestLogStore::firstRowChangedSince_data() {
    // The number picks a case of the switch in the test, so the two have to be kept in step. The
    // rows are given as they stand after the change.
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("shift");
    // As the first row it means that nothing has changed; as the last row it means that the change
    // goes on to the end of the log.
    constexpr int End = ChangedRows::NoRow;
    QTest::newRow("nothing changed") << 0 << End << End << 0;
    QTest::newRow("a record placed between others") << 1 << 2 << 2 << 1;
    // Row 1 gets a moment behind the 03/04 record. Two records move up by one and the changed one
    // lands in row 3, so rows 1 to 3 differ, while the last keeps its place and the shift is 0.
    QTest::newRow("a record moved to a later place") << 2 << 1 << 3 << 0;
    // Rows 1 and 3 go. The old row 2 lies between them and now stands in row 1, so it must be read
    // again; the old row 4 only moved to row 2, which is the shift of -2.
    QTest::newRow("two records deleted") << 3 << 1 << 1 << -2;
    QTest::newRow("a recost from a row") << 4 << 3 << End << 0;
    QTest::newRow("several changes") << 5 << 1 << End << 0;
    QTest::newRow("a line changed behind the store") << 6 << 0 << End << 0;
    QTest::newRow("the log loaded again") << 7 << 0 << End << 0;
    QTest::newRow("a record edited in its place") << 8 << 1 << 1 << 0;
    // The five records lie in one billing month, so the edited row 1 can alter the allowance of
    // the rows up to 4. The last row is named here, unlike for a recost from a given row, which
    // has no end.
    QTest::newRow("a record edited and the rest of its billing month recosted") << 9 << 1 << 4 << 0;
    // Row 2 goes and four rows are left. The two behind it move up to rows 2 and 3 and are
    // recosted, since the free time used before them has changed.
    QTest::newRow("a record deleted and the next recosted") << 10 << 2 << 3 << -1;
}

void TestLogStore::firstRowChangedSince() {
    QFETCH(int, change);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, shift);
    TempHome home;
    LogFixture log{AllowanceService()};
    log.store.SetLogFileName(home.Path(QStringLiteral("usage.bvl")));
    for (const QString& date :
         {QStringLiteral("03/01/24"), QStringLiteral("03/02/24"), QStringLiteral("03/03/24"),
          QStringLiteral("03/04/24"), QStringLiteral("03/05/24")}) {
        log.store.InsertLogRecord(-1, Line(date, QStringLiteral("10:00"), date));
    }
    // Settles the changes from the setup, so that what the store reports later comes from the
    // tested case alone. The save also provides the file that the case with the reload reads.
    log.store.RecostChanges();
    log.store.SaveLog();
    const quint64 seen = log.lines.Revision();
    const QString later =
        Line(QStringLiteral("03/02/24"), QStringLiteral("12:00"), QStringLiteral("n"));
    switch (change) {
    case 1:
        log.store.InsertLogRecord(-1, later);
        break;
    case 2:
        log.store.InsertLogRecord(
            1, Line(QStringLiteral("03/04/24"), QStringLiteral("12:00"), QStringLiteral("n")));
        break;
    case 3:
        log.store.DeleteRecords({3, 1});
        break;
    case 4:
        log.store.RecostFrom(3);
        break;
    case 5:
        log.store.RecostFrom(4);
        log.store.InsertLogRecord(-1, later);
        log.store.RecostChanges();
        log.store.DeleteRecords({1});
        log.store.RecostChanges();
        break;
    case 6:
        log.store.InsertLogRecord(-1, later);
        // Writes back the same text, but without the store. The revision moves on all the same,
        // and as the store cannot know what was done, it has to report the whole log, although it
        // knew all about the insertion before.
        log.lines.Put(4, log.lines.Get(4));
        break;
    case 7:
        log.store.LoadLog();
        break;
    case 8:
        log.store.InsertLogRecord(
            1, Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("n")));
        break;
    case 9:
        log.store.InsertLogRecord(
            1, Line(QStringLiteral("03/02/24"), QStringLiteral("10:00"), QStringLiteral("n")));
        log.store.RecostChanges();
        break;
    case 10:
        log.store.DeleteRecords({2});
        log.store.RecostChanges();
        break;
    default:
        break;
    }
    const ChangedRows changed = log.store.RowsChangedSince(seen);
    QCOMPARE(changed.first, firstRow);
    QCOMPARE(changed.last, lastRow);
    QCOMPARE(changed.shift, shift);
}

void TestLogStore::deleteRecords() {
    LogFixture log;
    for (const QString& data : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                QStringLiteral("d"), QStringLiteral("e")}) {
        log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), data));
    }
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    // The rows come unsorted and with a duplicate. Row 1 must be deleted just once, and the
    // indexes mean the rows as they stood before the call.
    log.store.DeleteRecords({1, 4, 1, 2});
    QCOMPARE(DataFields(log.lines), (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
    // The observer gets the rows as one list from the highest down, without the duplicate. In that
    // order a reader can remove them one at a time, as no removal shifts a row still to come.
    QCOMPARE(observer.removed, (QList<QList<int>>{{4, 2, 1}}));
    QCOMPARE(observer.changes, 1);
}

void TestLogStore::deleteOfMissingRowChangesNothing() {
    LogFixture log;
    log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")));
    // Row 0 exists and row 1 does not. The count below shows that the good row was not deleted
    // either, so the whole list of rows is checked before anything is removed.
    QVERIFY_THROWS_EXCEPTION(ListIndexError, log.store.DeleteRecords({0, 1}));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, log.store.DeleteRecords({-1}));
    QCOMPARE(log.lines.Count(), 1);
}

void TestLogStore::loadMissingFileLeavesEmptyLog() {
    TempHome home;
    LogFixture log;
    log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")));
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    log.store.SetLogFileName(home.Path(QStringLiteral("missing.bvl")));
    try {
        // The load empties the log before it reports the error, so lines of another log do not
        // stay under the new name.
        log.store.LoadLog();
        QFAIL("a missing file was loaded");
    } catch (const FileError& error) {
        QCOMPARE(error.Message(),
                 QStringLiteral("Cannot open file ") + home.Path(QStringLiteral("missing.bvl")));
    }
    QCOMPARE(log.lines.Count(), 0);
    // Rows went away although the load failed, so the observer must be told to start afresh.
    QCOMPARE(observer.resets, 1);
    QVERIFY(!QFile::exists(home.Path(QStringLiteral("missing.bvl"))));
}

void TestLogStore::loadTakesHandEditedLinesAsTheyAre() {
    TempHome home;
    // Empty lines carry nothing and are dropped: a trailing one, and the one that a line ended by
    // CR CR LF leaves.
    const QByteArray text = "03/09/24\t10:00\tNet\t00:10:00\t00.00\t00.00\t00.00\t\tNET\r\r\n"
                            "31/31/24\t10:00\tNet\tlong\tmuch\r\n"
                            "\r\n"
                            "03/01/24\t10:00\r\n"
                            "\r\n";
    const QString path = home.Write(QStringLiteral("edited.bvl"), text);
    LogFixture log{ServiceLine({})};
    log.store.SetLogFileName(path);
    log.store.LoadLog();
    // Five line ends with text or nothing between them leave three records. They are kept in file
    // order, 03/09 before 03/01, and the impossible date 31/31/24 is no reason to refuse the load.
    QCOMPARE(log.lines.Count(), 3);
    QCOMPARE(log.lines.Get(1), QStringLiteral("31/31/24\t10:00\tNet\tlong\tmuch"));
    QCOMPARE(log.lines.Get(2), QStringLiteral("03/01/24\t10:00"));
    // Reading the fields is left to the costing, and that is where the unreadable second line
    // fails. The file keeps its bytes, because neither loading nor recosting writes to it.
    QVERIFY_THROWS_EXCEPTION(ConversionError, log.store.RecostFrom(0));
    QCOMPARE(home.Read(QStringLiteral("edited.bvl")), text);
}

void TestLogStore::saveKeepsWhatAnotherProgramWrote_data() {
    QTest::addColumn<OwnChange>("change");
    QTest::addColumn<bool>("reachedOnly");
    QTest::addColumn<QString>("otherDate");
    QTest::addColumn<QStringList>("saved");
    // The other program's record comes before the last one: the log read again is out of order.
    const QString before = u"03/03/24"_s;
    // The log read again is a, b, other. The new record of 03/04 goes before b, the first that
    // began later, and the appended 03/03 record stays at the end where the other program put it.
    QTest::newRow("inserted record")
        << OwnChange::Insert << false << before << QStringList{u"a"_s, u"n"_s, u"b"_s, u"other"_s};
    // With b taken out of a, b, other, nothing begins after 03/06, so the replacement goes last,
    // behind the other program's record.
    QTest::newRow("replaced record")
        << OwnChange::Replace << false << before << QStringList{u"a"_s, u"other"_s, u"b2"_s};
    QTest::newRow("deleted record")
        << OwnChange::Delete << false << before << QStringList{u"b"_s, u"other"_s};
    QTest::newRow("recost only") << OwnChange::RecostOnly << false << before
                                 << QStringList{u"a"_s, u"b"_s, u"other"_s};
    QTest::newRow("inserted record, recosting what it reaches")
        << OwnChange::Insert << true << before << QStringList{u"a"_s, u"n"_s, u"b"_s, u"other"_s};
    QTest::newRow("replaced record, recosting what it reaches")
        << OwnChange::Replace << true << before << QStringList{u"a"_s, u"other"_s, u"b2"_s};
    QTest::newRow("deleted record, recosting what it reaches")
        << OwnChange::Delete << true << before << QStringList{u"b"_s, u"other"_s};
    // The other program's record comes last: the log read again is in moment order.
    const QString after = u"03/07/24"_s;
    QTest::newRow("inserted record, log in order")
        << OwnChange::Insert << true << after << QStringList{u"a"_s, u"n"_s, u"b"_s, u"other"_s};
    // The appended record of 03/07 began later than the replacement of 03/06, so here the
    // replacement comes before it.
    QTest::newRow("replaced record, log in order")
        << OwnChange::Replace << true << after << QStringList{u"a"_s, u"b2"_s, u"other"_s};
    QTest::newRow("deleted record, log in order")
        << OwnChange::Delete << true << after << QStringList{u"b"_s, u"other"_s};
}

// An editor or a script appended a record while the log was open: the save reads the log again,
// makes its own change again and recosts, and the rows, the whole log's totals and the next
// change follow the log as read.
void TestLogStore::saveKeepsWhatAnotherProgramWrote() {
    QFETCH(OwnChange, change);
    QFETCH(bool, reachedOnly);
    QFETCH(QString, otherDate);
    QFETCH(QStringList, saved);
    TempHome home;
    const QString a = Line(u"03/01/24"_s, u"10:00"_s, u"a"_s);
    const QString b = Line(u"03/05/24"_s, u"10:00"_s, u"b"_s);
    const QString path = home.Write(u"brevolnt.bvl"_s, (a + u"\r\n"_s + b + u"\r\n"_s).toUtf8());
    LogFixture log{ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s}})};
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    log.store.SetLogFileName(path);
    log.store.LoadLog();
    const QString other = Line(otherDate, u"10:00"_s, u"other"_s);
    // Appends to the file without the store, after the load, just as another program would; the
    // store can only learn of it when it saves.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write((other + u"\r\n"_s).toUtf8());
    file.close();

    // The same change is tried with both ways of recosting: from a row to the end, or only as far
    // as the store finds the change to reach. The save has to repeat whichever one was used.
    const auto recost = [&](int position) {
        if (reachedOnly) {
            log.store.RecostChanges();
        } else {
            log.store.RecostFrom(position);
        }
    };
    switch (change) {
    case OwnChange::Insert:
        recost(log.store.InsertLogRecord(-1, Line(u"03/04/24"_s, u"10:00"_s, u"n"_s)));
        break;
    case OwnChange::Replace:
        recost(log.store.InsertLogRecord(1, Line(u"03/06/24"_s, u"10:00"_s, u"b2"_s)));
        break;
    case OwnChange::Delete:
        log.store.DeleteRecords({0});
        recost(0);
        break;
    case OwnChange::RecostOnly:
        log.store.RecostFrom(0);
        break;
    }
    // Taken after the load and the change, so that the difference below belongs to the save alone.
    const int resets = observer.resets;
    log.store.SaveLog();
    QCOMPARE(DataFields(log.lines), saved);
    // The rows in memory were replaced by those read from the file, so the observer is told once
    // to start afresh.
    QCOMPARE(observer.resets, resets + 1);
    RecordList onDisk;
    onDisk.LoadLines(path);
    QCOMPARE(LinesOf(onDisk), LinesOf(log.lines));
    // The records from the change on are costed, the other program's among them: ten minutes
    // at 0.10.
    for (const LineView line : onDisk.Lines()) {
        if (TabField(line, LogField::Data) == u"other"_s) {
            QCOMPARE(TabField(line, LogField::TotalAmount), u"01.00"_s);
        }
    }

    // Nothing changed since: the next save reads nothing again.
    log.store.SaveLog();
    // After its own write the store must take the file as known. Otherwise each save would read
    // the log again and reset the rows for nothing.
    QCOMPARE(observer.resets, resets + 1);

    // The store goes on as a store that loaded the log as read.
    QCOMPARE(log.store.WholeLogTotals().sections, UpdateTotals(log.lines, {}).sections);
    // A second store gets the saved lines and none of the history. Making the same insertion in
    // both shows whether anything from the time before the save still affects the first one.
    LogFixture loaded{ServiceLine({{ServiceField::TelecomCost, u"000.1000"_s}})};
    for (const LineView line : log.lines.Lines()) {
        loaded.lines.Add(line);
    }
    const QString next = Line(u"03/02/24"_s, u"10:00"_s, u"m"_s);
    const int placed = loaded.store.InsertLogRecord(-1, next);
    QCOMPARE(log.store.InsertLogRecord(-1, next), placed);
    // One store recosts what the insertion reaches and the other everything from the placed row
    // on; the lines must come out the same.
    log.store.RecostChanges();
    loaded.store.RecostFrom(placed);
    QCOMPARE(LinesOf(log.lines), LinesOf(loaded.lines));
    QCOMPARE(log.store.WholeLogTotals().sections, UpdateTotals(loaded.lines, {}).sections);
}

// The batch front end and the window take the same lock around their read-modify-write.
void TestLogStore::saveHoldsTheLockWhileItReadsAgain() {
    TempHome home;
    const QString path = home.Write(u"brevolnt.bvl"_s, QByteArray());
    LogFixture log{ServiceLine({})};
    log.store.SetLogFileName(path);
    log.store.LoadLog();
    bool lockedMeanwhile = false;
    // The handler is used as a way into the middle of the save: it runs while the store walks past
    // an unreadable record, and from there it tries to take the lock itself.
    log.store.SetProblemHandler([&](const QString&) {
        const int fd = ::open(QFile::encodeName(path + u".lock"_s).constData(), O_RDWR);
        // A flock lock belongs to the opened file and not to the process, so a second open
        // conflicts with it even here. LOCK_NB makes the call return with EWOULDBLOCK, where a
        // waiting call would block the save for good.
        lockedMeanwhile = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
    });
    // An unreadable record on the way tells the problem handler while the save reads again.
    home.Write(u"brevolnt.bvl"_s, (Line(u"bad"_s, u"10:00"_s, u"other"_s) + u"\r\n"_s).toUtf8());
    // In memory the log is still empty, so this insertion meets no unreadable record and the
    // handler stays quiet, which the check after it confirms.
    log.store.InsertLogRecord(-1, Line(u"03/04/24"_s, u"10:00"_s, u"n"_s));
    QVERIFY(!lockedMeanwhile);
    log.store.SaveLog();
    QVERIFY(lockedMeanwhile);
    // The unreadable record counts as earlier, so the repeated insertion places the new one behind
    // it, and both are kept.
    QCOMPARE(DataFields(log.lines), (QStringList{u"other"_s, u"n"_s}));
}

void TestLogStore::failedSaveKeepsLinesInMemory() {
    TempHome home;
    // A plain file stands where the path needs a folder, so creating the log below it fails
    // whatever the user's permissions are.
    home.Write(QStringLiteral("plain"), "x");
    LogFixture log;
    log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")));
    const QString path = home.Path(QStringLiteral("plain/log.bvl"));
    log.store.SetLogFileName(path);
    try {
        log.store.SaveLog();
        QFAIL("a file was saved inside a file");
    } catch (const FileError& error) {
        QCOMPARE(error.Message(), QStringLiteral("Cannot create file ") + path);
    }
    // The line was never written anywhere, so it must stay in memory for a later save to try
    // again.
    QCOMPARE(log.lines.Count(), 1);
}

void TestLogStore::logThatFailedToLoadIsNeverSavedOver_data() {
    // The message is only the start of the expected text; the test adds the path to it.
    QTest::addColumn<Unloadable>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("too large for memory")
        << Unloadable::TooLargeForMemory << u"Not enough memory to load "_s;
    QTest::newRow("no read permission") << Unloadable::NoReadPermission << u"Cannot open file "_s;
    QTest::newRow("folder in its place") << Unloadable::FolderInItsPlace << u"Cannot open file "_s;
}

// The log in memory after a failed load holds only what was added since, so a save of it would
// replace the user's whole log: every save reads the file again first, and refuses with the
// error of that read while it still fails. Once the file can be read, the save keeps both.
void TestLogStore::logThatFailedToLoadIsNeverSavedOver() {
    QFETCH(Unloadable, kind);
    QFETCH(QString, message);
    TempHome home;
    // The empty file gives the setup something to take the permissions from or to replace with a
    // folder.
    const QString path = home.Write(u"brevolnt.bvl"_s, QByteArray());
    if (const char* readable = PlaceUnloadable(kind, home, u"brevolnt.bvl"_s)) {
        QSKIP(readable);
    }
    // Taken before the failed load, so the later comparisons would show a touch by the load as
    // well as one by a save.
    const FileStamp before = FileStamp::Of(path);
    LogFixture log{ServiceLine({})};
    log.store.SetLogFileName(path);
    QVERIFY_THROWS_EXCEPTION(FileError, log.store.LoadLog());
    const QString session = Line(u"03/04/24"_s, u"10:00"_s, u"session"_s);
    // The store stays usable after the failed load: the record goes into the emptied log and is
    // costed there.
    log.store.RecostFrom(log.store.InsertLogRecord(-1, session));

    // A session's end, an edit, and Save As under the same name.
    for (int save = 0; save < 3; ++save) {
        try {
            if (save < 2) {
                log.store.SaveLog();
            } else {
                log.store.SaveLogFileAs(path);
            }
            QFAIL("the log that failed to load was saved over");
        } catch (const FileError& error) {
            QCOMPARE(error.Message(), message + path);
        }
        // After each refusal the file must look as before and the session must still be in memory,
        // as the next attempt depends on both.
        QCOMPARE(FileStamp::Of(path), before);
        QCOMPARE(DataFields(log.lines), QStringList{u"session"_s});
    }
    if (kind == Unloadable::FolderInItsPlace) {
        QVERIFY(QFile::exists(path + u"/kept"_s));
    }

    // Dated before the session's record, so that the merged log has a known order: kept first,
    // then session.
    const QString kept = Line(u"03/01/24"_s, u"10:00"_s, u"kept"_s);
    Repair(kind, path, (kept + u"\r\n"_s).toUtf8());
    // Now the read before the save goes through. The store takes the lines from the file, makes
    // its pending insertion again on them and writes both.
    log.store.SaveLog();
    QCOMPARE(DataFields(log.lines), (QStringList{u"kept"_s, u"session"_s}));
    RecordList onDisk;
    onDisk.LoadLines(path);
    QCOMPARE(LinesOf(onDisk), LinesOf(log.lines));
}

void TestLogStore::newLogFileSavesTheOldOneFirst() {
    TempHome home;
    LogFixture log;
    log.store.SetLogFileName(home.Path(QStringLiteral("old.bvl")));
    // Added to the list directly, so the store was not told of it; the switch to a new log must
    // write it to the old file all the same.
    log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")));
    RecordingObserver observer;
    log.store.SetObserver(&observer);
    log.store.NewLogFile(home.Path(QStringLiteral("new.bvl")));
    QCOMPARE(
        home.Read(QStringLiteral("old.bvl")),
        Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")).toUtf8() +
            "\r\n");
    QCOMPARE(log.store.LogFileName(), home.Path(QStringLiteral("new.bvl")));
    QCOMPARE(log.lines.Count(), 0);
    QCOMPARE(observer.resets, 1);
    // The new log is only a name and an empty list at this point; its file comes into being with a
    // later save.
    QVERIFY(!QFile::exists(home.Path(QStringLiteral("new.bvl"))));
}

void TestLogStore::newLogFileWithoutNameSavesNothing() {
    TempHome home;
    LogFixture log;
    log.lines.Add(Line(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("a")));
    // No name was set before, so there is no file for the old line. It is dropped, and the call
    // goes through without an error.
    log.store.NewLogFile(home.Path(QStringLiteral("new.bvl")));
    QCOMPARE(log.lines.Count(), 0);
    QVERIFY(!QFile::exists(home.Path(QStringLiteral("new.bvl"))));
}

void TestLogStore::openLogFile() {
    TempHome home;
    const QString path = home.Write(QStringLiteral("other.bvl"), "a\r\nb\r\n");
    LogFixture log;
    log.store.SetLogFileName(home.Path(QStringLiteral("first.bvl")));
    log.lines.Add(QStringLiteral("unsaved"));
    // Opening only switches the name and reading is a separate step, so the load has to follow.
    // Unlike starting a new log, it does not save the lines in memory: the old file is not created
    // below.
    log.store.OpenLogFile(path);
    log.store.LoadLog();
    QCOMPARE(LinesOf(log.lines), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(!QFile::exists(home.Path(QStringLiteral("first.bvl"))));
    log.store.OpenLogFile(home.Path(QStringLiteral("none.bvl")));
    QVERIFY_THROWS_EXCEPTION(FileError, log.store.LoadLog());
    QCOMPARE(log.lines.Count(), 0);
    // The name stays with the file that could not be read, instead of falling back to the log
    // opened before.
    QCOMPARE(log.store.LogFileName(), home.Path(QStringLiteral("none.bvl")));
}

void TestLogStore::saveLogFileAsReplacesTheFile() {
    TempHome home;
    const QString old = home.Write(QStringLiteral("old.bvl"), "old\r\n");
    const QString taken = home.Write(QStringLiteral("taken.bvl"), "taken\r\n");
    LogFixture log;
    log.store.OpenLogFile(old);
    log.store.LoadLog();
    // Makes memory differ from the old file, which shows below that saving under another name
    // leaves the old file as it was.
    log.lines.Add(QStringLiteral("added"));
    log.store.SaveLogFileAs(taken);
    QCOMPARE(home.Read(QStringLiteral("taken.bvl")), QByteArray("old\r\nadded\r\n"));
    QCOMPARE(home.Read(QStringLiteral("old.bvl")), QByteArray("old\r\n"));
    // From now on the store belongs to the new file, so a later plain save goes there and not to
    // the old one.
    QCOMPARE(log.store.LogFileName(), taken);
}

void TestLogStore::logFileNameIsCut() {
    LogFixture log;
    // Of the 300 characters the first 255 are kept; the longer name is cut without an error.
    log.store.SetLogFileName(QString(300, u'p'));
    QCOMPARE(log.store.LogFileName(), QString(255, u'p'));
}

// Supplies a main that runs the test slots without a graphical application, so no display is
// needed. The include after it brings in the code moc generates for the Q_OBJECT class, which is
// necessary because the class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLogStore)
#include "test_logstore.moc"
