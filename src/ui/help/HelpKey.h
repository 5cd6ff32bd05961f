#pragma once

class HelpSystem;
class QWidget;

// F1 anywhere in window opens the help topic of the context number.
void InstallHelpKey(QWidget* window, HelpSystem& help, int context);
