/*
 * Tests the dialog that adds or changes one log record, from the filling of its fields through the
 * checks on OK to the placing, recosting and saving of the record. Most tests put services and
 * records into a fixture, open the dialog on a record's index, or on -1 for a new record, type
 * into it and press a button. They then compare the records in memory, and often the saved file,
 * with what is expected. A record's Data text serves as its name, so that the order of the log can
 * be read at a glance. The last test goes the whole way through the main window's own action.
 */
#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "RecordLines.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"
#include "ui/common/MaskEdit.h"
#include "ui/mainwindow/TRecEditDlg.h"
#include "ui/mainwindow/TotalsBar.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Telecom 0.10 and service 0.60 per minute, with a free hour of service a month.
QString NetService() {
    return ServiceLine(
        u"Net Day"_s, u"NET"_s, u"000.1000"_s, u"000.6000"_s,
        {{ServiceField::FreeAllowance, u"1"_s}, {ServiceField::FreeTime, u"001:00"_s}});
}

// The same id under a second name, sorted after the first; and a flat-rate mail service.
QString NetNightService() {
    return ServiceLine(u"Net Night"_s, u"NET"_s, u"000.0500"_s, u"000.0000"_s);
}
QString MailService() {
    return ServiceLine(u"Mail"_s, u"MAIL"_s, u"000.2000"_s, u"000.0000"_s);
}

// The telecom cost is right for 40 minutes at 0.10, but the service cost is a plain 00.00 that
// becomes right only when the store recosts the log. The service name stays Net Day whatever id is
// passed.
QString Session(const QString& date, const QString& time, const QString& data,
                const QString& id = u"NET"_s) {
    return LogLine(date, time, u"Net Day"_s, u"00:40:00"_s, u"04.00"_s, u"00.00"_s, data, id);
}

// An aggregate, made as Dialog d{fixture}. The fixture reference has to stay the first member,
// because the dialog's initializer reads it, and the fixture must outlive the Dialog.
struct Dialog {
    MainWindowFixture& fixture;
    TRecEditDlg dialog{fixture.store, fixture.engine, fixture.prompts, fixture.help};

    // The fields are found by type and object name. A renamed widget gives a null pointer here,
    // which the tests use unchecked.
    QComboBox* ServiceList() { return dialog.findChild<QComboBox*>(u"ServiceList"_s); }
    MaskEdit* Edit(const QString& name) { return dialog.findChild<MaskEdit*>(name); }
    QLineEdit* Data() { return dialog.findChild<QLineEdit*>(u"Data"_s); }
    QPushButton* Ok() { return dialog.findChild<QPushButton*>(u"OKBtn"_s); }

    // The index comes before show, since the fields must hold that record once the dialog appears.
    // show, unlike exec, returns at once, so the test itself can type and click.
    void Open(int recordIndex) {
        dialog.SetRecordIndex(recordIndex);
        dialog.show();
    }
    void Type(const QString& id, const QString& date, const QString& time, const QString& duration,
              const QString& data) {
        // findText gives -1 for an id that is not in the list, and setCurrentIndex(-1) leaves no
        // service chosen. The "no service" row of the refused input counts on this.
        ServiceList()->setCurrentIndex(ServiceList()->findText(id));
        Edit(u"DateEdit"_s)->SetMaskedText(date);
        Edit(u"TimeEdit"_s)->SetMaskedText(time);
        Edit(u"DurationEdit"_s)->SetMaskedText(duration);
        Data()->setText(data);
    }
};

// The Data texts in log order, which tell where each record stands.
QStringList DataFields(const RecordList& lines) {
    QStringList data;
    for (const LineView line : lines.Lines()) {
        data << TabField(line, LogField::Data);
    }
    return data;
}

// Reads the file the store names at this moment, so a test that has changed the name must set the
// good one again before calling this.
QStringList SavedLines(const MainWindowFixture& fixture) {
    RecordList saved;
    saved.LoadLines(fixture.store.LogFileName());
    return LinesOf(saved);
}

} // namespace

