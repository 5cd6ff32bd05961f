#pragma once

#include <QHeaderView>

// A header whose labels are drawn in the palette's button text, readable on the section, where
// a style would dim the labels of a header that cannot be clicked; the sections themselves are
// the style's.
class ReadableHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ReadableHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
