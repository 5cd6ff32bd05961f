#include "MainWindowFixture.h"
#include "ModalAnswer.h"

#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// What the standard window's status line tells: where Export and Print wrote, a zoom that matched
// nothing, how many records a deletion took, and the session being timed.

namespace {

QString Session(int day) {
    return LogLine(u"%1/01/24"_s.arg(day, 2, 10, QChar(u'0')), u"10:00"_s, u"Net"_s, u"00:01:00"_s,
                   u"00.10"_s, u"00.00"_s, {}, u"NET"_s);
}

struct Window {
    MainWindowFixture fixture;
    std::unique_ptr<TMainForm> form;

    Window() {
        fixture.services.Add(ServiceLine(u"Net"_s, u"NET"_s, u"000.1000"_s, u"000.0000"_s));
        fixture.WriteLog({Session(1), Session(2), Session(3)});
        form = fixture.MakeForm();
    }

    void Select(const QList<int>& rows) const {
        QListView& list = form->LogList();
        for (const int row : rows) {
            list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
        }
    }
};

} // namespace

class TestMainStatus : public QObject {
    Q_OBJECT

private slots:
    void exportSaysWhereItWrote() {
        Window w;
        const QString path = w.fixture.home.Path(u"june.csv"_s);
        w.fixture.files.SetNextFileName(path);
        w.form->Actions().exportData->trigger();
        QCOMPARE(w.form->StatusMessage(), u"Exported to "_s + path);
    }

    void cancelledExportSaysNothing() {
        Window w;
        w.fixture.files.SetNextFileName(QString());
        w.form->Actions().exportData->trigger();
        QCOMPARE(w.form->StatusMessage(), QString());
    }

    void printSaysWhereItWrote() {
        Window w;
        const QString pdf = w.fixture.home.Path(u"report.pdf"_s);
        w.fixture.printing.SetPdfFile(pdf);
        w.form->Actions().print->trigger();
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(w.form->StatusMessage(), u"Report written to "_s + pdf);
    }

    // The zoom clears the selection as it always has; the status line says why.
    void zoomThatMatchesNothingSaysSo_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("selected");
        QTest::newRow("no match") << u"Web"_s << u"No records match"_s << 0;
        QTest::newRow("a match") << u"Ne"_s << QString() << 3;
    }

    void zoomThatMatchesNothingSaysSo() {
        QFETCH(QString, prefix);
        QFETCH(QString, told);
        QFETCH(int, selected);
        Window w;
        w.Select({1});
        AnswerNextModal([prefix](QWidget* modal) {
            modal->findChild<QComboBox*>(u"SelCombo"_s)->setEditText(prefix);
            modal->findChild<QPushButton*>(u"OKBtn"_s)->click();
        });
        w.form->Actions().zoom->trigger();
        QCOMPARE(w.form->StatusMessage(), told);
        QCOMPARE(w.form->LogList().selectionModel()->selectedRows().size(), selected);
    }

    void deletionSaysHowManyRecords_data() {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("told");
        QTest::newRow("one") << QList<int>{1} << u"1 record deleted"_s;
        QTest::newRow("two") << QList<int>{0, 2} << u"2 records deleted"_s;
    }

    void deletionSaysHowManyRecords() {
        QFETCH(QList<int>, rows);
        QFETCH(QString, told);
        Window w;
        w.Select(rows);
        w.form->Actions().deleteRecords->trigger();
        QCOMPARE(w.fixture.prompts.questions,
                 QStringList{u"Confirm Deletion of Selected Record(s)"_s});
        QCOMPARE(w.form->StatusMessage(), told);
    }

    void sessionShowsWhileItRuns() {
        Window w;
        w.form->ShowSessionStatus(true, u"NET"_s, u"00:01:04"_s, u"00.11"_s);
        QCOMPARE(w.form->SessionStatus(), u"Session NET  00:01:04  00.11"_s);
        w.form->ShowSessionStatus(false, u"NET"_s, u"00:01:05"_s, u"00.11"_s);
        QCOMPARE(w.form->SessionStatus(), QString());
    }
};

QTEST_MAIN(TestMainStatus)
#include "test_mainstatus.moc"