class TestRecEditDlg : public QObject {
    Q_OBJECT

private slots:
    void showFillsTheFields_data();
    void showFillsTheFields();
    void okPlacesCostsAndSaves_data();
    void okPlacesCostsAndSaves();
    void pastedControlCharactersBecomeBlanks_data();
    void pastedControlCharactersBecomeBlanks();
    void refusedInputKeepsTheDialogOpen_data();
    void refusedInputKeepsTheDialogOpen();
    void cancelChangesNothing();
    void durationsOfThreeHourDigits_data();
    void durationsOfThreeHourDigits();
    void enterRefusesAHalfTypedField_data();
    void enterRefusesAHalfTypedField();
    void untouchedFieldsKeepTheirStoredForm();
    void failedSaveThenSecondOkPlacesTheRecordOnce_data();
    void failedSaveThenSecondOkPlacesTheRecordOnce();
    void helpOpensTheRecordTopic();
    void insertFromTheMainWindowAddsAfterEqualMoment();
};

void TestRecEditDlg::showFillsTheFields_data() {
    QTest::addColumn<int>("recordIndex");
    QTest::addColumn<QString>("selectedId");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("data");
    // A new record shows blanks between the slashes, since the separators belong to the mask and
    // not to the input.
    QTest::newRow("new record") << -1 << QString() << u"  /  /  "_s << QString();
    QTest::newRow("record of a listed id") << 1 << u"MAIL"_s << u"03/02/24"_s << u"mail"_s;
    // No service has the id OLD, so the list shows no choice, while the other fields are still
    // filled from the record.
    QTest::newRow("record of an id no longer listed")
        << 2 << QString() << u"03/03/24"_s << u"gone"_s;
}

void TestRecEditDlg::showFillsTheFields() {
    QFETCH(int, recordIndex);
    QFETCH(QString, selectedId);
    QFETCH(QString, date);
    QFETCH(QString, data);
    MainWindowFixture fixture;
    for (const QString& service : {NetService(), NetNightService(), MailService()}) {
        fixture.services.Add(service);
    }
    fixture.lines.Add(Session(u"03/01/24"_s, u"10:00"_s, u"net"_s));
    fixture.lines.Add(Session(u"03/02/24"_s, u"11:30"_s, u"mail"_s, u"MAIL"_s));
    fixture.lines.Add(Session(u"03/03/24"_s, u"12:00"_s, u"gone"_s, u"OLD"_s));
    Dialog d{fixture};
    d.Open(recordIndex);

    // Two tariffs of NET give one item; the ids in the order of their first tariff.
    QCOMPARE(d.ServiceList()->count(), 2);
    // MAIL comes first although it was added last: the service name Mail sorts before Net Day.
    QCOMPARE(d.ServiceList()->itemText(0), u"MAIL"_s);
    QCOMPARE(d.ServiceList()->itemText(1), u"NET"_s);
    QCOMPARE(d.ServiceList()->currentText(), selectedId);
    QCOMPARE(d.Edit(u"DateEdit"_s)->MaskedText(), date);
    QCOMPARE(d.Data()->text(), data);
    QCOMPARE(d.Data()->maxLength(), 128);
    QCOMPARE(d.dialog.size(), QSize(464, 174));
    // Focus may arrive only after events are handled, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), d.ServiceList());
}

void TestRecEditDlg::okPlacesCostsAndSaves_data() {
    QTest::addColumn<int>("recordIndex");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("secondService");
    QTest::addColumn<QString>("lastService");
    // Three sessions of 40 minutes: the free hour covers the first and half of the second.
    QTest::newRow("new record between two")
        << -1 << u"03/01/24"_s << u"12:00"_s << QStringList{u"a"_s, u"typed"_s, u"b"_s, u"c"_s}
        << u"12.00"_s << u"24.00"_s;
    QTest::newRow("new record at an equal moment goes after")
        << -1 << u"03/02/24"_s << u"10:00"_s << QStringList{u"a"_s, u"b"_s, u"typed"_s, u"c"_s}
        << u"12.00"_s << u"24.00"_s;
    // In February it has a free hour of its own, and March's first session is free again.
    QTest::newRow("changed record moved first and all recosted")
        << 2 << u"02/28/24"_s << u"08:00"_s << QStringList{u"typed"_s, u"a"_s, u"b"_s} << u"00.00"_s
        << u"12.00"_s;
    // The sessions it passed no longer count it in their allowance.
    QTest::newRow("changed record moved last and the records it passed recosted")
        << 0 << u"03/04/24"_s << u"10:00"_s << QStringList{u"b"_s, u"c"_s, u"typed"_s} << u"12.00"_s
        << u"24.00"_s;
    QTest::newRow("data changed in place")
        << 1 << u"03/02/24"_s << u"10:00"_s << QStringList{u"a"_s, u"typed"_s, u"c"_s} << u"12.00"_s
        << u"24.00"_s;
}

