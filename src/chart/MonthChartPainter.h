#pragma once

#include "chart/MonthChartModel.h"

#include <QColor>

class QPainter;
class QPalette;
class QRectF;

// The colours of the chart's ground, text and grid; the bars and the line take colours of their
// own, by the chart's dark flag.
struct ChartColours {
    QColor background;
    QColor text;
    QColor grid;
};

// The colours of a window's palette, so that the chart looks at home in a dark one too.
ChartColours ChartColoursOf(const QPalette& palette);
// Black on white, the saved images' colours whatever the desktop's.
ChartColours LightChartColours();

// Draws the chart into the area in the painter's font: the title above, the legend below, the
// value axis on the left and the month labels under the bars, each label left out that would
// run into its neighbour.
void PaintMonthChart(QPainter& painter, const QRectF& area, const MonthChartModel& chart,
                     const ChartColours& colours);
