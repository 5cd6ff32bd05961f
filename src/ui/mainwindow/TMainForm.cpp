/*
 * Builds the log window, wires its actions to handlers and carries values between the settings,
 * the log store and the controls. The constructor makes the widgets and connections; FormCreate
 * must follow to load geometry, display mode and column widths. Commands started through Run pass
 * an error guard, work on the store or a dialog, and mostly finish by refreshing states and
 * totals. Column widths start in the header and are copied from there to the row delegate and the
 * totals bar, so a width change must reach both. closeEvent writes the same values back to the
 * settings.
 */
#include "ui/mainwindow/TMainForm.h"

#include "log/CountedRows.h"
#include "log/LogRowModel.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/HelpSystem.h"
#include "platform/UserPrompts.h"
#include "tariff/TariffEngine.h"
#include "timing/GuardedCall.h"
#include "timing/Settings.h"
#include "ui/common/FormFonts.h"
#include "ui/common/SelectedRows.h"
#include "ui/common/ToolTipSwitch.h"
#include "ui/mainwindow/HeaderDragLine.h"
#include "ui/mainwindow/LogExport.h"
#include "ui/mainwindow/LogHeader.h"
#include "ui/mainwindow/LogListView.h"
#include "ui/mainwindow/LogRowDelegate.h"
#include "ui/mainwindow/TAboutBox.h"
#include "ui/mainwindow/TRecEditDlg.h"
#include "ui/mainwindow/TZoomForm.h"
#include "ui/mainwindow/TotalsBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListView>
#include <QMenuBar>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

// BuildWindow has to come first, because ConnectCommands dereferences the actions, the list's
// selection model and the drag line that it creates.
TMainForm::TMainForm(LogStore& store, TariffEngine& engine, Settings& settings,
                     UserPrompts& prompts, HelpSystem& help, DialogSeams dialogs,
                     MainFormLinks links, QWidget* parent)
    : QMainWindow(parent)
    , store_(store)
    , engine_(engine)
    , settings_(settings)
    , prompts_(prompts)
    , help_(help)
    , dialogs_(dialogs)
    , links_(std::move(links)) {
    BuildWindow();
    ConnectCommands();
}

// Defined here rather than in the header, where QPrinter is only forward declared: destroying the
// unique_ptr to it needs the complete type.
TMainForm::~TMainForm() = default;

void TMainForm::BuildWindow() {
    setObjectName(QStringLiteral("MainForm"));
    actions_ = CreateMainFormActions(this);
    BuildMainMenu(*menuBar(), actions_);

    auto* central = new QWidget(this);
    central->setFont(WindowFont());
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar(central, actions_));
    logHeader_ = new LogHeader(central);
    layout->addWidget(logHeader_);

    logList_ = new LogListView(central);
    logList_->setObjectName(QStringLiteral("LogList"));
    rows_ = new LogRowModel(store_, this);
    delegate_ = new LogRowDelegate(store_.Lines(), this);
    // Setting the model also gives the view its selection model. ConnectCommands connects to that
    // object, so a model set later would bring a new selection model without the connection.
    logList_->setModel(rows_);
    logList_->setItemDelegate(delegate_);
    // Rows are drawn from LogLines alone and are all alike, so the view lays out a long log
    // without asking each row for its size.
    logList_->setUniformItemSizes(true);
    logList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    logList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    logList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    logList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    logList_->setFrameShape(QFrame::NoFrame);
    // The stretch factor of 1 gives the list the spare height, while the tool bar, header and
    // totals bar keep theirs.
    layout->addWidget(logList_, 1);

    totals_ = new TotalsBar(central);
    totals_->UseTypefaceOf(central->font());
    layout->addWidget(totals_);
    setCentralWidget(central);
    BuildStatusLine();

    dragLine_ = new HeaderDragLine(*logHeader_, *logList_->viewport());
    toolTips_ = new ToolTipSwitch(this);
    about_ = new TAboutBox(this);
    recEdit_ = new TRecEditDlg(store_, engine_, prompts_, help_, this);
    connect(recEdit_, &TRecEditDlg::PlacedButNotSaved, this,
            [this] { Run(&TMainForm::UpdateTotals); });
    zoom_ = new TZoomForm(engine_.ServiceDefs(), store_.Lines(), *logList_, prompts_, help_, this);
}

// Takes a member pointer so that menu actions, shortcuts and signals share one route through
// GuardedCall.
void TMainForm::Run(void (TMainForm::*command)()) {
    GuardedCall(prompts_, [this, command] { (this->*command)(); });
}

