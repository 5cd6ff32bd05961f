#pragma once

#include <QString>

class QPalette;

// The help pages' style sheet for a palette. The pages' own colours are chosen for a light page;
// on a dark palette those of headings, messages, code, notes and table heads are replaced by
// colours that read on it, while the text keeps the palette's own colour.
QString HelpStyleSheet(const QString& pageStyle, const QPalette& palette);
