#pragma once

#include "chart/MonthChartModel.h"

#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// Whether a file name ends in .png or .svg, the images the chart is saved as.
bool IsChartImageName(const QString& path);

// The chart in light colours as a PNG or SVG image of the given size, by the file name's
// ending. Throws FileError "Cannot create file %s".
void SaveMonthChart(const std::vector<MonthSummary>& months, ChartMeasure measure,
                    const QString& title, const QString& path, QSize size,
                    const std::optional<ChartComparison>& comparison = {});

// The size a saved chart has unless asked otherwise.
inline constexpr QSize SavedChartSize{960, 540};
