/*
 * Checks the zoom dialog, which selects the rows of the main window's log whose service name
 * starts with a given prefix and whose moment lies between two optional dates. A test writes the
 * log or the services first, then builds the main window on them, runs the dialog and reads the
 * selected rows, the totals bar and the command states back from the window. The dialog belongs to
 * the main window and clears its fields when shown, so the values are entered after showing it.
 */
#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "ui/common/MaskEdit.h"
#include "ui/mainwindow/TZoomForm.h"
#include "ui/mainwindow/TotalsBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString Session(const QString& date, const QString& time, const QString& name,
                const QString& telecom) {
    return LogLine(date, time, name, u"00:10:00"_s, telecom, u"00.50"_s, QString(), u"ID"_s);
}

// Rows 0 to 7.
QStringList Log() {
    // The rows are chosen around the limits: 23:59 and the following 00:00 for the end of a day,
    // 00:00 and 00:01 for the start of 2050, and one name in small letters. Their telecom costs
    // add up to 14.60.
    return {Session(u"06/30/99"_s, u"10:00"_s, u"CompuNet"_s, u"01.00"_s),
            Session(u"03/01/24"_s, u"10:00"_s, u"CompuNet"_s, u"01.25"_s),
            Session(u"03/01/24"_s, u"23:59"_s, u"CompuMail"_s, u"02.00"_s),
            Session(u"03/02/24"_s, u"00:00"_s, u"CompuMail"_s, u"02.50"_s),
            Session(u"03/03/24"_s, u"08:00"_s, u"Web"_s, u"03.00"_s),
            Session(u"03/04/24"_s, u"09:00"_s, u"compunet"_s, u"00.75"_s),
            Session(u"01/01/50"_s, u"00:00"_s, u"CompuNet"_s, u"04.00"_s),
            Session(u"01/01/50"_s, u"00:01"_s, u"CompuNet"_s, u"00.10"_s)};
}

// Holds a main window and its zoom dialog. The order of the members matters: the form is made from
// the fixture, and the dialog is a reference into the form. Anything the window should load has to
// be in the fixture before this is built.
struct Zoom {
    MainWindowFixture& fixture;
    std::unique_ptr<TMainForm> form = fixture.MakeForm();
    TZoomForm& dialog = form->ZoomDialog();

    QComboBox* SelCombo() { return dialog.findChild<QComboBox*>(u"SelCombo"_s); }
    MaskEdit* Edit(const QString& name) { return dialog.findChild<MaskEdit*>(name); }

    void Run(const QString& prefix, const QString& early, const QString& late) {
        // Showing comes first because it empties the fields; values entered earlier would be lost.
        // An empty date text leaves its field blank, which means no limit on that side.
        dialog.show();
        SelCombo()->setEditText(prefix);
        Edit(u"Early"_s)->SetMaskedText(early);
        Edit(u"Late"_s)->SetMaskedText(late);
        dialog.findChild<QPushButton*>(u"OKBtn"_s)->click();
    }
};

} // namespace

class TestZoomForm : public QObject {
    Q_OBJECT

private slots:
    void showListsEveryServiceName();
    void selection_data();
    void selection();
    void oneMatchCountsTheWholeLog();
    void zoomRefreshesTheCommandStates();
    void unreadableDateKeepsTheSelection();
    void emptyPrefixChangesNothing();
    void typedPrefixIsTakenAsTyped_data();
    void typedPrefixIsTakenAsTyped();
    void zoomButtonOpensTheDialog();
};

