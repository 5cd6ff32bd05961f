#pragma once

#include "ui/common/ReadableHeader.h"

#include <array>

class QFontMetrics;
class QStandardItemModel;

// The widths of the log list's eight columns, from the margin (0) to the total (7).
using HeaderWidths = std::array<int, 8>;

// The column header above the log list (LogHeader): eight sections that the user resizes by
// dragging their dividers, the last one always taking the rest of the width. Section 3 names the
// third list column, which shows either each record's service name or its extra data.
class LogHeader final : public ReadableHeader {
    Q_OBJECT

public:
    static constexpr int SectionCount = 8;
    static constexpr int DataColumn = 3;
    static constexpr HeaderWidths DesignWidths{20, 72, 48, 223, 67, 53, 64, 45};

    explicit LogHeader(QWidget* parent = nullptr);

    // The designed widths, widened where the widest text that a column holds (a duration of
    // three hour digits, an amount of five whole digits) needs more in the rows' font or in the
    // font of the totals, which line up with the columns; the third column narrows by as much,
    // down to half its designed width.
    static HeaderWidths FittingWidths(const QFontMetrics& rowFont, const QFontMetrics& totalsFont);
    // The width a section starts with: the stored one, unless nothing was stored or what was
    // stored is the designed width, which earlier versions wrote back unchanged at every end.
    static int StartWidth(int section, int stored, const HeaderWidths& fitting);

    HeaderWidths SectionWidths() const;
    // Sets the caption of section 3 ("Data" or "Service") and keeps its width.
    void SetDataCaption(bool dataDisplay);
    QString Caption(int section) const;

private:
    QStandardItemModel* captions_;
};
