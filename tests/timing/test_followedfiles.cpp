/*
 * Tests how FollowedFiles keeps the program's log, volumes, tariffs and applications in step with
 * files that another program rewrites. The fake watch gives a notice, the follower lets notices
 * settle, and ReloadChanged then compares and reads what is new; most tests call it directly
 * instead of waiting. The log is reloaded through a callback, which the fixture counts, while the
 * tariff and application lists are read by the follower itself. All tests share one fixture with
 * real files in a temporary folder.
 */
#include "FakeFileWatch.h"
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "log/LogStore.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "timing/FollowedFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What another program does to a file: it writes these lines in its place, by a rename.
void WriteAsAnotherProgram(const QString& path, const QStringList& lines) {
    RecordList other;
    for (const QString& line : lines) {
        other.Add(line);
    }
    other.SaveLines(path);
}

QStringList DatesOf(const RecordList& lines) {
    QStringList dates;
    for (const LineView line : lines.Lines()) {
        dates.append(TabField(line, LogField::Date));
    }
    return dates;
}

const QString First = LogLine(u"01/05/24"_s, u"10:00"_s, u"00:10:00"_s);
const QString Second = LogLine(u"02/05/24"_s, u"11:00"_s, u"00:20:00"_s);
const QString Third = LogLine(u"03/05/24"_s, u"12:00"_s, u"00:30:00"_s);

// The program's lists over their files in a temporary folder, followed through a watch whose
// notices the test gives.
struct Followed {
    // The order of the members matters, as they are built from top to bottom: the engine takes
    // services, clock and prompts, the store takes the engine, and the paths need the home folder.
    TempHome home;
    ManualClock clock;
    RecordingPrompts prompts;
    RecordList services{RecordList::Order::Sorted};
    RecordList apps{RecordList::Order::Sorted};
    TariffEngine engine{services, clock, prompts};
    LogStore store{engine};
    FakeFileWatch watch;
    QString servicesPath = home.Path(u"brevolnt.sdf"_s);
    QString appsPath = home.Path(u"brevolnt.adf"_s);
    int logReloads = 0;
    int tariffReloads = 0;
    bool mayReload = true;

    Followed() {
        // The current date format is shared by the whole process, so it is set back to the default
        // before dates are read.
        DateFormat::SetCurrent(DateFormat{});
        WriteAsAnotherProgram(servicesPath, {ServiceLine({})});
        WriteAsAnotherProgram(appsPath, {});
        services.LoadLines(servicesPath);
        apps.LoadLines(appsPath);
        // The name has to be set first, since LogFileName below gives the place to write and
        // LoadLog the file to read.
        store.SetLogFileName(home.Path(u"brevolnt.bvl"_s));
        WriteAsAnotherProgram(store.LogFileName(), {First});
        store.LoadLog();
    }

    // The callbacks point into this object, so the follower must be destroyed before it; the tests
    // create it after f, which ensures that. The tariffsReloaded callback merely counts, because
    // the lists have already been read when it is called.
    std::unique_ptr<FollowedFiles> Follow(int settleMs = FollowedFiles::SettleMs) {
        FollowedFilesLinks links{
            .mayReload = [this] { return mayReload; },
            .reloadLog =
                [this] {
                    ++logReloads;
                    store.ReloadLog();
                },
            .tariffsReloaded = [this] { ++tariffReloads; },
        };
        return std::make_unique<FollowedFiles>(watch, store, services, servicesPath, apps, appsPath,
                                               prompts, links, settleMs);
    }
};

} // namespace

class TestFollowedFiles : public QObject {
    Q_OBJECT

private slots:
    void FollowsTheLogAndTheDefinitions() {
        Followed f;
        const auto follower = f.Follow();
        QCOMPARE(f.watch.followed, (QStringList{f.store.LogFileName(), f.servicesPath, f.appsPath,
                                                f.home.Path(u"brevolnt.bvv"_s)}));
        // Changing the name in the store does not move the watch by itself; FollowLogName has to
        // be called after it.
        f.store.SetLogFileName(f.home.Path(u"other.bvl"_s));
        follower->FollowLogName();
        QCOMPARE(f.watch.followed.first(), f.home.Path(u"other.bvl"_s));
    }

    void ReadsTheLogAnotherProgramRewrote() {
        Followed f;
        const auto follower = f.Follow();
        WriteAsAnotherProgram(f.store.LogFileName(), {First, Second});
        f.watch.Notice();
        follower->ReloadChanged();
        QCOMPARE(LinesOf(f.store.Lines()), (QStringList{First, Second}));
        QCOMPARE(f.logReloads, 1);
    }

