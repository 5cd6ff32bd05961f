/*
 * Creates the main window's commands once and places the same action objects in the menu bar and
 * on the tool bar. A change to an action, such as disabling it, therefore shows in both places.
 * The actions must be created first, since the two builders merely refer to them; what a command
 * does is not connected here.
 */
#include "ui/mainwindow/MainFormActions.h"

#include "ui/common/ToolIcon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Builds one action, owned by owner, which deletes it with its other children. An empty icon name
// or shortcut leaves that property unset. An empty hint leaves the tooltip to Qt, which then shows
// the caption without its ampersand.
QAction* Command(QObject* owner, const QString& caption, const QString& hint,
                 const QString& iconName = {}, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, owner);
    action->setToolTip(ShortHint(hint));
    if (!iconName.isEmpty()) {
        action->setIcon(ToolIcon(iconName));
    }
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    return action;
}

QString Caption(const char16_t* text) {
    // Without a length, fromUtf16 reads up to the terminating null, so the text must be a
    // null-terminated literal.
    return QString::fromUtf16(text);
}

} // namespace

// Keeps the part before the first bar: "New|Create New Log File" gives "New". A hint without a
// bar, such as "Print Report", is returned whole.
QString ShortHint(const QString& hint) {
    return hint.section(u'|', 0, 0);
}

