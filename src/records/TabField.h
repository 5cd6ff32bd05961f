#pragma once

#include <QString>
#include <QStringView>

// Field n of a tab-separated line, counted from 0; a field that does not exist is empty.
QString TabField(QStringView line, int n);
// The same without copying, for the scans that read a few fields of every line.
QStringView TabFieldView(QStringView line, int n);

// The text before the first tab; empty when the line has no tab at all.
QString FirstField(QStringView line);

// The text made fit to be one field of a line, the one rule for every typed, pasted or handed
// text that becomes a field: each control character (codes 0 to 31) becomes a blank, since a
// tab would shift the fields after it, a line break would split the line, and a NUL or Ctrl-Z
// would end the file at its next load.
QString AsField(QString text);

// Cuts a text to at most MaxLineLength characters without splitting a surrogate pair.
QString CutToLineLength(QString text);
QStringView CutToLineLength(QStringView text);