    // Another copy's session reaches the log and then its volume file, which may come in a
    // later look.
    void ReadsTheVolumesAnotherProgramWrote() {
        Followed f;
        const auto follower = f.Follow();
        // The line names its session by date, time and id, here the start of First, and carries
        // the two volumes 7 and 8. The log file is untouched, so logReloads stays 0.
        WriteAsAnotherProgram(f.home.Path(u"brevolnt.bvv"_s), {u"01/05/24\t10:00\tNET\t7\t8"_s});
        f.watch.Notice();
        follower->ReloadChanged();
        QCOMPARE(f.logReloads, 0);
        QCOMPARE(f.store.VolumeOf(0), (SessionVolume{7, 8}));
    }

    // The program's own save leaves the log with the file as it wrote it.
    void LeavesItsOwnSaveUnread() {
        Followed f;
        const auto follower = f.Follow();
        f.store.InsertLogRecord(-1, Second);
        f.store.SaveLog();
        f.watch.Notice();
        follower->ReloadChanged();
        QCOMPARE(f.logReloads, 0);
        QCOMPARE(f.tariffReloads, 0);
        QVERIFY(f.prompts.errors.isEmpty());
    }

    void ReadsABurstOfNoticesOnce() {
        Followed f;
        // With a settling time of 0 the reload still waits for the event loop, which first runs
        // inside QTRY_VERIFY. The three notices all come before that and end in one reload.
        const auto follower = f.Follow(0);
        WriteAsAnotherProgram(f.store.LogFileName(), {First, Second});
        f.watch.Notice();
        f.watch.Notice();
        f.watch.Notice();
        QVERIFY(follower->Settling());
        QTRY_VERIFY(!follower->Settling());
        QCOMPARE(f.logReloads, 1);
        QCOMPARE(f.store.Lines().Count(), 2);
    }

    // A record whose save failed is made again on the log as read, and reaches the file.
    void KeepsChangesNotYetSaved() {
        Followed f;
        const auto follower = f.Follow();
        // Third is in memory alone when the other program replaces the file with First and Second.
        // Reading must give all three, and the save that follows must clear the unsaved mark.
        f.store.InsertLogRecord(-1, Third);
        WriteAsAnotherProgram(f.store.LogFileName(), {First, Second});
        follower->ReloadChanged();
        QCOMPARE(DatesOf(f.store.Lines()),
                 (QStringList{u"01/05/24"_s, u"02/05/24"_s, u"03/05/24"_s}));
        RecordList file;
        file.LoadLines(f.store.LogFileName());
        QCOMPARE(file.Count(), 3);
        QVERIFY(!f.store.HasUnsavedChanges());
    }

    void WaitsWhileADialogIsOpen() {
        Followed f;
        const auto follower = f.Follow();
        WriteAsAnotherProgram(f.store.LogFileName(), {First, Second});
        f.mayReload = false;
        // A refused reload is put off, not dropped: no notice was given here, so Settling is true
        // because ReloadChanged itself asks for another try.
        follower->ReloadChanged();
        QCOMPARE(f.logReloads, 0);
        QVERIFY(follower->Settling());
        f.mayReload = true;
        follower->ReloadChanged();
        QCOMPARE(f.logReloads, 1);
    }

    // The next costing uses the tariffs as the file now holds them.
    void ReadsTheTariffsAndApplicationsAgain() {
        Followed f;
        const auto follower = f.Follow();
        const QString dearer = ServiceLine({{ServiceField::TelecomCost, u"001.0000"_s}});
        const QString app = u"Mail\tmail\t\t0"_s;
        WriteAsAnotherProgram(f.servicesPath, {dearer});
        WriteAsAnotherProgram(f.appsPath, {app});
        follower->ReloadChanged();
        QCOMPARE(LinesOf(f.services), QStringList{dearer});
        QCOMPARE(LinesOf(f.apps), QStringList{app});
        QCOMPARE(f.tariffReloads, 1);
        QCOMPARE(f.logReloads, 0);
        // One minute at the new TelecomCost of 001.0000 costs 01.00. Both files changed, yet
        // tariffReloads above is 1.
        QCOMPARE(f.engine.RecordCosts(0, u"00:01:00"_s, u"01/05/24 10:00:00"_s),
                 u"01.00\t00.00\t01.00"_s);
    }

    // A file that cannot be read is told once, not at every notice of its folder.
    void TellsAnUnreadableFileOnce() {
        Followed f;
        const auto follower = f.Follow();
        // A folder in place of the file makes opening fail while the path still exists, so this is
        // an unreadable file and not a missing one. The second look finds the same state and must
        // stay silent.
        QFile::remove(f.store.LogFileName());
        QVERIFY(QDir().mkdir(f.store.LogFileName()));
        follower->ReloadChanged();
        follower->ReloadChanged();
        QCOMPARE(f.prompts.errors.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFollowedFiles)
#include "test_followedfiles.moc"
