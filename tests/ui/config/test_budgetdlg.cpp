/*
 * Checks that the budget dialog keeps a separate money and time limit for each scope and stores
 * them together on OK. Each test builds a fixture with settings in a temporary folder, shows the
 * dialog, types into its fields and switches scopes. Limits typed for a scope stay in the dialog
 * during a switch; the settings are compared only after OK, a refusal or a cancel.
 */
#include "HelpRecorder.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "records/RecordList.h"
#include "ui/config/TBudgetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order of the members matters: each initializer uses earlier ones, from the folder through
// the locations and settings to the dialog.
struct BudgetDlgFixture {
    TempHome home;
    DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings{locations};
    RecordList services{RecordList::Order::Sorted};
    RecordingPrompts prompts;
    HelpRecorder help;
    TBudgetDlg dialog{settings, services, prompts, help};

    // Runs after the dialog is constructed, so the services must be added before a test shows it.
    // The two Net services share the scope "NET", which with "OTHER" and the overall entry makes
    // three items.
    BudgetDlgFixture() {
        services.Add(ServiceLine(
            {{ServiceField::ServiceName, u"Net day"_s}, {ServiceField::MonthStart, u"15"_s}}));
        services.Add(ServiceLine({{ServiceField::ServiceName, u"Net night"_s}}));
        services.Add(
            ServiceLine({{ServiceField::ServiceName, u"Other"_s}, {ServiceField::Id, u"OTHER"_s}}));
    }

    // Setting the index alone does not count as a user's choice in Qt, so the signal is emitted
    // too.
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
};

void TestBudgetDlg::storesEachScopesBudget() {
    BudgetDlgFixture fixture;
    // Money is held in hundredths: 500 is shown as "05.00" below, and a typed "25" is stored as
    // 2500.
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
    // An empty field means no limit, so OK must clear the stored 500.
    fixture.dialog.Money()->clear();
    fixture.dialog.NotifySessionEnd()->setChecked(true);
    fixture.dialog.OKBtnClick();
    QCOMPARE(fixture.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.prompts.errors, QStringList());
    QCOMPARE(fixture.settings.Budget(QString()), (BudgetLimit{2500, 0}));
    // Time is stored in seconds: 20:30 gives 72000 + 1800 = 73800.
    QCOMPARE(fixture.settings.Budget(u"NET"_s), (BudgetLimit{0, 20 * 3600 + 30 * 60}));
    QCOMPARE(fixture.settings.Budget(u"OTHER"_s), BudgetLimit{});
    QVERIFY(fixture.settings.NotifySessionEnd());
}

void TestBudgetDlg::refusesUnreadableFields_data() {
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("error");
    QTest::newRow("a point alone") << u"."_s << QString() << u"Invalid budget amount"_s;
    // Zero is refused; having no limit is expressed by leaving the field empty.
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
    // The choice is undone, so the scope shown still belongs to the text in the fields.
    QCOMPARE(fixture.dialog.Scope()->currentIndex(), 0);
    QCOMPARE(fixture.settings.Budget(QString()), BudgetLimit{});
}

void TestBudgetDlg::cancelForgets() {
    BudgetDlgFixture fixture;
    fixture.dialog.show();
    fixture.dialog.Money()->setText(u"25"_s);
    // The switch makes the dialog take over the 25 for the overall scope. Cancelling must drop it,
    // and the next show reads the settings again.
    fixture.Choose(1);
    fixture.dialog.reject();
    QCOMPARE(fixture.settings.Budget(QString()), BudgetLimit{});
    fixture.dialog.show();
    QCOMPARE(fixture.dialog.Money()->text(), QString());
}

QTEST_MAIN(TestBudgetDlg)
#include "test_budgetdlg.moc"
