/*
 * Checks how the main window keeps up with a log that changes under it. ShownWindow fills the
 * fixture's services and log before it makes the form, shows it over a scrolling list, and can
 * rewrite the log file behind the window's back. One test sets a selection, a current row and a
 * scroll position, rewrites the file and calls ReloadLog, then looks at what survived. The other
 * scripts the answer to the recost question before it triggers the command, and compares the
 * window's records and the saved file with the expected costs.
 */
#include "MainWindowFixture.h"
#include "records/TabField.h"
#include "ui/mainwindow/TotalsBar.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

// How the standard window follows its log when another program rewrites it, and the recost of
// the whole log from its Edit menu.

namespace {

QString Session(int day, const QString& cost = u"00.10"_s) {
    // The day is padded to two digits, so day 3 gives 03/01/24 and lines have the same width for
    // all counts used here.
    return LogLine(u"%1/01/24"_s.arg(day, 2, 10, QChar(u'0')), u"10:00"_s, u"Net"_s, u"00:01:00"_s,
                   cost, u"00.00"_s, {}, u"NET"_s);
}

QStringList Sessions(int count, const QString& cost = u"00.10"_s) {
    QStringList lines;
    for (int day = 1; day <= count; ++day) {
        lines.append(Session(day, cost));
    }
    return lines;
}

// The window shown over a log of 28 sessions, in a list short enough to scroll.
struct ShownWindow {
    MainWindowFixture fixture;
    std::unique_ptr<TMainForm> form;

    explicit ShownWindow(const QStringList& log = Sessions(28)) {
        // The tariff is twice the 00.10 stored in the sessions, so a one-minute record shows
        // whether it was recosted.
        fixture.services.Add(ServiceLine(u"Net"_s, u"NET"_s, u"000.2000"_s, u"000.0000"_s));
        fixture.WriteLog(log);
        form = fixture.MakeForm();
        form->resize(622, 250);
        form->show();
        // The list must be laid out before a test scrolls it, as its scroll bar has no range until
        // then.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QListView& List() const { return form->LogList(); }
    QModelIndex Row(int row) const { return List().model()->index(row, 0); }
    // Written by another program, as the batch front end's recost writes it.
    void RewriteLog(const QStringList& log) const {
        // A list of its own goes to disk, so the window's records stay as they were until
        // ReloadLog reads them again.
        RecordList file;
        for (const QString& line : log) {
            file.Add(line);
        }
        file.SaveLines(fixture.store.LogFileName());
    }
};

} // namespace

class TestMainFollow : public QObject {
    Q_OBJECT

private slots:
    void reloadShowsTheFileAndKeepsThePlace_data() {
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::newRow("same rows") << 28 << QList<int>{3, 4, 20};
        QTest::newRow("one more row") << 29 << QList<int>{3, 4, 20};
        // Ten rows leave indexes 0 to 9, so row 20 drops out of the selection while 3 and 4 stay.
        QTest::newRow("fewer rows") << 10 << QList<int>{3, 4};
    }

    void reloadShowsTheFileAndKeepsThePlace() {
        QFETCH(int, rowsAfter);
        QFETCH(QList<int>, selectedAfter);
        ShownWindow w;
        QItemSelectionModel& selection = *w.List().selectionModel();
        // NoUpdate moves the current row without selecting it; the loop below builds the selection
        // on its own.
        selection.setCurrentIndex(w.Row(20), QItemSelectionModel::NoUpdate);
        for (const int row : {3, 4, 20}) {
            selection.select(w.Row(row), QItemSelectionModel::Select);
        }
        w.List().scrollTo(w.Row(12), QAbstractItemView::PositionAtTop);
        const int scrolled = w.List().verticalScrollBar()->value();
        QVERIFY(scrolled > 0);

        w.RewriteLog(Sessions(rowsAfter, u"00.20"_s));
        w.form->ReloadLog();

        QCOMPARE(w.form->RowCount(), rowsAfter);
        QCOMPARE(TabField(w.fixture.lines.View(0), LogField::TelecomAmount), u"00.20"_s);
        QCOMPARE(w.form->SelectedRows(), selectedAfter);
        // A current row that no longer exists becomes no row at all, not the nearest one left.
        QCOMPARE(w.form->CurrentRow(), rowsAfter > 20 ? 20 : -1);
        if (rowsAfter > 20) {
            QCOMPARE(w.List().verticalScrollBar()->value(), scrolled);
            // Three rows selected: the totals count them, as read now.
            QCOMPARE(w.form->Totals().SectionText(3), u"00.60"_s);
        }
    }

    void recostLogAsksFirst_data() {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("telecom");
        QTest::newRow("OK") << true << u"00.20"_s;
        QTest::newRow("Cancel") << false << u"00.10"_s;
    }

    // Stored at 0.10 a minute, the sessions cost 0.20 under today's tariff.
    void recostLogAsksFirst() {
        QFETCH(bool, agree);
        QFETCH(QString, telecom);
        ShownWindow w(Sessions(3));
        w.fixture.prompts.SetNextAnswer(agree);
        QAction& recost = *w.form->Actions().recostLog;
        // The second menu of the bar must hold this very action, so that the trigger below stands
        // for the menu command.
        QVERIFY(w.form->menuBar()->actions().at(1)->menu()->actions().contains(&recost));
        recost.trigger();
        QCOMPARE(w.fixture.prompts.questions,
                 QStringList{u"Recost every record of the log with the tariffs as they now "
                             u"stand?\r\nThe costs stored with each record are replaced, and the "
                             u"log is saved."_s});
        // Reading the file back into a separate list shows that the costs were saved and not only
        // changed in memory.
        RecordList file;
        file.LoadLines(w.fixture.store.LogFileName());
        for (const RecordList* lines : {&w.fixture.lines, &file}) {
            QCOMPARE(TabField(lines->View(2), LogField::TelecomAmount), telecom);
        }
        // Nothing is selected, so all three records count: 3 times 00.20 after a recost, 3 times
        // 00.10 when it was refused.
        QCOMPARE(w.form->Totals().SectionText(3), agree ? u"00.60"_s : u"00.30"_s);
    }
};

QTEST_MAIN(TestMainFollow)
#include "test_mainfollow.moc"
