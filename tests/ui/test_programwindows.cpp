#include "RecordLines.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "platform/InstanceChannel.h"
#include "records/RecordList.h"
#include "timing/ProgramCore.h"
#include "ui/ProgramWindows.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TotalsBar.h"
#include "ui/timerbar/TTimerForm.h"

#include <QEvent>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tells how many log lines were loaded when the watched window was first painted.
class FirstPaintProbe final : public QObject {
public:
    FirstPaintProbe(QWidget& window, const RecordList& log)
        : log_(log) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && linesAtFirstPaint < 0) {
            linesAtFirstPaint = log_.Count();
        }
        return false;
    }

    int linesAtFirstPaint = -1;

private:
    const RecordList& log_;
};

} // namespace

class TestProgramWindows : public QObject {
    Q_OBJECT

private slots:
    void timerBarShowsBeforeTheLogIsLoaded();
};

void TestProgramWindows::timerBarShowsBeforeTheLogIsLoaded() {
    TempHome home;
    qputenv("XDG_RUNTIME_DIR", home.Path(QString()).toLocal8Bit());
    const QString ports = home.Write(u"ports"_s, QByteArray(1024, '0'));
    home.Write(u"brevolnt.ini"_s,
               "[Modem]\r\nPort=2\r\nMethod=register\r\nRegisterFile=" + ports.toUtf8() + "\r\n");
    home.Write(u"brevolnt.sdf"_s, ServiceLine({}).toUtf8() + "\r\n");
    QByteArray log;
    for (const QString& time : {u"10:00"_s, u"11:00"_s, u"12:00"_s}) {
        log += LogLine(u"03/01/24"_s, time, u"00:10:00"_s).toUtf8() + "\r\n";
    }
    home.Write(u"brevolnt.bvl"_s, log);

    ProgramWindows windows(DataLocations::InFolder(home.Path(QString())), home.Path(QString()));
    FirstPaintProbe probe(windows.Timer(), windows.Core().LogLines());
    windows.FormCreate({});
    InstanceChannel channel(InstanceChannel::NameIn(home.Path(QString()), home.Path(QString())));
    QVERIFY(windows.Start(channel));
    QVERIFY(windows.Timer().isVisible());
    QCOMPARE(windows.Core().LogLines().Count(), 0);

    QTRY_COMPARE(windows.Main().RowCount(), 3);
    QCOMPARE(probe.linesAtFirstPaint, 0);
    QCOMPARE(windows.Main().Totals().SectionText(1), u"Totals [All 3 Entries]"_s);
    QCOMPARE(windows.Main().Totals().SectionText(2), u"00:30:00"_s);
    windows.EndWithoutAsking();
}

QTEST_MAIN(TestProgramWindows)
#include "test_programwindows.moc"
