/*
 * Cuts a text into words in one pass, the quote loops moving the same index on. inWord, not the
 * length of word, tells whether a word has begun, so quoted and plain pieces that touch join into
 * one word.
 */
#include "platform/ShellWords.h"

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool EscapableInDoubleQuotes(QChar c) {
    return c == u'$' || c == u'`' || c == u'"' || c == u'\\' || c == u'\n';
}

} // namespace

QStringList SplitShellWords(QStringView text) {
    QStringList words;
    QString word;
    bool inWord = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (IsBlank(c)) {
            if (inWord) {
                words.append(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        if (c == u'\\') {
            ++i;
            if (i < n && text[i] == u'\n') {
                continue; // a line continuation joins the two lines
            }
            // A lone backslash at the end of the text adds no character but still makes a word.
            inWord = true;
            if (i < n) {
                word += text[i];
            }
            continue;
        }
        // Set before the quotes are read, so a '' b gives three words, the second empty.
        inWord = true;
        if (c == u'\'') {
            for (++i; i < n && text[i] != u'\''; ++i) {
                word += text[i];
            }
        } else if (c == u'"') {
            for (++i; i < n && text[i] != u'"'; ++i) {
                // Inside double quotes \$x\y gives $x\y: the first backslash is dropped, the
                // second stays because y is not escapable.
                if (text[i] == u'\\' && i + 1 < n && EscapableInDoubleQuotes(text[i + 1])) {
                    ++i;
                    if (text[i] == u'\n') {
                        continue;
                    }
                }
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) {
        words.append(word);
    }
    return words;
}
