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

// The binary unit that the highest month's bytes read in: the largest of B, KiB, MiB, GiB and TiB
// that is not more than them.
struct VolumeUnit {
    QString name;
    double bytes = 1;
};

VolumeUnit UnitFor(quint64 highest) {
    static const QStringList Names{u"B"_s, u"KiB"_s, u"MiB"_s, u"GiB"_s, u"TiB"_s};
    qsizetype unit = 0;
    while (unit + 1 < Names.size() && highest >= (quint64{1} << (10 * (unit + 1)))) {
        ++unit;
    }
    return {Names.at(unit), static_cast<double>(quint64{1} << (10 * unit))};
}

QString ValueLabel(ChartMeasure measure, double value, bool wholeBytes) {
    if (measure == ChartMeasure::Costs) {
        return QString::asprintf("%.2f", value);
    }
    return wholeBytes ? QString::number(value, 'f', 0) : QString::asprintf("%.1f", value);
}

quint64 MonthBytes(const MonthSummary& month) {
    return month.volume.Total();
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
    const bool volume = measure == ChartMeasure::Volume;
    chart.partNames = costs    ? QStringList{u"Telecom"_s, u"Service"_s}
                      : volume ? QStringList{u"Received"_s, u"Sent"_s}
                               : QStringList{u"Time online"_s};
    quint64 highestBytes = 0;
    for (const MonthSummary& month : months) {
        highestBytes = std::max(highestBytes, MonthBytes(month));
    }
    const VolumeUnit unit = UnitFor(highestBytes);
    double highest = 0;
    for (const MonthSummary& month : months) {
        ChartBar bar{month.Label(), {}};
        if (volume) {
            bar.parts = {static_cast<double>(month.volume.received) / unit.bytes,
                         static_cast<double>(month.volume.sent) / unit.bytes};
            highest = std::max(highest, static_cast<double>(MonthBytes(month)) / unit.bytes);
        } else if (costs) {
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
    // Bytes below a KiB are whole; a scale of them in steps of less than one is one of whole steps.
    const bool wholeBytes = volume && unit.bytes == 1;
    if (wholeBytes && chart.scale.top < chart.scale.steps) {
        chart.scale = {std::max(1.0, std::ceil(highest)),
                       static_cast<int>(std::max(1.0, std::ceil(highest)))};
    }
    for (int step = 0; step <= chart.scale.steps; ++step) {
        chart.valueLabels.append(
            ValueLabel(measure, chart.scale.top * step / chart.scale.steps, wholeBytes));
    }
    chart.valueTitle = costs ? u"Cost"_s : volume ? unit.name : u"Hours"_s;
    chart.labelsUpright = chart.bars.size() > static_cast<size_t>(LevelLabelCount);
    chart.legendShown = costs || volume;
    return chart;
}

QString MonthChartTitle(ChartMeasure measure, const QString& id) {
    const QString title = measure == ChartMeasure::Costs    ? u"Cost per month"_s
                          : measure == ChartMeasure::Volume ? u"Data volume per month"_s
                                                            : u"Time online per month"_s;
    return id.isEmpty() ? title : title + u" of "_s + id;
}
