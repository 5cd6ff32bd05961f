#include "TempHome.h"
#include "platform/FileWatch.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes the file as a save does: a new file renamed over the old one, a new inode each time.
void ReplaceByRename(const TempHome& home, const QString& name, const QByteArray& bytes) {
    const QString temporary = home.Write(name + u".new"_s, bytes);
    QVERIFY(::rename(QFile::encodeName(temporary).constData(),
                     QFile::encodeName(home.Path(name)).constData()) == 0);
}

} // namespace

class TestFileWatch : public QObject {
    Q_OBJECT

private slots:
    // The watch lets go of a file replaced by a rename; the next replacement is told all the same.
    void TellsEveryReplacementByRename() {
        const TempHome home;
        home.Write(u"brevolnt.bvl"_s, "one\r\n");
        SystemFileWatch watch;
        int notices = 0;
        watch.SetChangeHandler([&notices] { ++notices; });
        watch.Follow({home.Path(u"brevolnt.bvl"_s)});
        ReplaceByRename(home, u"brevolnt.bvl"_s, "two\r\n");
        QTRY_VERIFY(notices > 0);
        notices = 0;
        ReplaceByRename(home, u"brevolnt.bvl"_s, "three\r\n");
        QTRY_VERIFY(notices > 0);
        notices = 0;
        home.Write(u"brevolnt.bvl"_s, "written in place\r\n");
        QTRY_VERIFY(notices > 0);
    }

    void TellsOfAFileCreatedLater() {
        const TempHome home;
        SystemFileWatch watch;
        int notices = 0;
        watch.SetChangeHandler([&notices] { ++notices; });
        watch.Follow({home.Path(u"brevolnt.sdf"_s)});
        home.Write(u"brevolnt.sdf"_s, "Net\r\n");
        QTRY_VERIFY(notices > 0);
    }
};

QTEST_GUILESS_MAIN(TestFileWatch)
#include "test_filewatch.moc"
