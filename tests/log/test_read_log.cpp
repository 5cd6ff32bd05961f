/*
 * Compares a log read in two steps, ReadLogFile and then TakeReadLog, with the same file read by
 * LoadLog. A test names the log to the store, calls ExpectReadLog, and later hands the finished
 * read over. Until then the store lacks the file's records, and one test saves in just that state,
 * where the records on disk must survive.
 */
#include "LogTestLines.h"
#include "RecordLines.h"
#include "TempHome.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"

#include <QFile>
#include <QTest>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

QByteArray FileOf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toUtf8() + "\r\n";
    }
    return bytes;
}

// In moment order, one record a day; the second, at position 1, is the one the volume lines below
// name by date and time.
const QStringList Three{LogLine(u"03/01/24"_s, u"10:00"_s, u"00:10:00"_s),
                        LogLine(u"03/02/24"_s, u"10:00"_s, u"00:20:00"_s),
                        LogLine(u"03/05/24"_s, u"10:00"_s, u"00:30:00"_s)};

} // namespace

// The log read on a thread of its own and taken by the store gives what a load gives, and
// nothing made before it is taken replaces the file.
class TestReadLog : public QObject {
    Q_OBJECT

private slots:
    void init() { DateFormat::SetCurrent(DateFormat{}); }

    void readOnAThreadIsTheLoad() {
        TempHome home;
        // The extra line end leaves an empty line after the records. It must not become a record:
        // the count after the save is 3 + 1 = 4.
        const QString path = home.Write(u"brevolnt.bvl"_s, FileOf(Three) + "\r\n");
        home.Write(u"brevolnt.bvv"_s, "03/02/24\t10:00\tNET\t5\t6\r\n");
        LogFixture loaded{ServiceLine({})};
        loaded.store.SetLogFileName(path);
        loaded.store.LoadLog();
        LogFixture taken{ServiceLine({})};
        taken.store.SetLogFileName(path);
        taken.store.ExpectReadLog();
        ReadLog read;
        // The join comes before the take, so the read is complete and the captured reference is no
        // longer in use.
        std::thread([&read, path] { read = ReadLogFile(path); }).join();
        taken.store.TakeReadLog(std::move(read));
        QCOMPARE(LinesOf(taken.lines), LinesOf(loaded.lines));
        QCOMPARE(taken.store.WholeLogTotals().sections, loaded.store.WholeLogTotals().sections);
        QVERIFY(taken.store.InMomentOrder());
        QCOMPARE(taken.store.VolumeOf(1), (SessionVolume{5, 6}));
        // A change after the take is saved as after a load.
        taken.store.InsertLogRecord(LogStore::NoReplacement,
                                    LogLine(u"03/06/24"_s, u"10:00"_s, u"00:01:00"_s));
        taken.store.SaveLog();
        QCOMPARE(home.Read(u"brevolnt.bvl"_s).count("\r\n"), 4);
    }

    void saveBeforeTheReadIsTakenKeepsTheFile() {
        TempHome home;
        const QString path = home.Write(u"brevolnt.bvl"_s, FileOf(Three));
        const QByteArray volumes = "03/02/24\t10:00\tNET\t5\t6\r\n";
        home.Write(u"brevolnt.bvv"_s, volumes);
        LogFixture log{ServiceLine({})};
        log.store.SetLogFileName(path);
        log.store.ExpectReadLog();
        const QString added = LogLine(u"03/06/24"_s, u"10:00"_s, u"00:01:00"_s);
        log.store.InsertLogRecord(LogStore::NoReplacement, added);
        log.store.RecostChanges();
        log.store.SaveLog();
        // Three records from the file and the added one, although the store was never given the
        // three.
        QCOMPARE(home.Read(u"brevolnt.bvl"_s).count("\r\n"), 4);
        QVERIFY(home.Read(u"brevolnt.bvl"_s).contains(added.toUtf8()));
        QCOMPARE(home.Read(u"brevolnt.bvv"_s), volumes);
    }

    void failedReadIsTheFailedLoad() {
        TempHome home;
        LogFixture log{ServiceLine({})};
        const QString path = home.Path(u"missing.bvl"_s);
        log.store.SetLogFileName(path);
        log.store.ExpectReadLog();
        // Both calls stand inside the macro, so a FileError from either one passes.
        QVERIFY_THROWS_EXCEPTION(FileError, log.store.TakeReadLog(ReadLogFile(path)));
        QCOMPARE(log.lines.Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestReadLog)
#include "test_read_log.moc"
