#include "ui/stats/TStatsForm.h"

#include "chart/MonthChartFile.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/HelpSystem.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "tariff/IdBilling.h"
#include "tariff/TextConversions.h"
#include "timing/GuardedCall.h"
#include "ui/common/FileDialogs.h"
#include "ui/common/ReadableHeader.h"
#include "ui/common/ReadableTextDelegate.h"
#include "ui/common/SelectedRows.h"
#include "ui/common/WindowGeometry.h"
#include "ui/help/HelpKey.h"
#include "ui/stats/ComparisonCount.h"
#include "ui/stats/MonthChartView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int MonthsOfRange[] = {12, 24};
constexpr int DarkLightness = 128;

QList<int> CountedSelection(const QItemSelectionModel& selection) {
    QList<int> rows = SelectedRowsOf(selection);
    if (rows.size() < 2) {
        return {};
    }
    return rows;
}

QStringList RowTexts(const MonthSummary& month, bool withFreeTime) {
    QStringList texts{month.Label(),
                      QString::number(month.sessions),
                      SecondsToDuration(month.sum.Seconds()),
                      MoneyText(month.sum.TelecomTotal()),
                      MoneyText(month.sum.ServiceTotal()),
                      MoneyText(month.sum.GrandTotal())};
    if (withFreeTime) {
        texts.append(month.allowanceSeconds ? SecondsToDuration(month.FreeLeft()) : QString());
    }
    return texts;
}

bool HasFreeTime(const std::vector<MonthSummary>& months) {
    return std::any_of(months.cbegin(), months.cend(), [](const MonthSummary& month) {
        return month.allowanceSeconds.has_value();
    });
}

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

void TStatsForm::BuildWindow() {
    setObjectName(u"StatsForm"_s);
    setWindowTitle(u"Statistics"_s);
    resize(FitOnScreen(*this, QSize(760, 640)));
    measure_ = new QComboBox(this);
    measure_->setObjectName(u"MeasureBox"_s);
    measure_->addItems({u"Cost"_s, u"Time online"_s});
    range_ = new QComboBox(this);
    range_->setObjectName(u"RangeBox"_s);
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
    auto* overChart = new QVBoxLayout(chartView_);
    overChart->addWidget(emptyNote_, 0, Qt::AlignCenter);

    table_ = new QTableWidget(this);
    table_->setObjectName(u"MonthTable"_s);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->setHorizontalHeader(new ReadableHeader(Qt::Horizontal, table_));
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setItemDelegate(new ReadableTextDelegate(table_));

    note_ = new QLabel(this);
    note_->setObjectName(u"Note"_s);
    note_->setWordWrap(true);

    auto* copy = new QPushButton(u"&Copy"_s, this);
    copy->setObjectName(u"CopyButton"_s);
    auto* save = new QPushButton(u"Save C&hart..."_s, this);
    save->setObjectName(u"SaveButton"_s);
    auto* compare = new QPushButton(u"Compare with &tariff file..."_s, this);
    compare->setObjectName(u"CompareButton"_s);
    auto* helpButton = new QPushButton(u"&Help"_s, this);
    helpButton->setObjectName(u"HelpBtn"_s);
    auto* close = new QPushButton(u"C&lose"_s, this);
    close->setObjectName(u"CloseButton"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(compare);
    buttons->addStretch();
    buttons->addWidget(helpButton);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(chartView_, 3);
    layout->addWidget(table_, 2);
    layout->addWidget(note_);
    layout->addLayout(buttons);

    const auto redraw = [this] {
        Refresh();
    };
    connect(measure_, &QComboBox::currentIndexChanged, this, [this] { ShowChart(); });
    connect(range_, &QComboBox::currentIndexChanged, this, redraw);
    connect(id_, &QComboBox::currentIndexChanged, this, redraw);
    connect(copy, &QPushButton::clicked, this, [this] { CopyClick(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveChartClick(); });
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
    stale_ = true;
    if (isVisible()) {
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
    if (CountedSelection(sources_.selection) != counted_) {
        LogChanged();
    }
}

void TStatsForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        Refresh();
    }
}

void TStatsForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ShowChart();
    }
}