void TMainForm::ConnectCommands() {
    const auto bind = [this](QAction* action, void (TMainForm::*command)()) {
        connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    };
    // The target is captured by reference, so pass only members of links_, which live as long as
    // the window; a temporary would dangle. Whether the link is empty is tested at each trigger,
    // not when connecting.
    const auto link = [this](QAction* action, const std::function<void()>& target) {
        connect(action, &QAction::triggered, this, [this, &target] {
            if (target) {
                GuardedCall(prompts_, target);
            }
        });
    };
    bind(actions_.fileNew, &TMainForm::FileNew);
    bind(actions_.fileOpen, &TMainForm::FileOpen);
    bind(actions_.fileSaveAs, &TMainForm::FileSaveAs);
    bind(actions_.exportData, &TMainForm::Export1Click);
    bind(actions_.print, &TMainForm::FilePrint);
    bind(actions_.printSetup, &TMainForm::FilePrintSetup);
    bind(actions_.exit, &TMainForm::FileExit);
    bind(actions_.copy, &TMainForm::Copy1Click);
    bind(actions_.modifyRecord, &TMainForm::EditModifyRecordClick);
    bind(actions_.addRecord, &TMainForm::EditAddRecordClick);
    bind(actions_.deleteRecords, &TMainForm::DeleteButtonClick);
    bind(actions_.recostLog, &TMainForm::RecostLogClick);
    link(actions_.serviceDetails, links_.showServiceDialog);
    link(actions_.appDetails, links_.showAppDialog);
    link(actions_.modemDetails, links_.showModemDialog);
    link(actions_.budgetDetails, links_.showBudgetDialog);
    link(actions_.statistics, links_.showStatistics);
    bind(actions_.toggleDisplay, &TMainForm::MenuToggleClick);
    bind(actions_.timerMode, &TMainForm::TimerMode1Click);
    bind(actions_.zoom, &TMainForm::ZoomButtonClick);
    connect(actions_.helpContents, &QAction::triggered, this, [this] { help_.ShowContents(); });
    connect(actions_.helpSearch, &QAction::triggered, this, [this] { help_.ShowSearch(); });
    connect(actions_.helpHowToUse, &QAction::triggered, this, [this] { help_.ShowHelpOnHelp(); });
    bind(actions_.showHints, &TMainForm::ShowHint1Click);
    bind(actions_.about, &TMainForm::HelpAbout);

    // LogListClick: every change of the selection, by mouse or keyboard.
    connect(logList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Run(&TMainForm::UpdateCommandStates); });
    // A double-click or Enter on a row edits it whatever the command states.
    connect(logList_, &QAbstractItemView::doubleClicked, this,
            [this] { Run(&TMainForm::EditModifyRecordClick); });
    // Qt reports the main Return key and the keypad's Enter as different keys, so each gets its
    // own shortcut. WidgetShortcut limits them to the time when the list itself has the focus.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter =
            new QShortcut(QKeySequence(key), logList_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this,
                [this] { Run(&TMainForm::EditModifyRecordClick); });
    }
    connect(dragLine_, &HeaderDragLine::Finished, this,
            [this] { Run(&TMainForm::LogHeaderSized); });
}

void TMainForm::FormCreate() {
    actions_.showHints->setChecked(toolTips_->Enabled());
    RestoreGeometry();
    dataDisplay_ = settings_.DataDisplay();
    delegate_->SetDataDisplay(dataDisplay_);
    // Both fonts are measured because a column has to suit the list rows and the totals bar
    // beneath them.
    const HeaderWidths fitting =
        LogHeader::FittingWidths(logList_->fontMetrics(), totals_->fontMetrics());
    for (int section = 0; section < LogHeader::SectionCount; ++section) {
        logHeader_->resizeSection(
            section, LogHeader::StartWidth(section, settings_.Spacing(section), fitting));
    }
    // Handed over only after the loop, so that the delegate gets the final width of every section.
    // The totals bar is aligned in showEvent.
    delegate_->SetColumnWidths(logHeader_->SectionWidths());
    UpdateDataColumnCaption();
}

void TMainForm::RestoreGeometry() {
    const QRect stored(settings_.MainWindowLeft(), settings_.MainWindowTop(),
                       settings_.MainWindowWidth(), settings_.MainWindowHeight());
    geometry_.Place(*this, stored);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    AlignTotalsBar();
    UpdateCaption();
}

// The flag must be set before close(), which delivers closeEvent before it returns. It makes
// closeEvent skip both the question and the settings flush.
void TMainForm::CloseWithoutAsking() {
    closingWithoutAsking_ = true;
    close();
}

