/*
 * Opens help with F1 from a field of a modal dialog, puts it away with a key, and checks that the
 * dialog is active again with the same field in focus. Each data row names the key, its modifiers
 * and whether it is pressed in the help window itself or in its keyword field.
 */
#include "ui/help/HelpKey.h"
#include "ui/help/HelpLocation.h"
#include "ui/help/HelpViewer.h"
#include "ui/help/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

// Help read beside a modal dialog is put away from the keyboard, and the dialog is typed in
// again where the user left it.
class TestHelpKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void closeKeysReturnToTheField_data();
    void closeKeysReturnToTheField();

private:
    QString helpFolder_;
};

void TestHelpKeys::initTestCase() {
    const QString index = QFINDTESTDATA("../../../help/index.json");
    QVERIFY2(!index.isEmpty(), "the help index of the source tree is missing");
    helpFolder_ = QFileInfo(index).absolutePath();
}

void TestHelpKeys::closeKeysReturnToTheField_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("fromKeywordField");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false;
    QTest::newRow("Escape in the keyword field")
        << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
}

void TestHelpKeys::closeKeysReturnToTheField() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, fromKeywordField);
    // Declared before the dialog, which is given a reference to it, so it outlives the dialog.
    HelpViewer viewer(HelpLocation{helpFolder_, {helpFolder_}});
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* first = new QLineEdit(&dialog);
    auto* second = new QLineEdit(&dialog);
    layout->addWidget(first);
    layout->addWidget(second);
    InstallHelpKey(&dialog, viewer, 2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The second field is used because a dialog tends to give focus to its first one; only a true
    // return of the focus passes the last check.
    second->setFocus();

    QTest::keyClick(second, Qt::Key_F1);
    HelpWindow* help = viewer.Window();
    QVERIFY(help != nullptr);
    // Activation arrives from the window system later, so this is retried until it holds.
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QWidget* inHelp = help;
    if (fromKeywordField) {
        // Search moves the focus to the keyword field, where Escape must still close the window.
        viewer.ShowSearch();
        inHelp = help->KeywordField();
        QCOMPARE(QApplication::focusWidget(), inHelp);
    }
    QTest::keyClick(inHelp, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!help->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), second);
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestHelpKeys)
#include "test_helpkeys.moc"
