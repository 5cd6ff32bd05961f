/*
 * Drives the main window through its actions, buttons, mouse and keys, and checks the log, the
 * files and the settings that result. A typical test fills the fixture's services and log, makes
 * the form over them, acts, and then reads back the form and the fixture. The fixture stands in
 * for what lies around the window: it answers prompts and file dialogs, and counts calls to the
 * timer, printing and help. Answers have to be set before the command that asks for them, because
 * the command takes them while it runs. Tests of stored settings close the window and read the
 * settings file through a new Settings object.
 */
#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "RecordLines.h"
#include "records/TabField.h"
#include "ui/common/WindowGeometry.h"
#include "ui/mainwindow/HeaderDragLine.h"
#include "ui/mainwindow/LogHeader.h"
#include "ui/mainwindow/TAboutBox.h"
#include "ui/mainwindow/TRecEditDlg.h"
#include "ui/mainwindow/TotalsBar.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Telecom 0.10 and service 0.60 per minute, with a free hour of service a month.
QString AllowanceService() {
    return ServiceLine(
        u"Net Day"_s, u"NET"_s, u"000.1000"_s, u"000.6000"_s,
        {{ServiceField::FreeAllowance, u"1"_s}, {ServiceField::FreeTime, u"001:00"_s}});
}

// Forty minutes at 0.10 make the 04.00 of telecom cost. The service cost is stored as 00.00, which
// a recost changes for the second and third of the sessions below, so stored and recosted lines
// can be told apart.
QString Session(const QString& date, const QString& time, const QString& data = {}) {
    return LogLine(date, time, u"Net Day"_s, u"00:40:00"_s, u"04.00"_s, u"00.00"_s, data, u"NET"_s);
}

// The three dates fall in one month, so the sessions share its free hour in this order. The comma
// in the second text is there for the export test.
QStringList ThreeSessions() {
    return {Session(u"03/01/24"_s, u"10:00"_s, u"first"_s),
            Session(u"03/02/24"_s, u"10:00"_s, u"second, with comma"_s),
            Session(u"03/03/24"_s, u"10:00"_s, u"third"_s)};
}

// Replaces the selection and leaves the current row alone, since the selection model changes that
// only through setCurrentIndex. Tests that need a current row must set it another way.
void SelectRows(TMainForm& form, const QList<int>& rows) {
    QItemSelectionModel* selection = form.LogList().selectionModel();
    selection->clearSelection();
    for (const int row : rows) {
        selection->select(form.LogList().model()->index(row, 0), QItemSelectionModel::Select);
    }
}

// Looks a button up by its object name. The result is null when no tool button has that name, so
// the names used in the tests must follow those that the form gives.
QToolButton* Button(TMainForm& form, const char* name) {
    return form.findChild<QToolButton*>(QString::fromLatin1(name));
}

// A closing line end yields one empty last piece, which is dropped: "a\r\nb\r\n" gives two lines.
// A file that is empty and one that can't be opened both give an empty list, so a test that must
// tell them apart has to check that the file exists.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u"\r\n"_s);
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Qt keeps the button that changed apart from the buttons held down. A move changes none, while a
// press or release names the left one; callers pass the held state, which is LeftButton during a
// drag and NoButton at the release.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    // The header stretches its last section in its own time, as it does between real moves.
    QCoreApplication::processEvents();
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs the slots by name: the one ending in _data fills the table and its partner runs
    // once for each row. Both must be renamed together.
    void commandStates_data();
    void commandStates();
    void doubleClickEditsTheCurrentRowWhileTiming();
    void modifyWithoutCurrentRowOpensEmptyEditor();

    void deletionRecostsAndSavesTheWholeLog();
    void deletionCancelledKeepsEverything();
    void deletingEveryRowLeavesEmptySavedLog();
    void deleteKeyAsksForDeletion();

    void toggleKeepsWidthAndNamesTheColumn();
    void captionNamesTheLogFile_data();
    void captionNamesTheLogFile();

    void settingsWrittenAtCloseAndReadAtStart();
    void columnsFitLongDurationsAndAmounts();
    void textsCutShortShowWholeInTheTooltip();
    void closingMinimizedKeepsStoredSize();
    void shownGeometryIsClampedStoredIsNot_data();
    void shownGeometryIsClampedStoredIsNot();
    void closingWhileTimingCancelledStaysOpen();
    void exitWhileTimingAsksOnce();
    void storedGeometryIsKeptOnScreen_data();
    void storedGeometryIsKeptOnScreen();

    void exportAndCopy_data();
    void exportAndCopy();
    void exportToMissingFolderShowsTheReason();
    void printsReportToPdf();
    void printCancelledPrintsNothing();

    void newOnFileWithRecordsAsks_data();
    void newOnFileWithRecordsAsks();
    void openMissingFileReportsAndKeepsName();
    void openReadsTheLogWhileTheWindowWaits();

    void saveAsWritesTheNewFileAndNamesIt();
    void fileDialogsStartAtTheLog_data();
    void fileDialogsStartAtTheLog();
    void aboutBoxShowsNameAndVersion();
    void toolTipsCanBeTurnedOff();
    void headerDragShowsLineAndAlignsAtDrop_data();
    void headerDragShowsLineAndAlignsAtDrop();
    void timerModeAndLinks();
};