// The service costs follow from 0.60 a minute after a free hour each month. The month's first 40
// minutes are free, 20 of the next 40 are paid, which gives 12.00, and a third session pays in
// full, 24.00. A record that changes its place therefore changes the cost of its neighbours too,
// which is why the second and the last record are compared as well as the typed one.
void TestRecEditDlg::okPlacesCostsAndSaves() {
    QFETCH(int, recordIndex);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QStringList, order);
    QFETCH(QString, secondService);
    QFETCH(QString, lastService);
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    fixture.lines.Add(Session(u"03/01/24"_s, u"10:00"_s, u"a"_s));
    fixture.lines.Add(Session(u"03/02/24"_s, u"10:00"_s, u"b"_s));
    fixture.lines.Add(Session(u"03/03/24"_s, u"10:00"_s, u"c"_s));
    // Gives b its 12.00 and c its 24.00 before the dialog opens. When a is then moved to the end,
    // b must fall to 00.00 and c to 12.00, which shows that records other than the typed one were
    // recosted.
    fixture.store.RecostFrom(0);
    Dialog d{fixture};
    d.Open(recordIndex);
    d.Type(u"NET"_s, date, time, u"00:40:00"_s, u"typed"_s);
    QTest::mouseClick(d.Ok(), Qt::LeftButton);

    QVERIFY(fixture.prompts.errors.isEmpty());
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(DataFields(fixture.lines), order);
    // The row is looked up in the expected order, which the compare above has just proved to be
    // the real one.
    const QString& typed = fixture.lines.Get(static_cast<int>(order.indexOf(u"typed"_s)));
    // The service and total amounts are taken from the line itself, so this checks the seven other
    // fields and their order. The service costs are compared by row below.
    QCOMPARE(typed, QStringList({date, time, u"Net Day"_s, u"00:40:00"_s, u"04.00"_s,
                                 TabField(typed, LogField::ServiceAmount),
                                 TabField(typed, LogField::TotalAmount), u"typed"_s, u"NET"_s})
                        .join(u'\t'));
    QCOMPARE(TabField(fixture.lines.Get(0), LogField::ServiceAmount), u"00.00"_s);
    QCOMPARE(TabField(fixture.lines.Get(1), LogField::ServiceAmount), secondService);
    QCOMPARE(TabField(fixture.lines.Get(fixture.lines.Count() - 1), LogField::ServiceAmount),
             lastService);
    // Equal only if the save came after the recost, as the file must hold the new costs too.
    QCOMPARE(SavedLines(fixture), LinesOf(fixture.lines));
}

void TestRecEditDlg::pastedControlCharactersBecomeBlanks_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("data");
    // A tab separates the fields of a record, so one kept in the data would push NET2 into the
    // place of the id.
    QTest::newRow("tab") << u"a\tNET2"_s << u"a NET2"_s;
    QTest::newRow("ctrl-z") << u"a\x1a"_s << u"a "_s;
    // The length is given because fromUtf16 would otherwise stop at the NUL.
    QTest::newRow("nul") << QString::fromUtf16(u"a\0b", 3) << u"a b"_s;
    // Each character becomes a blank of its own, so CR and LF leave two.
    QTest::newRow("line break") << u"a\r\nb"_s << u"a  b"_s;
}