void TestZoomForm::showListsEveryServiceName() {
    MainWindowFixture fixture;
    for (const QString& name : {u"Web"_s, u"CompuNet"_s, u"Mail"_s}) {
        fixture.services.Add(ServiceLine(name, name.toUpper(), u"000.1000"_s, u"000.0000"_s));
    }
    // A second tariff with the name CompuNet is listed as an entry of its own, so the name appears
    // twice in the expected list.
    fixture.services.Add(ServiceLine(u"CompuNet"_s, u"NIGHT"_s, u"000.0500"_s, u"000.0000"_s));
    Zoom zoom{fixture};
    // Text put in before showing must be gone afterwards, which proves that each showing starts
    // with an empty prefix.
    zoom.SelCombo()->setEditText(u"left over"_s);
    zoom.dialog.show();
    QStringList items;
    for (int i = 0; i < zoom.SelCombo()->count(); ++i) {
        items << zoom.SelCombo()->itemText(i);
    }
    QCOMPARE(items, (QStringList{u"CompuNet"_s, u"CompuNet"_s, u"Mail"_s, u"Web"_s}));
    QCOMPARE(zoom.SelCombo()->currentText(), QString());
    QVERIFY(zoom.Edit(u"Early"_s)->MaskedText().startsWith(u' '));
    QCOMPARE(zoom.dialog.windowTitle(), u"Zoom"_s);
    QCOMPARE(zoom.dialog.size(), QSize(345, 161));
    zoom.dialog.findChild<QPushButton*>(u"HelpBtn"_s)->click();
    zoom.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&zoom.dialog));
    QTest::keyClick(zoom.SelCombo(), Qt::Key_F1);
    QCOMPARE(fixture.help.contexts, (QList<int>{5, 5}));
}

void TestZoomForm::selection_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("early");
    QTest::addColumn<QString>("late");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("telecom");
    // Row 6, at 00:00 on January 1, 2050, is still selected and row 7, a minute later, is not. The
    // sum is 1.00 + 1.25 + 2.00 + 2.50 + 4.00 = 10.75.
    QTest::newRow("prefix, no dates: up to midnight at the start of 2050")
        << u"Comp"_s << QString() << QString() << QList<int>{0, 1, 2, 3, 6} << u"10.75"_s;
    // The session at 23:59 on March 1 is in and the one at 00:00 on March 2 is out, so the limit
    // lies just before the next midnight.
    QTest::newRow("late date takes its whole day")
        << u"Compu"_s << QString() << u"03/01/24"_s << QList<int>{0, 1, 2} << u"04.25"_s;
    QTest::newRow("early equal to late: one day")
        << u"Compu"_s << u"03/01/24"_s << u"03/01/24"_s << QList<int>{1, 2} << u"03.25"_s;
    QTest::newRow("letter case counts, one match counts the whole log")
        << u"compu"_s << QString() << QString() << QList<int>{5} << u"14.60"_s;
    QTest::newRow("no match clears every mark")
        << u"Mail"_s << QString() << QString() << QList<int>{} << u"14.60"_s;
    QTest::newRow("prefix longer than every name")
        << u"CompuNet Deluxe"_s << QString() << QString() << QList<int>{} << u"14.60"_s;
}

void TestZoomForm::selection() {
    QFETCH(QString, prefix);
    QFETCH(QString, early);
    QFETCH(QString, late);
    QFETCH(QList<int>, selected);
    QFETCH(QString, telecom);
    MainWindowFixture fixture;
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    // An earlier selection is replaced.
    zoom.form->LogList().selectionModel()->select(zoom.form->LogList().model()->index(4, 0),
                                                  QItemSelectionModel::Select);
    // The spy starts after the row above has been selected, so it counts only what the dialog
    // does. One signal means the old selection is swapped for the new in a single step; clearing
    // first and then selecting would give two.
    QSignalSpy changes(zoom.form->LogList().selectionModel(),
                       &QItemSelectionModel::selectionChanged);
    zoom.Run(prefix, early, late);

    QVERIFY(fixture.prompts.errors.isEmpty());
    QVERIFY(!zoom.dialog.isVisible());
    QCOMPARE(zoom.form->SelectedRows(), selected);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(zoom.form->Totals().SectionText(3), telecom);
}

void TestZoomForm::oneMatchCountsTheWholeLog() {
    MainWindowFixture fixture;
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    zoom.Run(u"Web"_s, QString(), QString());
    QCOMPARE(zoom.form->SelectedRows(), QList<int>{4});
    QCOMPARE(zoom.form->Totals().SectionText(1), u"Totals [All 8 Entries]"_s);
}

