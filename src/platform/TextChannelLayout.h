#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

struct TextTable;

// One piece of text placed on a page: its left edge and the top of its line, in device units.
struct TextRun {
    int page = 0;
    int x = 0;
    int y = 0;
    QString text;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Where the printer text channel puts each piece of the lines written to it, worked out from the
// font's measures alone so that the rules hold whatever the device:
// - a tab moves to the first multiple of eight average character widths that lies beyond the
//   present position plus one unit; a tab that would pass the right edge starts a new line;
// - text that does not fit what is left of the line is broken after the last character that
//   fits and goes on in the next line;
// - a line advances by the font's height plus two units when it holds text, by the font's
//   height when it holds none;
// - a new page begins when the text of the next line would reach past the bottom edge.
// A page begins only when a line is placed on it, so the job never ends with an empty page.
class TextChannelLayout {
public:
    struct Font {
        std::function<int(QStringView)> width;
        int height = 0;
        int averageCharWidth = 0;
    };

    TextChannelLayout(Font font, int pageWidth, int pageHeight);

    // Places one line and returns its pieces in the order they are to be drawn.
    QList<TextRun> WriteLine(QStringView line);
    // The rows of the table as lines to write, each cell followed by the tabs that take the next
    // one to its column's stop; a row ends with its last cell that holds text.
    QStringList TableLines(const TextTable& table) const;
    int PageCount() const { return page_ + 1; }

private:
    void PlaceText(QStringView text, QList<TextRun>& runs);
    void Tab();
    // The tab stop a tab moves to from position x, counted from the left edge.
    int StopAfter(int x) const;
    void NewLine();
    qsizetype FittingLength(QStringView text) const;

    Font font_;
    int pageWidth_;
    int pageHeight_;
    int tabWidth_;
    int page_ = 0;
    int x_ = 0;
    int y_ = 0;
    bool lineHasText_ = false;
    bool lineOpen_ = false;
};
