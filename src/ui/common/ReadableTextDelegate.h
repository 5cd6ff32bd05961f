#pragma once

#include <QStyledItemDelegate>

// Draws a view's items as the style does, in text that stays readable while the window is not
// the active one.
class ReadableTextDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
