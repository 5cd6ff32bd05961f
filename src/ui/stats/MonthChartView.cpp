/*
 * Keeps one chart model and paints it afresh at each paint event, at the widget's current size and
 * in its current palette.
 */
#include "ui/stats/MonthChartView.h"

#include "chart/MonthChartPainter.h"

#include <QPainter>

using namespace Qt::StringLiterals;

MonthChartView::MonthChartView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"ChartView"_s);
    // Qt clears no background first, so the painting must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MonthChartView::SetChart(MonthChartModel chart) {
    chart_ = std::move(chart);
    update();
}

void MonthChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintMonthChart(painter, rect(), chart_, ChartColoursOf(palette()));
}
