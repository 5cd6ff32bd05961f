#include "records/RecordList.h"

#include <QTest>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// A view of a line held across a change of its list would read whatever text now lies where
// the line was, often another line's, in blocks that stay allocated. Where views are checked,
// reading it stops the program instead.
class TestLineView : public QObject {
    Q_OBJECT

private slots:
    void readBeforeAChange();
    void readAfterAChangeStops_data();
    void readAfterAChangeStops();
};

namespace {

using Change = std::function<void(RecordList&)>;

RecordList ListOfThree() {
    RecordList list;
    list.Add(QStringLiteral("first"));
    list.Add(QStringLiteral("second"));
    list.Add(QStringLiteral("third"));
    return list;
}

// Runs the reading in a child process and tells whether it ended by abort.
bool StopsTheProgram(const std::function<void()>& reading) {
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGABRT, SIG_DFL);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        reading();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
}

} // namespace

void TestLineView::readBeforeAChange() {
    RecordList list = ListOfThree();
    const LineView line = list.View(1);
    QCOMPARE(line.toString(), QStringLiteral("second"));
    list.Put(1, line);
    QCOMPARE(list.Get(1), QStringLiteral("second"));
}

void TestLineView::readAfterAChangeStops_data() {
    QTest::addColumn<Change>("change");
    QTest::newRow("put") << Change([](RecordList& list) { list.Put(1, QStringLiteral("s")); });
    QTest::newRow("insert") << Change([](RecordList& list) { list.Insert(0, u"zero"); });
    QTest::newRow("delete") << Change([](RecordList& list) { list.Delete(0); });
    QTest::newRow("drop empty lines") << Change([](RecordList& list) { list.DropEmptyLines(); });
    QTest::newRow("clear") << Change([](RecordList& list) { list.Clear(); });
    QTest::newRow("another list taken") << Change([](RecordList& list) { list = ListOfThree(); });
}

void TestLineView::readAfterAChangeStops() {
#ifndef BREVOLNT_CHECKED_VIEWS
    QSKIP("views are checked in debug and sanitizer builds only");
#endif
    QFETCH(Change, change);
    RecordList list = ListOfThree();
    list.Add(QString());
    QVERIFY(StopsTheProgram([&] {
        const LineView line = list.View(1);
        change(list);
        (void)line.toString();
    }));
    QVERIFY(StopsTheProgram([&] {
        for (const LineView line : list.Lines()) {
            change(list);
            (void)line.toString();
        }
    }));
}

QTEST_GUILESS_MAIN(TestLineView)
#include "test_lineview.moc"
