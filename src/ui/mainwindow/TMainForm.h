#pragma once

#include "log/ReadLog.h"
#include "log/Totals.h"
#include "ui/common/ChosenGeometry.h"
#include "ui/common/DialogSeams.h"
#include "ui/mainwindow/MainFormActions.h"

#include <QList>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <thread>

class HelpSystem;
class HeaderDragLine;
class LogHeader;
class LogRowDelegate;
class LogRowModel;
class LogStore;
class QLabel;
class QListView;
class QPrinter;
class Settings;
class TAboutBox;
class TRecEditDlg;
class TZoomForm;
class TariffEngine;
class ToolTipSwitch;
class TotalsBar;
class UserPrompts;

// What the main window asks of the timer window and of the other windows of the program.
// A link left empty does nothing (running: no session is timed).
struct MainFormLinks {
    std::function<bool()> running;
    // "Timer is Running - Close Anyway?"; on OK the session is ended and logged, and true.
    std::function<bool()> confirmCloseWhileRunning;
    // Shows the timer window and brings it to the front (Timer Mode).
    std::function<void()> showTimerWindow;
    // Closes the timer window, which ends the program.
    std::function<void()> closeTimerWindow;
    std::function<void()> showServiceDialog;
    std::function<void()> showAppDialog;
    std::function<void()> showModemDialog;
    std::function<void()> showBudgetDialog;
    std::function<void()> showStatistics;
    // The log now goes to another file (New, Open, Save As): that file is the one to follow.
    std::function<void()> logFileChosen;
};

// The standard window: the usage log as a list under a resizable column header, the totals bar
// below it, and every command on the log. Created hidden; the timer window's switch shows it and
// Timer Mode hides it again; closing it ends the program. Its geometry, column widths and
// display mode are kept in the settings. The commands themselves live in the log store and in
// the dialogs; this window wires them to its controls.
class TMainForm final : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window hidden over the log as the store holds it; FormCreate then reads the
    // settings.
    TMainForm(LogStore& store, TariffEngine& engine, Settings& settings, UserPrompts& prompts,
              HelpSystem& help, DialogSeams dialogs, MainFormLinks links,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // The creation steps, run once after the timer window's creation has named the log file:
    // the geometry, the display mode and the column widths from the settings.
    void FormCreate();

    // Record commands follow the selection and Running; then the totals. Every change of the
    // log or of the selection ends with one call.
    void UpdateCommandStates();
    void UpdateCaption();
    void UpdateTotals();
    void AlignTotalsBar();
    void UpdateDataColumnCaption();

    // The selection of the log list: row numbers in ascending order.
    QList<int> SelectedRows() const;
    int CurrentRow() const;
    int RowCount() const;
    bool DataDisplay() const { return dataDisplay_; }

    // The commands, as their menu items and buttons run them.
    void FileNew();
    void FileOpen();
    void FileSaveAs();
    void Export1Click();
    void FilePrint();
    void FilePrintSetup();
    void FileExit();
    // The end from outside, after the session's: the window's settings are handed to the timer
    // window's end, which writes the settings file once, and the window closes whether or not
    // that write succeeds.
    void CloseWithoutAsking();
    void Copy1Click();
    void EditModifyRecordClick();
    void EditAddRecordClick();
    void DeleteButtonClick();
    // Edit | Recost Log: every record costed again with today's tariffs, once the user agrees.
    void RecostLogClick();
    // The log read again after another program wrote its file; the list keeps its selection,
    // its current row and its scroll position where those rows are still there.
    void ReloadLog();
    void MenuToggleClick();
    void TimerMode1Click();
    void ZoomButtonClick();
    void ShowHint1Click();
    void HelpAbout();
    // The status line while a session runs: its id, time and cost as the timer window shows
    // them; nothing once none runs.
    void ShowSessionStatus(bool running, const QString& id, const QString& time,
                           const QString& cost);
    QString StatusMessage() const;
    QString SessionStatus() const;
    // The data volume of the rows the totals count, beside them on the status line; nothing
    // when the log has no volumes.
    QString VolumeStatus() const;

    const MainFormActions& Actions() const { return actions_; }
    QListView& LogList() const { return *logList_; }
    LogHeader& Header() const { return *logHeader_; }
    TotalsBar& Totals() const { return *totals_; }
    HeaderDragLine& DragLine() const { return *dragLine_; }
    TRecEditDlg& RecordEditDialog() const { return *recEdit_; }
    TZoomForm& ZoomDialog() const { return *zoom_; }
    TAboutBox& AboutBox() const { return *about_; }
    QPrinter& Printer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildWindow();
    void ConnectCommands();
    void RestoreGeometry();
    void KeepSettings();
    void LogHeaderSized();
    void ShowRecordEdit(int recordIndex, const QString& caption);
    void LogFileChosen();
    // The log of File Open read, taken by the store and shown.
    void LogOpened(ReadLog read);
    // The commands, the caption and the followed file after File New or Open, whatever the
    // command's end.
    void LogShown();
    void BuildStatusLine();
    void TellDeleted(int count);
    void ShowVolumeStatus(const QList<int>& rows, bool selection);
    TotalsTexts TotalsShown() const;
    // The totals of the selection when it counts, otherwise those of the whole log.
    TotalsTexts CountedTotals();
    bool Running() const;
    // Runs the command through the general error handler.
    void Run(void (TMainForm::*command)());

    LogStore& store_;
    TariffEngine& engine_;
    Settings& settings_;
    UserPrompts& prompts_;
    HelpSystem& help_;
    DialogSeams dialogs_;
    MainFormLinks links_;
    bool dataDisplay_ = false;
    bool closingWithoutAsking_ = false;
    ChosenGeometry geometry_;

    MainFormActions actions_{};
    LogHeader* logHeader_ = nullptr;
    QListView* logList_ = nullptr;
    LogRowModel* rows_ = nullptr;
    LogRowDelegate* delegate_ = nullptr;
    TotalsBar* totals_ = nullptr;
    HeaderDragLine* dragLine_ = nullptr;
    ToolTipSwitch* toolTips_ = nullptr;
    TAboutBox* about_ = nullptr;
    TRecEditDlg* recEdit_ = nullptr;
    TZoomForm* zoom_ = nullptr;
    QLabel* sessionStatus_ = nullptr;
    QLabel* volumeStatus_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    // Last, so that a read of File Open is over before the window goes.
    std::jthread logReader_;
};