// Changing or deleting a record needs a selection and no running session. Adding one needs only
// that no session runs, so its column depends on the second value alone.
void TestMainForm::commandStates_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("recordCommands");
    QTest::addColumn<bool>("insert");
    QTest::newRow("no selection, idle") << QList<int>{} << false << false << true;
    QTest::newRow("one selected, idle") << QList<int>{1} << false << true << true;
    QTest::newRow("two selected, idle") << QList<int>{0, 2} << false << true << true;
    QTest::newRow("no selection, timing") << QList<int>{} << true << false << false;
    QTest::newRow("one selected, timing") << QList<int>{1} << true << false << false;
}

void TestMainForm::commandStates() {
    QFETCH(QList<int>, selected);
    QFETCH(bool, running);
    QFETCH(bool, recordCommands);
    QFETCH(bool, insert);
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    // Set once the form exists, so the form can learn of the session only through the
    // UpdateCommandStates call below.
    fixture.running = running;
    SelectRows(*form, selected);
    // The timer window tells the window when a session starts or ends.
    form->UpdateCommandStates();

    QCOMPARE(form->Actions().modifyRecord->isEnabled(), recordCommands);
    QCOMPARE(form->Actions().deleteRecords->isEnabled(), recordCommands);
    QCOMPARE(form->Actions().addRecord->isEnabled(), insert);
    // The tool buttons are checked beside the actions, so that neither way to a command stays open
    // when the other is shut.
    QCOMPARE(Button(*form, "ModifyButton")->isEnabled(), recordCommands);
    QCOMPARE(Button(*form, "DeleteButton")->isEnabled(), recordCommands);
    QCOMPARE(Button(*form, "AddButton")->isEnabled(), insert);
    // A single selected row does not narrow the totals; the label speaks of selected entries from
    // two rows up.
    const QString label = form->Totals().SectionText(1);
    QCOMPARE(label,
             selected.size() > 1 ? u"Totals [2 Selected Entries]"_s : u"Totals [All 3 Entries]"_s);
}

void TestMainForm::doubleClickEditsTheCurrentRowWhileTiming() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    fixture.running = true;
    form->UpdateCommandStates();
    // The command is disabled while a session runs, yet the double-click below must still open the
    // editor. It therefore can't depend on this action being enabled.
    QVERIFY(!form->Actions().modifyRecord->isEnabled());

    QString title;
    // The editor uses -1 for no record, so the start value is another number that shows when the
    // dialog was never reached.
    int recordIndex = -2;
    // Set up before the click, because the answer must be waiting when the dialog opens. The
    // record index is read while the dialog is up, and reject lets the test go on.
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        recordIndex = form->RecordEditDialog().RecordIndex();
        static_cast<QDialog*>(modal)->reject();
    });
    QListView& list = form->LogList();
    const QRect row = list.visualRect(list.model()->index(1, 0));
    // A double-click is a click followed by the second press.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(title, u"Edit Log Record"_s);
    QCOMPARE(recordIndex, 1);
}

void TestMainForm::modifyWithoutCurrentRowOpensEmptyEditor() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    QString date = u"unread"_s;
    AnswerNextModal([&](QWidget* modal) {
        date = modal->findChild<QLineEdit*>(u"DateEdit"_s)->text();
        static_cast<QDialog*>(modal)->reject();
    });
    // Called directly because the action is disabled without a selection and would ignore a
    // trigger.
    form->EditModifyRecordClick();
    QCOMPARE(form->RecordEditDialog().RecordIndex(), -1);
    QCOMPARE(form->RecordEditDialog().windowTitle(), u"Edit Log Record"_s);
    // Looks for digits and not for an empty text, so separators that stay in an empty date field
    // are accepted.
    QVERIFY(!date.contains(QRegularExpression(u"\\d"_s)));
}

void TestMainForm::deletionRecostsAndSavesTheWholeLog() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    // The tester follows the model's signals from here on and reports a broken row removal or
    // reset as a test failure, even when the final row count is right.
    QAbstractItemModelTester tester(form->LogList().model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The sessions are stored without service cost, so the costs before the deletion must be
    // worked out first for the change to show.
    fixture.store.RecostFrom(0);
    // 40 minutes each: the free hour covers the first and half of the second.
    QCOMPARE(TabField(fixture.lines.Get(1), LogField::ServiceAmount), u"12.00"_s);
    // The free hour is used up by now, so all 40 minutes are charged: 40 times 0.60 is 24.00. The
    // second session paid for 20 minutes, which is 12.00.
    QCOMPARE(TabField(fixture.lines.Get(2), LogField::ServiceAmount), u"24.00"_s);

    SelectRows(*form, {0});
    form->DeleteButtonClick();

    QCOMPARE(fixture.prompts.questions, QStringList{u"Confirm Deletion of Selected Record(s)"_s});
    QCOMPARE(fixture.lines.Count(), 2);
    QCOMPARE(form->RowCount(), 2);
    QCOMPARE(TabField(fixture.lines.Get(0), LogField::Data), u"second, with comma"_s);
    // With the first session gone, this one takes 40 of the 60 free minutes and the next one the
    // remaining 20. The latter pays for 20 minutes, 12.00 in place of 24.00, which is why a
    // deletion has to recost the records after it.
    QCOMPARE(TabField(fixture.lines.Get(0), LogField::ServiceAmount), u"00.00"_s);
    QCOMPARE(TabField(fixture.lines.Get(1), LogField::ServiceAmount), u"12.00"_s);
    // The file must hold the same lines as memory, new costs included, without a separate save
    // command.
    QCOMPARE(FileLines(fixture.store.LogFileName()), LinesOf(fixture.lines));
    QCOMPARE(form->Totals().SectionText(1), u"Totals [All 2 Entries]"_s);
    QCOMPARE(form->Totals().SectionText(4), u"12.00"_s);
    // The selected row went with its record, so nothing is left for the command to act on.
    QVERIFY(!form->Actions().deleteRecords->isEnabled());
}

