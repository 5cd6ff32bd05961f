#include "chart/MonthChartPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

// Bars take this share of their month's width, so that neighbours stand apart.
constexpr double BarShare = 0.5;
constexpr double TitleScale = 1.25;
constexpr double LineWidth = 3;
constexpr double PointRadius = 4;
// Points narrower than this would only thicken the line.
constexpr double SmallestPoint = 1.5;

// Colours apart from each other on a light and on a dark ground, each part blue or green on
// both, so that a chart reads the same after the desktop turns dark; the line's apart from both
// bars', so that it never hides in a bar of its colour.
constexpr QRgb LightParts[] = {0x209FDF, 0x99CA53};
constexpr QRgb DarkParts[] = {0x3C84A7, 0x38AD6B};
constexpr QRgb LightLine = 0xC43E00;
constexpr QRgb DarkLine = 0xFFA64D;

QColor Mix(const QColor& one, const QColor& other, double share) {
    return QColor::fromRgbF(static_cast<float>(one.redF() * (1 - share) + other.redF() * share),
                            static_cast<float>(one.greenF() * (1 - share) + other.greenF() * share),
                            static_cast<float>(one.blueF() * (1 - share) + other.blueF() * share));
}

QColor PartColour(const MonthChartModel& chart, qsizetype part) {
    const auto& colours = chart.dark ? DarkParts : LightParts;
    return QColor::fromRgb(colours[static_cast<size_t>(part) % std::size(colours)]);
}

QColor LineColour(const MonthChartModel& chart) {
    return QColor::fromRgb(chart.dark ? DarkLine : LightLine);
}

QPen ComparisonPen(const MonthChartModel& chart) {
    QPen pen(LineColour(chart));
    pen.setWidthF(LineWidth);
    return pen;
}

// Every how many-th label is drawn when count labels, each needing room, share an axis of the
// given length.
int LabelStride(double room, double length, qsizetype count) {
    if (count == 0 || length <= 0) {
        return 1;
    }
    const double slot = length / static_cast<double>(count);
    return std::max(1, static_cast<int>(std::ceil(room / slot)));
}

// Draws text turned a quarter to the left so that it reads upwards; box is where it goes before
// the turn about the anchor.
void DrawTurnedText(QPainter& painter, QPointF anchor, const QRectF& box, Qt::Alignment alignment,
                    const QString& text) {
    painter.save();
    painter.translate(anchor);
    painter.rotate(-90);
    painter.drawText(box, alignment, text);
    painter.restore();
}

QFont TitleFont(QFont font) {
    font.setBold(true);
    if (font.pixelSize() > 0) {
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * TitleScale)));
    } else {
        font.setPointSizeF(font.pointSizeF() * TitleScale);
    }
    return font;
}

struct LegendItem {
    QString name;
    QColor colour;
    bool line;
};

struct LegendRow {
    std::vector<LegendItem> items;
    double width = 0;
};

// The room between two items of the legend and between a swatch and its name.
double LegendSpacing(const QFontMetricsF& metrics) {
    return 3 * metrics.averageCharWidth();
}

double SwatchSize(const QFontMetricsF& metrics) {
    return metrics.height() * 0.7;
}

double ItemWidth(const LegendItem& item, const QFontMetricsF& metrics) {
    return SwatchSize(metrics) + metrics.averageCharWidth() + metrics.horizontalAdvance(item.name);
}

// The legend's items in as many rows as the width needs.
std::vector<LegendRow> LegendRows(const MonthChartModel& chart, const QFontMetricsF& metrics,
                                  double width) {
    std::vector<LegendItem> items;
    for (qsizetype part = 0; part < chart.partNames.size(); ++part) {
        items.push_back({chart.partNames.at(part), PartColour(chart, part), false});
    }
    if (chart.comparison) {
        items.push_back({chart.comparison->name, LineColour(chart), true});
    }
    std::vector<LegendRow> rows(1);
    for (const LegendItem& item : items) {
        const double itemWidth = ItemWidth(item, metrics);
        LegendRow* row = &rows.back();
        if (!row->items.empty() && row->width + LegendSpacing(metrics) + itemWidth > width) {
            row = &rows.emplace_back();
        }
        row->width += (row->items.empty() ? 0 : LegendSpacing(metrics)) + itemWidth;
        row->items.push_back(item);
    }
    return rows;
}

