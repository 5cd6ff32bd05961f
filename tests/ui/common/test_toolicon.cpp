#include "ui/common/ToolIcon.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

class TestToolIcon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ownDrawingsShowAPicture();
};

// No icon theme at all: every picture is the program's own drawing.
void TestToolIcon::initTestCase() {
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(u"none"_s);
}

// The drawings are read through Qt's SVG image plugin, which some releases ship in a package of
// its own: without it every button and the tray would show nothing.
void TestToolIcon::ownDrawingsShowAPicture() {
    ToolIcon(u"chronometer"_s);
    const QStringList drawings = QDir(u":/toolbar"_s).entryList({u"*.svg"_s});
    QVERIFY(!drawings.isEmpty());
    for (const QString& drawing : drawings) {
        const QString name = drawing.chopped(4);
        const QImage picture = ToolIcon(name).pixmap(16).toImage();
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y) {
            for (int x = 0; x < picture.width() && !drawn; ++x) {
                drawn = picture.pixelColor(x, y).alpha() == 255;
            }
        }
        QVERIFY2(drawn, qPrintable(name));
    }
}

QTEST_MAIN(TestToolIcon)
#include "test_toolicon.moc"
