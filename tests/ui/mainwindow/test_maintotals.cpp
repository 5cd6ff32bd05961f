#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "records/TabField.h"
#include "ui/common/MaskEdit.h"
#include "ui/mainwindow/TotalsBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

// How the totals bar of the standard window follows the changes of the log and of the
// selection: once per change, and without summing the whole log while the user only moves
// through it.

namespace {

// Telecom 0.10 and service 0.60 per minute, with a free hour of service a month.
QString AllowanceService() {
    return ServiceLine(
        u"Net Day"_s, u"NET"_s, u"000.1000"_s, u"000.6000"_s,
        {{ServiceField::FreeAllowance, u"1"_s}, {ServiceField::FreeTime, u"001:00"_s}});
}

QString Session(const QString& date, const QString& duration = u"00:40:00"_s) {
    return LogLine(date, u"10:00"_s, u"Net Day"_s, duration, u"04.00"_s, u"00.00"_s, {}, u"NET"_s);
}

// Three sessions of 40 minutes whose stored service costs are not yet those of the tariff.
QStringList ThreeSessions() {
    return {Session(u"03/01/24"_s), Session(u"03/02/24"_s), Session(u"03/03/24"_s)};
}

// The changes a user makes, each as one command.
enum Change {
    Click,
    ArrowKey,
    ShiftArrowKey,
    EditFirst,
    AddRecord,
    DeleteLast,
    SessionLogged,
    Zoom
};

// The standard window shown over the three sessions, with the first row current and selected.
struct ShownWindow {
    MainWindowFixture fixture;
    std::unique_ptr<TMainForm> form;

    ShownWindow() {
        fixture.services.Add(AllowanceService());
        fixture.WriteLog(ThreeSessions());
        form = fixture.MakeForm();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        SelectRow(0);
    }

    QListView& List() const { return form->LogList(); }
    void SelectRow(int row) const { List().setCurrentIndex(List().model()->index(row, 0)); }
    QString Section(int section) const { return form->Totals().SectionText(section); }

    void Make(Change change) {
        switch (change) {
        case Click:
            QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                              List().visualRect(List().model()->index(1, 0)).center());
            break;
        case ArrowKey:
            QTest::keyClick(&List(), Qt::Key_Down);
            break;
        case ShiftArrowKey:
            QTest::keyClick(&List(), Qt::Key_Down, Qt::ShiftModifier);
            break;
        case EditFirst:
            AnswerNextModal([](QWidget* modal) {
                modal->findChild<MaskEdit*>(u"DurationEdit"_s)->SetMaskedText(u"00:10:00"_s);
                modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
            });
            form->Actions().modifyRecord->trigger();
            break;
        case AddRecord:
            AnswerNextModal([](QWidget* modal) {
                modal->findChild<QComboBox*>(u"ServiceList"_s)->setCurrentIndex(0);
                modal->findChild<MaskEdit*>(u"DateEdit"_s)->SetMaskedText(u"03/04/24"_s);
                modal->findChild<MaskEdit*>(u"TimeEdit"_s)->SetMaskedText(u"10:00"_s);
                modal->findChild<MaskEdit*>(u"DurationEdit"_s)->SetMaskedText(u"00:05:00"_s);
                modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
            });
            form->Actions().addRecord->trigger();
            break;
        case DeleteLast:
            form->Actions().deleteRecords->trigger();
            break;
        case SessionLogged: {
            // As the timer window logs a session's end and then tells the window.
            const int position =
                fixture.store.InsertLogRecord(-1, Session(u"03/04/24"_s, u"00:05:00"_s));
            fixture.store.RecostFrom(position);
            fixture.store.SaveLog();
            form->UpdateCommandStates();
            break;
        }
        case Zoom:
            AnswerNextModal([](QWidget* modal) {
                modal->findChild<QComboBox*>(u"SelCombo"_s)->setEditText(u"Net"_s);
                modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
            });
            form->ZoomButtonClick();
            break;
        }
    }
};

} // namespace

class TestMainTotals : public QObject {
    Q_OBJECT

private slots:
    void oneRefreshPerChange_data();
    void oneRefreshPerChange();
    void movingThroughTheListKeepsTheWholeLogTotals_data();
    void movingThroughTheListKeepsTheWholeLogTotals();
    void deletionRecostsTheRecordsBeforeIt();
    void failedSaveOfAnEditShowsItsTotals();
    void changesOfALogCostedOtherwiseFollowTheFullRecost_data();
    void changesOfALogCostedOtherwiseFollowTheFullRecost();
    void grandTotalShowsWholeAtTheDefaultSize_data();
    void grandTotalShowsWholeAtTheDefaultSize();
};