void TestMainForm::deletionCancelledKeepsEverything() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const QByteArray before = fixture.home.Read(u"brevolnt.bvl"_s);
    const auto form = fixture.MakeForm();
    SelectRows(*form, {0, 2});
    fixture.prompts.SetNextAnswer(false);
    form->DeleteButtonClick();
    // The service costs are still the stored 00.00. A refused deletion must not recost either, or
    // the second and third records would now show 12.00 and 24.00.
    QCOMPARE(LinesOf(fixture.lines), ThreeSessions());
    QCOMPARE(form->SelectedRows(), (QList<int>{0, 2}));
    QCOMPARE(fixture.home.Read(u"brevolnt.bvl"_s), before);
}

void TestMainForm::deletingEveryRowLeavesEmptySavedLog() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    SelectRows(*form, {0, 1, 2});
    // No answer is set here, and the deletion goes ahead: the fixture's prompts agree unless told
    // otherwise.
    form->DeleteButtonClick();
    QCOMPARE(form->RowCount(), 0);
    // Checked apart from the contents, because reading a missing file through the fixture gives
    // empty bytes too. An emptied log stays on disk as a file of no bytes.
    QVERIFY(QFile::exists(fixture.store.LogFileName()));
    QCOMPARE(fixture.home.Read(u"brevolnt.bvl"_s), QByteArray());
    QCOMPARE(form->Totals().SectionText(1), u"Totals [All 0 Entries]"_s);
    QCOMPARE(form->Totals().SectionText(2), u"00:00:00"_s);
    for (const int section : {3, 4, 5}) {
        QCOMPARE(form->Totals().SectionText(section), u"00.00"_s);
    }
}

void TestMainForm::deleteKeyAsksForDeletion() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    form->show();
    form->activateWindow();
    // Key events reach the list by focus, and a widget has the focus only in the active window.
    // Being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->LogList().setFocus();
    SelectRows(*form, {1});
    // Refused, since only the question matters: the key must take the same asking path as the
    // Delete button.
    fixture.prompts.SetNextAnswer(false);
    QTest::keyClick(&form->LogList(), Qt::Key_Delete);
    QCOMPARE(fixture.prompts.questions.size(), 1);
}

void TestMainForm::toggleKeepsWidthAndNamesTheColumn() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    // The column shares one section between two kinds of content, so a width the user gave it must
    // outlast the change of caption in both directions.
    form->Header().resizeSection(LogHeader::DataColumn, 150);
    QCOMPARE(form->Header().Caption(LogHeader::DataColumn), u"Service"_s);

    Button(*form, "ToggleButton")->click();
    QVERIFY(form->DataDisplay());
    QCOMPARE(form->Header().Caption(LogHeader::DataColumn), u"Data"_s);
    QCOMPARE(form->Header().sectionSize(LogHeader::DataColumn), 150);

    // The first change came from the button and this one from the menu action; both must flip the
    // same state.
    form->Actions().toggleDisplay->trigger();
    QVERIFY(!form->DataDisplay());
    QCOMPARE(form->Header().Caption(LogHeader::DataColumn), u"Service"_s);
    QCOMPARE(form->Header().sectionSize(LogHeader::DataColumn), 150);
}

