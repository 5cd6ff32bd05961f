#pragma once

class QWidget;

// Ctrl+W closes the window: the key that closes a window where Escape belongs to a control in it
// (a masked field abandoning its edits) or to nothing at all.
void InstallCloseKey(QWidget* window);
