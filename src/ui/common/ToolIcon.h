#pragma once

#include <QIcon>
#include <QString>

// A tool bar picture: the desktop icon theme's icon of that name, or the program's own drawing of
// it where the theme has none, so that every button shows a picture on every desktop. The own
// drawing takes its outlines in the application palette's button text colour. The disabled
// picture is the icon's disabled mode.
QIcon ToolIcon(const QString& themeName);
