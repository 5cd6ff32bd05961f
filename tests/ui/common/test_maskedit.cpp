/*
 * Checks the masked entry field on two levels: fitting stored text to a mask, called directly on
 * EditMask, and typing, erasing, pasting, leaving and escaping in a live MaskEdit. The interaction
 * tests send simulated keys and compare MaskedText(), where an open position is a blank, and
 * text(), where it usually shows as an underscore. In the masks, 0 is a digit that must be filled
 * and 9 one that may stay blank. Refusals to leave the field are collected in Form, so a test can
 * count them. Tests that depend on focus first wait for the dialog to become active.
 */
#include "records/EditMask.h"
#include "ui/common/MaskEdit.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Compared as a whole with what the field hands to its handler, so the two blanks between the
// sentences count.
const QString RefusalMessage = u"Invalid input value.  Use escape key to abandon changes"_s;

// A dialog holding a masked field and a plain one to move the focus to; the field's refusals
// are recorded instead of shown.
struct Form {
    // The dialog owns both fields as their parent. The masked one is created first, so Tab leads
    // from it to the plain one.
    explicit Form(const QString& mask, MaskSeparators separators = {})
        : edit(new MaskEdit(mask, separators, &dialog))
        , other(new QLineEdit(&dialog)) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The handler holds the address of this Form, which must therefore stay where it is; the
        // QDialog member already keeps it from being copied.
        edit->SetInvalidInputHandler([this](const QString& message) { refusals.append(message); });
        dialog.show();
        edit->setFocus();
    }

    QDialog dialog;
    MaskEdit* edit;
    QLineEdit* other;
    QStringList refusals;
};

} // namespace

class TestMaskEdit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the same name plus _data to get the rows of a test, so the two
    // have to be renamed together.
    void fit_data();
    void fit();

    void typing_data();
    void typing();
    void untouchedFieldReadsBlanks();
    void blankOptionalFrontShowsNoPlaceholder();
    void separatorsReplaced();
    void erasing();
    void typingReplacesSelection();
    void pasteFillsPositions();

    void leavingEditedIncompleteFieldIsRefused_data();
    void leavingEditedIncompleteFieldIsRefused();
    void untouchedIncompleteFieldLeavesFreely();
    void completeFieldLeavesFreely();
    void switchingWindowsIsNotLeaving();
    void escapeAbandonsEditing();
    void escapeOfEditedFieldIsNotAShortcut();
    void escapeAfterRefusalRestoresTextBeforeEditing();
    void escapeOfUneditedFieldClosesDialog();
    void setMaskedTextRoundTrip_data();
    void setMaskedTextRoundTrip();
};

void TestMaskEdit::fit_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty cost") << u"000.0000;1;_"_s << QString() << u"   .    "_s;
    QTest::newRow("stored cost") << u"000.0000;1;_"_s << u"001.5000"_s << u"001.5000"_s;
    QTest::newRow("cost with blanks in front")
        << u"000.0000;1;_"_s << u"  1.5   "_s << u"  1.5   "_s;
    // The integer digits move right up to the point and the fraction stays left behind it: 1.5
    // gets two blanks in front and three after.
    QTest::newRow("short cost") << u"000.0000;1;_"_s << u"1.5"_s << u"  1.5   "_s;
    // Text as long as the mask keeps its positions, so the blank stays behind the 5. The shorter
    // text of the next row is aligned to the right and gets its blank in front.
    QTest::newRow("delay digit and blank") << u"!09;1;_"_s << u"5 "_s << u"5 "_s;
    QTest::newRow("one-digit delay") << u"!09;1;_"_s << u"5"_s << u" 5"_s;
    // Each part is fitted to its own group and loses surplus digits at the front: 1999 becomes 99.
    QTest::newRow("four-digit year") << u"!00/00/00;1;_"_s << u"01/05/1999"_s << u"01/05/99"_s;
    QTest::newRow("one-digit day and month") << u"!00/00/00;1;_"_s << u"1/5/99"_s << u" 1/ 5/99"_s;
    QTest::newRow("other separator") << u"00/00/00;1;_"_s << u"01.05.99"_s << u"01/05/99"_s;
    QTest::newRow("one-digit hour") << u"00:00;1;_"_s << u"9:05"_s << u" 9:05"_s;
    QTest::newRow("long duration") << u"00:00:00;1;_"_s << u"1:02:03"_s << u" 1:02:03"_s;
    QTest::newRow("not a time") << u"00:00;1;_"_s << u"ab"_s << u"  :  "_s;
    // Three numbers do not match two groups, and the result is that of a reading by position: 1
    // stays, the colons in digit places turn blank, 2 falls on the separator and 3 takes the last
    // place.
    QTest::newRow("more numbers than groups") << u"00:00;1;_"_s << u"1:2:3"_s << u"1 : 3"_s;
    QTest::newRow("too long") << u"!00;1;_"_s << u"0123"_s << u"23"_s;
}