void TestRecEditDlg::pastedControlCharactersBecomeBlanks() {
    QFETCH(QString, pasted);
    QFETCH(QString, data);
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    Dialog d{fixture};
    d.Open(-1);
    d.Type(u"NET"_s, u"03/01/24"_s, u"12:00"_s, u"00:40:00"_s, QString());
    QGuiApplication::clipboard()->setText(pasted);
    d.Data()->setFocus();
    // Pasted and not set as text, so that the characters take the way a user's clipboard takes.
    // The field is empty before, so the pasted text is the whole of the data.
    d.Data()->paste();
    QTest::mouseClick(d.Ok(), Qt::LeftButton);

    QVERIFY(fixture.prompts.errors.isEmpty());
    QCOMPARE(fixture.lines.Count(), 1);
    const QString& line = fixture.lines.Get(0);
    // One tab fewer than there are fields; a tab left in the data would make one more.
    QCOMPARE(line.count(u'\t'), LogField::Count - 1);
    QCOMPARE(TabField(line, LogField::Data), data);
    QCOMPARE(TabField(line, LogField::Id), u"NET"_s);
    // The saved file reads back as the same one record, Ctrl-Z and NUL ending nothing.
    QCOMPARE(SavedLines(fixture), LinesOf(fixture.lines));
}

void TestRecEditDlg::refusedInputKeepsTheDialogOpen_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("error");
    QTest::newRow("no service") << QString() << u"03/05/24"_s << u"00:10:00"_s
                                << u"Invalid Service Name"_s;
    // The message quotes date and time together, as one moment; the 10:00 is the time the test
    // types for each row.
    QTest::newRow("impossible date") << u"NET"_s << u"13/45/24"_s << u"00:10:00"_s
                                     << u"'13/45/24 10:00' is not a valid date and time"_s;
    // An empty duration leaves blanks in the field, and the message quotes two of them.
    QTest::newRow("blank duration")
        << u"NET"_s << u"03/05/24"_s << QString() << u"'  ' is not a valid integer value"_s;
}

void TestRecEditDlg::refusedInputKeepsTheDialogOpen() {
    QFETCH(QString, id);
    QFETCH(QString, date);
    QFETCH(QString, duration);
    QFETCH(QString, error);
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    fixture.lines.Add(Session(u"03/01/24"_s, u"10:00"_s, u"a"_s));
    const QStringList before = LinesOf(fixture.lines);
    Dialog d{fixture};
    d.Open(-1);
    d.Type(id, date, u"10:00"_s, duration, u"typed"_s);
    d.Ok()->click();
    QCOMPARE(fixture.prompts.errors, QStringList{error});
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(LinesOf(fixture.lines), before);
    QCOMPARE(d.Data()->text(), u"typed"_s);
    // The record was put into memory only, so a file here could come from nothing but a save by
    // the dialog.
    QVERIFY(!QFile::exists(fixture.store.LogFileName()));
}

void TestRecEditDlg::cancelChangesNothing() {
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    fixture.lines.Add(Session(u"03/01/24"_s, u"10:00"_s, u"a"_s));
    const QStringList before = LinesOf(fixture.lines);
    Dialog d{fixture};
    d.Open(0);
    // Every field is changed, so that a value written before Cancel would show in the compare
    // below.
    d.Type(u"NET"_s, u"04/01/24"_s, u"11:00"_s, u"01:00:00"_s, u"changed"_s);
    d.dialog.findChild<QPushButton*>(u"CancelBtn"_s)->click();
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(LinesOf(fixture.lines), before);
    QVERIFY(!QFile::exists(fixture.store.LogFileName()));
}

void TestRecEditDlg::durationsOfThreeHourDigits_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("atFront");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // Typing replaces the whole field unless it goes in at the front.
    QTest::newRow("hundred hours kept by Modify")
        << u"100:00:00"_s << false << QString() << u"100:00:00"_s;
    // Seven digits fill three places for the hours, 123:45:00; the six digits of the next row
    // leave two, 00:40:00.
    QTest::newRow("three hour digits typed")
        << u"00:40:00"_s << false << u"1234500"_s << u"123:45:00"_s;
    QTest::newRow("two hour digits typed as ever")
        << u"100:00:00"_s << false << u"004000"_s << u"00:40:00"_s;
    QTest::newRow("a third digit typed at the front")
        << u"99:00:00"_s << true << u"1"_s << u"199:00:00"_s;
}