void TestMainForm::captionNamesTheLogFile_data() {
    QTest::addColumn<QString>("logFileName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("unix path") << u"/home/ann/LOGS/JUNE.BVL"_s << u"Brevolant - june.bvl"_s;
    // On Unix Qt does not treat a backslash as a folder separator, so this row fails if the
    // caption relies on Qt alone to cut off the folder. The caption also shows the name in lower
    // case.
    QTest::newRow("old platform path") << u"C:\\LOGS\\JUNE.BVL"_s << u"Brevolant - june.bvl"_s;
    QTest::newRow("no file") << QString() << u"Brevolant - "_s;
}

void TestMainForm::captionNamesTheLogFile() {
    QFETCH(QString, logFileName);
    QFETCH(QString, caption);
    MainWindowFixture fixture;
    fixture.store.SetLogFileName(logFileName);
    const auto form = fixture.MakeForm();
    form->show();
    QCOMPARE(form->windowTitle(), caption);
}

void TestMainForm::settingsWrittenAtCloseAndReadAtStart() {
    MainWindowFixture fixture;
    {
        // The inner block destroys the first window before the second is made, so the two can
        // share state only through the settings.
        const auto form = fixture.MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->Header().resizeSection(1, 80);
        form->Header().resizeSection(3, 150);
        form->MenuToggleClick();
        form->move(30, 40);
        form->resize(640, 300);
        QVERIFY(form->close());
        // Closing the main window ends the program's other window too: the timer must be told, and
        // just once.
        QCOMPARE(fixture.timerClosed, 1);
    }
    const Settings written(fixture.locations);
    QCOMPARE(written.MainWindowLeft(), 30);
    QCOMPARE(written.MainWindowTop(), 40);
    QCOMPARE(written.MainWindowWidth(), 640);
    QCOMPARE(written.MainWindowHeight(), 300);
    QVERIFY(written.DataDisplay());
    // Widths that the test did not touch are written as well. Section 0 has its 20 pixels, while
    // for section 7 only a width above zero is asked for.
    QCOMPARE(written.Spacing(0), 20);
    QCOMPARE(written.Spacing(1), 80);
    QCOMPARE(written.Spacing(3), 150);
    QVERIFY(written.Spacing(7) > 0);

    // Settings read the file as it now is, so a second window starts from what the first wrote.
    const auto form = fixture.MakeForm();
    QCOMPARE(form->Header().sectionSize(1), 80);
    QCOMPARE(form->Header().sectionSize(3), 150);
    // A column that was not dragged comes back at its design width, so storing the others did not
    // disturb it.
    QCOMPARE(form->Header().sectionSize(2), LogHeader::DesignWidths[2]);
    QVERIFY(form->DataDisplay());
    QCOMPARE(form->Header().Caption(LogHeader::DataColumn), u"Data"_s);
    QCOMPARE(form->pos(), QPoint(30, 40));
    QCOMPARE(form->size(), QSize(640, 300));
}

namespace {

// A session of more than a hundred hours whose amounts have five whole digits.
QString LongSession() {
    return LogLine(u"03/01/24"_s, u"10:00"_s, u"Net"_s, u"103:14:52"_s, u"23263.10"_s,
                   u"12345.67"_s, QString(), u"NET"_s);
}

} // namespace

void TestMainForm::columnsFitLongDurationsAndAmounts() {
    MainWindowFixture fixture;
    fixture.WriteLog({LongSession(), LongSession()});
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const HeaderWidths widths = form->Header().SectionWidths();
    const QFontMetrics rows(form->LogList().font());
    const QFontMetrics totals(form->Totals().font());
    const QString& line = fixture.lines.Get(0);
    for (const int field : {LogField::Duration, LogField::TelecomAmount, LogField::ServiceAmount}) {
        const QString text = TabField(line, field);
        // Section 0 lies before the first field, so a field sits one section further on in the
        // header. The totals bar joins header sections 1 to 3 into one, which puts the same field
        // at field - 1 there: the duration is in header section 4 and totals section 2.
        const int section = field + 1;
        QVERIFY(widths[section] >= LogHeader::DesignWidths[section]);
        // Strictly wider than the text, in the font of the list and then in that of the totals
        // bar, because a column serves both and the sum can be longer than any row.
        QVERIFY2(widths[section] > rows.horizontalAdvance(text), qPrintable(text));
        QVERIFY2(widths[section] > totals.horizontalAdvance(form->Totals().SectionText(field - 1)),
                 qPrintable(form->Totals().SectionText(field - 1)));
    }
    // Twice 103:14:52: the seconds carry one minute, 104 being 1:44, and the hours run on past 24
    // without turning into days.
    QCOMPARE(form->Totals().SectionText(2), u"206:29:44"_s);
    // A total that fits has no tooltip. The point lies two pixels inside the section, clear of its
    // edge.
    QCOMPARE(form->Totals().ToolTipAt(QPoint(form->Totals().sectionViewportPosition(2) + 2, 5)),
             QString());
}

void TestMainForm::textsCutShortShowWholeInTheTooltip() {
    MainWindowFixture fixture;
    fixture.WriteLog({LongSession()});
    // A width that the user dragged the duration column to.
    fixture.settings.SetSpacing(LogField::Duration + 1, 30);
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const HeaderWidths widths = form->Header().SectionWidths();
    // The stored width wins over the fitting of long texts, or the column would have been widened
    // and nothing would be cut short.
    QCOMPARE(widths[LogField::Duration + 1], 30);
    // Adds up the sections before the duration column, so x is its left edge. Then x + 5 lies
    // within its 30 pixels and x - 10 in the column to its left, whose text fits.
    int x = 0;
    for (int section = 0; section <= LogField::Duration; ++section) {
        x += widths[section];
    }
    QWidget* viewport = form->LogList().viewport();
    // The event is sent by hand, which spares the test the hover delay of a real mouse.
    QHelpEvent cut(QEvent::ToolTip, QPoint(x + 5, 5), viewport->mapToGlobal(QPoint(x + 5, 5)));
    QApplication::sendEvent(viewport, &cut);
    QTRY_COMPARE(QToolTip::text(), u"103:14:52"_s);
    QHelpEvent fits(QEvent::ToolTip, QPoint(x - 10, 5), viewport->mapToGlobal(QPoint(x - 10, 5)));
    QApplication::sendEvent(viewport, &fits);
    // Qt hides a tooltip after a short delay, so the test waits for it instead of checking at
    // once.
    QTRY_VERIFY(!QToolTip::isVisible());
    // With only one session the total is the same text as the row, and the narrow column cuts it
    // in the totals bar too.
    QCOMPARE(form->Totals().ToolTipAt(QPoint(form->Totals().sectionViewportPosition(2) + 2, 5)),
             u"103:14:52"_s);
}

void TestMainForm::closingMinimizedKeepsStoredSize() {
    MainWindowFixture fixture;
    // Flushed so that the file holds a size before the window exists; that is the size which must
    // survive.
    fixture.settings.SetMainWindowSize(500, 260);
    fixture.settings.Flush();
    const auto form = fixture.MakeForm();
    QCOMPARE(form->size(), QSize(500, 260));
    form->show();
    form->resize(600, 320);
    form->move(12, 14);
    form->showMinimized();
    QVERIFY(form->close());
    const Settings written(fixture.locations);
    // The size of 600 by 320 is not written, because the window was closed while minimized. The
    // position is written all the same, so the two are handled separately.
    QCOMPARE(written.MainWindowWidth(), 500);
    QCOMPARE(written.MainWindowHeight(), 260);
    QCOMPARE(written.MainWindowLeft(), 12);
    QCOMPARE(written.MainWindowTop(), 14);
}

void TestMainForm::closingWhileTimingCancelledStaysOpen() {
    MainWindowFixture fixture;
    const auto form = fixture.MakeForm();
    form->show();
    fixture.running = true;
    fixture.confirmClose = false;
    // QWidget::close returns false when the close event was refused, and the window then stays
    // visible.
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    QVERIFY(fixture.running);
    QCOMPARE(fixture.timerClosed, 0);
    // Settings are written only by a close that goes ahead. This fixture never flushed any, so the
    // file must not exist yet.
    QVERIFY(!QFile::exists(fixture.locations.SettingsPath()));
}

void TestMainForm::exitWhileTimingAsksOnce() {
    MainWindowFixture fixture;
    const auto form = fixture.MakeForm();
    form->show();
    fixture.running = true;
    // Exit asks and then closes the window, whose close event asks as well while a session runs.
    // The fixture agrees here, since no refusal was set.
    form->Actions().exit->trigger();
    // The answer ends the session, so closing does not ask again.
    QCOMPARE(fixture.closeQuestions, 1);
    QVERIFY(!fixture.running);
    QVERIFY(!form->isVisible());
    QCOMPARE(fixture.timerClosed, 1);
}

void TestMainForm::shownGeometryIsClampedStoredIsNot_data() {
    QTest::addColumn<QRect>("moved");
    QTest::addColumn<QRect>("written");
    // Left 900, top 20, and a size of 1000 by 900, as set in the test. In the rows below a null
    // corner means that the window is not moved and an empty size that it is not resized.
    const QRect stored(900, 20, 1000, 900);
    QTest::newRow("left alone") << QRect() << stored;
    QTest::newRow("moved") << QRect(30, 40, 0, 0) << QRect(30, 40, 1000, 900);
    // Only the part that the user changed is replaced: the size is new, while the position stays
    // at the stored 900, 20 and not where the window was shown.
    QTest::newRow("resized") << QRect(0, 0, 500, 260) << QRect(900, 20, 500, 260);
}

// A window stored larger than this screen (or at another scale) opens whole within it, room for
// its title bar included, and what the user chose is written back unless they moved or resized it
// since.
void TestMainForm::shownGeometryIsClampedStoredIsNot() {
    QFETCH(QRect, moved);
    QFETCH(QRect, written);
    MainWindowFixture fixture;
    // The top comes before the left here, unlike in QRect and QWidget::move.
    fixture.settings.SetMainWindowPosition(20, 900);
    fixture.settings.SetMainWindowSize(1000, 900);
    fixture.settings.Flush();
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect screen = form->screen()->availableGeometry();
    const QRect shown(form->pos(), form->size());
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(shown.x())
                                                    .arg(shown.y())
                                                    .arg(shown.width())
                                                    .arg(shown.height())));
    // The widget's height leaves out the window frame, so a height that just fits the screen would
    // push the title bar or the lower edge off it.
    QVERIFY(shown.height() <=
            screen.height() - form->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (!moved.topLeft().isNull()) {
        form->move(moved.topLeft());
    }
    if (!moved.size().isEmpty()) {
        form->resize(moved.size());
    }
    QVERIFY(form->close());
    const Settings stored(fixture.locations);
    // Read from the file after the close. Writing back the clamped geometry would make the stored
    // one shrink on a small screen and never recover on a larger one.
    QCOMPARE(QRect(stored.MainWindowLeft(), stored.MainWindowTop(), stored.MainWindowWidth(),
                   stored.MainWindowHeight()),
             written);
}

void TestMainForm::storedGeometryIsKeptOnScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("fits") << QRect(10, 20, 622, 250) << QRect(10, 20, 622, 250);
    // The window is pushed back until its right edge meets the screen's: 1024 - 622 = 402. Its
    // size and its top stay as they were.
    QTest::newRow("off to the right") << QRect(3000, 20, 622, 250) << QRect(402, 20, 622, 250);
    QTest::newRow("above the top") << QRect(10, -400, 622, 250) << QRect(10, 0, 622, 250);
    // Cut down to the screen first, since a position alone can't make it fit; the corner then has
    // to be 0, 0.
    QTest::newRow("larger than the screen") << QRect(-50, -50, 1600, 1200) << screen;
}

void TestMainForm::storedGeometryIsKeptOnScreen() {
    QFETCH(QRect, stored);
    QFETCH(QRect, placed);
    // ClampToScreen is given the screen as a rectangle, so these cases need no window and don't
    // depend on the real display.
    QCOMPARE(ClampToScreen(stored, QRect(0, 0, 1024, 768)), placed);
}

void TestMainForm::exportAndCopy_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("counted");
    QTest::newRow("no selection takes the whole log") << QList<int>{} << QList<int>{0, 1, 2};
    QTest::newRow("one selected takes the whole log") << QList<int>{1} << QList<int>{0, 1, 2};
    // Selected last row first, but written in log order: the order of the clicks must not reach
    // the output.
    QTest::newRow("two selected take those two") << QList<int>{2, 0} << QList<int>{0, 2};
}