void TestMaskEdit::fit() {
    QFETCH(QString, mask);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(EditMask(mask).Fit(stored), shown);
}

void TestMaskEdit::typing_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("masked");
    QTest::addColumn<QString>("displayed");

    QTest::newRow("full date") << u"!00/00/00;1;_"_s << u"120599"_s << u"12/05/99"_s
                               << u"12/05/99"_s;
    QTest::newRow("part of a date")
        << u"00/00/00;1;_"_s << u"12"_s << u"12/  /  "_s << u"12/__/__"_s;
    QTest::newRow("separator typed") << u"!00:00;1;_"_s << u"12:30"_s << u"12:30"_s << u"12:30"_s;
    // The fourth digit steps over the point without one being typed. The places left open stay
    // blank here, whereas a typed point has them filled with zeros, as in the rows further down.
    QTest::newRow("part of a cost")
        << u"000.0000;1;_"_s << u"0015"_s << u"001.5   "_s << u"001.5___"_s;
    QTest::newRow("letters refused") << u"00:00;1;_"_s << u"1a2"_s << u"12:  "_s << u"12:__"_s;
    // The refused blank does not move the cursor, so the 1 still lands in the first position.
    QTest::newRow("blank refused where required")
        << u"00:00;1;_"_s << u" 1"_s << u"1 :  "_s << u"1_:__"_s;
    QTest::newRow("blank taken where optional") << u"!09;1;_"_s << u"0 "_s << u"0 "_s << u"0_"_s;
    QTest::newRow("delay first digit only") << u"!09;1;_"_s << u"5"_s << u"5 "_s << u"5_"_s;
    QTest::newRow("past the end") << u"00:00;1;_"_s << u"123456"_s << u"12:34"_s << u"12:34"_s;
    QTest::newRow("free time") << u"!000:00;1;_"_s << u"99959"_s << u"999:59"_s << u"999:59"_s;
    // A typed point ends the integer places; what stays blank around it reads as 0.
    QTest::newRow("cost with a point")
        << u"000.0000;1;_"_s << u"0.1"_s << u"000.1000"_s << u"000.1000"_s;
    // The point pushes 12 to the right end of its three places and puts a 0 in front; the 5 then
    // takes the first decimal place and zeros fill the other three.
    QTest::newRow("integer places right-aligned")
        << u"000.0000;1;_"_s << u"12.5"_s << u"012.5000"_s << u"012.5000"_s;
    QTest::newRow("point first") << u"000.0000;1;_"_s << u".25"_s << u"000.2500"_s << u"000.2500"_s;
    QTest::newRow("point after full integer places")
        << u"!000.00;1;_"_s << u"120.5"_s << u"120.50"_s << u"120.50"_s;
    QTest::newRow("point alone") << u"!000.00;1;_"_s << u"."_s << u"000.00"_s << u"000.00"_s;
    // The second point neither moves the cursor nor ends anything: the 3 simply follows the 2.
    QTest::newRow("second point passed over")
        << u"000.0000;1;_"_s << u"1.2.3"_s << u"001.2300"_s << u"001.2300"_s;
    QTest::newRow("point in a field without one")
        << u"00:00;1;_"_s << u"1.2"_s << u"12:  "_s << u"12:__"_s;
}

