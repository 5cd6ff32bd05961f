/*
 * Builds the main menu on a bare menu bar, without the window, and gathers each menu's clashing
 * items into one list, so that a failure names them together.
 */
#include "AccessKeys.h"
#include "ui/mainwindow/MainFormActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

// Within each menu of the main window, Alt and a letter choose one item only.
class TestMainMenu : public QObject {
    Q_OBJECT

private slots:
    void accessKeysAreUniqueInEachMenu();
};

void TestMainMenu::accessKeysAreUniqueInEachMenu() {
    QObject owner;
    QMenuBar menuBar;
    BuildMainMenu(menuBar, CreateMainFormActions(&owner));
    const QList<QAction*> menus = menuBar.actions();
    // Without this count, a bar left empty would give no clashes and pass.
    QCOMPARE(menus.size(), 4);
    QStringList clashes;
    for (const QAction* menu : menus) {
        // A new map for each menu, since two menus may use the same letter.
        std::map<QChar, QString> owners;
        for (const QAction* item : menu->menu()->actions()) {
            const QChar key = AccessKey(item->text());
            if (key.isNull()) {
                continue;
            }
            // emplace leaves an existing entry alone, so later items are reported against the
            // first one.
            if (const auto [taken, first] = owners.emplace(key, item->text()); !first) {
                clashes << menu->text() + u": "_s + taken->second + u" / "_s + item->text();
            }
        }
    }
    QCOMPARE(clashes, QStringList());
}

QTEST_MAIN(TestMainMenu)
#include "test_mainmenu.moc"
