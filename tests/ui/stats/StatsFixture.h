/*
 * Builds a statistics window over a log and tariffs whose figures are known, and turns its table
 * and chart into plain lists that tests can compare. The constructor loads the tariffs, writes the
 * log and makes the main window, then hands that window's list model and selection to the
 * statistics window. Tests go on from there with Select, WriteOther or the window's own boxes.
 * CountEnds is the wait between starting a comparison and reading its figures.
 */
#pragma once

#include "MainWindowFixture.h"
#include "ui/stats/TStatsForm.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <QTableWidget>

using namespace Qt::StringLiterals;

// NET: a free hour in each billing month from the 15th. OLD: calendar months, no allowance.
inline const QStringList Tariffs{ServiceLine(u"Net"_s, u"NET"_s, u"000.1000"_s, u"000.1000"_s,
                                             {{ServiceField::FreeAllowance, u"1"_s},
                                              {ServiceField::FreeTime, u"001:00"_s},
                                              {ServiceField::MonthStart, u"15"_s}}),
                                 ServiceLine(u"Old"_s, u"OLD"_s, u"000.1000"_s, u"000.0000"_s)};

// Sessions in November 2025 and in October to December 2026; the clock stands at 24 December
// 2026.
inline const QStringList Log{LogLine(u"11/20/25"_s, u"10:00"_s, u"Old"_s, u"00:30:00"_s, u"03.00"_s,
                                     u"00.00"_s, {}, u"OLD"_s),
                             LogLine(u"10/10/26"_s, u"10:00"_s, u"Net"_s, u"00:30:00"_s, u"03.00"_s,
                                     u"00.00"_s, {}, u"NET"_s),
                             LogLine(u"11/20/26"_s, u"10:00"_s, u"Net"_s, u"01:30:00"_s, u"09.00"_s,
                                     u"03.00"_s, {}, u"NET"_s),
                             LogLine(u"12/16/26"_s, u"10:00"_s, u"Net"_s, u"00:20:00"_s, u"02.00"_s,
                                     u"00.00"_s, {}, u"NET"_s),
                             LogLine(u"12/20/26"_s, u"10:00"_s, u"Old"_s, u"00:10:00"_s, u"01.00"_s,
                                     u"00.00"_s, {}, u"OLD"_s)};

// The row must exist and have an item in each column, since QTableWidget::item returns null
// otherwise.
inline QStringList TableRow(const QTableWidget& table, int row) {
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column) {
        texts.append(table.item(row, column)->text());
    }
    return texts;
}

inline QStringList TableRows(const QTableWidget& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        rows.append(TableRow(table, row).join(u' '));
    }
    return rows;
}

// One part of every bar, month by month.
inline QList<double> Part(const MonthChartModel& chart, int part) {
    // The index must exist in every bar. In the cost chart 0 is telecom and 1 is service.
    QList<double> values;
    for (const ChartBar& bar : chart.bars) {
        values.append(bar.parts.at(part));
    }
    return values;
}

struct StatsFixture : MainWindowFixture {
    // Members are destroyed in reverse order, so stats goes before main, whose list model and
    // selection it was given. Keep main declared first.
    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TStatsForm> stats;

    // The volume file's lines, written beside the log before it is read; none makes no file.
    explicit StatsFixture(const QStringList& volumes = {}) {
        for (const QString& line : Tariffs) {
            services.Add(line);
        }
        WriteLog(Log);
        if (!volumes.isEmpty()) {
            RecordList file;
            for (const QString& line : volumes) {
                file.Add(line);
            }
            file.SaveLines(home.Path(u"brevolnt.bvv"_s));
        }
        main = MakeForm();
        // The window stays hidden here, so a test can still set the clock or the range before
        // showing it.
        stats = std::make_unique<TStatsForm>(StatsSources{store, services, *main->LogList().model(),
                                                          *main->LogList().selectionModel(), clock},
                                             files, prompts, help);
    }

    void Select(const QList<int>& rows) {
        QItemSelectionModel& selection = *main->LogList().selectionModel();
        // The Select flag adds to what is selected, so the old selection has to go first. An empty
        // list leaves nothing selected. Rows count from 0 in the order of Log.
        selection.clearSelection();
        for (const int row : rows) {
            selection.select(main->LogList().model()->index(row, 0), QItemSelectionModel::Select);
        }
    }

    // The comparison is counted away from the event loop; its figures are shown when it ends.
    bool CountEnds() const {
        // The spy listens before Counting is asked, so an end in between is not missed. The wait
        // runs the event loop for up to five seconds and gives false if no signal comes.
        QSignalSpy ended(stats.get(), &TStatsForm::CountFinished);
        return !stats->Counting() || ended.wait();
    }

    void WriteOther() {
        home.Write(u"other.sdf"_s, (ServiceLine(u"Net"_s, u"NET"_s, u"000.5000"_s, u"000.0000"_s,
                                                {{ServiceField::TelecomBasis, u"3"_s}}) +
                                    u"\r\n"_s)
                                       .toUtf8());
        // This answers the next file dialog, so call WriteOther before the click that opens it.
        files.SetNextFileName(home.Path(u"other.sdf"_s));
    }
};
