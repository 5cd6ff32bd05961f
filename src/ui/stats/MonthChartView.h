#pragma once

#include "chart/MonthChartModel.h"

#include <QWidget>

// The month chart in a window, drawn in the window's font and palette.
class MonthChartView final : public QWidget {
    Q_OBJECT

public:
    explicit MonthChartView(QWidget* parent = nullptr);

    void SetChart(MonthChartModel chart);
    const MonthChartModel& Chart() const { return chart_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MonthChartModel chart_;
};