void TestMainForm::exportAndCopy() {
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, counted);
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    SelectRows(*form, selected);

    const QString exportPath = fixture.home.Path(u"june.csv"_s);
    // The dialog is answered in advance; the request that the form made is kept by the fixture and
    // checked after the click.
    fixture.files.SetNextFileName(exportPath);
    Button(*form, "SpeedButton17")->click();
    const FileDialogRequest& request = fixture.files.shown.constLast().request;
    QCOMPARE(request.title, u"Export to Comma Separated File"_s);
    QCOMPARE(request.filter, u"Comma Separated (*.csv)"_s);
    QCOMPARE(request.defaultSuffix, u"csv"_s);
    QVERIFY(request.askOverwrite);

    QStringList csv;
    QString clip;
    for (const int row : counted) {
        const QString& line = fixture.lines.Get(row);
        QStringList quoted;
        // The expected texts are built from the records, as the two formats differ. The export
        // quotes each field and puts commas only between them; the copy puts a tab after each
        // field, the last included, and ends each row with a line break.
        for (int field = 0; field <= LogField::Data; ++field) {
            quoted << u'"' + TabField(line, field) + u'"';
            clip += TabField(line, field) + u'\t';
        }
        csv << quoted.join(u',');
        clip += u"\r\n"_s;
    }
    QCOMPARE(FileLines(exportPath), csv);
    // The comma inside the second record's text must stay within its quotes, and the record must
    // be there exactly when row 1 counts.
    QVERIFY(csv.join(u'\n').contains(u"\"second, with comma\""_s) == counted.contains(1));

    // Another text is put on the clipboard first, so that a copy that did nothing can't pass on
    // old contents.
    QGuiApplication::clipboard()->setText(u"before"_s);
    Button(*form, "CopyButton")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), clip);
}

void TestMainForm::exportToMissingFolderShowsTheReason() {
    MainWindowFixture fixture;
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    const QString path = fixture.home.Path(u"no such folder/june.csv"_s);
    fixture.files.SetNextFileName(path);
    form->Actions().exportData->trigger();
    QCOMPARE(fixture.prompts.errors.size(), 1);
    // The message names the file and then gives the reason. The length check below makes sure that
    // something follows the colon and space.
    QVERIFY(fixture.prompts.errors.constFirst().startsWith(path + u": "_s));
    QVERIFY(fixture.prompts.errors.constFirst().size() > path.size() + 2);
}

void TestMainForm::printsReportToPdf() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    const QString pdf = fixture.home.Path(u"report.pdf"_s);
    // Printing goes to a file, so the test needs no printer and can look at the result.
    fixture.printing.SetPdfFile(pdf);
    Button(*form, "SpeedButton5")->click();
    QCOMPARE(fixture.printing.printDialogs, 1);
    QVERIFY(fixture.prompts.errors.isEmpty());
    QCOMPARE(form->Printer().docName(), u"Brevolant Report"_s);
    // A PDF file begins with these bytes, which shows that a document was written and not just an
    // empty file made.
    QVERIFY(fixture.home.Read(u"report.pdf"_s).startsWith("%PDF"));

    form->Actions().printSetup->trigger();
    QCOMPARE(fixture.printing.setupDialogs, 1);
}

void TestMainForm::printCancelledPrintsNothing() {
    MainWindowFixture fixture;
    const auto form = fixture.MakeForm();
    const QString pdf = fixture.home.Path(u"report.pdf"_s);
    // The target is set although printing is refused, so that a report printed by mistake would
    // leave a file to find.
    fixture.printing.SetPdfFile(pdf);
    fixture.printing.SetNextAnswer(false);
    form->FilePrint();
    QCOMPARE(fixture.printing.printDialogs, 1);
    QVERIFY(!QFile::exists(pdf));
}

void TestMainForm::newOnFileWithRecordsAsks_data() {
    QTest::addColumn<bool>("fileHasRecords");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("started");
    QTest::newRow("file with records, OK") << true << true << true << true;
    QTest::newRow("file with records, Cancel") << true << false << true << false;
    // The answer is a refusal, yet the new log starts: with no file to lose, the question must not
    // be asked.
    QTest::newRow("new file name") << false << false << false << true;
}

void TestMainForm::newOnFileWithRecordsAsks() {
    QFETCH(bool, fileHasRecords);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, started);
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(ThreeSessions());
    const QString current = fixture.store.LogFileName();
    // Stays empty when there is no other file, which matches what the fixture reads for a missing
    // one in the comparison at the end.
    QByteArray otherBytes;
    if (fileHasRecords) {
        otherBytes = Session(u"04/01/24"_s, u"09:00"_s).toUtf8() + "\r\n";
        fixture.home.Write(u"other.bvl"_s, otherBytes);
    }
    const QString other = fixture.home.Path(u"other.bvl"_s);
    const auto form = fixture.MakeForm();
    form->show();
    fixture.files.SetNextFileName(other);
    fixture.prompts.SetNextAnswer(answer);
    Button(*form, "SpeedButton1")->click();

    QCOMPARE(fixture.files.shown.constLast().request.title, u"Create New Log File"_s);
    QCOMPARE(fixture.prompts.questions.size(), asked ? 1 : 0);
    if (asked) {
        QVERIFY(fixture.prompts.questions.constFirst().contains(other));
    }
    // On Cancel the store keeps its former name and its three records, so the choice in the file
    // dialog alone changes nothing.
    QCOMPARE(fixture.store.LogFileName(), started ? other : current);
    QCOMPARE(fixture.lines.Count(), started ? 0 : 3);
    QCOMPARE(form->windowTitle(),
             started ? u"Brevolant - other.bvl"_s : u"Brevolant - brevolnt.bvl"_s);
    // Nothing is written to the chosen file until a record is stored.
    QCOMPARE(fixture.home.Read(u"other.bvl"_s), otherBytes);
    // A new log neither creates the chosen file nor removes one that was there.
    QCOMPARE(QFile::exists(other), fileHasRecords);
}