void TestMainTotals::oneRefreshPerChange_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("service");
    const QString all3 = u"Totals [All 3 Entries]"_s;
    QTest::newRow("click") << int(Click) << all3 << u"02:00:00"_s << u"00.00"_s;
    QTest::newRow("arrow key") << int(ArrowKey) << all3 << u"02:00:00"_s << u"00.00"_s;
    QTest::newRow("shift and arrow key")
        << int(ShiftArrowKey) << u"Totals [2 Selected Entries]"_s << u"01:20:00"_s << u"00.00"_s;
    // The edit recosts every record: the free hour covers the first two and 10 minutes of the
    // third.
    QTest::newRow("edit the first record") << int(EditFirst) << all3 << u"01:30:00"_s << u"18.00"_s;
    QTest::newRow("add a record") << int(AddRecord) << u"Totals [All 4 Entries]"_s << u"02:05:00"_s
                                  << u"03.00"_s;
    // The sessions were written uncosted: a deletion recosts the whole log.
    QTest::newRow("delete the last record")
        << int(DeleteLast) << u"Totals [All 2 Entries]"_s << u"01:20:00"_s << u"12.00"_s;
    QTest::newRow("session logged")
        << int(SessionLogged) << u"Totals [All 4 Entries]"_s << u"02:05:00"_s << u"03.00"_s;
    QTest::newRow("zoom selection")
        << int(Zoom) << u"Totals [3 Selected Entries]"_s << u"02:00:00"_s << u"00.00"_s;
}

void TestMainTotals::oneRefreshPerChange() {
    QFETCH(int, change);
    QFETCH(QString, label);
    QFETCH(QString, duration);
    QFETCH(QString, service);
    ShownWindow window;
    if (change == DeleteLast) {
        window.SelectRow(2);
    }
    QSignalSpy refreshes(&window.form->Totals(), &TotalsBar::TotalsShown);
    window.Make(static_cast<Change>(change));

    QVERIFY(window.fixture.prompts.errors.isEmpty());
    QCOMPARE(refreshes.size(), 1);
    QCOMPARE(window.Section(1), label);
    QCOMPARE(window.Section(2), duration);
    QCOMPARE(window.Section(4), service);
}

void TestMainTotals::movingThroughTheListKeepsTheWholeLogTotals_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("click") << int(Click);
    QTest::newRow("arrow key") << int(ArrowKey);
}