// Every id of the log, the chosen one kept while it is still there.
void TStatsForm::FillIds(const ChangedRows& changed) {
    const QStringList sorted = ids_.Ids(sources_.store.Lines(), changed);
    const QString chosen = ChosenId();
    const QSignalBlocker quiet(id_);
    id_->clear();
    id_->addItem(u"All ids"_s, QString());
    for (const QString& id : sorted) {
        id_->addItem(id, id);
    }
    id_->setCurrentIndex(std::max(0, id_->findData(chosen)));
}

void TStatsForm::Refresh() {
    stale_ = false;
    const ChangedRows changed =
        countedOnce_ ? sources_.store.RowsChangedSince(countedRevision_) : ChangedRows{};
    const bool inOrder = sources_.store.InMomentOrder();
    countedRevision_ = sources_.store.Lines().Revision();
    countedOnce_ = true;
    FillIds(changed);
    counted_ = CountedSelection(sources_.selection);
    const QString id = ChosenId();
    const MonthQuery query{counted_, id,
                           PeriodEnd(sources_.store.Lines(), sources_.clock.Now().date())};
    summaries_ = id.isEmpty() ? months_.Calendar(sources_.store.Lines(), query, changed, inOrder)
                              : months_.Billing(sources_.store.Lines(), sources_.serviceDefs, query,
                                                changed, inOrder);
    const int range = range_->currentIndex();
    shown_ =
        range == WholeLog ? summaries_.months : LastMonths(summaries_.months, MonthsOfRange[range]);
    if (other_) {
        StartComparison();
    }
    ShowChart();
    ShowWhetherEmpty();
    FillTable();
    ShowNote();
}

void TStatsForm::ShowChart() {
    const bool dark = palette().color(QPalette::Window).lightness() < DarkLightness;
    chartView_->SetChart(DescribeMonthChart(shown_, Measure(), Title(), dark, Comparison()));
}

void TStatsForm::ShowWhetherEmpty() {
    emptyNote_->setVisible(
        std::none_of(shown_.cbegin(), shown_.cend(),
                     [](const MonthSummary& month) { return month.sessions > 0; }));
}

void TStatsForm::FillTable() {
    const bool withFreeTime = HasFreeTime(shown_);
    QStringList titles{u"Month"_s,   u"Sessions"_s, u"Time online"_s,
                       u"Telecom"_s, u"Service"_s,  u"Total"_s};
    if (withFreeTime) {
        titles.append(u"Free time left"_s);
    }
    if (ComparisonShown()) {
        titles.append({u"Under "_s + other_->name, u"Difference"_s});
    }
    table_->clear();
    table_->setColumnCount(static_cast<int>(titles.size()));
    table_->setHorizontalHeaderLabels(titles);
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        QStringList texts = RowTexts(shown_[static_cast<size_t>(row)], withFreeTime);
        if (ComparisonShown()) {
            const MonthComparison& month = other_->months[static_cast<size_t>(row)];
            texts.append({MoneyText(month.other), MoneyText(month.other - month.logged)});
        }
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts.at(column));
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    if (!shown_.empty()) {
        table_->scrollToBottom();
    }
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
    const QString comparison = other_ ? ComparisonNote() : QString();
    if (!comparison.isEmpty()) {
        notes.append(comparison);
    }
    note_->setText(notes.join(u' '));
    note_->setVisible(!notes.isEmpty());
}

void TStatsForm::CopyClick() {
    const bool withFreeTime = HasFreeTime(shown_);
    QStringList lines;
    QStringList titles;
    for (int column = 0; column < table_->columnCount(); ++column) {
        titles.append(table_->horizontalHeaderItem(column)->text());
    }
    lines.append(titles.join(u'\t'));
    for (size_t row = 0; row < shown_.size(); ++row) {
        QStringList texts = RowTexts(shown_[row], withFreeTime);
        if (ComparisonShown()) {
            const MonthComparison& month = other_->months[row];
            texts.append({MoneyText(month.other), MoneyText(month.other - month.logged)});
        }
        lines.append(texts.join(u'\t'));
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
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
    if (!IsChartImageName(path)) {
        path += u".png"_s;
    }
    GuardedCall(prompts_, [&] {
        SaveMonthChart(shown_, Measure(), Title(), path, SavedChartSize, Comparison());
    });
}

ChartMeasure TStatsForm::Measure() const {
    return measure_->currentIndex() == 1 ? ChartMeasure::TimeOnline : ChartMeasure::Costs;
}

QString TStatsForm::ChosenId() const {
    return id_->currentData().toString();
}

QString TStatsForm::Title() const {
    return MonthChartTitle(Measure(), ChosenId());
}