// A close asked for in the window keeps it open when the settings cannot be written, with the
// error shown.
void TMainForm::closeEvent(QCloseEvent* event) {
    // Stays false until the last guarded step is done, so a refusal or an error caught by the
    // guard both end in event->ignore().
    bool closing = false;
    GuardedCall(prompts_, [this, &closing] {
        // While a session runs, a missing confirmation link counts as a refusal and the window
        // stays open.
        if (!closingWithoutAsking_ && Running() &&
            !(links_.confirmCloseWhileRunning && links_.confirmCloseWhileRunning())) {
            return;
        }
        KeepSettings();
        if (!closingWithoutAsking_) {
            settings_.Flush();
        }
        closing = true;
    });
    if (!closing) {
        event->ignore();
        return;
    }
    event->accept();
    // Called only once the close is accepted, and under its own guard, so an error here can no
    // longer keep this window open.
    if (links_.closeTimerWindow) {
        GuardedCall(prompts_, links_.closeTimerWindow);
    }
}

void TMainForm::KeepSettings() {
    const QRect kept = geometry_.Kept(*this);
    // This setter takes top before left, the reverse of the x, y order in which RestoreGeometry
    // fills its QRect.
    settings_.SetMainWindowPosition(kept.top(), kept.left());
    // A minimized window keeps the size it will have again when it is restored.
    if (!isMinimized()) {
        settings_.SetMainWindowSize(kept.width(), kept.height());
    }
    for (int section = 0; section < LogHeader::SectionCount; ++section) {
        settings_.SetSpacing(section, logHeader_->sectionSize(section));
    }
    settings_.SetDataDisplay(dataDisplay_);
}

bool TMainForm::Running() const {
    return links_.running && links_.running();
}

// With two rows selected and no session running, modify, delete and add are all enabled; once a
// session runs, all three are disabled. The selection is read afresh, so the method can be called
// after any change.
void TMainForm::UpdateCommandStates() {
    const bool running = Running();
    const bool recordChosen = logList_->selectionModel()->hasSelection() && !running;
    actions_.modifyRecord->setEnabled(recordChosen);
    actions_.deleteRecords->setEnabled(recordChosen);
    actions_.addRecord->setEnabled(!running);
    UpdateTotals();
}

// Cuts after the last separator of either kind. For "C:\Logs\USAGE.LOG" cut is 7 and the caption
// ends in "usage.log"; with no separator both searches give -1, and mid(0) keeps the whole name.
void TMainForm::UpdateCaption() {
    const QString& path = store_.LogFileName();
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    setWindowTitle(u"Brevolant - " + path.mid(cut + 1).toLower());
}

void TMainForm::UpdateTotals() {
    totals_->ShowTotals(CountedTotals());
    AlignTotalsBar();
}

// Not a plain query: it also refreshes the volume on the status line, so that volume and totals
// describe the same rows.
TotalsTexts TMainForm::CountedTotals() {
    const QList<int> rows = SelectedRows();
    const bool selection = CountedRows(store_.Lines().Count(), rows).SelectionMode();
    ShowVolumeStatus(rows, selection);
    if (selection) {
        // The leading :: picks the free function; inside the class the member UpdateTotals hides
        // it.
        return ::UpdateTotals(store_.Lines(), rows);
    }
    // Kept up to date by each change of the log, so that neither a change nor moving through
    // the list costs a pass over the log.
    return store_.WholeLogTotals();
}

void TMainForm::AlignTotalsBar() {
    totals_->Align(logHeader_->SectionWidths());
}

void TMainForm::UpdateDataColumnCaption() {
    logHeader_->SetDataCaption(dataDisplay_);
}

QList<int> TMainForm::SelectedRows() const {
    return SelectedRowsOf(*logList_->selectionModel());
}

