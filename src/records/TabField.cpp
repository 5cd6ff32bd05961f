/*
 * Cuts single fields out of tab-separated lines and makes text fit to be stored as one. The
 * QString versions copy what the QStringView versions find, so a returned view is good only while
 * the text it was cut from lives.
 */
#include "records/TabField.h"

#include "records/RecordFields.h"

QString TabField(QStringView line, int n) {
    return TabFieldView(line, n).toString();
}

QStringView TabFieldView(QStringView line, int n) {
    if (n < 0) {
        return {};
    }
    qsizetype start = 0;
    for (int field = 0; field < n; ++field) {
        const qsizetype tab = line.indexOf(u'\t', start);
        if (tab < 0) {
            return {};
        }
        start = tab + 1;
    }
    const qsizetype end = line.indexOf(u'\t', start);
    return end < 0 ? line.mid(start) : line.mid(start, end - start);
}

QString FirstField(QStringView line) {
    const qsizetype tab = line.indexOf(u'\t');
    return tab < 0 ? QString() : line.left(tab).toString();
}

QString AsField(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < u' ') {
            c = u' ';
        }
    }
    return text;
}

QString CutToLineLength(QString text) {
    text.truncate(CutToLineLength(QStringView(text)).size());
    return text;
}

QStringView CutToLineLength(QStringView text) {
    if (text.size() <= MaxLineLength) {
        return text;
    }
    qsizetype cut = MaxLineLength;
    // A high surrogate as the last kept character would lose its low half, so it goes too and the
    // result is one short of the limit.
    if (text.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return text.first(cut);
}
