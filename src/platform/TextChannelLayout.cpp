#include "platform/TextChannelLayout.h"

#include "platform/TextTable.h"

#include <algorithm>

namespace {

// The length of the longest prefix that ends on a character boundary, so that a character
// outside the Basic Multilingual Plane is never split.
qsizetype BoundaryAtOrBefore(QStringView text, qsizetype length) {
    if (length > 0 && length < text.size() && text.at(length).isLowSurrogate()) {
        return length - 1;
    }
    return length;
}

qsizetype FirstCharacterLength(QStringView text) {
    return text.size() > 1 && text.at(1).isLowSurrogate() ? 2 : 1;
}

} // namespace

TextChannelLayout::TextChannelLayout(Font font, int pageWidth, int pageHeight)
    : font_(std::move(font))
    , pageWidth_(pageWidth)
    , pageHeight_(pageHeight)
    , tabWidth_(std::max(1, 8 * font_.averageCharWidth)) {
}

QList<TextRun> TextChannelLayout::WriteLine(QStringView line) {
    // The previous line ends only now that another follows it, so that ending the last line
    // never opens a page.
    if (lineOpen_) {
        NewLine();
    }
    lineOpen_ = true;
    QList<TextRun> runs;
    qsizetype start = 0;
    for (qsizetype tab = line.indexOf(u'\t'); tab >= 0; tab = line.indexOf(u'\t', start)) {
        PlaceText(line.sliced(start, tab - start), runs);
        Tab();
        start = tab + 1;
    }
    PlaceText(line.sliced(start), runs);
    return runs;
}

void TextChannelLayout::PlaceText(QStringView text, QList<TextRun>& runs) {
    while (!text.isEmpty()) {
        qsizetype length = FittingLength(text);
        // A character wider than the whole page is printed alone rather than never.
        if (length == 0 && x_ == 0) {
            length = FirstCharacterLength(text);
        }
        if (length > 0) {
            const QStringView piece = text.first(length);
            runs.append(TextRun{page_, x_, y_, piece.toString()});
            x_ += font_.width(piece);
            lineHasText_ = true;
            text = text.sliced(length);
        }
        if (!text.isEmpty()) {
            NewLine();
        }
    }
}

QStringList TextChannelLayout::TableLines(const TextTable& table) const {
    qsizetype columns = 0;
    for (const QStringList& row : table.rows) {
        columns = std::max(columns, row.size());
    }
    QList<int> starts(columns, 0);
    // The stop that one tab after the cell of a column reaches.
    const auto stopAfterCell = [&](qsizetype column, const QString& cell) {
        return StopAfter(starts.at(column) * tabWidth_ + font_.width(cell));
    };
    for (qsizetype column = 1; column < columns; ++column) {
        const qsizetype before = column - 1;
        const int minimum = before < table.minimumStops.size() ? table.minimumStops.at(before) : 1;
        int start = starts.at(before) + std::max(1, minimum);
        for (const QStringList& row : table.rows) {
            if (before < row.size()) {
                start = std::max(start, stopAfterCell(before, row.at(before)));
            }
        }
        starts[column] = start;
    }
    QStringList lines;
    for (const QStringList& row : table.rows) {
        qsizetype used = row.size();
        while (used > 0 && row.at(used - 1).isEmpty()) {
            --used;
        }
        QString line;
        for (qsizetype column = 0; column < used; ++column) {
            if (column > 0) {
                const int tabs =
                    starts.at(column) - stopAfterCell(column - 1, row.at(column - 1)) + 1;
                line += QString(tabs, u'\t');
            }
            line += row.at(column);
        }
        lines.append(line);
    }
    return lines;
}

int TextChannelLayout::StopAfter(int x) const {
    return (x + 1) / tabWidth_ + 1;
}

void TextChannelLayout::Tab() {
    const int stop = StopAfter(x_) * tabWidth_;
    if (stop > pageWidth_) {
        NewLine();
    } else {
        x_ = stop;
    }
}

void TextChannelLayout::NewLine() {
    y_ += lineHasText_ ? font_.height + 2 : font_.height;
    x_ = 0;
    lineHasText_ = false;
    if (y_ + font_.height > pageHeight_) {
        ++page_;
        y_ = 0;
    }
}

qsizetype TextChannelLayout::FittingLength(QStringView text) const {
    const int room = pageWidth_ - x_;
    if (font_.width(text) <= room) {
        return text.size();
    }
    // Widths grow with the prefix, so the longest prefix that fits is found by halving.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (font_.width(text.first(middle)) <= room) {
            fits = middle;
        } else {
            tooLong = middle;
        }
    }
    return BoundaryAtOrBefore(text, fits);
}