int TMainForm::CurrentRow() const {
    const QModelIndex current = logList_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TMainForm::RowCount() const {
    return rows_->rowCount();
}

// Created on first use and then kept, so choices made in the printer setup are still there for
// later callers.
QPrinter& TMainForm::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

// The scope guard is set before the dialog opens, so LogShown runs on each way out, including a
// cancelled dialog, a declined question and an exception. A path that does not exist yet has size
// 0 and is accepted without the question.
void TMainForm::FileNew() {
    const auto refresh = qScopeGuard([this] { LogShown(); });
    FileDialogRequest request;
    request.title = QStringLiteral("Create New Log File");
    request.filter = LogFileFilter();
    request.folder = FolderOf(store_.LogFileName());
    const QString path = dialogs_.files.ChooseOpenFile(request);
    if (path.isEmpty()) {
        return;
    }
    // Starting a new log on a file that holds records would replace them at the first save.
    if (QFileInfo(path).size() > 0 &&
        !prompts_.Confirm(u"The file " + path +
                          u" already holds records. Start a new empty log that replaces them "
                          u"at the next save?")) {
        return;
    }
    store_.NewLogFile(path);
}

void TMainForm::FileSaveAs() {
    FileDialogRequest request;
    request.filter = LogFileFilter();
    request.folder = FolderOf(store_.LogFileName());
    request.selectedFile = store_.LogFileName();
    const QString path = dialogs_.files.ChooseSaveFile(request);
    if (path.isEmpty()) {
        return;
    }
    // Named even when the save fails, the file is the one the log goes to.
    const auto chosen = qScopeGuard([this] { LogFileChosen(); });
    // If this throws, the caption update below is skipped, but the scope guard above still runs. A
    // cancelled dialog returns before that guard exists, so the followed file stays as it was.
    store_.SaveLogFileAs(path);
    // The caption names the file the log now goes to.
    UpdateCaption();
}

void TMainForm::Copy1Click() {
    CopyLog(store_.Lines(), SelectedRows());
}

void TMainForm::FilePrintSetup() {
    dialogs_.printing.SetUpPrinter(Printer());
}

// Asks before close(), and closeEvent tests Running() again. The user sees one question only
// because agreeing ends the session.
void TMainForm::FileExit() {
    if (Running() && !(links_.confirmCloseWhileRunning && links_.confirmCloseWhileRunning())) {
        return;
    }
    close();
}

// exec() blocks until the dialog is closed, and the states are refreshed however it was closed.
// The add command passes -1 as the index because no existing row is meant.
void TMainForm::ShowRecordEdit(int recordIndex, const QString& caption) {
    recEdit_->SetRecordIndex(recordIndex);
    recEdit_->setWindowTitle(caption);
    recEdit_->exec();
    // The recost after the placing may have changed the sums the totals bar shows.
    UpdateCommandStates();
}

// Edits the current row, not the selection: with rows 3 to 7 selected and 7 current, only row 7 is
// opened.
void TMainForm::EditModifyRecordClick() {
    ShowRecordEdit(CurrentRow(), QStringLiteral("Edit Log Record"));
}

void TMainForm::EditAddRecordClick() {
    ShowRecordEdit(-1, QStringLiteral("Add Manual Log Record"));
}

// Works in a fixed order: delete, report, recost, save. The refresh in the scope guard has a
// GuardedCall of its own, because an exception leaving a guard's destructor would terminate the
// program.
void TMainForm::DeleteButtonClick() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() ||
        !prompts_.Confirm(QStringLiteral("Confirm Deletion of Selected Record(s)"))) {
        return;
    }
    {
        // The selection shrinks row by row as the rows go; the states follow once at the end.
        const QSignalBlocker quiet(logList_->selectionModel());
        store_.DeleteRecords(rows);
    }
    TellDeleted(static_cast<int>(rows.size()));
    // The rows are gone whatever the recost and the save do next; the bar must say so.
    const auto refresh =
        qScopeGuard([this] { GuardedCall(prompts_, [this] { UpdateCommandStates(); }); });
    // The blocked selection signals did not reach the view either, so the repaint is requested
    // here.
    logList_->viewport()->update();
    // Every record whose free allowance counted a removed one may cost more now; the records
    // before the first removed one had the same ones before them.
    store_.RecostChanges();
    // Saved after the recost so that the file receives the new costs; if the recost throws, this
    // save is not reached.
    store_.SaveLog();
}

void TMainForm::MenuToggleClick() {
    dataDisplay_ = !dataDisplay_;
    delegate_->SetDataDisplay(dataDisplay_);
    UpdateDataColumnCaption();
    // Only the delegate's mode changed and the model signals nothing, so without this the visible
    // rows would keep the old display.
    logList_->viewport()->update();
}

// The timer window is shown first, so an error there leaves this window visible. hide() sends no
// close event, so nothing is asked or stored.
void TMainForm::TimerMode1Click() {
    if (links_.showTimerWindow) {
        links_.showTimerWindow();
    }
    hide();
}

void TMainForm::ZoomButtonClick() {
    zoom_->exec();
    if (zoom_->MatchedNothing()) {
        statusBar()->showMessage(QStringLiteral("No records match"));
    }
}

void TMainForm::ShowHint1Click() {
    toolTips_->SetEnabled(!toolTips_->Enabled());
    // The tick is set from the switch itself, overriding what the click did to it. setChecked does
    // not emit triggered, so the handler is not entered again.
    actions_.showHints->setChecked(toolTips_->Enabled());
}

void TMainForm::HelpAbout() {
    about_->exec();
}

// Runs when a header drag has finished and passes the new widths to both users of them; the rows
// then need a repaint, as their data has not changed.
void TMainForm::LogHeaderSized() {
    AlignTotalsBar();
    delegate_->SetColumnWidths(logHeader_->SectionWidths());
    logList_->viewport()->update();
}
