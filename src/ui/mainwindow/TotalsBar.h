#pragma once

#include "log/Totals.h"
#include "ui/common/ReadableHeader.h"
#include "ui/mainwindow/LogHeader.h"

#include <array>

class QStandardItemModel;

// The bar of totals at the foot of the main window (Totals): six sections that line up with the
// log header's columns and cannot be resized by the user. A text too long for its section is
// shortened with an ellipsis and shown whole in the tooltip.
class TotalsBar final : public ReadableHeader {
    Q_OBJECT

public:
    static constexpr int SectionCount = 6;
    using Widths = std::array<int, SectionCount>;

    explicit TotalsBar(QWidget* parent = nullptr);

    // The label spans the header's date, time and third columns, less the bar's own inset.
    static Widths AlignedWidths(const HeaderWidths& header);
    void Align(const HeaderWidths& header);

    // Bold 13-pixel text of the window's typeface, in the palette's colours.
    void UseTypefaceOf(const QFont& windowFont);

    QString SectionText(int section) const;
    // Rewrites sections 1 to 5; section 0 is never changed.
    void ShowTotals(const TotalsTexts& totals);
    // The text shown whole in the tooltip at a point of the bar; empty where it fits.
    QString ToolTipAt(const QPoint& pos) const;

signals:
    // After every rewrite of the sections, once per ShowTotals.
    void TotalsShown();

protected:
    bool viewportEvent(QEvent* event) override;

private:
    QStandardItemModel* texts_;
};
