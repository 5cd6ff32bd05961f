/*
 * Checks the month chart in two stages: the description made from month summaries, then the
 * picture painted from it. Months and EmptyMonths make the summaries, DescribeMonthChart turns
 * them into a model whose labels, parts and scale are compared directly, and PaintMonthChart draws
 * such a model on an image in memory. The pictures are judged by the pixels that have a given
 * colour and by their mean row, so no reference image is needed. The functions ending in _data
 * supply the rows for the tests of the same name.
 */
#include "chart/MonthChartModel.h"
#include "chart/MonthChartPainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Months from January 2026 on, each with its telecom and service costs in units.
std::vector<MonthSummary> Months(const QList<std::pair<double, double>>& costs) {
    std::vector<MonthSummary> months;
    for (qsizetype month = 0; month < costs.size(); ++month) {
        MonthSummary summary;
        summary.first = QDate(2026, 1, 1).addMonths(static_cast<int>(month));
        // The end is the first day of the next month: January 2026 runs from 2026-01-01 to
        // 2026-02-01.
        summary.end = summary.first.addMonths(1);
        // The time grows by an hour a month, 3600 s for the first and 7200 s for the second, so
        // that charts of hours have bars of different heights.
        summary.sum =
            TotalsSum::Held(3600 * (month + 1), costs.at(month).first, costs.at(month).second);
        months.push_back(summary);
    }
    return months;
}

// Only the costs are zero; the time online still grows as in Months.
std::vector<MonthSummary> EmptyMonths(int count) {
    return Months(QList<std::pair<double, double>>(count, {0, 0}));
}

// Where a colour lies in an image: how many pixels have it, and the mean of their rows.
struct Found {
    int pixels = 0;
    double meanRow = 0;
};

Found Find(const QImage& image, QRgb colour) {
    Found found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte: a pixel of an RGB32 image reads 0xFF209FDF where the
            // tests give 0x209FDF. The match is exact, so blended edge pixels are not counted.
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                found.meanRow += y;
                ++found.pixels;
            }
        }
    }
    // Until here meanRow holds the sum of the rows: pixels in rows 10 and 20 give 30 / 2 = 15. The
    // divisor of at least 1 leaves a colour that is not found at row 0 instead of dividing by
    // zero. Rows count downwards, so a larger mean lies lower in the picture.
    found.meanRow /= std::max(1, found.pixels);
    return found;
}

QImage Painted(const MonthChartModel& chart, QSize size, const ChartColours& colours) {
    // The image starts with undefined pixels and is not filled here, so the background has to come
    // from PaintMonthChart itself.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintMonthChart(painter, QRectF(QPointF(), size), chart, colours);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

} // namespace

class TestMonthChart : public QObject {
    Q_OBJECT

private slots:
    void niceScale_data();
    void niceScale();
    void describesTheMonths_data();
    void describesTheMonths();
    void comparisonOfCostsOnly();
    void volumesInBinaryUnits_data();
    void volumesInBinaryUnits();
    void paintsStackedBarsAndTheLine_data();
    void paintsStackedBarsAndTheLine();
    void paintsAnyShape_data();
    void paintsAnyShape();
};

void TestMonthChart::niceScale_data() {
    QTest::addColumn<double>("highest");
    QTest::addColumn<double>("top");
    QTest::addColumn<int>("steps");
    // With nothing to show, the scale still runs up to 1, so its top is never zero in these rows.
    QTest::newRow("nothing") << 0.0 << 1.0 << 5;
    QTest::newRow("below nothing") << -4.0 << 1.0 << 5;
    QTest::newRow("one") << 1.0 << 1.0 << 5;
    // In each row the top divided by the steps is 1, 2 or 5 times a power of ten: here 15 / 3 = 5,
    // and for 1234.56 it is 1500 / 3 = 500.
    QTest::newRow("twelve") << 12.0 << 15.0 << 3;
    QTest::newRow("a round figure") << 100.0 << 100.0 << 5;
    // A value just over a round top moves to a coarser step: 100 fits five steps of 20, while
    // 100.01 takes three steps of 50.
    QTest::newRow("just above one") << 100.01 << 150.0 << 3;
    QTest::newRow("seven and a half") << 7.5 << 8.0 << 4;
    QTest::newRow("hundredths") << 0.3 << 0.3 << 3;
    QTest::newRow("one hundredth") << 0.01 << 0.01 << 5;
    QTest::newRow("thousands") << 1234.56 << 1500.0 << 3;
}