void TestMaskEdit::typing() {
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, masked);
    QFETCH(QString, displayed);

    Form form(mask);
    // The keys are sent to the field itself, so this test need not wait for an active window as
    // the focus tests do.
    QTest::keyClicks(form.edit, keys);
    QCOMPARE(form.edit->MaskedText(), masked);
    QCOMPARE(form.edit->text(), displayed);
}

void TestMaskEdit::untouchedFieldReadsBlanks() {
    const MaskEdit cost(u"000.0000;1;_"_s);
    QCOMPARE(cost.MaskedText(), u"   .    "_s);
    QCOMPARE(cost.text(), u"___.____"_s);
    const MaskEdit date(u"!00/00/00;1;_"_s);
    QVERIFY(date.MaskedText().startsWith(u' '));
}

// A duration under 100 hours has no hundreds digit; the position reads as nothing, and the text
// to store is not touched by how it is shown.
void TestMaskEdit::blankOptionalFrontShowsNoPlaceholder() {
    MaskEdit duration(u"900:00:00;1;_"_s);
    QCOMPARE(duration.text(), u" __:__:__"_s);
    // Eight characters for a mask of nine: the text is aligned to the right, which leaves the
    // optional first position blank.
    duration.SetMaskedText(u"00:01:35"_s);
    QCOMPARE(duration.text(), u" 00:01:35"_s);
    QCOMPARE(duration.MaskedText(), u" 00:01:35"_s);
    // The blank in front is dropped for storing, so a duration under 100 hours is written as it
    // was read.
    QCOMPARE(duration.TextToStore(), u"00:01:35"_s);
    duration.SetMaskedText(u"100:01:35"_s);
    QCOMPARE(duration.text(), u"100:01:35"_s);
    // An optional position after a digit is still one to fill.
    const MaskEdit delay(u"!09;1;_"_s);
    QCOMPARE(delay.text(), u"__"_s);
}

void TestMaskEdit::separatorsReplaced() {
    // The first separator stands in for the slash of the mask and the second for the colon.
    Form date(u"!00/00/00;1;_"_s, MaskSeparators{u'.', u'h'});
    QCOMPARE(date.edit->text(), u"__.__.__"_s);
    QTest::keyClicks(date.edit, u"010599"_s);
    QCOMPARE(date.edit->MaskedText(), u"01.05.99"_s);

    // A point that separates the parts of a date is no decimal point.
    Form dotted(u"!00/00/00;1;_"_s, MaskSeparators{u'.', u':'});
    // With a decimal point the 1 would have moved to the right of its group; here the point is
    // passed over and 5 becomes the second digit of the day.
    QTest::keyClicks(dotted.edit, u"1.5"_s);
    QCOMPARE(dotted.edit->MaskedText(), u"15.  .  "_s);
    // A stored date of one-digit parts has its parts aligned as numbers, not as fractions.
    QCOMPARE(EditMask(u"!00/00/00;1;_"_s, MaskSeparators{u'.', u':'}).Fit(u"4.1.27"_s),
             u" 4. 1.27"_s);

    Form time(u"00:00:00;1;_"_s, MaskSeparators{u'.', u'h'});
    QTest::keyClicks(time.edit, u"123"_s);
    QCOMPARE(time.edit->MaskedText(), u"12h3 h  "_s);
}

