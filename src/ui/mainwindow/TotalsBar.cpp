/*
 * Shows the totals as the header labels of a model without rows, so that a header view does the
 * drawing, eliding and section layout. The labels are also the only store of the texts: ShowTotals
 * writes them, and SectionText and the tooltip read them back. Align recomputes the section widths
 * from the log header's and has to be called again whenever those change.
 */
#include "ui/mainwindow/TotalsBar.h"

#include <QHelpEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

TotalsBar::TotalsBar(QWidget* parent)
    : ReadableHeader(Qt::Horizontal, parent)
    , texts_(new QStandardItemModel(0, SectionCount, this)) {
    setObjectName(QStringLiteral("Totals"));
    texts_->setHorizontalHeaderLabels({QStringLiteral(" "), QStringLiteral("Totals (All Entries)"),
                                       QStringLiteral("00:00:00"), QStringLiteral("00.00"),
                                       QStringLiteral("00.00"), QStringLiteral("00.00")});
    setModel(texts_);
    setFixedHeight(22);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextElideMode(Qt::ElideRight);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    // Sections must be able to follow a log column down to any width; the style's own minimum
    // would hold them wider and break the alignment.
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Fixed);
    // The grand total takes the rest of the bar as the header's last section takes the rest of
    // the header, so the two keep lining up when the window is resized.
    setStretchLastSection(true);
    const Widths design{17, 228, 65, 45, 45, 45};
    for (int section = 0; section < SectionCount; ++section) {
        resizeSection(section, design[section]);
    }
}

// Maps eight header columns to six sections. Columns 1 to 3 merge into the label: widths 60, 40
// and 131 make 231, less 3 gives 228. With all three at zero the sum would be -3, which the lower
// bound turns into 0.
TotalsBar::Widths TotalsBar::AlignedWidths(const HeaderWidths& header) {
    return {header[0], std::max(0, header[1] + header[2] + header[3] - 3),
            header[4], header[5],
            header[6], header[7]};
}

void TotalsBar::Align(const HeaderWidths& header) {
    const Widths widths = AlignedWidths(header);
    for (int section = 0; section < SectionCount; ++section) {
        resizeSection(section, widths[section]);
    }
}

// Takes over only the family; weight and size stay fixed whatever the window's font has.
void TotalsBar::UseTypefaceOf(const QFont& windowFont) {
    QFont bold(windowFont.family());
    bold.setBold(true);
    bold.setPixelSize(13);
    setFont(bold);
}

QString TotalsBar::SectionText(int section) const {
    return texts_->headerData(section, Qt::Horizontal).toString();
}

void TotalsBar::ShowTotals(const TotalsTexts& totals) {
    for (int section = 1; section < SectionCount; ++section) {
        texts_->setHeaderData(section, Qt::Horizontal, totals.sections[section]);
    }
    emit TotalsShown();
}

QString TotalsBar::ToolTipAt(const QPoint& pos) const {
    const int section = logicalIndexAt(pos);
    // A point beyond the last section has no index and gets no tooltip.
    if (section < 0) {
        return {};
    }
    const QString text = SectionText(section);
    // The style draws the text inside the section's margins, on either side.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // A section 45 pixels wide with margins of 4 leaves 37 for text: a text of 40 is returned
    // whole, one of 37 still fits and gives an empty string.
    return fontMetrics().horizontalAdvance(text) > sectionSize(section) - 2 * margin ? text
                                                                                     : QString();
}

bool TotalsBar::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QHeaderView::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty()) {
        // Removes the tip of a shortened section when the mouse has moved on to one whose text
        // fits.
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), text, viewport());
    }
    return true;
}
