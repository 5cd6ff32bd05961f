#pragma once

#include "records/RecordList.h"

#include <QChar>
#include <QString>

// One of the two logs that save_loop writes over each other: 20,000 lines that name the letter
// on every line, the same size for every letter, so that only a whole file of one letter reads
// as that letter.
inline RecordList SaveLoopContent(QChar letter) {
    RecordList lines;
    const QString filler = QString(40, letter);
    for (int i = 0; i < 20000; ++i) {
        lines.Add(letter + QStringLiteral("\t%1\t").arg(i, 5, 10, QChar(u'0')) + filler);
    }
    return lines;
}
