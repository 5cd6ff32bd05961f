/*
 * Checks that text keeps enough contrast to its ground, for single colours, for whole palettes and
 * for the labels of a header as they are really painted. The header test combines a style that
 * dims labels on purpose with a dark palette, grabs the header as an image and measures the
 * contrast from its pixels. A plain QHeaderView goes through the same steps to prove that the
 * style does dim, so the result for ReadableHeader means something.
 */
#include "ui/common/ReadableColour.h"
#include "ui/common/ReadableHeader.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// A style that draws the labels of headers half way into their ground, as some desktop themes
// draw the labels of headers that cannot be clicked.
class DimHeaderStyle final : public QProxyStyle {
public:
    DimHeaderStyle()
        : QProxyStyle(QStyleFactory::create(u"Fusion"_s)) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_HeaderLabel) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The option is const and belongs to the caller, so the dimming is done on a copy. With
        // the active colours of DarkPalette the red part of the text goes from 238 to (238 + 55) /
        // 2 = 146.
        QStyleOptionHeader dimmed = *qstyleoption_cast<const QStyleOptionHeader*>(option);
        const QColor text = dimmed.palette.color(QPalette::ButtonText);
        const QColor ground = dimmed.palette.color(QPalette::Button);
        dimmed.palette.setColor(QPalette::ButtonText, QColor((text.red() + ground.red()) / 2,
                                                             (text.green() + ground.green()) / 2,
                                                             (text.blue() + ground.blue()) / 2));
        QProxyStyle::drawControl(element, &dimmed, painter, widget);
    }
};

QPalette DarkPalette() {
    // The two arguments are the button and the window colour. The text roles are then set for each
    // group, as the inactive text has to be dimmer than the active one for inactiveTextReads.
    QPalette palette(QColor(0x37, 0x37, 0x37), QColor(0x2D, 0x2D, 0x2D));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, QColor(0xEE, 0xEE, 0xEC));
        palette.setColor(QPalette::Inactive, role, QColor(0x8D, 0x8D, 0x8C));
    }
    palette.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    return palette;
}

// The most common colour of the image, its ground, and the one that stands out from it most.
double LabelContrast(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb ground = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            ground = colour;
        }
    }
    // A colour has a contrast of 1 to itself, so an image of one colour gives 1. The blended
    // pixels at the edges of letters lie between text and ground and do not raise the maximum.
    double best = 1;
    for (const auto& [colour, count] : counts) {
        best = std::max(best, ContrastRatio(QColor(colour), QColor(ground)));
    }
    return best;
}

} // namespace

class TestReadable : public QObject {
    Q_OBJECT

private slots:
    void shades_data();
    void shades();
    void headerLabelsReadUnderADimmingStyle_data();
    void headerLabelsReadUnderADimmingStyle();
    void inactiveTextReads();
};

void TestReadable::shades_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("kept");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << true;
    QTest::newRow("blue link on near black")
        << QColor(0x00, 0x00, 0xFF) << QColor(0x1E, 0x1E, 0x1E) << false;
    QTest::newRow("dimmed grey on dark grey")
        << QColor(0x91, 0x91, 0x90) << QColor(0x2D, 0x2D, 0x2D) << false;
    QTest::newRow("pale grey on white") << QColor(0xCC, 0xCC, 0xCC) << QColor(Qt::white) << false;
}

// A colour that reads is kept; one that does not becomes a readable shade of itself.
void TestReadable::shades() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, ground);
    QFETCH(bool, kept);
    // Black on white has the highest ratio of the WCAG formula, which pins the scale that the
    // other checks rely on.
    QCOMPARE(ContrastRatio(Qt::black, Qt::white), 21.0);
    const QColor readable = Readable(wanted, ground);
    QVERIFY2(ContrastRatio(readable, ground) >= ReadableContrast, qPrintable(readable.name()));
    QCOMPARE(readable == wanted, kept);
    // Only the shade may change. Qt reports hue -1 for a pure grey, so the pale grey has to become
    // another pure grey.
    QCOMPARE(readable.hsvHue(), wanted.hsvHue());
}

void TestReadable::headerLabelsReadUnderADimmingStyle_data() {
    QTest::addColumn<bool>("readable");
    QTest::newRow("a plain header is dimmed") << false;
    QTest::newRow("a readable header is not") << true;
}

void TestReadable::headerLabelsReadUnderADimmingStyle() {
    QFETCH(bool, readable);
    DimHeaderStyle style;
    QStandardItemModel labels(0, 2);
    labels.setHorizontalHeaderLabels({u"Duration"_s, u"Totals (All Entries)"_s});
    std::unique_ptr<QHeaderView> header = readable
                                              ? std::make_unique<ReadableHeader>(Qt::Horizontal)
                                              : std::make_unique<QHeaderView>(Qt::Horizontal);
    // A widget does not take ownership of its style, and the view does not own its model; both are
    // declared before the header so that they outlive it.
    header->setStyle(&style);
    header->setPalette(DarkPalette());
    header->setModel(&labels);
    header->resize(320, 24);
    // Sections exist only once the model is set, so the resizing has to come after it.
    header->resizeSection(0, 120);
    const double contrast = LabelContrast(header->grab().toImage());
    // Each row demands its own outcome: the plain header must fall below the limit and the
    // readable one must reach it.
    QVERIFY2((contrast >= ReadableContrast) == readable, qPrintable(QString::number(contrast)));
}

// The text of an inactive window takes the active one's colour where the style dims it below a
// readable contrast, and keeps its own where it reads.
void TestReadable::inactiveTextReads() {
    const QPalette readable = WithReadableText(DarkPalette());
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        QCOMPARE(readable.color(QPalette::Inactive, role), QColor(0xEE, 0xEE, 0xEC));
    }
    QPalette light(Qt::white);
    // This grey is dimmer than black but still reads on a light ground, so it must come back
    // unchanged.
    light.setColor(QPalette::Inactive, QPalette::Text, QColor(0x55, 0x55, 0x55));
    QCOMPARE(WithReadableText(light).color(QPalette::Inactive, QPalette::Text),
             QColor(0x55, 0x55, 0x55));
}

QTEST_MAIN(TestReadable)
#include "test_readable.moc"
