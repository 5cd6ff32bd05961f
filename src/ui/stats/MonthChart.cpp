/*
 * Builds a Qt Charts bar chart from month summaries and saves such a chart as an image. The series
 * builders convert the sums and raise a shared highest value, which the comparison line may raise
 * further; the value axis is scaled only after that. Saving lays the same chart out in a private
 * scene, renders it to bytes in memory and writes these to the file in one call.
 */
#include "ui/stats/MonthChart.h"

#include "records/Errors.h"
#include "records/RecordFile.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The sums come in seconds and in hundredths: 5400 seconds are drawn as 1.5 hours, and 1250
// hundredths as 12.5.
constexpr double SecondsPerHour = 3600.0;
constexpr double HundredthsPerUnit = 100.0;
// More month names than this side by side would run into each other.
constexpr qsizetype LevelLabelCount = 6;
constexpr int UprightLabels = -90;

// Only raises highest, so the caller sets its starting value and can go on raising it afterwards.
// The series owns its bar sets, but nothing owns the series until the caller adds it to a chart.
QAbstractBarSeries* CostSeries(const std::vector<MonthSummary>& months, double& highest) {
    auto* telecom = new QBarSet(u"Telecom"_s);
    auto* service = new QBarSet(u"Service"_s);
    for (const MonthSummary& month : months) {
        telecom->append(static_cast<double>(month.sum.TelecomTotal()) / HundredthsPerUnit);
        service->append(static_cast<double>(month.sum.ServiceTotal()) / HundredthsPerUnit);
        // The parts are stacked, so the scale follows the month's grand total and not the taller
        // of the two parts.
        highest =
            std::max(highest, static_cast<double>(month.sum.GrandTotal()) / HundredthsPerUnit);
    }
    auto* series = new QStackedBarSeries;
    series->append(telecom);
    series->append(service);
    return series;
}

QAbstractBarSeries* TimeSeries(const std::vector<MonthSummary>& months, double& highest) {
    auto* hours = new QBarSet(u"Time online"_s);
    for (const MonthSummary& month : months) {
        const double value = static_cast<double>(month.sum.Seconds()) / SecondsPerHour;
        hours->append(value);
        highest = std::max(highest, value);
    }
    auto* series = new QBarSeries;
    series->append(hours);
    return series;
}

QByteArray PngBytes(QGraphicsScene& scene, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new image holds undefined pixels, so it is filled before the scene is drawn over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source and target are the same rectangle, so the scene is drawn at its own scale, one unit
    // to a pixel.
    scene.render(&painter, QRectF(QPointF(), size), QRectF(QPointF(), size));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SvgBytes(QGraphicsScene& scene, QSize size, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    // The generator opens the buffer itself when painting begins, so it is not opened here as it
    // is for a PNG.
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(title);
    QPainter painter(&generator);
    scene.render(&painter, QRectF(QPointF(), size), QRectF(QPointF(), size));
    // The generator writes its document to the buffer when painting ends, so the bytes are
    // complete only after this call.
    painter.end();
    return bytes;
}

} // namespace

