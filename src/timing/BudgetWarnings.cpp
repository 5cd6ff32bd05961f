/*
 * Reads the list of warning percentages and judges how far a use has come against a limit. Both
 * readers share ReadPercent and Ordered, but the one for the settings skips bad entries while the
 * one for typed text refuses the whole list. PercentReached and LevelOfUse compare counts through
 * Threshold, in whole numbers only, so no rounding can shift a warning.
 */
#include "timing/BudgetWarnings.h"

#include "tariff/TextConversions.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

std::optional<int> ReadPercent(QStringView entry) {
    const QStringView trimmed = entry.trimmed();
    // Signs, points and a percent mark all fail here; "80" with blanks around it passes.
    if (trimmed.isEmpty() || !std::all_of(trimmed.begin(), trimmed.end(),
                                          [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    const std::optional<qint64> value = ReadWholeNumber(trimmed);
    if (!value || *value < FirstWarningPercent || *value > LastWarningPercent) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::vector<int> Ordered(std::vector<int> percents) {
    std::sort(percents.begin(), percents.end());
    // unique removes only neighbouring repeats, so the sort must come first: 100,50,100 becomes
    // 50,100,100 and then 50,100.
    percents.erase(std::unique(percents.begin(), percents.end()), percents.end());
    return percents;
}

// The least count that reaches percent of allowed: ceil(allowed × percent / 100), by its
// hundreds and the rest apart so that no product overflows; a share beyond any count is the
// largest count.
quint64 Threshold(quint64 allowed, int percent) {
    const quint64 p = static_cast<quint64>(percent);
    const quint64 hundreds = allowed / 100;
    // Adding 99 before dividing rounds up. For 250 allowed at 33 percent, rest is (50 * 33 + 99) /
    // 100 = 17 and the result 2 * 33 + 17 = 83, the first whole count not below 82.5.
    const quint64 rest = (allowed % 100 * p + 99) / 100;
    constexpr quint64 Largest = std::numeric_limits<quint64>::max();
    // Compares by division because the product itself could wrap. It needs a percent of at least
    // 1, which ReadPercent's lower bound gives.
    if (hundreds > (Largest - rest) / p) {
        return Largest;
    }
    return hundreds * p + rest;
}

} // namespace

std::vector<int> DefaultWarningPercents() {
    return {80, SpentPercent};
}

std::vector<int> ReadWarningPercents(QStringView text) {
    std::vector<int> percents;
    for (const QStringView entry : text.split(u',')) {
        if (const std::optional<int> percent = ReadPercent(entry)) {
            percents.push_back(*percent);
        }
    }
    // An empty list would mean no warnings at all, so the default takes its place.
    return percents.empty() ? DefaultWarningPercents() : Ordered(std::move(percents));
}

std::optional<std::vector<int>> ReadWarningList(QStringView text) {
    if (text.trimmed().isEmpty()) {
        return DefaultWarningPercents();
    }
    std::vector<int> percents;
    for (const QStringView entry : text.split(u',')) {
        const std::optional<int> percent = ReadPercent(entry);
        if (!percent) {
            return std::nullopt;
        }
        percents.push_back(*percent);
    }
    return Ordered(std::move(percents));
}

QString WarningPercentsText(const std::vector<int>& percents) {
    QStringList entries;
    for (const int percent : percents) {
        entries.append(QString::number(percent));
    }
    return entries.join(u',');
}

int PercentReached(quint64 used, quint64 allowed, const std::vector<int>& percents) {
    // With nothing allowed each threshold would be 0 and every warning would count as reached.
    if (allowed == 0 || used == 0) {
        return 0;
    }
    int reached = 0;
    for (const int percent : percents) {
        if (used >= Threshold(allowed, percent)) {
            reached = std::max(reached, percent);
        }
    }
    return reached;
}

BudgetLevel LevelOfUse(quint64 used, quint64 allowed, const std::vector<int>& percents) {
    // Asked apart from the chosen warnings, so that a list without 100 still ends in Over.
    if (PercentReached(used, allowed, {SpentPercent}) != 0) {
        return BudgetLevel::Over;
    }
    // The first entry below 100 is the lowest only because the list is in rising order. A list of
    // 100,120 has none, and the level goes from Within straight to Over.
    const auto near = std::find_if(percents.begin(), percents.end(),
                                   [](int percent) { return percent < SpentPercent; });
    if (near != percents.end() && PercentReached(used, allowed, {*near}) != 0) {
        return BudgetLevel::Near;
    }
    return BudgetLevel::Within;
}

QString WarningSummary(int percent) {
    return percent == SpentPercent
               ? QStringLiteral("Monthly budget spent")
               : QString::number(percent) + QStringLiteral(" % of the monthly budget spent");
}
