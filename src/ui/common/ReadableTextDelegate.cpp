/*
 * Lets the base class fill the option first, then replaces its palette with one of readable text.
 */
#include "ui/common/ReadableTextDelegate.h"

#include "ui/common/ReadableColour.h"

void ReadableTextDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->palette = WithReadableText(option->palette);
}
