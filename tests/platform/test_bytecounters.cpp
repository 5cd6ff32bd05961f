/*
 * Reads an interface's received bytes, sent bytes and index from a made-up sysfs tree and checks
 * that InterfaceByteCounters gives either a complete count or none. One test takes a single reader
 * through a series of file states, and the other spoils one file and then restores it. The reader
 * is kept across these changes, so they also show that an earlier failure does not stick.
 */
#include "FakeSysfs.h"
#include "platform/InterfaceByteCounters.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>

namespace {

// What the interface's files hold at one read: received, sent and index as the kernel would
// write them; no texts at all is no interface.
using FileStates = QList<QByteArrayList>;
using Readings = QList<std::optional<ByteCount>>;

// Wraps the count in an optional so that it can stand in one list with std::nullopt and be
// compared directly with what ReadCounters returns.
std::optional<ByteCount> Count(quint64 received, quint64 sent, int index) {
    return ByteCount{received, sent, index};
}

} // namespace

// The test table stores its columns through Qt's meta type system, which has to know both list
// types. The macro must be used outside any namespace, hence after the unnamed one that holds the
// aliases.
Q_DECLARE_METATYPE(FileStates)
Q_DECLARE_METATYPE(Readings)

class TestByteCounters : public QObject {
    Q_OBJECT

private slots:
    void readsEachState_data();
    void readsEachState();
    void unreadableFile_data();
    void unreadableFile();
};

void TestByteCounters::readsEachState_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileStates>("states");
    QTest::addColumn<Readings>("readings");
    const QString ppp0 = QStringLiteral("ppp0");
    const QByteArrayList gone;
    QTest::newRow("present") << ppp0 << FileStates{{"1000", "2000", "7"}}
                             << Readings{Count(1000, 2000, 7)};
    QTest::newRow("absent") << ppp0 << FileStates{gone} << Readings{std::nullopt};
    QTest::newRow("growing") << ppp0 << FileStates{{"10", "20", "7"}, {"30", "45", "7"}}
                             << Readings{Count(10, 20, 7), Count(30, 45, 7)};
    // This is 2^64 - 1, so the full range of quint64 has to be read; a signed 64-bit parse would
    // fail on it.
    QTest::newRow("largest count") << ppp0 << FileStates{{"18446744073709551615", "0", "7"}}
                                   << Readings{Count(18446744073709551615ULL, 0, 7)};
    // The new index, 8 instead of 7, is what tells a new interface of the same name from the old
    // one whose counts it does not continue.
    QTest::newRow("removed and made again with a new index")
        << ppp0 << FileStates{{"10", "20", "7"}, gone, {"3", "4", "8"}}
        << Readings{Count(10, 20, 7), std::nullopt, Count(3, 4, 8)};
    QTest::newRow("made between two reads")
        << ppp0 << FileStates{gone, {"3", "4", "8"}} << Readings{std::nullopt, Count(3, 4, 8)};
    // Lower counts under the same index are passed on as they stand. The reader compares nothing
    // with its previous result, so whoever takes differences has to deal with a fall.
    QTest::newRow("counters went down") << ppp0 << FileStates{{"500", "600", "7"}, {"5", "6", "7"}}
                                        << Readings{Count(500, 600, 7), Count(5, 6, 7)};
    QTest::newRow("received not a number")
        << ppp0 << FileStates{{"12ab", "20", "7"}, {"12", "20", "7"}}
        << Readings{std::nullopt, Count(12, 20, 7)};
    QTest::newRow("sent negative")
        << ppp0 << FileStates{{"12", "-20", "7"}} << Readings{std::nullopt};
    QTest::newRow("sent in hexadecimal")
        << ppp0 << FileStates{{"12", "0x20", "7"}} << Readings{std::nullopt};
    QTest::newRow("index empty") << ppp0 << FileStates{{"12", "20", ""}} << Readings{std::nullopt};
    // Linux numbers its interfaces from 1, so an index of 0 belongs to none and voids the whole
    // count.
    QTest::newRow("index zero") << ppp0 << FileStates{{"12", "20", "0"}} << Readings{std::nullopt};
    // The path leads back to the files of ppp0, which exist and are well formed, so only the form
    // of the name can be the reason for refusal.
    QTest::newRow("name outside the net folder")
        << QStringLiteral("../net/ppp0") << FileStates{{"12", "20", "7"}} << Readings{std::nullopt};
    QTest::newRow("no name") << QString() << FileStates{{"12", "20", "7"}}
                             << Readings{std::nullopt};
}

// One source reads every state in turn, as the ticks of a session do.
void TestByteCounters::readsEachState() {
    QFETCH(QString, name);
    QFETCH(FileStates, states);
    QFETCH(Readings, readings);
    FakeSysfs sysfs;
    InterfaceByteCounters counters(sysfs.Folder(), name);
    // The files are always those of ppp0, whatever name the reader was given. States and readings
    // go in pairs, so a row needs as many of one as of the other.
    for (qsizetype i = 0; i < states.size(); ++i) {
        const QByteArrayList& state = states[i];
        if (state.isEmpty()) {
            sysfs.RemoveInterface(QStringLiteral("ppp0"));
        } else {
            sysfs.SetByteCounters(QStringLiteral("ppp0"), state[0], state[1], state[2]);
        }
        QCOMPARE(counters.ReadCounters(), readings[i]);
    }
}

// An empty replacement leaves the file missing; the other words name what is put in its place.
void TestByteCounters::unreadableFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("replacement");
    const QString sent = QStringLiteral("statistics/tx_bytes");
    QTest::newRow("sent missing") << sent << QString();
    QTest::newRow("sent a folder") << sent << QStringLiteral("folder");
    QTest::newRow("sent a FIFO") << sent << QStringLiteral("fifo");
    QTest::newRow("index missing") << QStringLiteral("ifindex") << QString();
}

// A file that cannot be read is no count, without stalling the read, and the interface reads
// once its files are whole again.
void TestByteCounters::unreadableFile() {
    QFETCH(QString, file);
    QFETCH(QString, replacement);
    FakeSysfs sysfs;
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "12", "20", "7");
    const QString path = sysfs.Folder() + QStringLiteral("/class/net/ppp0/") + file;
    // The file has to go first, since neither mkdir nor mkfifo replaces an existing one.
    QVERIFY(QFile::remove(path));
    if (replacement == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (replacement == QStringLiteral("fifo")) {
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    }
    InterfaceByteCounters counters(sysfs.Folder(), QStringLiteral("ppp0"));
    // The received count is still readable here, but one bad file is enough to give no count at
    // all. With the FIFO, a plain blocking open would wait for a writer that never comes, and the
    // test would hang.
    QCOMPARE(counters.ReadCounters(), std::nullopt);
    // The folder or FIFO is cleared away before the files are written again: a folder cannot be
    // opened as a file, and opening a FIFO to write can wait for a reader.
    if (replacement == QStringLiteral("folder")) {
        QVERIFY(QDir().rmdir(path));
    } else if (replacement == QStringLiteral("fifo")) {
        QVERIFY(QFile::remove(path));
    }
    sysfs.SetByteCounters(QStringLiteral("ppp0"), "12", "20", "7");
    QCOMPARE(counters.ReadCounters(), Count(12, 20, 7));
}

QTEST_GUILESS_MAIN(TestByteCounters)
#include "test_bytecounters.moc"