void TestMaskEdit::erasing() {
    Form form(u"00:00;1;_"_s);
    QTest::keyClicks(form.edit, u"1234"_s);
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    // Erasing blanks a position and does not pull later digits forward, so the separators stay
    // put.
    QCOMPARE(form.edit->MaskedText(), u"12:3 "_s);
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    // This step starts right behind the colon: it passes over the separator and clears the 2,
    // which leaves the cursor at 1.
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->MaskedText(), u"1 :  "_s);
    QCOMPARE(form.edit->cursorPosition(), 1);

    QTest::keyClick(form.edit, Qt::Key_Home);
    QTest::keyClick(form.edit, Qt::Key_Delete);
    QCOMPARE(form.edit->MaskedText(), u"  :  "_s);
    QCOMPARE(form.edit->text(), u"__:__"_s);
    // Backspace in a field that is already blank changes nothing.
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->MaskedText(), u"  :  "_s);
}

void TestMaskEdit::typingReplacesSelection() {
    Form form(u"00:00;1;_"_s);
    form.edit->SetMaskedText(u"12:34"_s);
    form.edit->setSelection(1, 3); // "2:3"
    // The selection is blanked first, giving "1 : 4", then the 9 goes to its start. The 4 keeps
    // its place, and the cursor skips the colon to position 3.
    QTest::keyClicks(form.edit, u"9"_s);
    QCOMPARE(form.edit->MaskedText(), u"19: 4"_s);
    QCOMPARE(form.edit->cursorPosition(), 3);
    form.edit->selectAll();
    QTest::keyClick(form.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form.edit->MaskedText(), u"  :  "_s);
    // The clipboard gets the masked text with its blank, not the underscore that the field
    // displays.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"19: 4"_s);
}

void TestMaskEdit::pasteFillsPositions() {
    Form form(u"!00/00/00;1;_"_s);
    QGuiApplication::clipboard()->setText(u"12/05/99"_s);
    // The slashes in the pasted text meet those of the mask and use up no digit position.
    QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.edit->MaskedText(), u"12/05/99"_s);
}

void TestMaskEdit::leavingEditedIncompleteFieldIsRefused_data() {
    QTest::addColumn<bool>("byTab");
    QTest::newRow("tab") << true;
    QTest::newRow("focus moved") << false;
}

void TestMaskEdit::leavingEditedIncompleteFieldIsRefused() {
    QFETCH(bool, byTab);
    Form form(u"000.0000;1;_"_s);
    // Focus changes are delivered only in an active window; without the wait the refusal might
    // never be triggered.
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    QTest::keyClicks(form.edit, u"12"_s);
    if (byTab) {
        QTest::keyClick(form.edit, Qt::Key_Tab);
    } else {
        form.other->setFocus(Qt::MouseFocusReason);
    }
    QCOMPARE(form.refusals, QStringList{RefusalMessage});
    QVERIFY(form.edit->hasFocus());
    QCOMPARE(form.edit->MaskedText(), u"12 .    "_s);

    // The cursor is still behind the 12, so 34567 fills the five open positions to 123.4567 and
    // the 8 finds no place. The field is then complete, and the count of refusals stays at 1.
    QTest::keyClicks(form.edit, u"345678"_s);
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QCOMPARE(form.refusals.size(), 1);
    QVERIFY(form.other->hasFocus());
}