// The whole log's totals shown are those the log store keeps up to date with every change, so
// that moving through the list sums nothing; they follow even a line changed behind the store's
// back.
void TestMainTotals::movingThroughTheListKeepsTheWholeLogTotals() {
    QFETCH(int, change);
    ShownWindow window;
    window.fixture.lines.Put(2, Session(u"03/03/24"_s, u"10:00:00"_s));
    window.Make(static_cast<Change>(change));
    QCOMPARE(window.form->SelectedRows().size(), 1);
    QCOMPARE(window.Section(1), u"Totals [All 3 Entries]"_s);
    QCOMPARE(window.Section(2), u"11:20:00"_s);
    // A selection of two is summed over its own rows at once.
    QTest::keyClick(&window.List(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(window.Section(1), u"Totals [2 Selected Entries]"_s);
    QCOMPARE(window.Section(2), u"10:40:00"_s);
}

void TestMainTotals::deletionRecostsTheRecordsBeforeIt() {
    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    // The first record's telecom cost is not the tariff's, as a hand-edited log may have it.
    const QString first = LogLine(u"03/01/24"_s, u"10:00"_s, u"Net Day"_s, u"00:40:00"_s,
                                  u"09.99"_s, u"00.00"_s, {}, u"NET"_s);
    fixture.WriteLog({first, Session(u"03/02/24"_s), Session(u"03/03/24"_s)});
    const auto form = fixture.MakeForm();
    form->LogList().setCurrentIndex(form->LogList().model()->index(1, 0));
    form->DeleteButtonClick();
    // A deletion recosts the whole log, the records before the deleted one too.
    QCOMPARE(TabField(fixture.lines.Get(0), LogField::TelecomAmount), u"04.00"_s);
    QCOMPARE(TabField(fixture.lines.Get(1), LogField::ServiceAmount), u"12.00"_s);
    QCOMPARE(form->Totals().SectionText(3), u"08.00"_s);
    QCOMPARE(form->Totals().SectionText(4), u"12.00"_s);
}

// The record stands in the log once placed, whatever its save does: while the dialog stays open
// after the box, the totals bar already counts it.
void TestMainTotals::failedSaveOfAnEditShowsItsTotals() {
    ShownWindow window;
    window.fixture.store.SetLogFileName(window.fixture.home.Path(u"missing folder/brevolnt.bvl"_s));
    QString whileOpen;
    AnswerNextModal([&](QWidget* modal) {
        modal->findChild<MaskEdit*>(u"DurationEdit"_s)->SetMaskedText(u"00:10:00"_s);
        modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
        whileOpen = window.Section(2);
        modal->findChild<QPushButton*>(u"CancelBtn"_s)->click();
    });
    window.form->Actions().modifyRecord->trigger();
    QCOMPARE(window.fixture.prompts.errors.size(), 1);
    QCOMPARE(whileOpen, u"01:30:00"_s);
    QCOMPARE(window.Section(2), u"01:30:00"_s);
}

void TestMainTotals::changesOfALogCostedOtherwiseFollowTheFullRecost_data() {
    QTest::addColumn<bool>("deletion");
    QTest::newRow("first record confirmed unchanged") << false;
    QTest::newRow("last record deleted") << true;
}

// A log costed under older prices, its last two records under today's, compared behind the
// window as the program compares it: an edit confirmed with no change recosts every later record,
// and a deletion every record, as the batch front end's full recost from that row does. The
// records lie in months of their own, so no free allowance reaches from one to another.
void TestMainTotals::changesOfALogCostedOtherwiseFollowTheFullRecost() {
    QFETCH(bool, deletion);
    const QStringList sessions{Session(u"01/10/24"_s), Session(u"02/10/24"_s),
                               Session(u"03/10/24"_s), Session(u"04/10/24"_s)};
    const auto costed = [&](const QString& service, int from) {
        MainWindowFixture costing;
        costing.services.Add(service);
        for (const QString& line : sessions) {
            costing.lines.Add(line);
        }
        costing.store.RecostFrom(from);
        return LinesOf(costing.lines);
    };
    QStringList log = costed(
        ServiceLine(u"Net Day"_s, u"NET"_s, u"000.2000"_s, u"000.9000"_s,
                    {{ServiceField::FreeAllowance, u"1"_s}, {ServiceField::FreeTime, u"000:10"_s}}),
        0);
    const QStringList today = costed(AllowanceService(), 2);
    log[2] = today.at(2);
    log[3] = today.at(3);

    MainWindowFixture expected;
    expected.services.Add(AllowanceService());
    for (const QString& line : std::as_const(log)) {
        expected.lines.Add(line);
    }
    if (deletion) {
        expected.store.DeleteRecords({3});
    } else {
        expected.store.InsertLogRecord(0, log.at(0));
    }
    expected.store.RecostFrom(0);

    MainWindowFixture fixture;
    fixture.services.Add(AllowanceService());
    fixture.WriteLog(log);
    const auto form = fixture.MakeForm();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    while (fixture.store.CheckCosts(1)) {
    }
    if (deletion) {
        form->LogList().setCurrentIndex(form->LogList().model()->index(3, 0));
        form->DeleteButtonClick();
    } else {
        form->LogList().setCurrentIndex(form->LogList().model()->index(0, 0));
        AnswerNextModal(
            [](QWidget* modal) { modal->findChild<QPushButton*>(u"OKBtn"_s)->click(); });
        form->Actions().modifyRecord->trigger();
    }
    QVERIFY(fixture.prompts.errors.isEmpty());
    RecordList file;
    file.LoadLines(fixture.store.LogFileName());
    QCOMPARE(LinesOf(file), LinesOf(expected.lines));
    QVERIFY(LinesOf(file) != log);
}

void TestMainTotals::grandTotalShowsWholeAtTheDefaultSize_data() {
    QTest::addColumn<QString>("telecom");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("total");
    QTest::newRow("hundreds") << u"41.00"_s << u"245.94"_s << u"286.94"_s;
    QTest::newRow("thousands") << u"409.90"_s << u"2459.40"_s << u"2869.30"_s;
    QTest::newRow("tens of thousands") << u"2345.67"_s << u"10000.00"_s << u"12345.67"_s;
}

// A log of a year's sessions, in a window of the size it has before the user sizes it.
void TestMainTotals::grandTotalShowsWholeAtTheDefaultSize() {
    QFETCH(QString, telecom);
    QFETCH(QString, service);
    QFETCH(QString, total);
    MainWindowFixture fixture;
    fixture.WriteLog({LogLine(u"01/01/24"_s, u"21:51"_s, u"Net Day"_s, u"68:38:31"_s, telecom,
                              service, {}, u"NET"_s)});
    const auto form = fixture.MakeForm();
    QCOMPARE(form->width(), Settings::DefaultMainWindowWidth);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const TotalsBar& bar = form->Totals();
    QCOMPARE(bar.SectionText(5), total);
    const int margin = bar.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &bar);
    const int left = bar.sectionViewportPosition(5);
    const int right = std::min(left + bar.sectionSize(5), bar.viewport()->width());
    QVERIFY2(right - left - 2 * margin >= bar.fontMetrics().horizontalAdvance(total),
             qPrintable(QStringLiteral("%1 of %2 shown").arg(right - left).arg(bar.width())));
}

QTEST_MAIN(TestMainTotals)
#include "test_maintotals.moc"
