#pragma once

class QLineEdit;
class QString;

// The width at which a line edit shows the text whole in its font, inside the frame and the
// margins its style puts around the text. A narrower field scrolls the text to its end, which
// hides its first characters.
int WidthShowingWhole(const QLineEdit& field, const QString& text);
