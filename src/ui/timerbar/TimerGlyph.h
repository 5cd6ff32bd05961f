#pragma once

#include <QIcon>

class QPalette;

// The pictures of the timer bar's buttons, drawn in the palette's button text colour (and its
// disabled colour for a disabled button), so that they read on a light and on a dark palette.
enum class TimerGlyph { Start, Stop, StandardMode, Exit, Minimize };

QIcon TimerGlyphIcon(TimerGlyph glyph, const QPalette& palette);
