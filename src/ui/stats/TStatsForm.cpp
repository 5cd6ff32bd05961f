/*
 * Builds the Statistics window and keeps its chart, table and notes in step with the log, the log
 * list's selection and the choice boxes. A change of the log or the selection marks the figures
 * stale; Refresh then counts the months, cuts them to the chosen range in shown_ and hands that
 * one list to the chart and the table. A comparison's figures arrive later, through
 * ComparisonCounted, and are drawn over what is already there.
 */
#include "ui/stats/TStatsForm.h"

#include "chart/MonthChartFile.h"
#include "log/LogStore.h"
#include "log/MonthOutlook.h"
#include "platform/Clock.h"
#include "platform/HelpSystem.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "tariff/IdBilling.h"
#include "tariff/TextConversions.h"
#include "timing/GuardedCall.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/ReadOnlyTable.h"
#include "ui/common/SelectedRows.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpKey.h"
#include "ui/stats/ComparisonCount.h"
#include "ui/stats/MonthChartView.h"
#include "ui/stats/TMonthDays.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Indexed by Last12Months and Last24Months; WholeLog has no entry here and must be tested for
// first.
constexpr int MonthsOfRange[] = {12, 24};
// Lightness runs from 0 to 255, so a window colour of 0 to 127 counts as dark.
constexpr int DarkLightness = 128;

// Fewer than two selected rows give an empty list, which stands for no restriction to a selection.
// One row selected and none selected are therefore the same to the callers.
QList<int> CountedSelection(const QItemSelectionModel& selection) {
    QList<int> rows = SelectedRowsOf(selection);
    if (rows.size() < 2) {
        return {};
    }
    return rows;
}

// Rows are counted from 0 but shown from 1: rows 0 and 4 read as "1, 5".
QString RowList(const QList<int>& rows) {
    QStringList numbers;
    for (const int row : rows) {
        numbers.append(QString::number(row + 1));
    }
    return numbers.join(u", "_s);
}

} // namespace

