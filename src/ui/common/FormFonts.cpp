/*
 * Builds the bold, pixel-sized fonts and fills the font database ahead.
 */
#include "ui/common/FormFonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont WindowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    font.setPixelSize(12);
    return font;
}

QFont DialogFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setBold(true);
    font.setPixelSize(13);
    return font;
}

// Listing the families makes Qt fill its database; the list itself is dropped.
FontsFoundAhead::FontsFoundAhead()
    : finding_([] { QFontDatabase::families(); }) {
}
