/*
 * Checks which lock files RemoveLockFilesMade() deletes: those made by this process's own locks
 * go, while one that another holder has locked, or that was there beforehand, stays. Each test
 * takes and releases a FileLock in an inner scope first, as the file outlasts the lock.
 */
#include "TempHome.h"
#include "platform/FileLock.h"

#include <QFile>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Another copy's hold on the lock: a lock of its own open of the file, as flock() counts them.
int HoldAsAnotherCopy(const QString& lockPath) {
    // Opened without O_CREAT, so a missing lock file gives -1 and is not made here by accident.
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR);
    // LOCK_NB makes a lock held elsewhere fail at once; waiting for it could hang the test.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

class TestFileLock : public QObject {
    Q_OBJECT

private slots:
    void cleanEndRemovesTheLockFilesItMade() {
        const TempHome home;
        const QString log = home.Path(u"brevolnt.bvl"_s);
        {
            const FileLock lock(log);
            QVERIFY(lock.Held());
        }
        QVERIFY(QFile::exists(log + u".lock"_s));
        RemoveLockFilesMade();
        QVERIFY(!QFile::exists(log + u".lock"_s));
        // Saved again after that, it is made and removed again.
        {
            const FileLock lock(log);
            QVERIFY(lock.Held());
        }
        RemoveLockFilesMade();
        QVERIFY(!QFile::exists(log + u".lock"_s));
    }

    void lockAnotherCopyHoldsStays() {
        const TempHome home;
        const QString log = home.Path(u"brevolnt.bvl"_s);
        {
            const FileLock lock(log);
            QVERIFY(lock.Held());
        }
        const int other = HoldAsAnotherCopy(log + u".lock"_s);
        QVERIFY(other >= 0);
        RemoveLockFilesMade();
        QVERIFY(QFile::exists(log + u".lock"_s));
        ::close(other);
    }

    void lockFileThatWasThereStays() {
        const TempHome home;
        const QString log = home.Path(u"brevolnt.sdf"_s);
        // Written before the FileLock opens it, so the lock finds the file and does not make it.
        home.Write(u"brevolnt.sdf.lock"_s, QByteArray());
        {
            const FileLock lock(log);
            QVERIFY(lock.Held());
        }
        RemoveLockFilesMade();
        QVERIFY(QFile::exists(log + u".lock"_s));
    }
};

QTEST_GUILESS_MAIN(TestFileLock)
#include "test_filelock.moc"
