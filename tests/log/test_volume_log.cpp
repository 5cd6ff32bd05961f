/*
 * Checks that the volume file beside a log stays in step with the log's records through edits,
 * reloads, saves and copies. The tests write both files into a temporary home, set the log's name,
 * load the store and compare the bytes per record, their sums and the lines on disk. The
 * table-driven edit tests pass their steps to one small interpreter, which works on the store or
 * appends straight to the files. Records and volume lines made here share the start 10:00, so two
 * with the same date and id differ only in their place in the file, which is the case most rows
 * turn on.
 */
#include "LogTestLines.h"
#include "RecordLines.h"
#include "TempHome.h"
#include "log/VolumeLog.h"
#include "records/Errors.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The time and duration are fixed, so records made here differ only in date and id, and two of one
// date begin in the same minute.
QString Record(const QString& date, const QString& id = u"NET"_s) {
    return LogLine(date, u"10:00"_s, u"00:10:00"_s, id);
}

// The start is the 10:00 that Record also uses; a volume line with another time would not belong
// to the record of its date. For 03/01/24, 100 and 10 the fields are 03/01/24, 10:00, NET, 100 and
// 10, with tabs between them.
QString VolumeLine(const QString& date, qulonglong received, qulonglong sent,
                   const QString& id = u"NET"_s) {
    return date + u"\t10:00\t"_s + id + u'\t' + QString::number(received) + u'\t' +
           QString::number(sent);
}

// The last line gets its line end too, so that Append can add a line without first closing an open
// one. An empty list gives an empty file.
QByteArray FileOf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

void Append(const QString& path, const QString& line) {
    QFile file(path);
    // On failure QVERIFY leaves only this helper: the test is marked as failed, but the steps
    // after it still run.
    QVERIFY(file.open(QIODevice::Append));
    file.write((line + u"\r\n"_s).toUtf8());
}

QStringList VolumeFileLines(const TempHome& home) {
    QStringList lines;
    // Splitting at the line feed leaves the carriage return on each line, which the chop takes
    // off, and an empty piece after the last line end, which is skipped.
    for (const QByteArray& line : home.Read(u"brevolnt.bvv"_s).split('\n')) {
        if (!line.isEmpty()) {
            lines << QString::fromUtf8(line).chopped(1);
        }
    }
    return lines;
}

// What each record of the log has: "received/sent", or "-" for none.
QStringList VolumesOfRecords(const LogStore& store) {
    QStringList volumes;
    for (int row = 0; row < store.Lines().Count(); ++row) {
        const std::optional<SessionVolume> volume = store.VolumeOf(row);
        volumes << (volume
                        ? QString::number(volume->received) + u'/' + QString::number(volume->sent)
                        : u"-"_s);
    }
    return volumes;
}

// Steps: "add DATE RX TX" logs a session with its volume, "edit ROW DATE" gives a record another
// start, "data ROW" changes its additional data only, "delete ROW,ROW", "other DATE RX TX" is
// another program logging a session into both files, "reload" reads the files again as after
// that program's write, "save" saves the log.
void RunSteps(LogFixture& log, const QStringList& steps, const QString& logPath,
              const QString& volumePath) {
    // Row numbers in a step count the log as the steps before it left it. After "delete 1" on the
    // three records, "edit 1" therefore means the one of 03/05. A step with an unknown first word
    // does nothing.
    for (const QString& step : steps) {
        const QStringList word = step.split(u' ');
        if (word[0] == u"add") {
            const QString record = Record(word[1]);
            // The volume goes to the row that the insertion returns, since the record lands by its
            // start and not at the end: one of 03/03 becomes row 2 of the three records' log.
            log.store.AddVolume(log.store.InsertLogRecord(LogStore::NoReplacement, record),
                                {word[2].toULongLong(), word[3].toULongLong()});
        } else if (word[0] == u"edit") {
            const int row = word[1].toInt();
            QString record = log.lines.Get(row);
            // The date is the first field, so replacing as many characters as it has leaves time,
            // id and the rest as they were.
            record.replace(0, TabField(record, LogField::Date).size(), word[2]);
            log.store.InsertLogRecord(row, record);
        } else if (word[0] == u"data") {
            // Date, time and id stay the same here, so only the record's place among others of its
            // minute can change.
            const int row = word[1].toInt();
            QStringList fields = log.lines.Get(row).split(u'\t');
            fields[LogField::Data] = u"changed"_s;
            log.store.InsertLogRecord(row, fields.join(u'\t'));
        } else if (word[0] == u"delete") {
            QList<int> rows;
            // The numbers all count the rows before the deletion: "0,2" on three records leaves
            // the middle one.
            for (const QString& row : word[1].split(u',')) {
                rows << row.toInt();
            }
            log.store.DeleteRecords(rows);
        } else if (word[0] == u"other") {
            // Both lines go to disk behind the store's back; it learns of them only when it reads
            // the files again.
            Append(logPath, Record(word[1]));
            Append(volumePath, VolumeLine(word[1], word[2].toULongLong(), word[3].toULongLong()));
        } else if (word[0] == u"reload") {
            log.store.ReloadLog();
        } else if (word[0] == u"save") {
            log.store.SaveLog();
        }
    }
}