void TestMainForm::openReadsTheLogWhileTheWindowWaits() {
    MainWindowFixture fixture;
    fixture.WriteLog(ThreeSessions());
    const QString other = fixture.home.Path(u"other.bvl"_s);
    fixture.home.Write(u"other.bvl"_s, Session(u"04/01/24"_s, u"09:00"_s).toUtf8() + "\r\n");
    const auto form = fixture.MakeForm();
    form->show();
    fixture.files.SetNextFileName(other);
    form->Actions().fileOpen->trigger();
    // Checked straight after the trigger, with no event handled in between. The read reports back
    // through the event loop, so the window can't have been enabled again yet, while the store
    // already has the new name.
    QVERIFY(!form->isEnabled());
    QCOMPARE(fixture.store.LogFileName(), other);
    // Waiting here runs the event loop, which lets the read finish. The rows and the caption are
    // reliable only after that.
    QTRY_VERIFY(form->isEnabled());
    QCOMPARE(form->RowCount(), 1);
    QCOMPARE(form->windowTitle(), u"Brevolant - other.bvl"_s);
    QVERIFY(fixture.prompts.errors.isEmpty());
}

void TestMainForm::openMissingFileReportsAndKeepsName() {
    MainWindowFixture fixture;
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    form->show();
    // A selection is made first, so that the check at the end shows it was dropped with the old
    // rows.
    SelectRows(*form, {1});
    const QString missing = fixture.home.Path(u"MISSING.BVL"_s);
    fixture.files.SetNextFileName(missing);
    form->Actions().fileOpen->trigger();
    QCOMPARE(fixture.files.shown.constLast().request.title, u"Open Log File"_s);
    // Read on a thread of its own: the window waits for it, taking no command meanwhile.
    QTRY_COMPARE(fixture.prompts.errors, QStringList{u"Cannot open file "_s + missing});
    QVERIFY(form->isEnabled());
    // A failed open does not go back to the former log: the store keeps the missing file's name
    // and the list is empty.
    QCOMPARE(fixture.store.LogFileName(), missing);
    QCOMPARE(form->RowCount(), 0);
    QCOMPARE(form->windowTitle(), u"Brevolant - missing.bvl"_s);
    QVERIFY(!form->Actions().modifyRecord->isEnabled());
}

void TestMainForm::saveAsWritesTheNewFileAndNamesIt() {
    MainWindowFixture fixture;
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    form->show();
    const QString copy = fixture.home.Path(u"Copy.bvl"_s);
    // The target exists already and its old line must be gone afterwards, so saving has to replace
    // the file and not add to it.
    fixture.home.Write(u"Copy.bvl"_s, "old contents\r\n");
    fixture.files.SetNextFileName(copy);
    Button(*form, "SpeedButton4")->click();
    const ScriptedFileDialogs::Shown& shown = fixture.files.shown.constLast();
    QVERIFY(shown.save);
    // The dialog is told not to ask before an existing file is replaced, unlike the one for the
    // export.
    QVERIFY(!shown.request.askOverwrite);
    QCOMPARE(shown.request.filter, u"Brevolant Log Files (*.bvl)"_s);
    QCOMPARE(FileLines(copy), ThreeSessions());
    QCOMPARE(fixture.store.LogFileName(), copy);
    // Only the caption is put in lower case; the store keeps the name as it was chosen.
    QCOMPARE(form->windowTitle(), u"Brevolant - copy.bvl"_s);
}

void TestMainForm::fileDialogsStartAtTheLog_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("offered");
    QTest::newRow("new") << u"fileNew"_s << QString();
    QTest::newRow("open") << u"fileOpen"_s << QString();
    // Commands that write offer a name made from the log's own, the export with its suffix changed
    // to csv. The two that choose another log offer none.
    QTest::newRow("save as") << u"fileSaveAs"_s << u"june.bvl"_s;
    QTest::newRow("export") << u"exportData"_s << u"june.csv"_s;
}

void TestMainForm::fileDialogsStartAtTheLog() {
    QFETCH(QString, command);
    QFETCH(QString, offered);
    MainWindowFixture fixture;
    // The log lies in a folder below the fixture's home, so a dialog that started at the home
    // folder would be noticed.
    QVERIFY(QDir(fixture.home.Path(QString())).mkpath(u"logs"_s));
    const QString folder = fixture.home.Path(u"logs"_s);
    fixture.store.SetLogFileName(folder + u"/june.bvl"_s);
    fixture.WriteLog({Session(u"03/01/24"_s, u"10:00"_s)});
    const auto form = fixture.MakeForm();
    const MainFormActions& actions = form->Actions();
    const QHash<QString, QAction*> commands{{u"fileNew"_s, actions.fileNew},
                                            {u"fileOpen"_s, actions.fileOpen},
                                            {u"fileSaveAs"_s, actions.fileSaveAs},
                                            {u"exportData"_s, actions.exportData}};
    // An empty name is what a cancelled file dialog returns, so the commands stop there and only
    // their requests remain to be checked.
    fixture.files.SetNextFileName(QString());
    commands.value(command)->trigger();
    QCOMPARE(fixture.files.shown.size(), 1);
    const FileDialogRequest& request = fixture.files.shown.constFirst().request;
    QCOMPARE(request.folder, folder);
    // The offered name is passed with its folder, not as a bare file name.
    QCOMPARE(request.selectedFile, offered.isEmpty() ? QString() : folder + u'/' + offered);
}

