#include "ui/mainwindow/LogHeader.h"

#include <QFontMetrics>
#include <QStandardItemModel>
#include <algorithm>

namespace {

// The widest texts of the columns of figures, and the room they need besides: the totals bar
// draws its texts inside a margin on either side.
constexpr std::array<QStringView, LogHeader::SectionCount> WidestTexts{
    u"", u"", u"", u"", u"000:00:00", u"00000.00", u"00000.00", u"00000.00"};
constexpr int ColumnGap = 10;

} // namespace

LogHeader::LogHeader(QWidget* parent)
    : ReadableHeader(Qt::Horizontal, parent)
    , captions_(new QStandardItemModel(0, SectionCount, this)) {
    setObjectName(QStringLiteral("LogHeader"));
    const QStringList texts{QString(),
                            QStringLiteral("Date"),
                            QStringLiteral("Time"),
                            QStringLiteral("Service"),
                            QStringLiteral("Duration"),
                            QStringLiteral("Phone"),
                            QStringLiteral("Service"),
                            QStringLiteral("Total")};
    captions_->setHorizontalHeaderLabels(texts);
    setModel(captions_);
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(17);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    // Stored widths may be as narrow as the user ever dragged them.
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(true);
    for (int section = 0; section < SectionCount; ++section) {
        resizeSection(section, DesignWidths[section]);
    }
}

HeaderWidths LogHeader::FittingWidths(const QFontMetrics& rowFont, const QFontMetrics& totalsFont) {
    HeaderWidths widths = DesignWidths;
    for (int section = 0; section < SectionCount; ++section) {
        const QString widest = WidestTexts[section].toString();
        if (!widest.isEmpty()) {
            const int needed =
                std::max(rowFont.horizontalAdvance(widest), totalsFont.horizontalAdvance(widest));
            widths[section] = std::max(widths[section], needed + ColumnGap);
        }
    }
    // The third column, whose names and data are short beside its width, gives up what the
    // columns of figures gained, so that the window keeps room for the whole total at the width
    // it starts with.
    int gained = 0;
    for (int section = DataColumn + 1; section < SectionCount; ++section) {
        gained += widths[section] - DesignWidths[section];
    }
    widths[DataColumn] = std::max(DesignWidths[DataColumn] / 2, DesignWidths[DataColumn] - gained);
    return widths;
}

int LogHeader::StartWidth(int section, int stored, const HeaderWidths& fitting) {
    return stored == 0 || stored == DesignWidths[section] ? fitting[section] : stored;
}

HeaderWidths LogHeader::SectionWidths() const {
    HeaderWidths widths{};
    for (int section = 0; section < SectionCount; ++section) {
        widths[section] = sectionSize(section);
    }
    return widths;
}

void LogHeader::SetDataCaption(bool dataDisplay) {
    const int width = sectionSize(DataColumn);
    captions_->setHeaderData(DataColumn, Qt::Horizontal,
                             dataDisplay ? QStringLiteral("Data") : QStringLiteral("Service"));
    resizeSection(DataColumn, width);
}

QString LogHeader::Caption(int section) const {
    return captions_->headerData(section, Qt::Horizontal).toString();
}
