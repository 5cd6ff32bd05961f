#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The texts of a monthly budget as the settings and the budget dialog hold them: money as a
// money text with two decimals (25.00), time as hours and minutes, hhh:mm (020:00). Empty is no
// limit; a text that does not read, or is 0 or less, reads as no limit (0).
qint64 ReadBudgetMoney(QStringView text);
qint64 ReadBudgetTime(QStringView text);
QString BudgetMoneyText(qint64 hundredths);
QString BudgetTimeText(qint64 seconds);

// A volume cap as the settings hold it: a plain number of bytes (2147483648); empty, 0, or a text
// that is no whole number of bytes up to the largest the settings read, is no limit (0).
quint64 ReadBudgetVolume(QStringView text);
QString BudgetVolumeText(quint64 bytes);
// A volume cap as the budget dialog shows it: in binary units (2.0 GiB) where that text reads back
// as the same cap, otherwise its bytes, so that showing a cap never changes it; empty for none.
QString BudgetVolumeShown(quint64 bytes);
// A volume cap as typed in the budget dialog: a volume as ReadVolumeText reads it ("2 GiB",
// "500 MiB", bytes alone); 0 for an empty text; nothing for any other text, for 0 bytes and for a
// volume beyond what the settings read.
std::optional<quint64> ReadTypedBudgetVolume(QStringView text);
