#pragma once

#include "log/MonthSummaries.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the bars of a month chart show.
enum class ChartMeasure { Costs, TimeOnline, Volume };

// What the same months would have cost under another tariff file, in hundredths, month by month.
struct ChartComparison {
    QString name;
    std::vector<qint64> totals;
};

// A value axis from 0 up to a round figure in equal round steps, as a reader would draw it by
// hand: the top is the first multiple of the step at or above the highest value, the step 1, 2
// or 5 times a power of ten chosen so that there are about four of them.
struct ValueScale {
    double top = 1;
    int steps = 1;
};
ValueScale NiceScale(double highest);

// One month's bar: its parts stacked from the axis up, in the order of the chart's part names.
struct ChartBar {
    QString label;
    QList<double> parts;
};

// A line over the bars, one point for each month.
struct ChartLine {
    QString name;
    QList<double> values;
};

// Everything a month chart shows, worked out once so that the window, the saved images and the
// tests all read the same figures; the painter only places them.
struct MonthChartModel {
    QString title;
    QStringList partNames; // the legend's names of the bars' parts
    std::vector<ChartBar> bars;
    std::optional<ChartLine> comparison;
    ValueScale scale;
    QString valueTitle;         // "Cost", "Hours" or the binary unit of the volumes ("MiB")
    QStringList valueLabels;    // one for each step of the scale, from 0 up to its top
    bool labelsUpright = false; // month labels turned on end, so that many fit side by side
    bool legendShown = false;
    bool dark = false; // the bars' and the line's colours for a dark background
};

// The chart of the Statistics window and of the batch front end's chart command: one bar for
// each month, its telecom and service costs stacked, its hours online, or its bytes received and
// sent stacked on an axis in the binary unit of the highest month; a comparison of costs is a
// line over the bars, and a comparison of hours or bytes is not drawn.
MonthChartModel DescribeMonthChart(const std::vector<MonthSummary>& months, ChartMeasure measure,
                                   const QString& title, bool dark,
                                   const std::optional<ChartComparison>& comparison = {});

// "Cost per month", "Time online per month" or "Data volume per month", of one id when it is
// given.
QString MonthChartTitle(ChartMeasure measure, const QString& id);