void DrawLegend(QPainter& painter, const std::vector<LegendRow>& rows, const MonthChartModel& chart,
                const QFontMetricsF& metrics, QPointF topMiddle, const QColor& text) {
    const double swatch = SwatchSize(metrics);
    double y = topMiddle.y();
    for (const LegendRow& row : rows) {
        double x = topMiddle.x() - row.width / 2;
        const double middle = y + metrics.height() / 2;
        for (const LegendItem& item : row.items) {
            if (item.line) {
                painter.setPen(ComparisonPen(chart));
                painter.setBrush(item.colour);
                painter.drawLine(QPointF(x, middle), QPointF(x + swatch, middle));
                painter.drawEllipse(QPointF(x + swatch / 2, middle), PointRadius, PointRadius);
            } else {
                painter.fillRect(QRectF(x, middle - swatch / 2, swatch, swatch), item.colour);
            }
            painter.setPen(text);
            const double nameLeft = x + swatch + metrics.averageCharWidth();
            painter.drawText(
                QRectF(nameLeft, y, metrics.horizontalAdvance(item.name) + 1, metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter, item.name);
            x += ItemWidth(item, metrics) + LegendSpacing(metrics);
        }
        y += metrics.height();
    }
}

// Where each piece of a chart goes in its area, in the painter's font.
struct ChartLayout {
    double line = 0; // the height of a line of text
    double gap = 0;  // the width of a character
    QRectF inner;    // the area less its margins
    QFont titleFont;
    double titleHeight = 0;
    std::vector<LegendRow> legend;
    double legendHeight = 0;
    double labelsLength = 0; // of the longest month label
    double valueLabelsWidth = 0;
    QRectF plot;    // the bars' room, from the value axis to the month labels
    double top = 1; // the value at the top of the plot
    qsizetype months = 0;

    double YOf(double value) const { return plot.bottom() - value / top * plot.height(); }
    double Slot() const {
        return plot.width() / static_cast<double>(std::max<qsizetype>(months, 1));
    }
    double MiddleOf(qsizetype month) const {
        return plot.left() + Slot() * (static_cast<double>(month) + 0.5);
    }
};

ChartLayout LayOut(const QPainter& painter, const QRectF& area, const MonthChartModel& chart) {
    ChartLayout layout;
    const QFontMetricsF metrics(painter.font(), painter.device());
    layout.line = metrics.height();
    layout.gap = metrics.averageCharWidth();
    layout.inner = area.adjusted(layout.line, layout.line / 2, -layout.line, -layout.line / 2);
    layout.titleFont = TitleFont(painter.font());
    layout.titleHeight = QFontMetricsF(layout.titleFont, painter.device()).height();
    if (chart.legendShown) {
        layout.legend = LegendRows(chart, metrics, layout.inner.width());
        layout.legendHeight = layout.line * static_cast<double>(layout.legend.size()) + layout.gap;
    }
    for (const ChartBar& bar : chart.bars) {
        layout.labelsLength = std::max(layout.labelsLength, metrics.horizontalAdvance(bar.label));
    }
    for (const QString& label : chart.valueLabels) {
        layout.valueLabelsWidth =
            std::max(layout.valueLabelsWidth, metrics.horizontalAdvance(label));
    }
    const double monthLabelsHeight = chart.labelsUpright ? layout.labelsLength : layout.line;
    // Room above the plot and right of it for half of the top figure and of the last label.
    layout.plot = QRectF(
        QPointF(layout.inner.left() + layout.line + 2 * layout.gap + layout.valueLabelsWidth,
                layout.inner.top() + layout.titleHeight + layout.line),
        QPointF(layout.inner.right() - layout.line / 2,
                layout.inner.bottom() - layout.legendHeight - monthLabelsHeight - layout.gap));
    layout.top = chart.scale.top;
    layout.months = static_cast<qsizetype>(chart.bars.size());
    return layout;
}

void DrawTitle(QPainter& painter, const ChartLayout& layout, const MonthChartModel& chart) {
    painter.save();
    painter.setFont(layout.titleFont);
    painter.drawText(
        QRectF(layout.inner.left(), layout.inner.top(), layout.inner.width(), layout.titleHeight),
        Qt::AlignCenter, chart.title);
    painter.restore();
}

// The value axis: its title, and a grid line at each step with its figure.
void DrawValueAxis(QPainter& painter, const ChartLayout& layout, const MonthChartModel& chart,
                   const ChartColours& colours) {
    const QRectF& plot = layout.plot;
    const double line = layout.line;
    painter.setPen(colours.text);
    DrawTurnedText(painter, QPointF(layout.inner.left() + line / 2, plot.center().y()),
                   QRectF(-plot.height() / 2, -line / 2, plot.height(), line), Qt::AlignCenter,
                   chart.valueTitle);
    const int steps = chart.scale.steps;
    const int stride = LabelStride(line * 1.2, plot.height(), steps);
    for (int step = 0; step <= steps; ++step) {
        const double y = plot.bottom() - plot.height() * step / steps;
        painter.setPen(colours.grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (step % stride == 0 && step < chart.valueLabels.size()) {
            painter.setPen(colours.text);
            painter.drawText(QRectF(plot.left() - layout.gap - layout.valueLabelsWidth,
                                    y - line / 2, layout.valueLabelsWidth, line),
                             Qt::AlignRight | Qt::AlignVCenter, chart.valueLabels.at(step));
        }
    }
}

// The bars, clipped at the top of the scale as a value below the axis is, and the axes over
// their feet.
void DrawBars(QPainter& painter, const ChartLayout& layout, const MonthChartModel& chart,
              const ChartColours& colours) {
    const double width = layout.Slot() * BarShare;
    painter.save();
    painter.setClipRect(layout.plot, Qt::IntersectClip);
    for (qsizetype month = 0; month < layout.months; ++month) {
        const ChartBar& bar = chart.bars[static_cast<size_t>(month)];
        const double left = layout.MiddleOf(month) - width / 2;
        double base = 0;
        for (qsizetype part = 0; part < bar.parts.size(); ++part) {
            const double top = base + std::max(0.0, bar.parts.at(part));
            painter.fillRect(
                QRectF(QPointF(left, layout.YOf(top)), QPointF(left + width, layout.YOf(base))),
                PartColour(chart, part));
            base = top;
        }
    }
    painter.restore();
    painter.setPen(Mix(colours.background, colours.text, 0.5));
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.bottomRight());
    painter.drawLine(layout.plot.bottomLeft(), layout.plot.topLeft());
}

// The months' labels; when some are left out, the latest month keeps its own.
void DrawMonthLabels(QPainter& painter, const ChartLayout& layout, const MonthChartModel& chart,
                     const ChartColours& colours) {
    const double line = layout.line;
    const double length = layout.labelsLength;
    const double room = chart.labelsUpright ? line * 1.2 : length + 2 * layout.gap;
    const int stride = LabelStride(room, layout.plot.width(), layout.months);
    const double top = layout.plot.bottom() + layout.gap;
    painter.setPen(colours.text);
    for (qsizetype month = 0; month < layout.months; ++month) {
        if ((layout.months - 1 - month) % stride != 0) {
            continue;
        }
        const QString& label = chart.bars[static_cast<size_t>(month)].label;
        const double middle = layout.MiddleOf(month);
        if (chart.labelsUpright) {
            DrawTurnedText(painter, QPointF(middle, top), QRectF(-length, -line / 2, length, line),
                           Qt::AlignRight | Qt::AlignVCenter, label);
        } else {
            painter.drawText(QRectF(middle - length, top, 2 * length, line),
                             Qt::AlignHCenter | Qt::AlignTop, label);
        }
    }
}

// The comparison over the bars, a point at the middle of each month.
void DrawComparison(QPainter& painter, const ChartLayout& layout, const MonthChartModel& chart) {
    QPolygonF points;
    for (qsizetype month = 0; month < chart.comparison->values.size(); ++month) {
        points.append(
            QPointF(layout.MiddleOf(month), layout.YOf(chart.comparison->values.at(month))));
    }
    painter.setPen(ComparisonPen(chart));
    painter.setBrush(LineColour(chart));
    painter.drawPolyline(points);
    // Points shrink with the months' room, so that many months keep their bars in sight.
    const double radius = std::min(PointRadius, layout.Slot() / 4);
    if (radius >= SmallestPoint) {
        for (const QPointF& point : points) {
            painter.drawEllipse(point, radius, radius);
        }
    }
}

} // namespace

ChartColours ChartColoursOf(const QPalette& palette) {
    const QColor background = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    return {background, text, Mix(background, text, 0.2)};
}

ChartColours LightChartColours() {
    return {Qt::white, Qt::black, QColor(0xD6, 0xD6, 0xD6)};
}

void PaintMonthChart(QPainter& painter, const QRectF& area, const MonthChartModel& chart,
                     const ChartColours& colours) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, colours.background);
    const ChartLayout layout = LayOut(painter, area, chart);
    painter.setPen(colours.text);
    DrawTitle(painter, layout, chart);
    if (layout.plot.width() > 0 && layout.plot.height() > 0) {
        if (!layout.legend.empty()) {
            DrawLegend(painter, layout.legend, chart,
                       QFontMetricsF(painter.font(), painter.device()),
                       QPointF(layout.inner.center().x(),
                               layout.inner.bottom() - layout.legendHeight + layout.gap),
                       colours.text);
        }
        DrawValueAxis(painter, layout, chart, colours);
        DrawBars(painter, layout, chart, colours);
        DrawMonthLabels(painter, layout, chart, colours);
        if (chart.comparison) {
            DrawComparison(painter, layout, chart);
        }
    }
    painter.restore();
}
