/*
 * Opens the real print dialog through QtPrintSeam, reads the file name it offers and cancels it,
 * once with a fresh printer and once with one that already has an output file.
 */
#include "ModalAnswer.h"
#include "TempHome.h"
#include "ui/common/PrintSeam.h"

#include <QDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPrintSeam : public QObject {
    Q_OBJECT

private slots:
    // A print to file goes beside the data printed, unless the user has named a file before.
    void printToFileStartsInTheDataFolder_data() {
        QTest::addColumn<bool>("namedBefore");
        QTest::newRow("first print") << false;
        QTest::newRow("a file named before") << true;
    }

    void printToFileStartsInTheDataFolder() {
        QFETCH(bool, namedBefore);
        const TempHome home;
        QPrinter printer;
        const QString named = home.Path(u"elsewhere/mine.pdf"_s);
        if (namedBefore) {
            printer.setOutputFileName(named);
        }
        QtPrintSeam seam(nullptr);
        // The callback refers to home, which is declared before the seam and so outlives it.
        seam.SetFileFolder([&home] { return home.Path(u"data"_s); });
        QString offered;
        // This must be set up before ChoosePrinter, which blocks until the dialog closes. If the
        // file field is not found, offered stays empty and the comparison below fails.
        AnswerNextModal([&offered](QWidget* modal) {
            if (auto* field = modal->findChild<QLineEdit*>(u"filename"_s)) {
                offered = field->text();
            }
            qobject_cast<QDialog*>(modal)->reject();
        });
        QVERIFY(!seam.ChoosePrinter(printer));
        if (namedBefore) {
            QCOMPARE(offered, named);
        } else {
            QVERIFY2(offered.startsWith(home.Path(u"data/"_s)), qPrintable(offered));
        }
    }
};

QTEST_MAIN(TestPrintSeam)
#include "test_printseam.moc"
