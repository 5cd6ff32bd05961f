#pragma once

class HelpSystem;
class QWidget;

// F1 anywhere in window opens the help topic of the context number.
void InstallHelpKey(QWidget* window, HelpSystem& help, int context);
// F1 anywhere in window opens the help contents, for windows without a topic of their own.
void InstallContentsHelpKey(QWidget* window, HelpSystem& help);
