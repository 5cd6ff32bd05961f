#pragma once

#include <QString>

class QAction;
class QMenuBar;
class QObject;
class QWidget;

// The commands of the main window. A command that has both a menu item and a tool bar button is
// one action, so both run the same handler and are enabled together. The names are those of the
// window's controls: the menu items by their captions, the buttons by their own names.
struct MainFormActions {
    QAction* fileNew;
    QAction* fileOpen;
    QAction* fileSaveAs;
    QAction* exportData;
    QAction* print;
    QAction* printSetup;
    QAction* exit;
    QAction* copy;
    QAction* modifyRecord;  // EditModifyRecord, ModifyButton
    QAction* addRecord;     // EditAddRecord, AddButton
    QAction* deleteRecords; // EditDeleteRecords, DeleteButton
    QAction* recostLog;
    QAction* serviceDetails;
    QAction* appDetails;
    QAction* modemDetails;
    QAction* budgetDetails;
    QAction* statistics;
    QAction* toggleDisplay;
    QAction* timerMode;
    QAction* zoom; // a tool bar button only
    QAction* helpContents;
    QAction* helpSearch;
    QAction* helpHowToUse;
    QAction* showHints; // ShowHint1
    QAction* about;
};

// A tooltip shows the text before "|", or the whole text when there is none.
QString ShortHint(const QString& hint);

MainFormActions CreateMainFormActions(QObject* owner);
void BuildMainMenu(QMenuBar& menuBar, const MainFormActions& actions);
// The tool bar panel: 33 pixels high, buttons of 25 x 25 pixels in groups.
QWidget* BuildToolBar(QWidget* parent, const MainFormActions& actions);
