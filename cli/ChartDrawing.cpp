/*
 * Draws the monthly costs of the selected log records into an image file. RunChart checks the
 * options, reads the files, sums the records by calendar month and saves the chart, then reports
 * the rows it could not read. MonthCount supplies the optional limit on months.
 */
#include "CliContext.h"
#include "CliDrawing.h"
#include "CliSelection.h"
#include "TariffFiles.h"
#include "UnreadableRows.h"
#include "chart/MonthChartFile.h"
#include "log/MonthSummaries.h"
#include "platform/Clock.h"
#include "tariff/TextConversions.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// --months N: the last N calendar months up to the present one; without it, every month of
// the log.
std::optional<int> MonthCount(const CliContext& context) {
    const std::optional<QString> text = context.Option(u"--months"_s);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<qint64> count = ReadWholeNumber(*text);
    // The upper bound keeps the cast to int below from changing the number.
    if (!count || *count < 1 || *count > std::numeric_limits<int>::max()) {
        throw CliUsageError{u"--months needs a number of months, 1 or more"_s};
    }
    return static_cast<int>(*count);
}

} // namespace

int RunChart(CliContext& context) {
    const std::optional<QString> path = context.Option(u"-o"_s);
    if (!path || !IsChartImageName(*path)) {
        throw CliUsageError{u"chart needs -o FILE.png or -o FILE.svg"_s};
    }
    // Read before the files are opened, so a mistyped count ends the command without loading a
    // log.
    const std::optional<int> count = MonthCount(context);
    const TariffFiles files(context);
    const MonthQuery query{SelectedRows(context, files.logLines), QString(),
                           count ? SystemClock().Now().date() : QDate()};
    const MonthSummaries summaries = SummarizeCalendarMonths(files.logLines, query);
    // Without a count the summaries pass through whole.
    const std::vector<MonthSummary> months =
        count ? LastMonths(summaries.months, *count) : summaries.months;
    SaveMonthChart(months, ChartMeasure::Costs, MonthChartTitle(ChartMeasure::Costs, QString()),
                   *path, SavedChartSize);
    ReportUnreadableRows(summaries.unreadableRows);
    return 0;
}