void TestMonthChart::niceScale() {
    QFETCH(double, highest);
    QFETCH(double, top);
    QFETCH(int, steps);
    const ValueScale scale = NiceScale(highest);
    // QCOMPARE allows doubles a small relative difference, so a top such as 0.3 need not match to
    // the last bit.
    QCOMPARE(scale.top, top);
    QCOMPARE(scale.steps, steps);
}

void TestMonthChart::describesTheMonths_data() {
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("months");
    QTest::addColumn<QStringList>("partNames");
    QTest::addColumn<QList<double>>("lastBar");
    QTest::addColumn<QStringList>("valueLabels");
    QTest::addColumn<bool>("upright");
    const QStringList costs{u"Telecom"_s, u"Service"_s};
    // The last month, number 5, stacks 5.5 + 0.25 = 5.75, which gives a top of 6 in three steps of
    // 2.
    QTest::newRow("costs of six months")
        << int(ChartMeasure::Costs) << 6 << costs << QList<double>{5.5, 0.25}
        << QStringList{u"0.00"_s, u"2.00"_s, u"4.00"_s, u"6.00"_s} << false;
    // One month more turns the labels upright, and the highest bar of 6.75 lifts the top to 8.
    // With the row above, this pins the limit between six and seven months.
    QTest::newRow("costs of seven months stand on end")
        << int(ChartMeasure::Costs) << 7 << costs << QList<double>{6.5, 0.25}
        << QStringList{u"0.00"_s, u"2.00"_s, u"4.00"_s, u"6.00"_s, u"8.00"_s} << true;
    // The third month lasts three hours, so its only part is 3.0 and the axis ends exactly there.
    QTest::newRow("hours") << int(ChartMeasure::TimeOnline) << 3 << QStringList{u"Time online"_s}
                           << QList<double>{3.0}
                           << QStringList{u"0.0"_s, u"1.0"_s, u"2.0"_s, u"3.0"_s} << false;
}

// Month m (from 0) costs m + 0.5 for the telecom and 0.25 for the service, and lasts m + 1 hours.
void TestMonthChart::describesTheMonths() {
    QFETCH(int, measure);
    QFETCH(int, months);
    QFETCH(QStringList, partNames);
    QFETCH(QList<double>, lastBar);
    QFETCH(QStringList, valueLabels);
    QFETCH(bool, upright);
    QList<std::pair<double, double>> costs;
    for (int month = 0; month < months; ++month) {
        costs.append({month + 0.5, 0.25});
    }
    const auto shown = static_cast<ChartMeasure>(measure);
    const MonthChartModel chart = DescribeMonthChart(Months(costs), shown, u"Title"_s, true);
    QCOMPARE(chart.title, u"Title"_s);
    QVERIFY(chart.dark);
    QCOMPARE(chart.partNames, partNames);
    QCOMPARE(chart.bars.size(), size_t(months));
    QCOMPARE(chart.bars.front().label, u"2026-01"_s);
    QCOMPARE(chart.bars.back().parts, lastBar);
    QCOMPARE(chart.valueLabels, valueLabels);
    QCOMPARE(chart.valueTitle, shown == ChartMeasure::Costs ? u"Cost"_s : u"Hours"_s);
    // Costs have two parts to tell apart and show a legend; hours have a single part and show
    // none.
    QCOMPARE(chart.legendShown, shown == ChartMeasure::Costs);
    QCOMPARE(chart.labelsUpright, upright);
}