std::unique_ptr<QChart> BuildMonthChart(const std::vector<MonthSummary>& months,
                                        ChartMeasure measure, const QString& title, bool dark,
                                        const std::optional<ChartComparison>& comparison) {
    auto chart = std::make_unique<QChart>();
    chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Must have taken in the bars and the comparison before the value axis is given its range.
    double highest = 0;
    QAbstractBarSeries* series =
        measure == ChartMeasure::Costs ? CostSeries(months, highest) : TimeSeries(months, highest);
    // Qt attaches an axis to a series only when both already belong to the chart, so each is added
    // first and attached afterwards. The chart takes ownership of what is added.
    chart->addSeries(series);
    QStringList labels;
    for (const MonthSummary& month : months) {
        labels.append(month.Label());
    }
    auto* monthAxis = new QBarCategoryAxis;
    monthAxis->append(labels);
    // Six months keep level labels; the seventh turns them all upright.
    if (labels.size() > LevelLabelCount) {
        monthAxis->setLabelsAngle(UprightLabels);
    }
    chart->addAxis(monthAxis, Qt::AlignBottom);
    series->attachAxis(monthAxis);
    QLineSeries* other = nullptr;
    if (comparison && measure == ChartMeasure::Costs) {
        other = new QLineSeries;
        other->setName(u"Under "_s + comparison->name);
        // Apart from the theme's bar colours, so the line never hides in a bar of its colour.
        QPen pen(dark ? QColor(0xFF, 0xA6, 0x4D) : QColor(0xC4, 0x3E, 0x00));
        pen.setWidth(3);
        other->setPen(pen);
        other->setPointsVisible(true);
        for (size_t month = 0; month < comparison->totals.size(); ++month) {
            const double value = static_cast<double>(comparison->totals[month]) / HundredthsPerUnit;
            // A category axis puts the middle of its nth category at n, counted from 0, so the
            // index as x places each point over the middle of its month's bar. The totals must
            // therefore be in the same order as the months.
            other->append(static_cast<double>(month), value);
            highest = std::max(highest, value);
        }
        chart->addSeries(other);
        other->attachAxis(monthAxis);
    }
    auto* valueAxis = new QValueAxis;
    // Without months, or with nothing but zeros, the axis runs to 1, since a range from 0 to 0
    // would have no height.
    valueAxis->setRange(0, highest > 0 ? highest : 1);
    valueAxis->applyNiceNumbers();
    valueAxis->setLabelFormat(measure == ChartMeasure::Costs ? u"%.2f"_s : u"%.1f"_s);
    valueAxis->setTitleText(measure == ChartMeasure::Costs ? u"Cost"_s : u"Hours"_s);
    chart->addAxis(valueAxis, Qt::AlignLeft);
    series->attachAxis(valueAxis);
    if (other != nullptr) {
        // The line shares the bars' value axis, so that its heights can be compared with theirs.
        other->attachAxis(valueAxis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Hours have a single bar set, which the axis title already explains.
    chart->legend()->setVisible(measure == ChartMeasure::Costs);
    return chart;
}

QString MonthChartTitle(ChartMeasure measure, const QString& id) {
    const QString title =
        measure == ChartMeasure::Costs ? u"Cost per month"_s : u"Time online per month"_s;
    return id.isEmpty() ? title : title + u" of "_s + id;
}

bool IsChartImageName(const QString& path) {
    return path.endsWith(u".png"_s, Qt::CaseInsensitive) ||
           path.endsWith(u".svg"_s, Qt::CaseInsensitive);
}

// The chart is laid out in a scene of its own, so a saved image has the same size whatever the
// window's, and needs no display.
void SaveMonthChart(const std::vector<MonthSummary>& months, ChartMeasure measure,
                    const QString& title, const QString& path, QSize size,
                    const std::optional<ChartComparison>& comparison) {
    QGraphicsScene scene;
    // The scene becomes the owner of the chart through addItem and deletes it, so the unique_ptr
    // has to let go of it.
    QChart* chart = BuildMonthChart(months, measure, title, false, comparison).release();
    scene.addItem(chart);
    chart->resize(size);
    // Layout work normally waits for the event loop. The chart is rendered at once, so its layout
    // is carried out here for the new size.
    chart->layout()->activate();
    // A name that ends in neither .svg nor .png is written as PNG too; checking the name is left
    // to the caller through IsChartImageName.
    const QByteArray bytes = path.endsWith(u".svg"_s, Qt::CaseInsensitive)
                                 ? SvgBytes(scene, size, title)
                                 : PngBytes(scene, size);
    // A result that tests true means the file could not be written.
    if (WriteFileAtomically(path, bytes)) {
        throw FileError(u"Cannot create file "_s + path);
    }
}