void TestRecEditDlg::durationsOfThreeHourDigits() {
    QFETCH(QString, stored);
    QFETCH(bool, atFront);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    fixture.lines.Add(LogLine(u"03/01/24"_s, u"10:00"_s, u"Net Day"_s, stored, u"00.00"_s,
                              u"00.00"_s, u"a"_s, u"NET"_s));
    Dialog d{fixture};
    d.Open(0);
    MaskEdit* duration = d.Edit(u"DurationEdit"_s);
    duration->setFocus();
    // With nothing to type and atFront false neither branch runs, and Enter confirms the duration
    // just as it was loaded.
    if (atFront) {
        QTest::keyClick(duration, Qt::Key_Home);
        QTest::keyClicks(duration, typed);
    } else if (!typed.isEmpty()) {
        duration->selectAll();
        QTest::keyClicks(duration, typed);
    }
    // Enter in a field confirms the dialog as the OK button does.
    QTest::keyClick(duration, Qt::Key_Return);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(TabField(fixture.lines.Get(0), LogField::Duration), saved);
    // At 0.10 a minute, six seconds cost one hundredth. 100:00:00 is 360000 seconds, which makes
    // 60000 hundredths, or 600.00. The division leaves no remainder for the durations in the
    // table.
    QCOMPARE(TabField(fixture.lines.Get(0), LogField::TelecomAmount),
             MoneyText(DurationToSeconds(saved) / 6));
}

// Each text stops short of a full field: five digits where a date takes six, one where a time
// takes four, and five where a duration needs at least six.
void TestRecEditDlg::enterRefusesAHalfTypedField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("date") << u"DateEdit"_s << u"03032"_s;
    QTest::newRow("time") << u"TimeEdit"_s << u"1"_s;
    QTest::newRow("duration") << u"DurationEdit"_s << u"00400"_s;
}

void TestRecEditDlg::enterRefusesAHalfTypedField() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    fixture.lines.Add(Session(u"03/01/24"_s, u"10:00"_s, u"a"_s));
    const QStringList before = LinesOf(fixture.lines);
    Dialog d{fixture};
    QStringList refusals;
    for (const QString& name : {u"DateEdit"_s, u"TimeEdit"_s, u"DurationEdit"_s}) {
        // The three fields share one list, so a refusal by a field that was not typed into would
        // show up as well.
        d.Edit(name)->SetInvalidInputHandler([&](const QString& text) { refusals << text; });
    }
    d.Open(0);
    MaskEdit* edit = d.Edit(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // Exactly one entry: Enter must not refuse the same text twice, nor go on to the checks of OK,
    // whose errors would land in the prompts.
    QCOMPARE(refusals, QStringList{u"Invalid input value.  Use escape key to abandon changes"_s});
    QVERIFY(d.dialog.isVisible());
    // The user is left in the field that has to be corrected.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(LinesOf(fixture.lines), before);
    QVERIFY(fixture.prompts.errors.isEmpty());
}

void TestRecEditDlg::untouchedFieldsKeepTheirStoredForm() {
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    // A day and an hour of one digit, as a log may hold them. The mask shows the day padded with a
    // blank, so writing back the shown text would alter a date nobody touched.
    fixture.lines.Add(Session(u"01/7/25"_s, u"9:05"_s, u"a"_s));
    Dialog d{fixture};
    d.Open(0);
    QCOMPARE(d.Edit(u"DateEdit"_s)->MaskedText(), u"01/ 7/25"_s);
    d.Data()->setText(u"changed"_s);
    d.Ok()->click();
    QVERIFY(!d.dialog.isVisible());
    const QString& line = fixture.lines.Get(0);
    QCOMPARE(TabField(line, LogField::Date), u"01/7/25"_s);
    QCOMPARE(TabField(line, LogField::Time), u"9:05"_s);
    QCOMPARE(TabField(line, LogField::Data), u"changed"_s);
}

void TestRecEditDlg::failedSaveThenSecondOkPlacesTheRecordOnce_data() {
    QTest::addColumn<int>("recordIndex");
    QTest::addColumn<bool>("sessionMeanwhile");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("new record") << -1 << false << QStringList{u"a"_s, u"b"_s, u"typed"_s};
    QTest::newRow("changed record moved past another")
        << 0 << false << QStringList{u"b"_s, u"typed"_s};
    // The typed record first stands at index 2, behind a and b. The February session goes in at
    // the front and moves it to index 3, so a second OK that went by the old index would overwrite
    // b.
    QTest::newRow("a session logged meanwhile moves it")
        << -1 << true << QStringList{u"session"_s, u"a"_s, u"b"_s, u"typed"_s};
}

