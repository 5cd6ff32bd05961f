#include "LogTestLines.h"
#include "RecordLines.h"
#include "TempHome.h"
#include "records/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

enum class Fault { ReadOnlyFolder, FullFileSystem };

// A folder whose saves can be made to fail and then to succeed again. As root, who may write
// into any folder whatever its permissions, the folder is a small file system of its own that is
// remounted read-only or filled up; any other user gets a folder without write permission.
class FaultyFolder {
public:
    explicit FaultyFolder(QString path)
        : path_(std::move(path)) {
        QDir().mkpath(path_);
        if (::geteuid() == 0) {
            mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                               MS_NOSUID | MS_NODEV, "size=64k,mode=0700") == 0;
        }
    }
    ~FaultyFolder() {
        Repair();
        if (mounted_) {
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        }
    }
    FaultyFolder(const FaultyFolder&) = delete;
    FaultyFolder& operator=(const FaultyFolder&) = delete;

    QString Path(const QString& name) const { return path_ + u'/' + name; }

    // Empty when this user can bring about the fault.
    QString Unavailable(Fault fault) const {
        if (::geteuid() == 0 && !mounted_) {
            return QStringLiteral("root ignores folder permissions and may not mount here");
        }
        if (fault == Fault::FullFileSystem && !mounted_) {
            return QStringLiteral("a full file system needs root to mount one");
        }
        return {};
    }

    bool Break(Fault fault) {
        fault_ = fault;
        if (fault == Fault::FullFileSystem) {
            return Fill();
        }
        if (mounted_) {
            return Remount(MS_RDONLY);
        }
        return QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner);
    }

    bool Repair() {
        if (!fault_) {
            return true;
        }
        const Fault fault = *fault_;
        fault_.reset();
        if (fault == Fault::FullFileSystem) {
            return QFile::remove(Path(FillerName()));
        }
        if (mounted_) {
            return Remount(0);
        }
        return QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The names in the folder, apart from the filler of a full file system.
    QStringList Entries() const {
        QStringList names = QDir(path_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                  QDir::Hidden | QDir::System);
        names.removeAll(FillerName());
        return names;
    }

private:
    static QString FillerName() { return QStringLiteral("filler"); }

    bool Remount(unsigned long flags) const {
        return ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr,
                       MS_REMOUNT | MS_NOSUID | MS_NODEV | flags, nullptr) == 0;
    }

    // Writes page by page until the file system refuses one more byte.
    bool Fill() const {
        QFile filler(Path(FillerName()));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
        return filler.write("f", 1) != 1;
    }

    QString path_;
    bool mounted_ = false;
    std::optional<Fault> fault_;
};

QString Line(const QString& data) {
    return LogLine(QStringLiteral("03/01/24"), QStringLiteral("10:00"), QStringLiteral("00:10:00"),
                   QStringLiteral("NET"), data);
}

QStringList FileLines(const QString& path) {
    RecordList lines;
    lines.LoadLines(path);
    return LinesOf(lines);
}

// The message of the FileError that saving the log gives, empty when the save succeeds.
QString SaveMessage(LogStore& store) {
    try {
        store.SaveLog();
    } catch (const FileError& error) {
        return error.Message();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestSaveFaults : public QObject {
    Q_OBJECT

private slots:
    void failedSaveIsWrittenByTheNextSave_data();
    void failedSaveIsWrittenByTheNextSave();
    void saveOntoWhatIsNoFileFails_data();
    void saveOntoWhatIsNoFileFails();
};

void TestSaveFaults::failedSaveIsWrittenByTheNextSave_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder;
    QTest::newRow("full file system") << Fault::FullFileSystem;
}

void TestSaveFaults::failedSaveIsWrittenByTheNextSave() {
    QFETCH(Fault, fault);
    TempHome home;
    FaultyFolder folder(home.Path(QStringLiteral("log")));
    if (const QString reason = folder.Unavailable(fault); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    const QString path = folder.Path(QStringLiteral("brevolnt.bvl"));
    LogFixture log;
    log.store.SetLogFileName(path);
    log.store.InsertLogRecord(-1, Line(QStringLiteral("saved")));
    log.store.SaveLog();

    QVERIFY(folder.Break(fault));
    log.store.InsertLogRecord(-1, Line(QStringLiteral("kept")));
    QCOMPARE(SaveMessage(log.store), QStringLiteral("Cannot create file ") + path);
    QCOMPARE(LinesOf(log.lines),
             (QStringList{Line(QStringLiteral("saved")), Line(QStringLiteral("kept"))}));
    QCOMPARE(FileLines(path), QStringList{Line(QStringLiteral("saved"))});
    // A failed save takes its temporary file away again; the lock beside the log stays.
    QCOMPARE(folder.Entries(),
             (QStringList{QStringLiteral("brevolnt.bvl"), QStringLiteral("brevolnt.bvl.lock")}));

    QVERIFY(folder.Repair());
    log.store.InsertLogRecord(-1, Line(QStringLiteral("later")));
    QCOMPARE(SaveMessage(log.store), QString());
    QCOMPARE(FileLines(path),
             (QStringList{Line(QStringLiteral("saved")), Line(QStringLiteral("kept")),
                          Line(QStringLiteral("later"))}));
}

void TestSaveFaults::saveOntoWhatIsNoFileFails_data() {
    QTest::addColumn<mode_t>("type");
    QTest::newRow("named pipe") << mode_t{S_IFIFO};
    QTest::newRow("device that is always full") << mode_t{S_IFCHR};
}

// A log named after a device or a pipe is written nowhere; above all the save must not put a
// plain file in the place of the device, which root could otherwise do in /dev. Root therefore
// gets a full device of its own, so that a fault here cannot cost the machine its /dev/full.
void TestSaveFaults::saveOntoWhatIsNoFileFails() {
    QFETCH(mode_t, type);
    TempHome home;
    QString path = home.Path(QStringLiteral("node"));
    if (type == S_IFCHR && ::geteuid() != 0) {
        path = QStringLiteral("/dev/full");
    } else if (::mknod(QFile::encodeName(path).constData(), type | 0600, makedev(1, 7)) != 0) {
        QSKIP("no device node can be made here");
    }
    LogFixture log;
    log.store.SetLogFileName(path);
    log.store.InsertLogRecord(-1, Line(QStringLiteral("kept")));
    QCOMPARE(SaveMessage(log.store), QStringLiteral("Cannot create file ") + path);
    QCOMPARE(log.lines.Count(), 1);
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!QFileInfo(path).isFile());
}

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "test_save_faults.moc"
