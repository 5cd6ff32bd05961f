#pragma once

#include "chart/MonthChartModel.h"
#include "log/KeptLogIds.h"
#include "log/MonthSummaries.h"
#include "log/WhatIfCosting.h"
#include "records/RecordList.h"

#include <QList>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

class Clock;
class ComparisonCount;
struct ComparisonResult;
class FileDialogs;
class HelpSystem;
class LogStore;
class MonthChartView;
class QAbstractItemModel;
class QComboBox;
class QItemSelectionModel;
class QLabel;
class QPushButton;
class QTableWidget;
class RecordList;
class TMonthDays;
class UserPrompts;

// Where the Statistics window reads the log: the store and its lines, which tell where each change
// began, the tariffs, the log list's rows, whose signals tell of every change of the log, and its
// selection, which the zoom sets.
struct StatsSources {
    LogStore& store;
    const RecordList& serviceDefs;
    QAbstractItemModel& rows;
    QItemSelectionModel& selection;
    Clock& clock;
};

// The Statistics window: a bar chart of each month's cost (telecom and service stacked), time
// online or, when the log has volumes, bytes (received and sent stacked) over the last 12 or 24
// months or the whole log, of every id in calendar months or of one id in its billing months, and
// a table of the same figures below it, whose months open to their days. With more than one row of
// the log list selected (the zoom's selection) it counts those rows alone, as the totals do.
// While it is shown it follows every change of the log and of that selection; hidden, it only
// notes that it has to count again when next shown.
class TStatsForm final : public QWidget {
    Q_OBJECT

public:
    enum Range { Last12Months, Last24Months, WholeLog };

    TStatsForm(const StatsSources& sources, FileDialogs& files, UserPrompts& prompts,
               HelpSystem& help, QWidget* parent = nullptr);

    // Counts the months again and shows them.
    void Refresh();
    // The table as tab-separated lines under a line of column titles, to the clipboard.
    void CopyClick();
    // The chart as a PNG or SVG file that the save dialog names.
    void SaveChartClick();
    // Adds what the months shown would have cost under the tariff file that the open dialog
    // names: a line over the bars, two columns of the table and the difference in words.
    void CompareClick();
    // The days of the table's current month, in a window of their own.
    void ShowDaysClick();

    const std::vector<MonthSummary>& MonthsShown() const { return shown_; }
    QComboBox& MeasureBox() const { return *measure_; }
    QComboBox& RangeBox() const { return *range_; }
    QComboBox& IdBox() const { return *id_; }
    MonthChartView& ChartView() const { return *chartView_; }
    QTableWidget& MonthTable() const { return *table_; }
    QLabel& Note() const { return *note_; }
    // The month running carried to its end at its rate so far.
    QLabel& Outlook() const { return *outlook_; }
    QLabel& EmptyNote() const { return *emptyNote_; }
    QPushButton& DaysButton() const { return *daysButton_; }
    TMonthDays& DaysWindow() const { return *days_; }
    // Whether the comparison is being counted; CountFinished tells when its figures are shown.
    bool Counting() const;

signals:
    void CountFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void LogChanged();
    void SelectionChanged();
    void FillIds(const ChangedRows& changed);
    void ShowChart();
    void ShowWhetherEmpty();
    void FillTable();
    void ShowWhetherDaysAvailable();
    void ShowDays();
    void FollowDays();
    void ShowMeasures();
    void ShowNote();
    ChartMeasure Measure() const;
    QString ChosenId() const;
    QString Title() const;
    void StartComparison();
    void ComparisonCounted(const ComparisonResult& result);
    bool ComparisonShown() const;
    std::optional<ChartComparison> Comparison() const;
    QString ComparisonNote() const;

    StatsSources sources_;
    FileDialogs& files_;
    UserPrompts& prompts_;
    HelpSystem& help_;

    QComboBox* measure_ = nullptr;
    QComboBox* range_ = nullptr;
    QComboBox* id_ = nullptr;
    MonthChartView* chartView_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* outlook_ = nullptr;
    QLabel* emptyNote_ = nullptr;
    QPushButton* daysButton_ = nullptr;
    TMonthDays* days_ = nullptr;

    // The months and ids as the last count left them, and the lines' revision then, so that a
    // change of the log is counted from the first row it touched.
    KeptMonthSummaries months_;
    KeptLogIds ids_;
    quint64 countedRevision_ = 0;
    bool countedOnce_ = false;

    MonthSummaries summaries_;
    std::vector<MonthSummary> shown_;
    // The selected rows counted at the last count, when more than one was selected.
    QList<int> counted_;
    bool stale_ = true;
    // Whether the log has volumes, and the months their bytes, as the last count found.
    bool volumesShown_ = false;
    // The month whose days are shown.
    std::optional<MonthSummary> daysOf_;

    // The tariff file compared with, and what the months shown cost under it as the last count
    // that ended left them, once one has.
    struct OtherTariffs {
        QString name;
        RecordList serviceDefs{RecordList::Order::Sorted};
        std::map<QString, int> missingIds;
        std::map<QString, int> noTariffAtTime;
        std::vector<MonthComparison> months;
        bool counted = false;
    };
    std::optional<OtherTariffs> other_;
    ComparisonCount* count_ = nullptr;
};
