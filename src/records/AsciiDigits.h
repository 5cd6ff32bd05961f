#pragma once

#include <QChar>
#include <QStringView>

// The digits 0 to 9, the only ones the stored texts and the typed fields know; the digits of
// other scripts are no digits here.
inline bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The position after the run of digits that starts at `at` (`at` itself when there is none).
inline qsizetype SkipDigits(QStringView text, qsizetype at) {
    while (at < text.size() && IsAsciiDigit(text.at(at))) {
        ++at;
    }
    return at;
}

// The position after the run of blanks that starts at `at`.
inline qsizetype SkipBlanks(QStringView text, qsizetype at) {
    while (at < text.size() && text.at(at) == u' ') {
        ++at;
    }
    return at;
}
