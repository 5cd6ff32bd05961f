/*
 * Replaces and deletes list lines by key, scanning from the front with the caller's key function;
 * a missing key deletes nothing.
 */
#include "records/KeyedLines.h"

#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"

namespace {

int FindKey(const RecordList& list, LineKey keyOf, const QString& key) {
    for (int index = 0; index < list.Count(); ++index) {
        if (keyOf(list.View(index)) == key) {
            return index;
        }
    }
    return -1;
}

} // namespace

QString AppKey(QStringView line) {
    return TabField(line, AppField::Appid);
}

void ReplaceKeyedLine(RecordList& list, LineKey keyOf, const QString& key, const QString& line) {
    // The old line goes first, since Add would turn away a new one that differs from it only in
    // letter case.
    DeleteKeyedLine(list, keyOf, key);
    list.Add(line);
}

void DeleteKeyedLine(RecordList& list, LineKey keyOf, const QString& key) {
    const int index = FindKey(list, keyOf, key);
    if (index >= 0) {
        list.Delete(index);
    }
}
