/*
 * Triggers the main window's actions and compares the texts it then shows for the last command,
 * the running session and the volume. Each test builds its own Window over a log of three
 * sessions, one of which may have volumes in a file beside it. Answers to dialogs, such as a file
 * name or a handler for the next modal window, are set before the action is triggered, because the
 * action asks for them while it runs.
 */
#include "MainWindowFixture.h"
#include "ModalAnswer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// What the standard window's status line tells: where Export and Print wrote, a zoom that matched
// nothing, how many records a deletion took, and the session being timed.

namespace {

// The number fills the first part of the date, padded to two digits: 3 gives 03/01/24.
QString DayText(int day) {
    return u"%1/01/24"_s.arg(day, 2, 10, QChar(u'0'));
}

// Date, time and id are those of Session(day), which ties the volume to that record: Volume(3,
// ...) counts for the third row and not for the first two.
QString Volume(int day, quint64 received, quint64 sent) {
    return QStringList{DayText(day), u"10:00"_s, u"NET"_s, QString::number(received),
                       QString::number(sent)}
        .join(u'\t');
}

QString Session(int day) {
    return LogLine(u"%1/01/24"_s.arg(day, 2, 10, QChar(u'0')), u"10:00"_s, u"Net"_s, u"00:01:00"_s,
                   u"00.10"_s, u"00.00"_s, {}, u"NET"_s);
}

struct Window {
    // Declared before the form, so that it is destroyed after it: the form is made by the fixture
    // and works on its store.
    MainWindowFixture fixture;
    std::unique_ptr<TMainForm> form;

    // The volume file's lines, written beside the log before it is read.
    explicit Window(const QStringList& volumes = {}) {
        fixture.services.Add(ServiceLine(u"Net"_s, u"NET"_s, u"000.1000"_s, u"000.0000"_s));
        fixture.WriteLog({Session(1), Session(2), Session(3)});
        // With no lines no file is written at all, which the window tells apart from a file that
        // lacks the selected records.
        if (!volumes.isEmpty()) {
            RecordList file;
            for (const QString& line : volumes) {
                file.Add(line);
            }
            file.SaveLines(fixture.home.Path(u"brevolnt.bvv"_s));
        }
        form = fixture.MakeForm();
    }

    // Adds the rows to the selection without clearing it, so {0, 2} selects both rows and an empty
    // list changes nothing.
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
        // A null file name stands for a file dialog that was cancelled.
        w.fixture.files.SetNextFileName(QString());
        w.form->Actions().exportData->trigger();
        QCOMPARE(w.form->StatusMessage(), QString());
    }

    void printSaysWhereItWrote() {
        Window w;
        const QString pdf = w.fixture.home.Path(u"report.pdf"_s);
        w.fixture.printing.SetPdfFile(pdf);
        w.form->Actions().print->trigger();
        // The file itself must be there, so that the message is not taken for the writing.
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(w.form->StatusMessage(), u"Report written to "_s + pdf);
    }