QString SumText(const SessionVolume& sum) {
    return QString::number(sum.received) + u'/' + QString::number(sum.sent);
}

// The bytes of every record of the log, added up record by record.
QString SumOfRecords(const LogStore& store) {
    SessionVolume sum;
    for (int row = 0; row < store.Lines().Count(); ++row) {
        // A record without a volume adds zero, so this sum can't tell "no volume" from "0/0";
        // VolumesOfRecords can.
        const SessionVolume volume = store.VolumeOf(row).value_or(SessionVolume{});
        sum.received += volume.received;
        sum.sent += volume.sent;
    }
    return SumText(sum);
}

} // namespace

class TestVolumeLog : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test row. The date format is shared by the whole process, and the dates in
    // this file are written as month, day and two-digit year.
    void init() { DateFormat::SetCurrent(DateFormat{}); }

    // Each row: steps on a log of three records, 03/01, 03/02 and 03/05, whose volume file holds
    // 100/10, 200/20 and 300/30; then a save. The steps are those of RunSteps.
    void editsKeepTheVolumesInStep_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("records");
        const QString a = VolumeLine(u"03/01/24"_s, 100, 10);
        const QString b = VolumeLine(u"03/02/24"_s, 200, 20);
        const QString c = VolumeLine(u"03/05/24"_s, 300, 30);
        QTest::newRow("a session logged")
            << QStringList{u"add 03/06/24 400 40"_s}
            << QStringList{a, b, c, VolumeLine(u"03/06/24"_s, 400, 40)}
            << QStringList{u"100/10"_s, u"200/20"_s, u"300/30"_s, u"400/40"_s};
        // The two expected lists differ in order on purpose: the file takes the new line at its
        // end, while the log shows the record by its start, between 03/02 and 03/05.
        QTest::newRow("a session logged between others")
            << QStringList{u"add 03/03/24 400 40"_s}
            << QStringList{a, b, c, VolumeLine(u"03/03/24"_s, 400, 40)}
            << QStringList{u"100/10"_s, u"200/20"_s, u"400/40"_s, u"300/30"_s};
        // The changed start takes the old line out of the file and puts one with the same bytes at
        // the end.
        QTest::newRow("an edit that moves the record")
            << QStringList{u"edit 0 03/07/24"_s}
            << QStringList{b, c, VolumeLine(u"03/07/24"_s, 100, 10)}
            << QStringList{u"200/20"_s, u"300/30"_s, u"100/10"_s};
        QTest::newRow("an edit of the data only")
            << QStringList{u"data 1"_s} << QStringList{a, b, c}
            << QStringList{u"100/10"_s, u"200/20"_s, u"300/30"_s};
        QTest::newRow("several rows deleted")
            << QStringList{u"delete 0,2"_s} << QStringList{b} << QStringList{u"200/20"_s};
        // After the deletion row 1 is the record of 03/05. Moved to 03/02 it must bring its own
        // 300/30 and not pick up the 200/20 of the deleted record with that start.
        QTest::newRow("a record moved onto a deleted one's start")
            << QStringList{u"delete 1"_s, u"edit 1 03/02/24"_s}
            << QStringList{a, VolumeLine(u"03/02/24"_s, 300, 30)}
            << QStringList{u"100/10"_s, u"300/30"_s};
        const QString c2 = VolumeLine(u"03/05/24"_s, 400, 40);
        // Date, time and id are equal for the last two, so only the order of their lines says
        // which volume belongs to which record.
        QTest::newRow("two sessions of one minute")
            << QStringList{u"add 03/05/24 400 40"_s} << QStringList{a, b, c, c2}
            << QStringList{u"100/10"_s, u"200/20"_s, u"300/30"_s, u"400/40"_s};
        // Row 2 is the earlier of the two. Its line must go and not its twin's, or the record left
        // would show 300/30.
        QTest::newRow("the first of one minute's two deleted")
            << QStringList{u"add 03/05/24 400 40"_s, u"delete 2"_s} << QStringList{a, b, c2}
            << QStringList{u"100/10"_s, u"200/20"_s, u"400/40"_s};
        // An edited record goes behind others of the same start, so its volume line has to move
        // behind the twin's as well. Without that, a later load would swap 300/30 and 400/40.
        // Compare the edit of the data only, where no twin exists and the file stays as it was.
        QTest::newRow("the first of one minute's two edited behind the second")
            << QStringList{u"add 03/05/24 400 40"_s, u"data 2"_s} << QStringList{a, b, c2, c}
            << QStringList{u"100/10"_s, u"200/20"_s, u"400/40"_s, u"300/30"_s};
        // No reload comes between the foreign lines and the save, so the save itself has to take
        // them in: 03/08 stands in the file before the store's own 03/09, and the store shows
        // both.
        QTest::newRow("another program's session kept at a save")
            << QStringList{u"other 03/08/24 500 50"_s, u"add 03/09/24 400 40"_s}
            << QStringList{a, b, c, VolumeLine(u"03/08/24"_s, 500, 50),
                           VolumeLine(u"03/09/24"_s, 400, 40)}
            << QStringList{u"100/10"_s, u"200/20"_s, u"300/30"_s, u"500/50"_s, u"400/40"_s};
        QTest::newRow("a reload after another program's session")
            << QStringList{u"other 03/08/24 500 50"_s, u"reload"_s}
            << QStringList{a, b, c, VolumeLine(u"03/08/24"_s, 500, 50)}
            << QStringList{u"100/10"_s, u"200/20"_s, u"300/30"_s, u"500/50"_s};
        // The deletion has not been saved when the files are read again, so the line of 03/02 is
        // still on disk and the record must be dropped a second time.
        QTest::newRow("a deletion made again on another program's file")
            << QStringList{u"delete 1"_s, u"other 03/08/24 500 50"_s, u"reload"_s}
            << QStringList{a, c, VolumeLine(u"03/08/24"_s, 500, 50)}
            << QStringList{u"100/10"_s, u"300/30"_s, u"500/50"_s};
    }
    void editsKeepTheVolumesInStep() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, file);
        QFETCH(QStringList, records);
        TempHome home;
        const QString logPath = home.Write(
            u"brevolnt.bvl"_s,
            FileOf({Record(u"03/01/24"_s), Record(u"03/02/24"_s), Record(u"03/05/24"_s)}));
        const QString volumePath =
            home.Write(u"brevolnt.bvv"_s, FileOf({VolumeLine(u"03/01/24"_s, 100, 10),
                                                  VolumeLine(u"03/02/24"_s, 200, 20),
                                                  VolumeLine(u"03/05/24"_s, 300, 30)}));
        LogFixture log{ServiceLine({})};
        log.store.SetLogFileName(logPath);
        log.store.LoadLog();
        RunSteps(log, steps, logPath, volumePath);
        log.store.SaveLog();
        QCOMPARE(VolumeFileLines(home), file);
        QCOMPARE(VolumesOfRecords(log.store), records);
        // A second store knows only what is on disk, so this shows that the saved order of lines
        // gives each record its own volume again, and not just that the first store remembers it.
        LogFixture reread{ServiceLine({})};
        reread.store.SetLogFileName(logPath);
        reread.store.LoadLog();
        QCOMPARE(VolumesOfRecords(reread.store), records);
    }

    // Each row: extra lines of the volume file after those of the three records, 100/10, 200/20
    // and 300/30, and steps (RunSteps); the log's sum is that of its records' volumes.
    void sumFollowsEveryChange_data() {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<bool>("hasVolumes");
        // The word in place of the received count keeps this line from reading as a volume. Its
        // start, 03/07 at 10:00, is one that a step below uses again.
        const QString unreadable = u"03/07/24\t10:00\tNET\tmany\t2"_s;
        // 100+200+300 received and 10+20+30 sent.
        QTest::newRow("loaded") << QStringList{} << QStringList{} << u"600/60"_s << true;
        QTest::newRow("added") << QStringList{} << QStringList{u"add 03/03/24 5 1"_s} << u"605/61"_s
                               << true;
        QTest::newRow("added in a minute of another")
            << QStringList{} << QStringList{u"add 03/02/24 5 1"_s} << u"605/61"_s << true;
        QTest::newRow("edited") << QStringList{} << QStringList{u"edit 1 03/04/24"_s} << u"600/60"_s
                                << true;
        QTest::newRow("deleted") << QStringList{} << QStringList{u"delete 0,2"_s} << u"200/20"_s
                                 << true;
        QTest::newRow("reloaded") << QStringList{}
                                  << QStringList{u"other 03/06/24 7 7"_s, u"reload"_s}
                                  << u"607/67"_s << true;
        // A change after a save must go on from the right sum: 600-200+1 is 401 received, and
        // 60-20+1 is 41 sent.
        QTest::newRow("deleted and saved")
            << QStringList{} << QStringList{u"delete 1"_s, u"save"_s, u"add 03/08/24 1 1"_s}
            << u"401/41"_s << true;
        // A sum of 0/0 alone would not show whether volumes are left, hence the separate flag.
        QTest::newRow("every volume deleted")
            << QStringList{} << QStringList{u"delete 0,1,2"_s} << u"0/0"_s << false;
        QTest::newRow("an unreadable line")
            << QStringList{unreadable} << QStringList{} << u"600/60"_s << true;
        // The new session has the start and id of the unreadable line. It must still get its own
        // 5/5, giving 605/65, with nothing counted for the other line.
        QTest::newRow("a session placed before an unreadable line")
            << QStringList{unreadable} << QStringList{u"add 03/07/24 5 5"_s} << u"605/65"_s << true;
    }
    void sumFollowsEveryChange() {
        QFETCH(QStringList, extra);
        QFETCH(QStringList, steps);
        QFETCH(QString, sum);
        QFETCH(bool, hasVolumes);
        TempHome home;
        const QString logPath = home.Write(
            u"brevolnt.bvl"_s,
            FileOf({Record(u"03/01/24"_s), Record(u"03/02/24"_s), Record(u"03/05/24"_s)}));
        const QString volumePath =
            home.Write(u"brevolnt.bvv"_s, FileOf(QStringList{VolumeLine(u"03/01/24"_s, 100, 10),
                                                             VolumeLine(u"03/02/24"_s, 200, 20),
                                                             VolumeLine(u"03/05/24"_s, 300, 30)} +
                                                 extra));
        LogFixture log{ServiceLine({})};
        log.store.SetLogFileName(logPath);
        log.store.LoadLog();
        RunSteps(log, steps, logPath, volumePath);
        // The store's own sum and the one added up over the records are both held against the
        // expected text. A volume that belongs to no record, or one shown by two records, would
        // make them differ.
        QCOMPARE(SumText(log.store.Volumes().Sum()), sum);
        QCOMPARE(SumOfRecords(log.store), sum);
        QCOMPARE(log.store.Volumes().HasVolumes(), hasVolumes);
    }

    // Deleting and adding records without volumes must not bring a volume file into being, not
    // even an empty one, when the log is saved.
    void logWithoutVolumeFileHasNoVolumes() {
        TempHome home;
        const QString logPath = home.Write(u"brevolnt.bvl"_s, FileOf({Record(u"03/01/24"_s)}));
        LogFixture log{ServiceLine({})};
        log.store.SetLogFileName(logPath);
        log.store.LoadLog();
        QCOMPARE(VolumesOfRecords(log.store), QStringList{u"-"_s});
        log.store.DeleteRecords({0});
        log.store.InsertLogRecord(LogStore::NoReplacement, Record(u"03/02/24"_s));
        log.store.SaveLog();
        QVERIFY(!QFile::exists(home.Path(u"brevolnt.bvv"_s)));
        QVERIFY(!log.store.Volumes().HasVolumes());
    }

    void unreadableLinesAreKeptAndCountNothing() {
        TempHome home;
        const QString logPath = home.Write(u"brevolnt.bvl"_s, FileOf({Record(u"03/01/24"_s)}));
        const QString hand = u"03/01/24\t09:00\tNET\tmany\t2"_s;
        home.Write(u"brevolnt.bvv"_s, FileOf({hand, VolumeLine(u"03/01/24"_s, 100, 10)}));
        LogFixture log{ServiceLine({})};
        log.store.SetLogFileName(logPath);
        log.store.LoadLog();
        // The unreadable line begins at 09:00 on the same day, so it lies within the range and yet
        // adds nothing. What remains is 100 received plus 10 sent.
        QCOMPARE(log.store.Volumes().BytesSince({QDate(2024, 3, 1), QTime(0, 0)}, u"NET"), 110u);
        log.store.AddVolume(
            log.store.InsertLogRecord(LogStore::NoReplacement, Record(u"03/02/24"_s)), {1, 2});
        log.store.SaveLog();
        // The unreadable line keeps its place and its text through a save that writes a new line
        // to the file.
        QCOMPARE(VolumeFileLines(home), (QStringList{hand, VolumeLine(u"03/01/24"_s, 100, 10),
                                                     VolumeLine(u"03/02/24"_s, 1, 2)}));
    }

    void bytesSinceCountsTheSessionsFromAMoment_data() {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qulonglong>("bytes");
        const QStringList inOrder{VolumeLine(u"02/28/24"_s, 1, 0), VolumeLine(u"03/01/24"_s, 10, 0),
                                  VolumeLine(u"03/02/24"_s, 100, 0, u"WWW"_s),
                                  VolumeLine(u"03/03/24"_s, 1000, 0)};
        QTest::newRow("every id") << inOrder << QString() << qulonglong{1110};
        QTest::newRow("one id") << inOrder << u"NET"_s << qulonglong{1010};
        // The old line stands between two that count, so a search that stopped at the first line
        // before the moment would miss one of them. The sum 1000+1+10 also shows that sent bytes
        // count.
        QTest::newRow("out of order")
            << QStringList{VolumeLine(u"03/03/24"_s, 1000, 1), VolumeLine(u"02/28/24"_s, 1, 0),
                           VolumeLine(u"03/01/24"_s, 10, 0)}
            << u"NET"_s << qulonglong{1011};
    }
    void bytesSinceCountsTheSessionsFromAMoment() {
        QFETCH(QStringList, file);
        QFETCH(QString, id);
        QFETCH(qulonglong, bytes);
        TempHome home;
        LogFixture log{ServiceLine({})};
        // The log itself is empty: the bytes are counted from the volume lines, whether or not a
        // record goes with them. Both files must be in place before the load.
        log.store.SetLogFileName(home.Write(u"brevolnt.bvl"_s, {}));
        home.Write(u"brevolnt.bvv"_s, FileOf(file));
        log.store.LoadLog();
        QCOMPARE(log.store.Volumes().BytesSince({QDate(2024, 3, 1), QTime(0, 0)}, id), bytes);
    }

    void saveAsTakesTheVolumesAlong() {
        TempHome home;
        const QString logPath = home.Write(u"brevolnt.bvl"_s, FileOf({Record(u"03/01/24"_s)}));
        home.Write(u"brevolnt.bvv"_s, FileOf({VolumeLine(u"03/01/24"_s, 100, 10)}));
        // A volume file already lies under the copy's name. Its 9/9 must be replaced and not added
        // to, or the copied log would come with a foreign session's bytes.
        home.Write(u"copy.bvv"_s, FileOf({VolumeLine(u"01/01/20"_s, 9, 9)}));
        LogFixture log{ServiceLine({})};
        log.store.SetLogFileName(logPath);
        log.store.LoadLog();
        log.store.SaveLogFileAs(home.Path(u"copy.bvl"_s));
        QCOMPARE(home.Read(u"copy.bvv"_s), FileOf({VolumeLine(u"03/01/24"_s, 100, 10)}));
        log.store.NewLogFile(home.Path(u"new.bvl"_s));
        QVERIFY(!QFile::exists(home.Path(u"new.bvv"_s)));
    }

    void volumeFileNextToTheLog_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("volumes");
        QTest::newRow("bvl") << u"/d/brevolnt.bvl"_s << u"/d/brevolnt.bvv"_s;
        // The log extension is recognised in capitals too and replaced by a lower-case one, while
        // the name before it keeps its case. Any other extension stays, with the new one put
        // behind it.
        QTest::newRow("capitals") << u"/d/OLD.BVL"_s << u"/d/OLD.bvv"_s;
        QTest::newRow("other extension") << u"/d/log.txt"_s << u"/d/log.txt.bvv"_s;
    }
    void volumeFileNextToTheLog() {
        QFETCH(QString, log);
        QFETCH(QString, volumes);
        QCOMPARE(VolumeFileNameFor(log), volumes);
    }

    // A volume line read whole at once gives what its separate readings give: its id as
    // TabFieldView cuts it, its start as a log record's, its bytes as ReadVolumeLine reads them,
    // or nothing when either does not read.
    void recordReadsAsItsFields_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("as written") << VolumeLine(u"03/01/24"_s, 100, 10);
        // This is 2^64-1, the largest count that 64 bits hold; the next row is one more.
        QTest::newRow("largest counts") << u"03/01/24\t10:00\tNET\t18446744073709551615\t0"_s;
        QTest::newRow("a count past 64 bits") << u"03/01/24\t10:00\tNET\t18446744073709551616\t0"_s;
        // The value is only 1, but the text is longer than the 20 digits of the largest count, so
        // a reader that judges by length and one that judges by value could disagree.
        QTest::newRow("a count of 21 digits")
            << u"03/01/24\t10:00\tNET\t000000000000000000001\t0"_s;
        QTest::newRow("a count with a sign") << u"03/01/24\t10:00\tNET\t+1\t0"_s;
        QTest::newRow("no sent count") << u"03/01/24\t10:00\tNET\t1"_s;
        QTest::newRow("an empty sent count") << u"03/01/24\t10:00\tNET\t1\t"_s;
        QTest::newRow("a field more") << u"03/01/24\t10:00\tNET\t1\t2\t3"_s;
        QTest::newRow("a date that is none") << u"02/30/24\t10:00\tNET\t1\t2"_s;
        QTest::newRow("a time that is none") << u"03/01/24\t25:00\tNET\t1\t2"_s;
        QTest::newRow("a time with seconds") << u"03/01/24\t10:00:30\tNET\t1\t2"_s;
        QTest::newRow("a year in full") << u"03/01/2024\t10:00\tNET\t1\t2"_s;
        QTest::newRow("an empty id") << u"03/01/24\t10:00\t\t1\t2"_s;
        QTest::newRow("no tab") << u"03/01/24"_s;
        QTest::newRow("empty") << QString();
    }
    void recordReadsAsItsFields() {
        QFETCH(QString, line);
        const std::optional<SessionVolume> volume = ReadVolumeLine(line);
        const std::optional<Moment> began = ReadableRecordMoment(line);
        const std::optional<VolumeRecord> record = ReadVolumeRecord(line);
        // The table names no expected results: the separate readers are the measure. The whole
        // record must read exactly when both its volume and its start do, so one bad part has to
        // reject the line.
        QCOMPARE(record.has_value(), volume && began);
        if (record) {
            QCOMPARE(record->id, TabFieldView(line, VolumeField::Id));
            QCOMPARE(record->began, *began);
            QCOMPARE(record->volume, *volume);
        }
    }
};

// Runs the tests without a GUI application. The moc file is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestVolumeLog)
#include "test_volume_log.moc"
