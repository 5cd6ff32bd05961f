#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <vector>

// How much of a monthly budget is spent: from the lowest warning below 100 % the timer bar warns,
// from 100 % it says the budget is spent.
enum class BudgetLevel { Within, Near, Over };

// The percentages of a budget at which a warning is given, such as 50,80,100: whole numbers from
// FirstWarningPercent to LastWarningPercent, kept in rising order without repeats.
inline constexpr int FirstWarningPercent = 1;
inline constexpr int LastWarningPercent = 999;
inline constexpr int SpentPercent = 100;

// 80 % and 100 %: what the program warned at before the warnings could be chosen.
std::vector<int> DefaultWarningPercents();

// The Warnings key as the settings file holds it: entries separated by commas, blanks around
// them allowed. An entry that is no percentage of the range is left out; a text with no entry
// left reads as the default.
std::vector<int> ReadWarningPercents(QStringView text);
// The same text as typed in the budget dialog, read strictly: nothing when any entry is not a
// percentage of the range. An empty text is the default.
std::optional<std::vector<int>> ReadWarningList(QStringView text);
// "50,80,100".
QString WarningPercentsText(const std::vector<int>& percents);

// Money and time as the counts that the rules below compare: what is below 0 counts as 0.
inline quint64 UseCount(qint64 value) {
    return value > 0 ? static_cast<quint64>(value) : 0;
}

// The highest of percents that used has reached of allowed (used × 100 >= allowed × p), or 0 for
// none; 0 too when nothing is allowed (no limit). Exact for any counts, bytes included.
int PercentReached(quint64 used, quint64 allowed, const std::vector<int>& percents);
// Over from 100 % whatever the warnings; Near from the lowest warning below 100 %, when there is
// one.
BudgetLevel LevelOfUse(quint64 used, quint64 allowed, const std::vector<int>& percents);

// The summary of the warning at percent: "Monthly budget spent" at 100 %, otherwise
// "P % of the monthly budget spent".
QString WarningSummary(int percent);
