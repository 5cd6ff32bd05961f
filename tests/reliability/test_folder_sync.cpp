#include "TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;

// A save renames its new file over the old name; until the folder itself is synced, a power loss
// can bring the old name's old contents back on some file systems. Traced from outside, the real
// batch front end's save of the log opens the log's folder and syncs it after the rename.
class TestFolderSync : public QObject {
    Q_OBJECT

private slots:
    void saveSyncsTheFolderAfterTheRename();
};

void TestFolderSync::saveSyncsTheFolderAfterTheRename() {
    const QString strace = QStandardPaths::findExecutable(u"strace"_s);
    QVERIFY2(!strace.isEmpty(), "strace is one of the test set-up's packages");
    TempHome home;
    home.Write(u"brevolnt.sdf"_s,
               "Net\t000.1000\t000.0000\t0\t0\tX\tNET\t 0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t"
               "001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n");
    home.Write(u"brevolnt.bvl"_s, "02/14/24\t10:00\tNet\t00:30:00\t\t\t\t\tNET\r\n");
    const QString trace = home.Path(u"trace.txt"_s);
    QProcess run;
    // The leak checker of a sanitizer build cannot run under a tracer and would fail the run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value(u"ASAN_OPTIONS"_s);
    environment.insert(u"ASAN_OPTIONS"_s, sanitizer.isEmpty() ? u"detect_leaks=0"_s
                                                              : sanitizer + u":detect_leaks=0"_s);
    run.setProcessEnvironment(environment);
    run.start(strace,
              {u"-f"_s, u"-qq"_s, u"-e"_s, u"trace=openat,rename,renameat,renameat2,fsync"_s,
               u"-o"_s, trace, QStringLiteral(BREVOLNT_CLI), u"--home"_s, home.Path(QString()),
               u"recost"_s});
    QVERIFY(run.waitForFinished(60000));
    if (run.exitCode() != 0 && QFileInfo(trace).size() == 0) {
        QSKIP("this machine does not let strace trace a process");
    }
    QCOMPARE(run.exitCode(), 0);
    QFile file(trace);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList calls = QString::fromUtf8(file.readAll()).split(u'\n');
    QString folder = home.Path(QString());
    while (folder.endsWith(u'/')) {
        folder.chop(1);
    }
    qsizetype renamed = -1;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (calls[i].contains(u"rename"_s) && calls[i].contains(u"/brevolnt.bvl\""_s)) {
            renamed = i;
        }
    }
    QVERIFY2(renamed >= 0, "the save renames a new file over the log");
    QString folderHandle;
    bool synced = false;
    const QRegularExpression openedFolder(u"openat\\(AT_FDCWD, \""_s +
                                          QRegularExpression::escape(folder) +
                                          u"/?\", [^)]*O_DIRECTORY[^)]*\\) = (\\d+)"_s);
    for (qsizetype i = renamed + 1; i < calls.size() && !synced; ++i) {
        if (const QRegularExpressionMatch opened = openedFolder.match(calls[i]);
            opened.hasMatch()) {
            folderHandle = opened.captured(1);
        } else if (!folderHandle.isEmpty() &&
                   calls[i].contains(
                       QRegularExpression(u"fsync\\("_s + folderHandle + u"\\)\\s*= 0"_s))) {
            synced = true;
        }
    }
    QVERIFY2(synced, qPrintable(calls.mid(renamed, 12).join(u'\n')));
}

QTEST_GUILESS_MAIN(TestFolderSync)
#include "test_folder_sync.moc"