TStatsForm::TStatsForm(const StatsSources& sources, FileDialogs& files, UserPrompts& prompts,
                       HelpSystem& help, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , sources_(sources)
    , files_(files)
    , prompts_(prompts)
    , help_(help)
    , count_(new ComparisonCount(this)) {
    BuildWindow();
    connect(count_, &ComparisonCount::Counted, this,
            [this](const std::shared_ptr<const ComparisonResult>& result) {
                ComparisonCounted(*result);
            });
    // One handler serves all four signals, because Refresh asks the store which rows changed since
    // the last count and needs nothing from the signals' arguments.
    const auto changed = [this] {
        LogChanged();
    };
    connect(&sources_.rows, &QAbstractItemModel::rowsInserted, this, changed);
    connect(&sources_.rows, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(&sources_.rows, &QAbstractItemModel::modelReset, this, changed);
    connect(&sources_.rows, &QAbstractItemModel::dataChanged, this, changed);
    connect(&sources_.selection, &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
}

// Creates the widgets once and connects them only after all exist. The boxes get their first
// entries before their signals are connected, so filling them here starts no count.
void TStatsForm::BuildWindow() {
    setObjectName(u"StatsForm"_s);
    setWindowTitle(u"Statistics"_s);
    resize(FitOnScreen(*this, QSize(760, 640)));
    measure_ = new QComboBox(this);
    measure_->setObjectName(u"MeasureBox"_s);
    // Measure() reads these entries by index, and ShowMeasures adds a third at index 2 while the
    // log has volumes; a new entry must keep those places.
    measure_->addItems({u"Cost"_s, u"Time online"_s});
    range_ = new QComboBox(this);
    range_->setObjectName(u"RangeBox"_s);
    // In the order of the Range enum, as Refresh compares the box's index with WholeLog.
    range_->addItems({u"Last 12 months"_s, u"Last 24 months"_s, u"Whole log"_s});
    id_ = new QComboBox(this);
    id_->setObjectName(u"IdBox"_s);
    id_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* choices = new QHBoxLayout;
    const auto addChoice = [&](const QString& caption, QComboBox* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        choices->addWidget(label);
        choices->addWidget(box);
        choices->addSpacing(12);
    };
    addChoice(u"&Show:"_s, measure_);
    addChoice(u"&Months:"_s, range_);
    addChoice(u"&Id:"_s, id_);
    choices->addStretch();

    chartView_ = new MonthChartView(this);
    chartView_->setMinimumHeight(260);
    // Over the middle of the chart, where the bars would stand.
    emptyNote_ = new QLabel(u"No sessions in this period"_s, chartView_);
    emptyNote_->setObjectName(u"EmptyNote"_s);
    emptyNote_->hide();
    // The layout belongs to the chart view, not to the window, so the note stays centred over the
    // chart as that is resized.
    auto* overChart = new QVBoxLayout(chartView_);
    overChart->addWidget(emptyNote_, 0, Qt::AlignCenter);

    table_ = new QTableWidget(this);
    table_->setObjectName(u"MonthTable"_s);
    SetUpReadOnlyTable(*table_);

    note_ = new QLabel(this);
    note_->setObjectName(u"Note"_s);
    note_->setWordWrap(true);
    outlook_ = new QLabel(this);
    outlook_->setObjectName(u"Outlook"_s);
    outlook_->setWordWrap(true);

    auto* copy = new QPushButton(u"&Copy"_s, this);
    copy->setObjectName(u"CopyButton"_s);
    auto* save = new QPushButton(u"Save C&hart..."_s, this);
    save->setObjectName(u"SaveButton"_s);
    auto* compare = new QPushButton(u"Compare with &tariff file..."_s, this);
    compare->setObjectName(u"CompareButton"_s);
    daysButton_ = new QPushButton(u"&Days..."_s, this);
    daysButton_->setObjectName(u"DaysButton"_s);
    // No month is current yet; ShowWhetherDaysAvailable sets the button from then on.
    daysButton_->setEnabled(false);
    days_ = new TMonthDays(this);
    auto* helpButton = new QPushButton(u"&Help"_s, this);
    helpButton->setObjectName(u"HelpBtn"_s);
    auto* close = new QPushButton(u"C&lose"_s, this);
    close->setObjectName(u"CloseButton"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(compare);
    buttons->addWidget(daysButton_);
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(chartView_, 3);
    layout->addWidget(table_, 2);
    layout->addWidget(outlook_);
    layout->addWidget(note_);
    layout->addLayout(buttons);

    const auto redraw = [this] {
        Refresh();
    };
    // The measure changes only what the bars show, so drawing the chart again is enough; range and
    // id change the months themselves and need a count.
    connect(measure_, &QComboBox::currentIndexChanged, this, [this] { ShowChart(); });
    connect(range_, &QComboBox::currentIndexChanged, this, redraw);
    connect(id_, &QComboBox::currentIndexChanged, this, redraw);
    connect(copy, &QPushButton::clicked, this, [this] { CopyClick(); });
    connect(daysButton_, &QPushButton::clicked, this, [this] { ShowDaysClick(); });
    // The button's state decides here too, so a double click on a month without sessions opens
    // nothing.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (daysButton_->isEnabled()) {
            ShowDaysClick();
        }
    });
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this] { ShowWhetherDaysAvailable(); });
    // Enter on a month opens its days as a double click does.
    table_->installEventFilter(this);
    connect(save, &QPushButton::clicked, this, [this] { SaveChartClick(); });
    // If loading the chosen file throws, other_ has not been replaced yet and an earlier
    // comparison stays.
    connect(compare, &QPushButton::clicked, this,
            [this] { GuardedCall(prompts_, [this] { CompareClick(); }); });
    connect(helpButton, &QPushButton::clicked, this,
            [this] { help_.ShowContext(HelpContext::Statistics); });
    InstallHelpKey(this, help_, HelpContext::Statistics);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A window of its own has no dialog's Escape; it takes the keys that close a dialog and a
    // document window.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

// The log changed: counted again at once while shown, otherwise when next shown. The rows'
// signals of one change arrive together, and one count serves them all.
void TStatsForm::LogChanged() {
    // Each signal of a change may queue a timer of its own, but the first to run clears this flag
    // in Refresh and the others find nothing to do: three signals, three timers, one count.
    stale_ = true;
    if (isVisible()) {
        // A zero timer waits for the event loop, so the count runs after the code that is changing
        // the log has returned. With the window as context, a timer left over when the window is
        // destroyed does not run.
        QTimer::singleShot(0, this, [this] {
            if (stale_) {
                Refresh();
            }
        });
    }
}

