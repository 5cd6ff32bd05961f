#pragma once

#include <QStyleOptionFrame>

class QLineEdit;
class QString;
class QWidget;

// The room a line edit keeps free on either side of its text within the style's contents.
inline constexpr int LineMargin = 2;

// What the style is told when it draws the frame of a line edit, for a widget of that look with
// a frame.
QStyleOptionFrame LineFrameOption(const QWidget& field, bool readOnly);

// The width at which a line edit shows the text whole in its font, inside the frame and the
// margins its style puts around the text. A narrower field scrolls the text to its end, which
// hides its first characters.
int WidthShowingWhole(const QLineEdit& field, const QString& text);