    // The zoom clears the selection as it always has; the status line says why.
    void zoomThatMatchesNothingSaysSo_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("selected");
        // The log holds only Net sessions, so Web matches none and Ne matches the three of them. A
        // match leaves the message empty.
        QTest::newRow("no match") << u"Web"_s << u"No records match"_s << 0;
        QTest::newRow("a match") << u"Ne"_s << QString() << 3;
    }

    void zoomThatMatchesNothingSaysSo() {
        QFETCH(QString, prefix);
        QFETCH(QString, told);
        QFETCH(int, selected);
        Window w;
        // With a row selected beforehand, a count of 0 shows that the zoom dropped it.
        w.Select({1});
        // Set before the trigger, which does not return until the modal dialog is closed.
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
        // One question is asked for the whole deletion, however many rows it takes.
        QCOMPARE(w.fixture.prompts.questions,
                 QStringList{u"Confirm Deletion of Selected Record(s)"_s});
        QCOMPARE(w.form->StatusMessage(), told);
    }

    void sessionShowsWhileItRuns() {
        Window w;
        w.form->ShowSessionStatus(true, u"NET"_s, u"00:01:04"_s, u"00.11"_s);
        QCOMPARE(w.form->SessionStatus(), u"Session NET  00:01:04  00.11"_s);
        // The first argument alone decides: false empties the text although id, time and cost are
        // still passed.
        w.form->ShowSessionStatus(false, u"NET"_s, u"00:01:05"_s, u"00.11"_s);
        QCOMPARE(w.form->SessionStatus(), QString());
    }

    // Each row: the volume file beside the log of three sessions, the rows selected, and what
    // the status line tells of their volume.
    void volumeOfTheCountedRows_data() {
        QTest::addColumn<QStringList>("volumes");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("told");
        // 1536 bytes are 1.5 KiB, and 3u << 20 bytes are 3 MiB. Over the whole log the small
        // volume vanishes in the rounding: 3 MiB and 1536 bytes still read 3.0 MiB.
        const QStringList volumes{Volume(1, 1536, 100), Volume(3, 3u << 20, 1u << 20)};
        QTest::newRow("no volume file") << QStringList{} << QList<int>{0, 1} << QString();
        QTest::newRow("whole log")
            << volumes << QList<int>{} << u"Received 3.0 MiB, sent 1.0 MiB"_s;
        // A single selected row is merely the current one, so the whole log is counted and not the
        // 1.5 KiB of row 0.
        QTest::newRow("one row is no selection")
            << volumes << QList<int>{0} << u"Received 3.0 MiB, sent 1.0 MiB"_s;
        QTest::newRow("selection")
            << volumes << QList<int>{0, 1} << u"Received 1.5 KiB, sent 100 B"_s;
        // The file has a line for the third session only, so the two selected rows add up to zero,
        // which is shown, unlike the empty text when there is no file.
        QTest::newRow("selection without volumes")
            << QStringList{Volume(3, 10, 10)} << QList<int>{0, 1} << u"Received 0 B, sent 0 B"_s;
    }

    void volumeOfTheCountedRows() {
        QFETCH(QStringList, volumes);
        QFETCH(QList<int>, rows);
        QFETCH(QString, told);
        Window w(volumes);
        w.Select(rows);
        QCOMPARE(w.form->VolumeStatus(), told);
    }

    // Another program wrote the volume file alone: the file is read again, the log stands.
    void volumeFollowsTheVolumeFileReadAgain() {
        Window w({Volume(1, 1536, 100)});
        RecordList file;
        file.Add(Volume(1, 1536, 100));
        file.Add(Volume(3, 1u << 20, 0));
        file.SaveLines(w.fixture.home.Path(u"brevolnt.bvv"_s));
        // Only the store is told to read again; the window must follow by itself. 1 MiB and 1536
        // bytes read 1.0 MiB, and the 100 bytes sent stay as they were.
        w.fixture.store.ReloadVolumes();
        QCOMPARE(w.form->VolumeStatus(), u"Received 1.0 MiB, sent 100 B"_s);
    }

    void volumeOfTheLogFollowsADeletion() {
        Window w({Volume(1, 1536, 100), Volume(3, 3u << 20, 1u << 20)});
        // Row 2 is the session with the 3 MiB, so only the first session's 1536 and 100 bytes
        // remain once it is gone.
        w.Select({2});
        w.form->Actions().deleteRecords->trigger();
        QCOMPARE(w.form->VolumeStatus(), u"Received 1.5 KiB, sent 100 B"_s);
        // The tool tip gives the exact bytes that the text rounds.
        QCOMPARE(w.form->findChild<QLabel*>(u"VolumeStatus"_s)->toolTip(),
                 u"1536 bytes received, 100 bytes sent"_s);
    }
};

QTEST_MAIN(TestMainStatus)
#include "test_mainstatus.moc"