// A change of the selection that leaves the counted rows as they were (one row or none
// selected, before and after) changes nothing shown.
void TStatsForm::SelectionChanged() {
    // The comparison is with the rows of the last count. Going from row 3 alone to row 7 alone
    // gives an empty list both times; adding row 7 to row 3 gives a new list and a new count.
    if (CountedSelection(sources_.selection) != counted_) {
        LogChanged();
    }
}

void TStatsForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The flag starts out true, so the first showing counts as well.
    if (stale_) {
        Refresh();
    }
}

// Return is the main key and Enter the one on the keypad. Returning true keeps the key from the
// table; while the button is disabled the key goes on to the table as usual.
bool TStatsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && daysButton_->isEnabled()) {
            ShowDaysClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Light or dark is settled when the chart is described, so a new palette needs a new description
// and not just a repaint.
void TStatsForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ShowChart();
    }
}

// Every id of the log, the chosen one kept while it is still there.
void TStatsForm::FillIds(const ChangedRows& changed) {
    const QStringList sorted = ids_.Ids(sources_.store.Lines(), changed);
    // Read before clear(), which takes the entry and its data away.
    const QString chosen = ChosenId();
    // Without the blocker, emptying and refilling the box would signal a new index and call
    // Refresh from inside Refresh.
    const QSignalBlocker quiet(id_);
    id_->clear();
    id_->addItem(u"All ids"_s, QString());
    for (const QString& id : sorted) {
        id_->addItem(id, id);
    }
    // findData() gives -1 for an id that has left the log; the maximum turns that into 0, the
    // entry for all ids.
    id_->setCurrentIndex(std::max(0, id_->findData(chosen)));
}

// The order of steps matters: ids before the query, counted_ and shown_ before whatever displays
// them. Each display step reads these members and takes no figures as arguments.
void TStatsForm::Refresh() {
    stale_ = false;
    // Before the first count there is no revision to measure changes from, so the store is not
    // asked.
    const ChangedRows changed =
        countedOnce_ ? sources_.store.RowsChangedSince(countedRevision_) : ChangedRows{};
    const bool inOrder = sources_.store.InMomentOrder();
    // Overwritten only after the old value has been used above; otherwise the store would be asked
    // for changes since the revision it already has.
    countedRevision_ = sources_.store.Lines().Revision();
    countedOnce_ = true;
    // Refilling the box can put the choice back to all ids, so ChosenId() is read for the query
    // only afterwards.
    FillIds(changed);
    counted_ = CountedSelection(sources_.selection);
    const QString id = ChosenId();
    const MonthQuery query{counted_, id,
                           PeriodEnd(sources_.store.Lines(), sources_.clock.Now().date())};
    // A log without volumes costs its count no look-up of them.
    volumesShown_ = sources_.store.Volumes().HasVolumes();
    const VolumeLog* volumes = volumesShown_ ? &sources_.store.Volumes() : nullptr;
    summaries_ = id.isEmpty()
                     ? months_.Calendar(sources_.store.Lines(), query, changed, inOrder, volumes)
                     : months_.Billing(sources_.store.Lines(), sources_.serviceDefs, query, changed,
                                       inOrder, volumes);
    ShowMeasures();
    const int range = range_->currentIndex();
    // Index 0 keeps the last 12 months and index 1 the last 24.
    shown_ =
        range == WholeLog ? summaries_.months : LastMonths(summaries_.months, MonthsOfRange[range]);
    // The count takes its input from counted_ and shown_, so it starts once both are set. Until it
    // ends, earlier figures are left out if their number of months differs: 12 compared months are
    // not drawn over 24 shown.
    if (other_) {
        StartComparison();
    }
    ShowChart();
    ShowWhetherEmpty();
    FillTable();
    ShowNote();
    FollowDays();
}