MainFormActions CreateMainFormActions(QObject* owner) {
    // The braces start every pointer as null, so an action not assigned below would be null and
    // not garbage.
    MainFormActions a{};
    // Standard keys such as QKeySequence::New take the binding of the platform the program runs
    // on, whereas those spelled out with Qt::CTRL are the same combination everywhere apart from
    // Qt's own mapping of the modifier.
    a.fileNew = Command(owner, Caption(u"&New"), Caption(u"New|Create New Log File"),
                        QStringLiteral("document-new"), QKeySequence::New);
    a.fileOpen = Command(owner, Caption(u"&Open..."), Caption(u"Open|Open Existing Log File"),
                         QStringLiteral("document-open"), QKeySequence::Open);
    a.fileSaveAs = Command(
        owner, Caption(u"Save &As..."), Caption(u"Save As|Save current log file with a new name"),
        QStringLiteral("document-save-as"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    a.exportData = Command(owner, Caption(u"&Export"),
                           Caption(u"Export data|Export data, in comma delimited format"),
                           QStringLiteral("document-export"));
    a.print = Command(owner, Caption(u"&Print"), Caption(u"Print Report"),
                      QStringLiteral("document-print"), QKeySequence::Print);
    a.printSetup =
        Command(owner, Caption(u"P&rint Setup..."), Caption(u"Print Setup|Configure the printer"),
                QStringLiteral("document-page-setup"));
    a.exit = Command(owner, Caption(u"E&xit"), {}, {}, QKeySequence(Qt::CTRL | Qt::Key_Q));
    a.copy = Command(owner, Caption(u"&Copy"), Caption(u"Copy to Clipboard"),
                     QStringLiteral("edit-copy"), QKeySequence::Copy);
    a.modifyRecord = Command(owner, Caption(u"&Modify Record"),
                             Caption(u"Edit Log Record|Edit the currently selected log record"),
                             QStringLiteral("document-edit"));
    // Neighbouring literals are joined by the language, so this hint is one text with a single
    // bar.
    a.addRecord = Command(owner, Caption(u"&Insert Manual Record"),
                          Caption(u"Insert manual log record|Insert a log record that was not "
                                  u"automatically recorded"),
                          QStringLiteral("list-add"), QKeySequence(Qt::Key_Insert));
    a.deleteRecords =
        Command(owner, Caption(u"&Delete Record(s)"), Caption(u"Delete Selected Record(s)"),
                QStringLiteral("edit-delete"), QKeySequence::Delete);
    a.recostLog = Command(owner, Caption(u"&Recost Log..."),
                          Caption(u"Recost every record with the tariffs as they now stand"));
    a.serviceDetails = Command(owner, Caption(u"&Service Details"), Caption(u"Configure Services"),
                               QStringLiteral("preferences-system"));
    a.appDetails =
        Command(owner, Caption(u"&Application Details"), Caption(u"Configure Applications"),
                QStringLiteral("applications-other"));
    a.modemDetails = Command(owner, Caption(u"&Modem Details"), Caption(u"Configure Modem"),
                             QStringLiteral("network-modem"));
    a.budgetDetails = Command(owner, Caption(u"&Budget and Notifications..."),
                              Caption(u"Set monthly budgets and notifications"));
    a.statistics = Command(owner, Caption(u"Stat&istics..."),
                           Caption(u"Statistics|Cost and time online per month"),
                           QStringLiteral("office-chart-bar"));
    a.toggleDisplay =
        Command(owner, Caption(u"Toggle Service\\Data Display"),
                Caption(u"Toggle Service\\Data Display"), QStringLiteral("view-list-details"));
    a.timerMode = Command(owner, Caption(u"&Timer Mode"), Caption(u"Switch to Timer Mode"),
                          QStringLiteral("chronometer"));
    // The zoom has no menu item; its key makes it reachable without the mouse.
    a.zoom = Command(owner, Caption(u"Select Multiple Entries Starting With..."),
                     Caption(u"Select Multiple Entries Starting With..."),
                     QStringLiteral("zoom-select"), QKeySequence::Find);
    a.helpContents = Command(owner, Caption(u"&Contents"), {}, {}, QKeySequence::HelpContents);
    a.helpSearch = Command(owner, Caption(u"&Search for Help On..."), {});
    a.helpHowToUse = Command(owner, Caption(u"&How to Use Help"), {});
    a.showHints = Command(owner, Caption(u"Show &ToolTips"), {});
    // Starts unchecked; whoever owns the setting has to set the check mark to match it.
    a.showHints->setCheckable(true);
    a.about = Command(owner, Caption(u"&About..."), {});
    return a;
}

// The menus belong to the menu bar, while the actions stay with the owner they were created for.
// Adding an action to a menu also makes its shortcut work in the window that holds the menu.
void BuildMainMenu(QMenuBar& menuBar, const MainFormActions& a) {
    QMenu* file = menuBar.addMenu(Caption(u"&File"));
    file->addActions({a.fileNew, a.fileOpen, a.fileSaveAs});
    file->addSeparator();
    file->addAction(a.exportData);
    file->addSeparator();
    file->addActions({a.print, a.printSetup});
    file->addSeparator();
    file->addAction(a.exit);

    QMenu* edit = menuBar.addMenu(Caption(u"&Edit"));
    edit->addAction(a.copy);
    edit->addSeparator();
    edit->addActions({a.modifyRecord, a.addRecord});
    edit->addSeparator();
    edit->addAction(a.deleteRecords);
    edit->addSeparator();
    edit->addAction(a.recostLog);

    QMenu* configure = menuBar.addMenu(Caption(u"&Configure"));
    configure->addActions({a.serviceDetails, a.appDetails, a.modemDetails, a.budgetDetails});
    configure->addSeparator();
    configure->addActions({a.statistics, a.toggleDisplay});
    configure->addSeparator();
    configure->addAction(a.timerMode);

    QMenu* help = menuBar.addMenu(Caption(u"&Help"));
    help->addActions({a.helpContents, a.helpSearch, a.helpHowToUse});
    help->addSeparator();
    help->addAction(a.showHints);
    help->addSeparator();
    help->addAction(a.about);

    // Menu items carry no tooltip and no picture.
    for (QMenu* menu : {file, edit, configure, help}) {
        menu->setToolTipsVisible(false);
        for (QAction* action : menu->actions()) {
            action->setIconVisibleInMenu(false);
        }
    }
}

// Returns a panel owned by parent, which the caller still has to place in a layout.
QWidget* BuildToolBar(QWidget* parent, const MainFormActions& a) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("ToolBar"));
    // The height is that of a 25 pixel button with the margin of 4 above and below it.
    panel->setFixedHeight(33);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);

    struct Button {
        const char16_t* name;
        QAction* action;
    };
    // The groups stand from left to right in this order. The names become the buttons' object
    // names, by which they can be found or styled, and their numbers say nothing about position.
    const QList<QList<Button>> groups{
        {{u"SpeedButton1", a.fileNew},
         {u"SpeedButton2", a.fileOpen},
         {u"SpeedButton4", a.fileSaveAs},
         {u"SpeedButton17", a.exportData},
         {u"CopyButton", a.copy}},
        {{u"SpeedButton5", a.print}, {u"SpeedButton6", a.printSetup}},
        {{u"ZoomButton", a.zoom},
         {u"StatsButton", a.statistics},
         {u"ToggleButton", a.toggleDisplay}},
        {{u"SpeedButton8", a.serviceDetails},
         {u"AppButton", a.appDetails},
         {u"ModemButton", a.modemDetails}},
        {{u"ModifyButton", a.modifyRecord},
         {u"AddButton", a.addRecord},
         {u"DeleteButton", a.deleteRecords}},
        {{u"TimerModeButton", a.timerMode}},
    };
    for (const QList<Button>& group : groups) {
        // The loop refers to the list's own elements, so comparing addresses tells the first group
        // from the rest. The gap goes before each later group: 17 buttons of 25 pixels, five gaps
        // of 8 and two margins of 4 make 473 pixels.
        if (&group != &groups.constFirst()) {
            layout->addSpacing(8);
        }
        for (const Button& button : group) {
            auto* tool = new QToolButton(panel);
            tool->setObjectName(QString::fromUtf16(button.name));
            // The button takes its icon, tooltip and enabled state from the action and triggers it
            // when clicked. This also attaches the action to a widget, without which a shortcut
            // does not work; the zoom, which stands in no menu, gets its key this way.
            tool->setDefaultAction(button.action);
            tool->setFixedSize(25, 25);
            tool->setIconSize(QSize(16, 16));
            // A click leaves the keyboard focus where it was, for example in the list whose rows
            // the command is about.
            tool->setFocusPolicy(Qt::NoFocus);
            layout->addWidget(tool);
        }
    }
    // Takes up the width left over, so the buttons stay packed at the left when the window grows.
    layout->addStretch();
    return panel;
}
