#pragma once

#include <QString>
#include <QStringView>
class RecordList;

// The key of a line: FirstField for tariffs, the first field for applications.
using LineKey = QString (*)(QStringView line);

QString AppKey(QStringView line);

// Deletes the first line whose key equals the key exactly (same letter case) and adds the new
// line at its sorted place; a line that equals one present apart from letter case is not added.
void ReplaceKeyedLine(RecordList& list, LineKey keyOf, const QString& key, const QString& line);

// Deletes the first line whose key equals the key exactly, if there is one.
void DeleteKeyedLine(RecordList& list, LineKey keyOf, const QString& key);