// The bytes are a measure of the chart only while the log has volumes.
void TStatsForm::ShowMeasures() {
    // The box itself records the state: two entries without the volume measure, three with it.
    const bool listed = measure_->count() > 2;
    if (volumesShown_ == listed) {
        return;
    }
    // Refresh has not set shown_ yet when it calls this, so a signal from the box would draw the
    // previous months. The chart is drawn later in Refresh anyway.
    const QSignalBlocker quiet(measure_);
    if (volumesShown_) {
        measure_->addItem(u"Data volume"_s);
        return;
    }
    // Moves the choice to cost before the entry goes, so that the box does not pick a neighbour
    // itself.
    if (measure_->currentIndex() == 2) {
        measure_->setCurrentIndex(0);
    }
    measure_->removeItem(2);
}

void TStatsForm::ShowChart() {
    const bool dark = palette().color(QPalette::Window).lightness() < DarkLightness;
    chartView_->SetChart(DescribeMonthChart(shown_, Measure(), Title(), dark, Comparison()));
}

void TStatsForm::ShowWhetherEmpty() {
    // none_of is true of an empty list as well, so the note also appears when there are no months.
    emptyNote_->setVisible(
        std::none_of(shown_.cbegin(), shown_.cend(),
                     [](const MonthSummary& month) { return month.sessions > 0; }));
}

void TStatsForm::ShowNote() {
    QStringList notes;
    const QString id = ChosenId();
    if (!id.isEmpty()) {
        const int startDay = BillingOfId(sources_.serviceDefs, id).startDay;
        notes.append(startDay == 1
                         ? u"The months of %1 are calendar months."_s.arg(id)
                         : u"The billing months of %1 begin on day %2."_s.arg(id).arg(startDay));
    }
    if (!counted_.isEmpty()) {
        notes.append(u"Only the %1 selected entries are counted."_s.arg(counted_.size()));
    }
    const QList<int>& unreadable = summaries_.unreadableRows;
    if (!unreadable.isEmpty()) {
        notes.append(u"%1 in no month: the date, time or duration does not read (row %2)."_s
                         .arg(unreadable.size() == 1 ? u"1 entry is"_s
                                                     : u"%1 entries are"_s.arg(unreadable.size()))
                         .arg(RowList(unreadable)));
    }
    // While a count runs ComparisonNote() reads the other file's name, so it needs other_ to be
    // set.
    const QString comparison = other_ ? ComparisonNote() : QString();
    if (!comparison.isEmpty()) {
        notes.append(comparison);
    }
    note_->setText(notes.join(u' '));
    note_->setVisible(!notes.isEmpty());
    const QDateTime now = sources_.clock.Now();
    // Made from all the months counted, not only those in the chosen range, so changing the range
    // leaves it as it is.
    outlook_->setText(
        MonthOutlookText(summaries_.months, Moment{now.date(), now.time()}, volumesShown_));
    outlook_->setVisible(!outlook_->text().isEmpty());
}

void TStatsForm::SaveChartClick() {
    FileDialogRequest request;
    request.title = u"Save Chart"_s;
    request.filter = u"PNG Images (*.png);;SVG Images (*.svg)"_s;
    request.defaultSuffix = u"png"_s;
    request.askOverwrite = true;
    QString path = files_.ChooseSaveFile(request);
    if (path.isEmpty()) {
        return;
    }
    // The ending of the name decides the image format, so a name with neither ending gets one:
    // "costs" becomes "costs.png" and "costs.jpg" becomes "costs.jpg.png".
    if (!IsChartImageName(path)) {
        path += u".png"_s;
    }
    // Saves the months already shown, without a new count, and with the comparison only if its
    // figures are shown too.
    GuardedCall(prompts_, [&] {
        SaveMonthChart(shown_, Measure(), Title(), path, SavedChartSize, Comparison());
    });
}

ChartMeasure TStatsForm::Measure() const {
    // The indices are those of the box's entries; index 0, and -1 for no choice, give the costs.
    switch (measure_->currentIndex()) {
    case 1:
        return ChartMeasure::TimeOnline;
    case 2:
        return ChartMeasure::Volume;
    default:
        return ChartMeasure::Costs;
    }
}

QString TStatsForm::ChosenId() const {
    // Read from the entry's data, not its text: the entry for all ids carries an empty string,
    // which callers test with isEmpty().
    return id_->currentData().toString();
}

QString TStatsForm::Title() const {
    return MonthChartTitle(Measure(), ChosenId());
}
