#include "chart/MonthChartModel.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double SecondsPerHour = 3600.0;
constexpr double HundredthsPerUnit = 100.0;
// More month names than this side by side would run into each other.
constexpr qsizetype LevelLabelCount = 6;
// The scale aims at this many ticks, the axis included, before its step is rounded.
constexpr int AimedTicks = 5;

// A round figure near x: 1, 2, 5 or 10 times a power of ten, the next one up when rounded up,
// otherwise the nearest.
double RoundFigure(double x, bool up) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double fraction = x / power;
    double figure = 10;
    if (up) {
        figure = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    } else {
        figure = fraction < 1.5 ? 1 : fraction < 3 ? 2 : fraction < 7 ? 5 : 10;
    }
    return figure * power;
}

double Units(qint64 hundredths) {
    return static_cast<double>(hundredths) / HundredthsPerUnit;
}

QString ValueLabel(ChartMeasure measure, double value) {
    return measure == ChartMeasure::Costs ? QString::asprintf("%.2f", value)
                                          : QString::asprintf("%.1f", value);
}

} // namespace

ValueScale NiceScale(double highest) {
    const double shown = highest > 0 ? highest : 1;
    const double step = RoundFigure(RoundFigure(shown, true) / (AimedTicks - 1), false);
    const int steps = static_cast<int>(std::ceil(shown / step));
    return {steps * step, steps};
}

MonthChartModel DescribeMonthChart(const std::vector<MonthSummary>& months, ChartMeasure measure,
                                   const QString& title, bool dark,
                                   const std::optional<ChartComparison>& comparison) {
    MonthChartModel chart;
    chart.title = title;
    chart.dark = dark;
    const bool costs = measure == ChartMeasure::Costs;
    chart.partNames =
        costs ? QStringList{u"Telecom"_s, u"Service"_s} : QStringList{u"Time online"_s};
    double highest = 0;
    for (const MonthSummary& month : months) {
        ChartBar bar{month.Label(), {}};
        if (costs) {
            bar.parts = {Units(month.sum.TelecomTotal()), Units(month.sum.ServiceTotal())};
            highest = std::max(highest, Units(month.sum.GrandTotal()));
        } else {
            bar.parts = {static_cast<double>(month.sum.Seconds()) / SecondsPerHour};
            highest = std::max(highest, bar.parts.front());
        }
        chart.bars.push_back(bar);
    }
    if (comparison && costs) {
        ChartLine line{u"Under "_s + comparison->name, {}};
        for (const qint64 total : comparison->totals) {
            line.values.append(Units(total));
            highest = std::max(highest, line.values.back());
        }
        chart.comparison = line;
    }
    chart.scale = NiceScale(highest);
    for (int step = 0; step <= chart.scale.steps; ++step) {
        chart.valueLabels.append(ValueLabel(measure, chart.scale.top * step / chart.scale.steps));
    }
    chart.valueTitle = costs ? u"Cost"_s : u"Hours"_s;
    chart.labelsUpright = chart.bars.size() > static_cast<size_t>(LevelLabelCount);
    chart.legendShown = costs;
    return chart;
}

QString MonthChartTitle(ChartMeasure measure, const QString& id) {
    const QString title =
        measure == ChartMeasure::Costs ? u"Cost per month"_s : u"Time online per month"_s;
    return id.isEmpty() ? title : title + u" of "_s + id;
}