// The first OK places the record in memory and then fails to save, and the dialog stays open. The
// second OK must find that same record again and replace it, where adding once more would leave
// two.
void TestRecEditDlg::failedSaveThenSecondOkPlacesTheRecordOnce() {
    QFETCH(int, recordIndex);
    QFETCH(bool, sessionMeanwhile);
    QFETCH(QStringList, order);
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    fixture.lines.Add(Session(u"03/01/24"_s, u"10:00"_s, u"a"_s));
    fixture.lines.Add(Session(u"03/02/24"_s, u"10:00"_s, u"b"_s));
    const QString good = fixture.store.LogFileName();
    // The folder does not exist, so the file cannot be created while the log in memory still takes
    // the record.
    fixture.store.SetLogFileName(fixture.home.Path(u"missing folder/brevolnt.bvl"_s));
    Dialog d{fixture};
    d.Open(recordIndex);
    d.Type(u"NET"_s, u"03/04/24"_s, u"10:00"_s, u"00:40:00"_s, u"typed"_s);
    d.Ok()->click();
    QCOMPARE(fixture.prompts.errors.size(), 1);
    QVERIFY(fixture.prompts.errors.constFirst().startsWith(u"Cannot create file "_s));
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(DataFields(fixture.lines).count(u"typed"_s), 1);

    if (sessionMeanwhile) {
        fixture.store.InsertLogRecord(-1, Session(u"02/01/24"_s, u"09:00"_s, u"session"_s));
    }
    // With the good name back, the second OK can save and close the dialog.
    fixture.store.SetLogFileName(good);
    d.Ok()->click();
    // Still the one error of the first OK; the second added none.
    QCOMPARE(fixture.prompts.errors.size(), 1);
    QVERIFY(!d.dialog.isVisible());
    QCOMPARE(DataFields(fixture.lines), order);
    QCOMPARE(SavedLines(fixture), LinesOf(fixture.lines));
}

void TestRecEditDlg::helpOpensTheRecordTopic() {
    MainWindowFixture fixture;
    Dialog d{fixture};
    d.Open(-1);
    d.dialog.findChild<QPushButton*>(u"HelpBtn"_s)->click();
    d.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    QTest::keyClick(&d.dialog, Qt::Key_F1);
    // One entry from the button and one from F1, both for the same topic.
    QCOMPARE(fixture.help.contexts, (QList<int>{6, 6}));
}

void TestRecEditDlg::insertFromTheMainWindowAddsAfterEqualMoment() {
    MainWindowFixture fixture;
    fixture.services.Add(NetService());
    // Written to the file before the form is made, as the window starts from the log it reads.
    fixture.WriteLog({Session(u"03/01/24"_s, u"10:00"_s, u"a"_s)});
    const auto form = fixture.MakeForm();
    QString title;
    // title is filled while the trigger below runs the dialog, and is read only after that has
    // returned.
    AnswerNextModal([&](QWidget* modal) {
        title = modal->windowTitle();
        modal->findChild<QComboBox*>(u"ServiceList"_s)->setCurrentIndex(0);
        // The same date and time as record a, so only the rule for equal moments decides that the
        // new record goes behind it.
        modal->findChild<MaskEdit*>(u"DateEdit"_s)->SetMaskedText(u"03/01/24"_s);
        modal->findChild<MaskEdit*>(u"TimeEdit"_s)->SetMaskedText(u"10:00"_s);
        modal->findChild<MaskEdit*>(u"DurationEdit"_s)->SetMaskedText(u"00:05:00"_s);
        modal->findChild<QLineEdit*>(u"Data"_s)->setText(u"manual"_s);
        modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
    });
    form->Actions().addRecord->trigger();
    QCOMPARE(title, u"Add Manual Log Record"_s);
    QCOMPARE(DataFields(fixture.lines), (QStringList{u"a"_s, u"manual"_s}));
    QCOMPARE(form->RowCount(), 2);
    QCOMPARE(form->Totals().SectionText(1), u"Totals [All 2 Entries]"_s);
    // The 40 minutes of a and the 5 just added, so the totals bar has followed the dialog's
    // change.
    QCOMPARE(form->Totals().SectionText(2), u"00:45:00"_s);
}

QTEST_MAIN(TestRecEditDlg)
#include "test_receditdlg.moc"
