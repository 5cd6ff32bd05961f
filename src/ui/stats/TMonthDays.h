#pragma once

#include "log/DaySummaries.h"

#include <QDialog>
#include <vector>

class QTableWidget;

// The days of one month of the Statistics window: a line for each day that holds counted
// sessions, with their number, time online, cost and, when the log has volumes, the bytes
// received and sent. It shows what it is given; the window counts the days.
class TMonthDays final : public QDialog {
    Q_OBJECT

public:
    explicit TMonthDays(QWidget* parent = nullptr);

    void ShowDays(const QString& monthLabel, const std::vector<DaySummary>& days, bool withVolumes);
    QTableWidget& DayTable() const { return *table_; }

private:
    QTableWidget* table_;
};
