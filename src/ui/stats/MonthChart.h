#pragma once

#include "log/MonthSummaries.h"

#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QChart;

// What the bars of a month chart show.
enum class ChartMeasure { Costs, TimeOnline };

// What the same months would have cost under another tariff file, in hundredths, month by month.
struct ChartComparison {
    QString name;
    std::vector<qint64> totals;
};

// The chart of the Statistics window and of the batch front end's chart command, drawn in one
// place so that both show the same: one bar for each month, its telecom and service costs
// stacked, or its hours online; a comparison of costs is a line over the bars.
std::unique_ptr<QChart> BuildMonthChart(const std::vector<MonthSummary>& months,
                                        ChartMeasure measure, const QString& title, bool dark,
                                        const std::optional<ChartComparison>& comparison = {});

// "Cost per month" or "Time online per month", of one id when it is given.
QString MonthChartTitle(ChartMeasure measure, const QString& id);

// Whether a file name ends in .png or .svg, the images the chart is saved as.
bool IsChartImageName(const QString& path);

// The chart in the light theme as a PNG or SVG image of the given size, by the file name's
// ending. Throws FileError "Cannot create file %s".
void SaveMonthChart(const std::vector<MonthSummary>& months, ChartMeasure measure,
                    const QString& title, const QString& path, QSize size,
                    const std::optional<ChartComparison>& comparison = {});

// The size a saved chart has unless asked otherwise.
inline constexpr QSize SavedChartSize{960, 540};
