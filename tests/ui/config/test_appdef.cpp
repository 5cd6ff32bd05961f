#include "AccessKeys.h"
#include "HelpRecorder.h"
#include "LayoutChecks.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "records/RecordList.h"
#include "ui/common/ExecutableFilter.h"
#include "ui/config/TAppDef.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A definition is one line of three fields separated by tabs: the id, the command and the start
// mode. The modes 1 and 2 differ from the mode 0 of a reset form, so a test can tell a picked
// entry from an empty one.
const QString Dial = u"Dial\t/usr/bin/dial --fast\t1"_s;
const QString Net = u"net\t/opt/net/run\t2"_s;

} // namespace

class TestAppDef : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formLooksAsLaidOut();
    void showingResets();
    void refusals_data();
    void refusals();
    void okStoresExactlyAsTyped_data();
    void okStoresExactlyAsTyped();
    void deleteRemovesExactIdOnly_data();
    void deleteRemovesExactIdOnly();
    void typingAndSelecting();
    void startModeOutsideTheButtonsLeavesThem();
    void unreadableStartModeIsShown();
    void failedSaveKeepsDialogOpen();
    void definitionWrittenMeanwhileIsKept_data();
    void definitionWrittenMeanwhileIsKept();
    void browse();
    void browseListsProgramsOnly();
    void helpShowsItsTopic();
    void accessKeysReachTheirControls_data();
    void accessKeysReachTheirControls();
    void escapeCancels();

private:
    void Open();
    void TypeId(const QString& id);
    void Select(int entry);
    QString AppsPath() const { return home_->Path(u"brevolnt.adf"_s); }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<RecordList> defs_;
    RecordingPrompts prompts_;
    HelpRecorder help_;
    ScriptedFileDialogs files_;
    // Declared last so that it is destroyed first: the dialog was built on the list, prompts, help
    // and file dialogs above it.
    std::unique_ptr<TAppDef> dialog_;
};

// Qt Test runs this before every test function and again before each data row, so no row sees what
// an earlier one stored. No definitions file is written here; a test that finds one knows that the
// dialog, or the test itself, made it.
void TestAppDef::init() {
    home_ = std::make_unique<TempHome>();
    defs_ = std::make_unique<RecordList>(RecordList::Order::Sorted);
    defs_->Add(Dial);
    defs_->Add(Net);
    prompts_ = RecordingPrompts();
    help_.contexts.clear();
    files_ = ScriptedFileDialogs();
}

// Destroys the dialog before the next init() replaces the list and the home it was built on.
void TestAppDef::cleanup() {
    dialog_.reset();
}

// Called only after a test has prepared the list and the file, since the dialog is built and shown
// in one step.
void TestAppDef::Open() {
    dialog_ = std::make_unique<TAppDef>(*defs_, AppsPath(), prompts_, help_, files_);
    dialog_->show();
}

// Sends real key events, because QLineEdit::setText() does not emit textEdited() as a user's
// typing does. Selecting everything first makes the new id replace the old one. An empty id has no
// keys to send, so Backspace deletes the selection instead.
void TestAppDef::TypeId(const QString& id) {
    QLineEdit* edit = dialog_->Appid()->lineEdit();
    edit->selectAll();
    if (id.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, id);
    }
}

// What the user does by picking an entry of the list.
void TestAppDef::Select(int entry) {
    // setCurrentIndex() changes the selection but does not emit activated(), which Qt keeps for
    // choices made by the user, so the signal is sent by hand.
    dialog_->Appid()->setCurrentIndex(entry);
    emit dialog_->Appid()->activated(entry);
}

void TestAppDef::formLooksAsLaidOut() {
    Open();
    QCOMPARE(dialog_->windowTitle(), u"Define Applications"_s);
    QCOMPARE(dialog_->size(), QSize(416, 169));
    // Equal minimum and maximum sizes mean that the user cannot resize the form.
    QCOMPARE(dialog_->minimumSize(), dialog_->maximumSize());
    // Liberation Sans, the metric twin of Arial, or Arial where it is missing.
    QVERIFY(QStringList({u"Arial"_s, u"Liberation Sans"_s})
                .contains(QFontInfo(dialog_->font()).family()));
    QVERIFY(dialog_->font().bold());
    QVERIFY(dialog_->OkButton()->isDefault());
    // QWidget::focusWidget() names the child that has or would get the focus in this window, so
    // the window need not be active here.
    QCOMPARE(dialog_->focusWidget(), dialog_->Appid());
    VerifyChildrenLaidOut(dialog_.get());
}

