/*
 * Checks the budget dialog against real settings kept in a temporary folder. A test fills in
 * fields for one scope, may move to another, and ends with OK, cancel or a refusal; it then reads
 * the result from the settings object or from the flushed ini file. What is typed for a scope
 * survives a move to another, but reaches the settings only through OK. Unreadable input keeps the
 * dialog open and, for amounts and times, the scope where it was.
 */
#include "AccessKeys.h"
#include "HelpRecorder.h"
#include "LayoutChecks.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "log/VolumeText.h"
#include "platform/DataLocations.h"
#include "records/RecordList.h"
#include "ui/config/TBudgetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order of the members matters: the locations need the home's path, the settings need the
// locations, and the dialog needs everything above it. They are destroyed in reverse, so the
// dialog goes first.
struct BudgetDlgFixture {
    TempHome home;
    DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings{locations};
    RecordList services{RecordList::Order::Sorted};
    RecordingPrompts prompts;
    HelpRecorder help;
    TBudgetDlg dialog{settings, services, prompts, help};

    // Runs after the dialog member is built, so the dialog can offer these services only by
    // reading the list later, as when it is shown.
    BudgetDlgFixture() {
        // "Net day" and "Net night" set no id and share the scope NET. With OTHER and the scope
        // for everything, that makes three choices from three services.
        services.Add(ServiceLine(
            {{ServiceField::ServiceName, u"Net day"_s}, {ServiceField::MonthStart, u"15"_s}}));
        services.Add(ServiceLine({{ServiceField::ServiceName, u"Net night"_s}}));
        services.Add(
            ServiceLine({{ServiceField::ServiceName, u"Other"_s}, {ServiceField::Id, u"OTHER"_s}}));
    }

    // Acts as a user's choice: setCurrentIndex() alone does not emit activated(). Item 0 is the
    // overall scope, which the settings keep under an empty id.
    void Choose(int item) {
        dialog.Scope()->setCurrentIndex(item);
        emit dialog.Scope()->activated(item);
    }
};

} // namespace

class TestBudgetDlg : public QObject {
    Q_OBJECT

private slots:
    void storesEachScopesBudget();
    void refusesUnreadableFields_data();
    void refusesUnreadableFields();
    void cancelForgets();
    void storesTheWarnings_data();
    void storesTheWarnings();
    void storesEachScopesCap_data();
    void storesEachScopesCap();
    void accessKeysAreUnique();
    void choiceKeepsTheStylesMargins_data();
    void choiceKeepsTheStylesMargins();
    void escapeCancels();
};

// Money is kept in hundredths and time in seconds: "25" becomes 2500, "20:30" becomes 73800, and a
// stored 500 is shown as "05.00". One OK saves all three scopes, including those no longer on
// show.
void TestBudgetDlg::storesEachScopesBudget() {
    BudgetDlgFixture fixture;
    fixture.settings.SetBudget(u"OTHER"_s, {500, 0});
    fixture.dialog.show();
    QCOMPARE(fixture.dialog.Scope()->count(), 3);
    QCOMPARE(fixture.dialog.Scope()->itemText(1), u"NET"_s);
    QCOMPARE(fixture.dialog.Money()->text(), QString());
    fixture.dialog.Money()->setText(u"25"_s);
    fixture.Choose(1);
    fixture.dialog.Time()->setText(u"20:30"_s);
    fixture.Choose(2);
    QCOMPARE(fixture.dialog.Money()->text(), u"05.00"_s);
    // Emptying the field removes the budget of OTHER, which is then equal to a default
    // BudgetLimit.
    fixture.dialog.Money()->clear();
    fixture.dialog.NotifySessionEnd()->setChecked(true);
    fixture.dialog.OKBtnClick();
    QCOMPARE(fixture.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.prompts.errors, QStringList());
    QCOMPARE(fixture.settings.Budget(QString()), (BudgetLimit{2500, 0}));
    QCOMPARE(fixture.settings.Budget(u"NET"_s), (BudgetLimit{0, 20 * 3600 + 30 * 60}));
    QCOMPARE(fixture.settings.Budget(u"OTHER"_s), BudgetLimit{});
    QVERIFY(fixture.settings.NotifySessionEnd());
}

