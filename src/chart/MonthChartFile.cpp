/*
 * Renders a month chart to bytes in memory and then writes them to a file in one go. The chart
 * model is worked out once, one of two encoders sets up a paint device for it, and both draw
 * through the same routine, so PNG and SVG show the same layout.
 */
#include "chart/MonthChartFile.h"

#include "chart/MonthChartPainter.h"
#include "records/Errors.h"
#include "records/RecordFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

using namespace Qt::StringLiterals;

namespace {

// A saved chart's text has the same size in pixels whatever the display or the image format,
// whose resolutions differ.
constexpr int SavedFontPixels = 14;

// The local painter ends when this returns, which completes the SVG text in its buffer and frees
// the image for saving.
void Paint(QPaintDevice& device, QSize size, const MonthChartModel& chart) {
    QPainter painter(&device);
    QFont font = QGuiApplication::font();
    font.setPixelSize(SavedFontPixels);
    painter.setFont(font);
    PaintMonthChart(painter, QRectF(QPointF(), size), chart, LightChartColours());
}

QByteArray PngBytes(const MonthChartModel& chart, QSize size) {
    // A new QImage holds uninitialised pixels; PaintMonthChart fills the whole area with the
    // background first, so no separate fill is needed.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    Paint(image, size, chart);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray SvgBytes(const MonthChartModel& chart, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // A view box equal to the size maps one drawing unit to one pixel.
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(chart.title);
    Paint(generator, size, chart);
    return bytes;
}

} // namespace

bool IsChartImageName(const QString& path) {
    return path.endsWith(u".png"_s, Qt::CaseInsensitive) ||
           path.endsWith(u".svg"_s, Qt::CaseInsensitive);
}

// Drawn off any window, so that a saved image has the same size whatever the window's, and needs
// no display.
void SaveMonthChart(const std::vector<MonthSummary>& months, ChartMeasure measure,
                    const QString& title, const QString& path, QSize size,
                    const std::optional<ChartComparison>& comparison) {
    // The false asks for the light bar colours, which must match the light ground that Paint uses.
    const MonthChartModel chart = DescribeMonthChart(months, measure, title, false, comparison);
    // Any ending but .svg gives PNG: "a.SVG" becomes SVG, "a.txt" holds PNG bytes.
    const QByteArray bytes = path.endsWith(u".svg"_s, Qt::CaseInsensitive) ? SvgBytes(chart, size)
                                                                           : PngBytes(chart, size);
    // A true result means the write failed.
    if (WriteFileAtomically(path, bytes)) {
        throw FileError(u"Cannot create file "_s + path);
    }
}
