#pragma once

#include <QString>
#include <QStringView>

// The texts of a monthly budget as the settings and the budget dialog hold them: money as a
// money text with two decimals (25.00), time as hours and minutes, hhh:mm (020:00). Empty is no
// limit; a text that does not read, or is 0 or less, reads as no limit (0).
qint64 ReadBudgetMoney(QStringView text);
qint64 ReadBudgetTime(QStringView text);
QString BudgetMoneyText(qint64 hundredths);
QString BudgetTimeText(qint64 seconds);