void TestZoomForm::zoomRefreshesTheCommandStates() {
    MainWindowFixture fixture;
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    // Nothing is selected yet, so there is no record to modify. The command has to follow the
    // selection made by the dialog, and turn off again when a later zoom matches nothing.
    QVERIFY(!zoom.form->Actions().modifyRecord->isEnabled());
    zoom.Run(u"Comp"_s, QString(), QString());
    QVERIFY(zoom.form->Actions().modifyRecord->isEnabled());
    QVERIFY(zoom.form->Actions().deleteRecords->isEnabled());
    QCOMPARE(zoom.form->Totals().SectionText(1), u"Totals [5 Selected Entries]"_s);
    zoom.Run(u"Nothing"_s, QString(), QString());
    QVERIFY(!zoom.form->Actions().modifyRecord->isEnabled());
}

void TestZoomForm::unreadableDateKeepsTheSelection() {
    MainWindowFixture fixture;
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    zoom.Run(u"Comp"_s, QString(), QString());
    // Without the bad date this would select row 4 alone. The date is refused with a message, the
    // dialog still closes, and the five rows of the first run stay selected.
    zoom.Run(u"Web"_s, u"13/40/24"_s, QString());
    QCOMPARE(fixture.prompts.errors, QStringList{u"'13/40/24' is not a valid date"_s});
    QVERIFY(!zoom.dialog.isVisible());
    QCOMPARE(zoom.form->SelectedRows(), (QList<int>{0, 1, 2, 3, 6}));
}

void TestZoomForm::emptyPrefixChangesNothing() {
    MainWindowFixture fixture;
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    zoom.Run(u"Comp"_s, QString(), QString());
    // A date alone does not start a selection: with no prefix the dialog closes without a message
    // and leaves the rows as they were.
    zoom.Run(QString(), u"03/01/24"_s, QString());
    QVERIFY(fixture.prompts.errors.isEmpty());
    QVERIFY(!zoom.dialog.isVisible());
    QCOMPARE(zoom.form->SelectedRows(), (QList<int>{0, 1, 2, 3, 6}));
}

void TestZoomForm::typedPrefixIsTakenAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("selected");
    // Both would complete to the first listed name, CompuMail, whose rows are 2 and 3.
    QTest::newRow("a prefix of several names") << u"Compu"_s << QList<int>{0, 1, 2, 3, 6};
    QTest::newRow("letter case differs from the listed names") << u"compu"_s << QList<int>{5};
}

void TestZoomForm::typedPrefixIsTakenAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, selected);
    MainWindowFixture fixture;
    for (const QString& name : {u"CompuMail"_s, u"CompuNet"_s}) {
        fixture.services.Add(ServiceLine(name, name.toUpper(), u"000.1000"_s, u"000.0000"_s));
    }
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    zoom.dialog.show();
    QLineEdit* edit = zoom.SelCombo()->lineEdit();
    // Real key presses are needed here, because the combo box completes text as it is typed, while
    // setEditText, used by the other tests, bypasses completion.
    QTest::keyClicks(edit, typed);
    QCOMPARE(zoom.SelCombo()->currentText(), typed);
    // The first Enter confirms the dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!zoom.dialog.isVisible());
    // A completed name would have selected rows 2 and 3, so these rows show that the prefix
    // reached the search just as typed.
    QCOMPARE(zoom.form->SelectedRows(), selected);
}

void TestZoomForm::zoomButtonOpensTheDialog() {
    MainWindowFixture fixture;
    fixture.WriteLog(Log());
    Zoom zoom{fixture};
    // The answer must be waiting before the action is triggered, since the modal dialog holds up
    // that call until its OK button is clicked.
    AnswerNextModal([](QWidget* modal) {
        modal->findChild<QComboBox*>(u"SelCombo"_s)->setEditText(u"CompuMail"_s);
        modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
    });
    zoom.form->Actions().zoom->trigger();
    QCOMPARE(zoom.form->SelectedRows(), (QList<int>{2, 3}));
}

QTEST_MAIN(TestZoomForm)
#include "test_zoomform.moc"