void TestAppDef::showingResets() {
    Open();
    // Picks "net", whose mode is 2, so that the id, the command and the start mode all have
    // something to lose when the dialog is shown again.
    Select(1);
    QVERIFY(dialog_->StartButton(2)->isChecked());
    dialog_->hide();
    dialog_->show();
    QCOMPARE(dialog_->Appid()->currentText(), QString());
    // Still two entries: a list appended to on each showing, without being emptied, would now hold
    // four.
    QCOMPARE(dialog_->Appid()->count(), 2);
    QCOMPARE(dialog_->Appid()->itemText(0), u"Dial"_s);
    QCOMPARE(dialog_->Appid()->itemText(1), u"net"_s);
    QCOMPARE(dialog_->Command()->text(), QString());
    QVERIFY(dialog_->StartButton(0)->isChecked());
}

// Each row leaves out one thing only, so the message can have no other cause. OK and Delete word
// the missing id differently, hence a row for each.
void TestAppDef::refusals_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("ok without id")
        << QString() << u"/bin/true"_s << false << u"Invalid Application Id"_s;
    QTest::newRow("ok without command") << u"Dial"_s << QString() << false << u"Invalid Command"_s;
    QTest::newRow("delete without id") << QString() << u"/bin/true"_s << true << u"Invalid Appid"_s;
}

void TestAppDef::refusals() {
    QFETCH(QString, id);
    QFETCH(QString, command);
    QFETCH(bool, deleting);
    QFETCH(QString, refusal);
    Open();
    TypeId(id);
    // Set after the id, because typing an id empties the command field.
    dialog_->Command()->setText(command);
    (deleting ? dialog_->DeleteButton() : dialog_->OkButton())->click();
    QCOMPARE(prompts_.errors, QStringList{refusal});
    QVERIFY(dialog_->isVisible());
    QCOMPARE(LinesOf(*defs_), (QStringList{Dial, Net}));
    // init() wrote no file, so its absence proves that a refused entry saved nothing.
    QVERIFY(!QFile::exists(AppsPath()));
    QCOMPARE(dialog_->Appid()->currentText(), id);
    QCOMPARE(dialog_->Command()->text(), command);
}

// The expected lines are the whole list afterwards, in sorted order. In the last row the tab,
// \x1a, \r and \n each become one blank, so "dial\t1\x1a\r\n-x" is stored as "dial 1   -x".
void TestAppDef::okStoresExactlyAsTyped_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("startMode");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("same id replaces") << u"Dial"_s << u"/usr/bin/dial --slow"_s << 0
                                      << QStringList{u"Dial\t/usr/bin/dial --slow\t0"_s, Net};
    // Ids are told apart by case, so "NET" joins "net" rather than replacing it. The new line
    // sorts first because "/opt/net/other" comes before "/opt/net/run".
    QTest::newRow("other case adds") << u"NET"_s << u"/opt/net/other"_s << 1
                                     << QStringList{Dial, u"NET\t/opt/net/other\t1"_s, Net};
    // Here the whole line equals the one for "net" except for case, and the sorted list does not
    // take it a second time. OK still accepts and writes the file.
    QTest::newRow("other case of an equal line leaves the list")
        << u"NET"_s << u"/OPT/NET/RUN"_s << 2 << QStringList{Dial, Net};
    // The blanks around the id are kept, and the leading ones sort it ahead of "Dial".
    QTest::newRow("new id takes its sorted place")
        << u"  mail "_s << u"mail -x"_s << 2 << QStringList{u"  mail \tmail -x\t2"_s, Dial, Net};
    // Pasted control characters become blanks, so the start mode stays the third field.
    QTest::newRow("control characters become blanks")
        << u"Dial"_s << u"dial\t1\x1a\r\n-x"_s << 0 << QStringList{u"Dial\tdial 1   -x\t0"_s, Net};
}