// An empty field means no limit, but a typed "0" is refused. A time needs both parts, with minutes
// below 60, so "12" and "1:75" both fail.
void TestBudgetDlg::refusesUnreadableFields_data() {
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("error");
    QTest::newRow("a point alone") << u"."_s << QString() << u"Invalid budget amount"_s;
    QTest::newRow("nothing") << u"0"_s << QString() << u"Invalid budget amount"_s;
    QTest::newRow("no minutes") << QString() << u"12"_s
                                << u"Invalid budget time: enter hours and minutes as hhh:mm"_s;
    QTest::newRow("minutes past the hour")
        << QString() << u"1:75"_s << u"Invalid budget time: enter hours and minutes as hhh:mm"_s;
}

void TestBudgetDlg::refusesUnreadableFields() {
    QFETCH(QString, money);
    QFETCH(QString, time);
    QFETCH(QString, error);
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    fixture.dialog.Money()->setText(money);
    fixture.dialog.Time()->setText(time);
    fixture.dialog.OKBtnClick();
    QCOMPARE(fixture.prompts.errors, QStringList{error});
    QVERIFY(fixture.dialog.isVisible());
    // Moving to another scope is refused as well, so nothing typed is lost on the way.
    fixture.Choose(1);
    // The choice has gone back to the first item, so the bad text still stands beside the scope it
    // was typed for.
    QCOMPARE(fixture.dialog.Scope()->currentIndex(), 0);
    QCOMPARE(fixture.settings.Budget(QString()), BudgetLimit{});
}

void TestBudgetDlg::cancelForgets() {
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    fixture.dialog.Money()->setText(u"25"_s);
    // Moving on makes the dialog hold the 25 for a scope no longer on show; cancelling has to drop
    // that too, not just the visible fields.
    fixture.Choose(1);
    fixture.dialog.reject();
    QCOMPARE(fixture.settings.Budget(QString()), BudgetLimit{});
    fixture.dialog.show();
    QCOMPARE(fixture.dialog.Money()->text(), QString());
}

// An empty "stored" means that the ini file must have no Warnings entry, which holds for refused
// input as well as for the default. The chosen list "100, 50,80" is written in ascending order
// without blanks.
void TestBudgetDlg::storesTheWarnings_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("error");
    const QString invalid = u"Invalid warnings: enter percentages from 1 to 999 separated by "
                            "commas, such as 50,80,100"_s;
    QTest::newRow("chosen") << u"100, 50,80"_s << u"50,80,100"_s << QString();
    QTest::newRow("left as shown") << u"80,100"_s << QString() << QString();
    QTest::newRow("emptied: the default") << QString() << QString() << QString();
    QTest::newRow("a word") << u"50,many"_s << QString() << invalid;
    QTest::newRow("zero") << u"0,100"_s << QString() << invalid;
    QTest::newRow("an empty entry") << u"50,,100"_s << QString() << invalid;
}

void TestBudgetDlg::storesTheWarnings() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, error);
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    QCOMPARE(fixture.dialog.Warnings()->text(), u"80,100"_s);
    fixture.dialog.Warnings()->setText(typed);
    fixture.dialog.OKBtnClick();
    QCOMPARE(fixture.prompts.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(fixture.dialog.isVisible(), !error.isEmpty());
    // Makes the settings write their file now, since the test reads it directly.
    fixture.settings.Flush();
    const QByteArray ini = fixture.home.Read(u"brevolnt.ini"_s);
    QCOMPARE(ini.contains("Warnings="), !stored.isEmpty());
    if (!stored.isEmpty()) {
        QVERIFY(ini.contains(QByteArray(QByteArray("Warnings=") + stored.toUtf8())));
    }
}

// Units count in steps of 1024: "2 GiB" is 2 x 1024 x 1024 x 1024 = 2147483648 bytes, and "1.5G"
// is 1610612736. The last row is 2 to the power of 63, one more than a signed 64-bit number can
// hold.
void TestBudgetDlg::storesEachScopesCap_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("error");
    const QString invalid =
        u"Invalid volume cap: enter a volume such as 2 GiB or 500 MiB, or a number of bytes"_s;
    QTest::newRow("binary units") << u"2 GiB"_s << u"2147483648"_s << QString();
    QTest::newRow("a decimal") << u"1.5G"_s << u"1610612736"_s << QString();
    QTest::newRow("bytes") << u"524288000"_s << u"524288000"_s << QString();
    QTest::newRow("none") << QString() << QString() << QString();
    QTest::newRow("a word") << u"lots"_s << QString() << invalid;
    QTest::newRow("zero") << u"0 MiB"_s << QString() << invalid;
    QTest::newRow("negative") << u"-2 GiB"_s << QString() << invalid;
    QTest::newRow("beyond the settings") << u"9223372036854775808"_s << QString() << invalid;
}

