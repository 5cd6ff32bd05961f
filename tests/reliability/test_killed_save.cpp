#include "RecordLines.h"
#include "SaveLoopContent.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

class TestKilledSave : public QObject {
    Q_OBJECT

private slots:
    void killedSaveLeavesTheOldOrTheNewFile();
};

// A save killed at any moment leaves the file whole: the log as it was before the save or as it
// is after it, never a part of each.
void TestKilledSave::killedSaveLeavesTheOldOrTheNewFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("brevolnt.bvl"));
    const QStringList a = LinesOf(SaveLoopContent(u'A'));
    const QStringList b = LinesOf(SaveLoopContent(u'B'));
    SaveLoopContent(u'A').SaveLines(path);

    QRandomGenerator random(20240917);
    int readAsA = 0;
    int readAsB = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess saver;
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start(QStringLiteral(SAVE_LOOP_PROGRAM), {path});
        QVERIFY(saver.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(saver.canReadLine(), 5000);
        QTest::qWait(random.bounded(1, 51));
        saver.kill();
        QVERIFY(saver.waitForFinished());
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

        RecordList file;
        file.LoadLines(path);
        const bool isA = LinesOf(file) == a;
        const bool isB = LinesOf(file) == b;
        QVERIFY2(
            isA || isB,
            qPrintable(
                QStringLiteral("round %1: %2 lines, neither log").arg(round).arg(file.Count())));
        readAsA += isA ? 1 : 0;
        readAsB += isB ? 1 : 0;
    }
    // Temporary files of killed saves stay behind, beside the log that alone is read.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    qInfo("read as A %d, as B %d times; %lld files left: %s", readAsA, readAsB,
          static_cast<long long>(left.size()), qPrintable(left.join(u' ')));
    // Kills that all came before the first save would prove nothing.
    QVERIFY(readAsB > 0);
}

QTEST_GUILESS_MAIN(TestKilledSave)
#include "test_killed_save.moc"