void TestAppDef::okStoresExactlyAsTyped() {
    QFETCH(QString, id);
    QFETCH(QString, command);
    QFETCH(int, startMode);
    QFETCH(QStringList, lines);
    Open();
    TypeId(id);
    dialog_->Command()->setText(command);
    // Also set after the id, since typing returns the choice to the first button.
    dialog_->StartButton(startMode)->setChecked(true);
    dialog_->OkButton()->click();
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(LinesOf(*defs_), lines);
    // The file holds the list in UTF-8, with CR LF after every line including the last.
    QCOMPARE(home_->Read(u"brevolnt.adf"_s), (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
}

void TestAppDef::deleteRemovesExactIdOnly_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("known id") << u"net"_s << QStringList{Dial};
    QTest::newRow("other case") << u"NET"_s << QStringList{Dial, Net};
    QTest::newRow("unknown id") << u"mail"_s << QStringList{Dial, Net};
}

// An id that matches nothing, such as "NET" beside "net", is no error: the list stays as it was,
// the file is still written and the dialog closes as accepted.
void TestAppDef::deleteRemovesExactIdOnly() {
    QFETCH(QString, id);
    QFETCH(QStringList, lines);
    Open();
    TypeId(id);
    dialog_->DeleteButton()->click();
    QCOMPARE(prompts_.errors, QStringList());
    // Deleting asks for no confirmation.
    QCOMPARE(prompts_.questions, QStringList());
    QCOMPARE(LinesOf(*defs_), lines);
    QCOMPARE(home_->Read(u"brevolnt.adf"_s), (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    QCOMPARE(dialog_->result(), int(QDialog::Accepted));
}

// Picking an entry fills in its command and start mode, while typing clears them, even when the
// typed text is the id of an existing entry.
void TestAppDef::typingAndSelecting() {
    Open();
    Select(0);
    QCOMPARE(dialog_->Appid()->currentText(), u"Dial"_s);
    QCOMPARE(dialog_->Command()->text(), u"/usr/bin/dial --fast"_s);
    QVERIFY(dialog_->StartButton(1)->isChecked());
    TypeId(u"Dialx"_s);
    QCOMPARE(dialog_->Command()->text(), QString());
    QVERIFY(dialog_->StartButton(0)->isChecked());
    // Typing an id that is in the list is typing all the same.
    Select(1);
    TypeId(u"Dial"_s);
    QCOMPARE(dialog_->Command()->text(), QString());
    QCOMPARE(dialog_->Appid()->currentText(), u"Dial"_s);
}

// "odd" sorts after "Dial" and "net", so it is entry 2. Its mode 5 has no button, so the button
// checked for "Dial" stays checked, while the command is still shown and no error appears.
void TestAppDef::startModeOutsideTheButtonsLeavesThem() {
    defs_->Add(u"odd\t/bin/odd\t5"_s);
    Open();
    Select(0);
    QVERIFY(dialog_->StartButton(1)->isChecked());
    Select(2);
    QCOMPARE(dialog_->Command()->text(), u"/bin/odd"_s);
    QVERIFY(dialog_->StartButton(1)->isChecked());
    QCOMPARE(prompts_.errors, QStringList());
}

// The added line has no third field, so its mode reads as empty text and a message reports it. The
// command is shown all the same, and button 2, left from picking "net", stays checked.
void TestAppDef::unreadableStartModeIsShown() {
    defs_->Add(u"odd\t/bin/odd"_s);
    Open();
    Select(1);
    QVERIFY(dialog_->StartButton(2)->isChecked());
    Select(2);
    QCOMPARE(prompts_.errors, QStringList{u"'' is not a valid integer value"_s});
    QCOMPARE(dialog_->Command()->text(), u"/bin/odd"_s);
    QVERIFY(dialog_->StartButton(2)->isChecked());
}

void TestAppDef::definitionWrittenMeanwhileIsKept_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("added") << false
                           << QStringList{Dial, u"mail\t/usr/bin/mail\t0"_s, Net,
                                          u"web\t/usr/bin/web\t1"_s};
    QTest::newRow("deleted") << true << QStringList{Dial, u"web\t/usr/bin/web\t1"_s};
}

// Another program (an editor, another copy) added "web" after the dialog's list was read.
void TestAppDef::definitionWrittenMeanwhileIsKept() {
    QFETCH(bool, deleting);
    QFETCH(QStringList, lines);
    home_->Write(u"brevolnt.adf"_s, (Dial + u"\r\n"_s + Net + u"\r\n"_s).toUtf8());
    defs_->LoadLines(AppsPath());
    // The list in memory still lacks "web", so the line can survive the save only if the dialog
    // takes up the file's present contents first.
    home_->Write(u"brevolnt.adf"_s,
                 (Dial + u"\r\n"_s + Net + u"\r\nweb\t/usr/bin/web\t1\r\n"_s).toUtf8());
    Open();
    if (deleting) {
        TypeId(u"net"_s);
        dialog_->DeleteButton()->click();
    } else {
        TypeId(u"mail"_s);
        dialog_->Command()->setText(u"/usr/bin/mail"_s);
        dialog_->StartButton(0)->setChecked(true);
        dialog_->OkButton()->click();
    }
    QCOMPARE(prompts_.errors, QStringList());
    QCOMPARE(LinesOf(*defs_), lines);
    QCOMPARE(home_->Read(u"brevolnt.adf"_s), (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
}

// The folder "missing" does not exist in the temporary home, so the file cannot be created. The
// dialog stays open with the message, yet the list has already lost "net".
void TestAppDef::failedSaveKeepsDialogOpen() {
    dialog_ = std::make_unique<TAppDef>(*defs_, home_->Path(u"missing/brevolnt.adf"_s), prompts_,
                                        help_, files_);
    dialog_->show();
    TypeId(u"net"_s);
    dialog_->DeleteButton()->click();
    QCOMPARE(prompts_.errors,
             QStringList{u"Cannot create file "_s + home_->Path(u"missing/brevolnt.adf"_s)});
    QCOMPARE(LinesOf(*defs_), QStringList{Dial});
    QVERIFY(dialog_->isVisible());
}

void TestAppDef::browse() {
    Open();
    dialog_->Command()->setText(u"/usr/bin/dial --fast"_s);
    // An empty name stands for a file dialog that was cancelled, which must leave the command
    // alone.
    files_.SetNextFileName(QString());
    dialog_->BrowseButton()->click();
    QCOMPARE(dialog_->Command()->text(), u"/usr/bin/dial --fast"_s);
    QCOMPARE(files_.shown.size(), 1);
    const FileDialogRequest& request = files_.shown.first().request;
    QCOMPARE(request.title, u"Locate Application"_s);
    QVERIFY(request.filter.startsWith(u"Programs"_s));
    QVERIFY(request.existingFile);
    QVERIFY(request.programsOnly);
    QCOMPARE(request.selectedFile, QString());

    files_.SetNextFileName(u"/home/me/My Apps/dial"_s);
    dialog_->BrowseButton()->click();
    // A path with a blank is put in quotes, which keeps it one word of the command; the path
    // without blanks below is taken as it is.
    QCOMPARE(dialog_->Command()->text(), u"\"/home/me/My Apps/dial\""_s);

    files_.SetNextFileName(u"/usr/local/bin/netdial"_s);
    dialog_->BrowseButton()->click();
    QCOMPARE(dialog_->Command()->text(), u"/usr/local/bin/netdial"_s);

    // No command starts a program whose quoted path holds a quote: the command stays as it was.
    files_.SetNextFileName(u"/home/me/My \"Apps/dial"_s);
    dialog_->BrowseButton()->click();
    QCOMPARE(dialog_->Command()->text(), u"/usr/local/bin/netdial"_s);
    QCOMPARE(prompts_.errors.size(), 1);
    QVERIFY(prompts_.errors.first().startsWith(u"No command can start /home/me/My \"Apps/dial"_s));
    // Chooses a valid program again, so that the last file chosen is known whatever the refused
    // one left behind.
    files_.SetNextFileName(u"/usr/local/bin/netdial"_s);
    dialog_->BrowseButton()->click();

    // The next use starts at the file chosen, also after the dialog was shown anew.
    dialog_->hide();
    dialog_->show();
    files_.SetNextFileName(QString());
    dialog_->BrowseButton()->click();
    QCOMPARE(files_.shown.last().request.selectedFile, u"/usr/local/bin/netdial"_s);
    // Showing the dialog cleared the command, so the starting file cannot have come from that
    // field.
    QCOMPARE(dialog_->Command()->text(), QString());
}

// The folder holds a program, a plain text file and a subfolder. The subfolder has to pass the
// filter too, or the user could not browse into it; only "notes.txt" is left out.
void TestAppDef::browseListsProgramsOnly() {
    QDir folder(home_->Path(QString()));
    QVERIFY(folder.mkdir(u"tools"_s));
    QFile program(home_->Write(u"dial"_s, "#!/bin/sh\n"));
    // The execute permission, added here, is what sets this file apart from "notes.txt".
    QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    home_->Write(u"notes.txt"_s, "text");

    QFileSystemModel files;
    ExecutableFilter programs;
    programs.setSourceModel(&files);
    files.setRootPath(folder.absolutePath());
    // Indexes of a proxy do not outlive the rows the model loads meanwhile: ask afresh each time.
    const auto root = [&] {
        return programs.mapFromSource(files.index(folder.absolutePath()));
    };
    // QFileSystemModel reads folders in the background, so the rows appear some time after
    // setRootPath(); the macro retries until both are there.
    QTRY_COMPARE(programs.rowCount(root()), 2);
    QStringList shown;
    for (int row = 0; row < programs.rowCount(root()); ++row) {
        shown.append(programs.index(row, 0, root()).data().toString());
    }
    // Sorted so that the comparison does not depend on the order in which the model lists folders
    // and files.
    shown.sort();
    QCOMPARE(shown, (QStringList{u"dial"_s, u"tools"_s}));
}

void TestAppDef::helpShowsItsTopic() {
    Open();
    dialog_->HelpButton()->click();
    QCOMPARE(help_.contexts, QList<int>{4});
}

// The second column is the object name by which the test finds the control.
void TestAppDef::accessKeysReachTheirControls_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::newRow("App Id") << int(Qt::Key_A) << u"Appid"_s;
    QTest::newRow("Command") << int(Qt::Key_M) << u"Command"_s;
    QTest::newRow("Maximized") << int(Qt::Key_X) << u"Maximized"_s;
}

// Every caption but the start buttons' heading has a letter of its own that Alt reaches it by.
void TestAppDef::accessKeysReachTheirControls() {
    QFETCH(int, key);
    QFETCH(QString, control);
    Open();
    // QApplication::focusWidget() reports a widget only while a window of the program is active,
    // so the test waits for that first.
    dialog_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    QCOMPARE(AccessKeyClashes(*dialog_), QStringList());
    QCOMPARE(LabelsWithoutBuddy(*dialog_), QStringList());
    QCOMPARE(CaptionsWithoutAccessKey(*dialog_, {u"Start"_s}), QStringList());
    // The id field has the focus when the dialog opens. Moving it to OK keeps the "App Id" row
    // from passing when its key does nothing.
    dialog_->OkButton()->setFocus();
    QTest::keyClick(dialog_.get(), Qt::Key(key), Qt::AltModifier);
    auto* target = dialog_->findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    QWidget* focus = QApplication::focusWidget();
    // A compound control such as a combo box may hand the focus to a child, so a focused
    // descendant counts as well.
    QVERIFY2(focus == target || target->isAncestorOf(focus),
             qPrintable(focus != nullptr ? focus->objectName() : u"no focus"_s));
}

void TestAppDef::escapeCancels() {
    Open();
    dialog_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog_.get()));
    // Leaves unsaved text in the command, to show that Escape drops it and leaves the list
    // unchanged.
    QTest::keyClicks(dialog_->Command(), u"/usr/bin/other"_s);
    QTest::keyClick(dialog_->Command(), Qt::Key_Escape);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(dialog_->result(), int(QDialog::Rejected));
    QCOMPARE(LinesOf(*defs_), (QStringList{Dial, Net}));
}

QTEST_MAIN(TestAppDef)
#include "test_appdef.moc"