// A cap typed for NET is stored as bytes under its own key, and shown again in binary units.
void TestBudgetDlg::storesEachScopesCap() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, error);
    BudgetDlgFixture fixture;
    // One byte short of 2 GiB, so rounding to a unit would change it. The dialog shows plain bytes
    // instead, and the overall cap must come through OK unaltered.
    fixture.settings.SetBudget(QString(), {0, 0, 2147483647});
    fixture.dialog.show();
    QCOMPARE(fixture.dialog.Volume()->text(), u"2147483647"_s);
    fixture.Choose(1);
    QCOMPARE(fixture.dialog.Volume()->text(), QString());
    fixture.dialog.Volume()->setText(typed);
    fixture.dialog.OKBtnClick();
    QCOMPARE(fixture.prompts.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(fixture.dialog.isVisible(), !error.isEmpty());
    fixture.settings.Flush();
    const QByteArray ini = fixture.home.Read(u"brevolnt.ini"_s);
    QVERIFY(ini.contains("Volume=2147483647\r\n"));
    QCOMPARE(ini.contains(QByteArray("Volume:NET=" + stored.toUtf8() + "\r\n")), !stored.isEmpty());
    // Looks for the key without a value, so a row that expects nothing stored also fails on a
    // wrong number.
    QCOMPARE(ini.contains("Volume:NET="), !stored.isEmpty());
    if (error.isEmpty()) {
        fixture.dialog.show();
        fixture.Choose(1);
        // Compares the volumes rather than the texts, as the dialog may show the same number of
        // bytes in another unit than was typed.
        QCOMPARE(ReadVolumeText(fixture.dialog.Volume()->text()), ReadVolumeText(stored));
    }
}

void TestBudgetDlg::accessKeysAreUnique() {
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    QCOMPARE(AccessKeyClashes(fixture.dialog), QStringList());
    QCOMPARE(LabelsWithoutBuddy(fixture.dialog), QStringList());
}

void TestBudgetDlg::choiceKeepsTheStylesMargins_data() {
    AddStyleRows();
}

// The check box's text is the widest line: it stands in from its heading and keeps the style's
// margin inside the dialog's own, whatever the style.
void TestBudgetDlg::choiceKeepsTheStylesMargins() {
    QFETCH(QString, style);
    // Created before the fixture, so the dialog is built with this style in force and is destroyed
    // before this object is.
    const StyleInUse inUse(style);
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    QCheckBox* box = fixture.dialog.NotifySessionEnd();
    const QStyle* shown = fixture.dialog.style();
    const int left = shown->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &fixture.dialog);
    const int right = shown->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &fixture.dialog);
    // A box narrower than its size hint would cut off its text.
    QVERIFY(box->width() >= box->sizeHint().width());
    // One margin is the dialog's own and the second is the indent under the heading: with a left
    // margin of 9, the box starts at 18 or further in.
    QVERIFY2(box->x() >= 2 * left, qPrintable(QString::number(box->x())));
    // QRect::right() is the last pixel inside the box, hence the extra 1: in a dialog 300 wide, a
    // box whose right() is 281 leaves 18 pixels.
    QVERIFY2(fixture.dialog.width() - box->geometry().right() - 1 >= 2 * right,
             qPrintable(QString::number(fixture.dialog.width() - box->geometry().right() - 1)));
}

void TestBudgetDlg::escapeCancels() {
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    fixture.dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fixture.dialog));
    fixture.dialog.Money()->setText(u"25"_s);
    // The key goes to the field being edited, so this also shows that the field lets Escape
    // through to the dialog.
    QTest::keyClick(fixture.dialog.Money(), Qt::Key_Escape);
    QVERIFY(!fixture.dialog.isVisible());
    QCOMPARE(fixture.settings.Budget(QString()), BudgetLimit{});
}

QTEST_MAIN(TestBudgetDlg)
#include "test_budgetdlg.moc"