// Each row: the two months' bytes received and sent; the axis counts in the unit of the highest
// month, and the bars stack what was received and sent.
void TestMonthChart::volumesInBinaryUnits_data() {
    QTest::addColumn<QList<qulonglong>>("bytes");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<double>>("lastBar");
    QTest::addColumn<QStringList>("valueLabels");
    // The second month is the highest: 3 << 19 bytes are 1.5 MiB and 1 << 19 are 0.5 MiB, stacked
    // to 2.0.
    QTest::newRow("MiB") << QList<qulonglong>{1u << 20, 0, 3u << 19, 1u << 19} << u"MiB"_s
                         << QList<double>{1.5, 0.5}
                         << QStringList{u"0.0"_s, u"0.5"_s, u"1.0"_s, u"1.5"_s, u"2.0"_s};
    // The first month sets the unit and the axis with 5 + 1 = 6 GiB, although the last bar is
    // empty. The shifts need 64-bit operands, as 5 << 30 does not fit in 32 bits.
    QTest::newRow("GiB") << QList<qulonglong>{5ull << 30, 1ull << 30, 0, 0} << u"GiB"_s
                         << QList<double>{0, 0}
                         << QStringList{u"0.0"_s, u"2.0"_s, u"4.0"_s, u"6.0"_s};
    // Bytes are not divided: a top of 2 gets whole steps of 1, where the same top in MiB above has
    // steps of 0.5.
    QTest::newRow("whole bytes") << QList<qulonglong>{2, 0, 1, 0} << u"B"_s << QList<double>{1, 0}
                                 << QStringList{u"0"_s, u"1"_s, u"2"_s};
    // The empty axis runs from 0 to 1 in one step, not in the five steps of 0.2 that NiceScale
    // gives for zero.
    QTest::newRow("no bytes") << QList<qulonglong>{0, 0, 0, 0} << u"B"_s << QList<double>{0, 0}
                              << QStringList{u"0"_s, u"1"_s};
}

void TestMonthChart::volumesInBinaryUnits() {
    QFETCH(QList<qulonglong>, bytes);
    QFETCH(QString, unit);
    QFETCH(QList<double>, lastBar);
    QFETCH(QStringList, valueLabels);
    std::vector<MonthSummary> months = EmptyMonths(2);
    months[0].volume = {bytes[0], bytes[1]};
    months[1].volume = {bytes[2], bytes[3]};
    const MonthChartModel chart = DescribeMonthChart(
        months, ChartMeasure::Volume, MonthChartTitle(ChartMeasure::Volume, {}), false);
    QCOMPARE(chart.title, u"Data volume per month"_s);
    // The parentheses keep the commas inside the braces from being read as separate arguments of
    // the macro.
    QCOMPARE(chart.partNames, (QStringList{u"Received"_s, u"Sent"_s}));
    QCOMPARE(chart.valueTitle, unit);
    QCOMPARE(chart.bars.back().parts, lastBar);
    QCOMPARE(chart.valueLabels, valueLabels);
    QVERIFY(chart.legendShown);
}

// The comparison's figures count in the scale; a comparison of hours is not drawn.
void TestMonthChart::comparisonOfCostsOnly() {
    const std::vector<MonthSummary> months = Months({{1, 0}, {2, 1}});
    // The comparison is given in hundredths: 250 and 1210 come out as 2.5 and 12.1 below.
    const ChartComparison comparison{u"other.sdf"_s, {250, 1210}};
    const MonthChartModel costs =
        DescribeMonthChart(months, ChartMeasure::Costs, u"Title"_s, false, comparison);
    QVERIFY(costs.comparison);
    QCOMPARE(costs.comparison->name, u"Under other.sdf"_s);
    QCOMPARE(costs.comparison->values, (QList<double>{2.5, 12.1}));
    // The highest bar is only 2 + 1 = 3; it is the comparison's 12.1 that raises the top to 15.
    QCOMPARE(costs.scale.top, 15.0);
    const MonthChartModel hours =
        DescribeMonthChart(months, ChartMeasure::TimeOnline, u"Title"_s, false, comparison);
    QVERIFY(!hours.comparison);
    // The second month's two hours set the top; the comparison of 12.1 would have raised it had it
    // counted.
    QCOMPARE(hours.scale.top, 2.0);
}