void TestMainForm::aboutBoxShowsNameAndVersion() {
    MainWindowFixture fixture;
    const auto form = fixture.MakeForm();
    QStringList texts;
    QString title;
    // Starts at a distance of 2, which fails the check below if the dialog never opened and the
    // callback did not run.
    QPoint offCentre(-1, -1);
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        // Measured inside the callback, as the dialog has its place on the screen only while it is
        // shown. A difference of one pixel is accepted, since the centre of an even width falls
        // between two pixels.
        offCentre = modal->frameGeometry().center() - modal->screen()->availableGeometry().center();
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            texts << label->text();
        }
        // The key press closes the box; without it the trigger below would not return.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    form->Actions().about->trigger();
    QCOMPARE(title, u"About"_s);
    QVERIFY(texts.contains(u"Brevolant"_s));
    QVERIFY(texts.contains(u"Version 1.10"_s));
    // It opens in the middle of the screen, as every dialog does.
    QVERIFY2(offCentre.manhattanLength() <= 1,
             qPrintable(u"%1,%2"_s.arg(offCentre.x()).arg(offCentre.y())));
    QVERIFY(!form->AboutBox().isVisible());
}

void TestMainForm::toolTipsCanBeTurnedOff() {
    MainWindowFixture fixture;
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QToolButton* open = Button(*form, "SpeedButton2");
    QCOMPARE(open->toolTip(), u"Open"_s);
    // Sends the tooltip request to the button itself, so the same request can be repeated with the
    // hints on and off.
    const auto askForTip = [open] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), open->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(open, &help);
    };
    askForTip();
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Open"_s);

    form->Actions().showHints->trigger();
    QVERIFY(!form->Actions().showHints->isChecked());
    // Turning the hints off also takes away the tip that is showing now, after the short delay
    // with which Qt hides it.
    QTRY_VERIFY(!QToolTip::isVisible());
    askForTip();
    // No waiting is needed: showing a tip happens while the event is handled, so one would already
    // be visible.
    QVERIFY(!QToolTip::isVisible());
    form->Actions().showHints->trigger();
    askForTip();
    QTRY_VERIFY(QToolTip::isVisible());
}

void TestMainForm::headerDragShowsLineAndAlignsAtDrop_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("move");
    QTest::newRow("date column wider") << 1 << 30;
    QTest::newRow("third column narrower") << 3 << -60;
}

void TestMainForm::headerDragShowsLineAndAlignsAtDrop() {
    QFETCH(int, section);
    QFETCH(int, move);
    MainWindowFixture fixture;
    fixture.WriteLog(ThreeSessions());
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    LogHeader& header = form->Header();
    QWidget* viewport = header.viewport();
    // The last pixel of the section, close enough to the divider for the header to take the press
    // as a resize and not as a click on the column.
    const int divider = header.sectionViewportPosition(section) + header.sectionSize(section) - 1;
    const QPoint start(divider, header.height() / 2);
    const HeaderWidths before = header.SectionWidths();
    // The divider ends at the section's left edge plus its new width; the left edge itself does
    // not move, as only this section is resized.
    const int dividerAfter = header.sectionViewportPosition(section) + before[section] + move;

    SendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Two steps, as a real drag comes in several moves; the line must follow the last one.
    SendMouse(viewport, QEvent::MouseMove, start + QPoint(move / 2, 0), Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseMove, start + QPoint(move, 0), Qt::LeftButton);
    const QRect line = form->DragLine().LineRect();
    QCOMPARE(header.sectionSize(section), before[section] + move);
    // The line is two pixels wide and covers the height of the list's visible area, starting at
    // its top.
    QCOMPARE(line, QRect(dividerAfter, 0, 2, form->LogList().viewport()->height()));
    // The list keeps its columns and the totals bar its widths until the drop.
    QCOMPARE(form->Totals().sectionSize(1), before[1] + before[2] + before[3] - 3);

    SendMouse(viewport, QEvent::MouseButtonRelease, start + QPoint(move, 0), Qt::NoButton);
    QVERIFY(form->DragLine().LineRect().isEmpty());
    const HeaderWidths after = header.SectionWidths();
    QCOMPARE(form->Totals().sectionSize(0), after[0]);
    // The drop brings the bar in line. When section 3 is dragged by -60 the sum falls by 60; when
    // section 1 is dragged by 30 it grows by 30.
    QCOMPARE(form->Totals().sectionSize(1), after[1] + after[2] + after[3] - 3);
    QCOMPARE(form->Totals().sectionSize(2), after[4]);

    // Another press without a drag draws nothing.
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    QVERIFY(form->DragLine().LineRect().isEmpty());
}

void TestMainForm::timerModeAndLinks() {
    MainWindowFixture fixture;
    const auto form = fixture.MakeForm();
    form->show();
    Button(*form, "TimerModeButton")->click();
    QCOMPARE(fixture.timerShown, 1);
    // Timer mode hides the main window but does not close it. The clicks below still work, since
    // QAbstractButton::click needs an enabled button and not a visible one.
    QVERIFY(!form->isVisible());
    Button(*form, "SpeedButton8")->click();
    QCOMPARE(fixture.serviceDialogs, 1);
    Button(*form, "StatsButton")->click();
    QCOMPARE(fixture.statisticsShown, 1);
    // Dialogs not linked do nothing.
    Button(*form, "AppButton")->click();
    QVERIFY(fixture.prompts.errors.isEmpty());
    // Each of the three help commands must reach its own entry once, so a mix-up between them
    // shows as a count of 2 or 0.
    form->Actions().helpContents->trigger();
    form->Actions().helpSearch->trigger();
    form->Actions().helpHowToUse->trigger();
    QCOMPARE(fixture.help.contents, 1);
    QCOMPARE(fixture.help.searches, 1);
    QCOMPARE(fixture.help.helpOnHelp, 1);
}

// QTEST_MAIN creates the application object before the tests run, which Qt demands before the
// first widget is made.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
