#pragma once

#include <QColor>
#include <QPalette>

// Contrast as screen readers and accessibility checks measure it: from 1 (the same lightness)
// to 21 (black on white).
double ContrastRatio(const QColor& one, const QColor& other);

// Text smaller than a heading reads at this contrast and above.
inline constexpr double ReadableContrast = 4.5;

// The colour itself where it reads on the ground; otherwise the nearest shade of it, towards
// white on a dark ground and towards black on a light one, that does. A link keeps its hue.
QColor Readable(const QColor& wanted, const QColor& ground);

// The palette with its text, in a window active or not, at least at the readable contrast on its
// ground: where a style dims the text of an inactive window below it, the active window's
// colour is taken.
QPalette WithReadableText(QPalette palette);