void TestMonthChart::paintsStackedBarsAndTheLine_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QRgb>("telecom");
    QTest::addColumn<QRgb>("service");
    QTest::addColumn<QRgb>("line");
    // These are the exact colours the painter must put down; a change to the chart's palette has
    // to be made here as well.
    QTest::newRow("light") << false << QRgb(0x209FDF) << QRgb(0x99CA53) << QRgb(0xC43E00);
    // Each series keeps its colour on either ground: telecom blue, service green.
    QTest::newRow("dark") << true << QRgb(0x3C84A7) << QRgb(0x38AD6B) << QRgb(0xFFA64D);
}

// The service part stands on the telecom part, and the line runs over both in its own colour.
void TestMonthChart::paintsStackedBarsAndTheLine() {
    QFETCH(bool, dark);
    QFETCH(QRgb, telecom);
    QFETCH(QRgb, service);
    QFETCH(QRgb, line);
    // In hundredths, so the line lies at 3.0, inside the telecom part, which reaches from 0 to 4;
    // the service part reaches from 4 to 8.
    const ChartComparison comparison{u"other.sdf"_s, {300, 300}};
    const MonthChartModel chart = DescribeMonthChart(Months({{4, 4}, {4, 4}}), ChartMeasure::Costs,
                                                     u"Title"_s, dark, comparison);
    const ChartColours colours{dark ? QColor(0x20, 0x20, 0x20) : QColor(Qt::white),
                               dark ? QColor(Qt::white) : QColor(Qt::black), Qt::gray};
    const QImage image = Painted(chart, QSize(480, 320), colours);
    const Found telecomFound = Find(image, telecom);
    const Found serviceFound = Find(image, service);
    const Found lineFound = Find(image, line);
    QVERIFY(telecomFound.pixels > 1000);
    QVERIFY(serviceFound.pixels > 1000);
    QVERIFY(lineFound.pixels > 100);
    // Rows count downwards: the service part is above the telecom part when its mean row is
    // smaller, and the line at 3.0 is below the service part when its mean row is larger.
    QVERIFY(serviceFound.meanRow < telecomFound.meanRow);
    QVERIFY(lineFound.meanRow > serviceFound.meanRow);
    // A corner pixel shows that the background is painted beyond the plot, since Painted leaves
    // the image unfilled.
    QCOMPARE(image.pixel(0, 0), colours.background.rgb());
}

void TestMonthChart::paintsAnyShape_data() {
    QTest::addColumn<int>("months");
    QTest::addColumn<QSize>("size");
    // The model then has no bars at all, so neither describing nor painting may rely on a first or
    // last month.
    QTest::newRow("no months") << 0 << QSize(480, 320);
    QTest::newRow("ten years in a small window") << 120 << QSize(320, 240);
    QTest::newRow("no room for the bars") << 12 << QSize(40, 30);
    QTest::newRow("nothing") << 3 << QSize(1, 1);
}

// Whatever the months and the room, the chart is drawn without a fault and stays in its area.
void TestMonthChart::paintsAnyShape() {
    QFETCH(int, months);
    QFETCH(QSize, size);
    const MonthChartModel chart =
        DescribeMonthChart(EmptyMonths(months), ChartMeasure::Costs, u"Title"_s, false);
    // The image is 20 pixels larger each way and the chart starts at (10, 10), which leaves a
    // margin of ten red pixels around it; even the 1 by 1 chart gets a 21 by 21 image.
    QImage image(size + QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    PaintMonthChart(painter, QRectF(QPointF(10, 10), size), chart, LightChartColours());
    painter.end();
    // The top and bottom rows lie outside the chart's area and must still be red; paint that
    // strayed that far would show here.
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixel(x, 0), QColor(Qt::red).rgb());
        QCOMPARE(image.pixel(x, image.height() - 1), QColor(Qt::red).rgb());
    }
}

// QPainter can draw text only where a GUI application object exists, so the guiless main would not
// do here.
QTEST_MAIN(TestMonthChart)
#include "test_monthchart.moc"