void TestMaskEdit::untouchedIncompleteFieldLeavesFreely() {
    Form form(u"!00:00;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    // Moving the cursor is not an edit, so the blank required positions do not hold the focus
    // here.
    QTest::keyClick(form.edit, Qt::Key_Right);
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(form.refusals.isEmpty());
    QVERIFY(form.other->hasFocus());
}

void TestMaskEdit::completeFieldLeavesFreely() {
    Form form(u"!09;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    // The required digit is filled and the optional one may stay blank, so the field counts as
    // complete although it was edited.
    QTest::keyClicks(form.edit, u"5"_s);
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(form.refusals.isEmpty());
    QVERIFY(form.other->hasFocus());
    QCOMPARE(form.edit->MaskedText(), u"5 "_s);
}

void TestMaskEdit::switchingWindowsIsNotLeaving() {
    Form form(u"00:00;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    QTest::keyClicks(form.edit, u"1"_s);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(form.refusals.isEmpty());
    // The dialog still remembers the field as its focus widget, so the user returns to the
    // unfinished entry.
    QCOMPARE(form.dialog.focusWidget(), form.edit);
}

void TestMaskEdit::escapeAbandonsEditing() {
    Form form(u"00:00;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    // Text set by the program is not an edit; it becomes the state that Escape goes back to.
    form.edit->SetMaskedText(u"12:30"_s);
    form.edit->selectAll();
    QTest::keyClick(form.edit, Qt::Key_Delete);
    QCOMPARE(form.edit->MaskedText(), u"  :  "_s);
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(form.edit->MaskedText(), u"12:30"_s);
    QVERIFY(form.dialog.isVisible());
    // After Escape the field counts as unedited again, so Tab leaves it without a refusal.
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QVERIFY(form.refusals.isEmpty());
    QVERIFY(form.other->hasFocus());
}

void TestMaskEdit::escapeOfEditedFieldIsNotAShortcut() {
    Form form(u"00:00;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    QShortcut cancel(Qt::Key_Escape, &form.dialog);
    QSignalSpy activated(&cancel, &QShortcut::activated);
    QTest::keyClicks(form.edit, u"1"_s);
    // A shortcut of the window would normally take the key before the field sees it, so an edited
    // field has to claim Escape for itself. Once restored it lets the key go, and the second press
    // reaches the shortcut.
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(activated.size(), 0);
    QCOMPARE(form.edit->MaskedText(), u"  :  "_s);
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(activated.size(), 1);
}

void TestMaskEdit::escapeAfterRefusalRestoresTextBeforeEditing() {
    Form form(u"00:00;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    form.edit->SetMaskedText(u"12:30"_s);
    QTest::keyClick(form.edit, Qt::Key_End);
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QTest::keyClick(form.edit, Qt::Key_Tab);
    QCOMPARE(form.refusals.size(), 1);
    // The refusal must not start a new edit: Escape has to bring back 12:30, not the 12:3 that was
    // refused.
    QTest::keyClick(form.edit, Qt::Key_Backspace);
    QCOMPARE(form.edit->MaskedText(), u"12:  "_s);
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(form.edit->MaskedText(), u"12:30"_s);
}

void TestMaskEdit::escapeOfUneditedFieldClosesDialog() {
    Form form(u"00:00;1;_"_s);
    QVERIFY(QTest::qWaitForWindowActive(&form.dialog));
    QSignalSpy rejected(&form.dialog, &QDialog::rejected);
    // The unedited field leaves the key to its parent, and QDialog rejects on Escape.
    QTest::keyClick(form.edit, Qt::Key_Escape);
    QCOMPARE(rejected.size(), 1);
}

void TestMaskEdit::setMaskedTextRoundTrip_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::newRow("cost") << u"000.0000;1;_"_s << u"0015"_s;
    QTest::newRow("empty cost") << u"000.0000;1;_"_s << QString();
    QTest::newRow("delay") << u"!09;1;_"_s << u"5"_s;
    QTest::newRow("date") << u"!00/00/00;1;_"_s << u"123"_s;
    QTest::newRow("unit") << u"!000.00;1;_"_s << u"06000"_s;
}

void TestMaskEdit::setMaskedTextRoundTrip() {
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    Form typed(mask);
    QTest::keyClicks(typed.edit, keys);
    MaskEdit shown(mask);
    // Partly filled text has to keep its positions: 123 typed into the date gives "12/3 /  ",
    // which must not be realigned when it is set again.
    shown.SetMaskedText(typed.edit->MaskedText());
    QCOMPARE(shown.MaskedText(), typed.edit->MaskedText());
    QCOMPARE(shown.text(), typed.edit->text());
}

// These tests need widgets, for which QTEST_MAIN creates a QApplication. The class is declared in
// a source file, so the moc output is included after it.
QTEST_MAIN(TestMaskEdit)
#include "test_maskedit.moc"
