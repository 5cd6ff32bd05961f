/*
 * Recolours the text of a field through its palette, which is rebuilt on each call, so a shade
 * from an earlier call does not linger when the level falls back.
 */
#include "ui/timerbar/BudgetColours.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

constexpr int DarkBaseLightness = 128;

QColor LevelColour(BudgetLevel level, bool darkBase) {
    if (level == BudgetLevel::Over) {
        return darkBase ? QColor(0xFF, 0x7B, 0x72) : QColor(0xB7, 0x1C, 0x1C);
    }
    return darkBase ? QColor(0xF2, 0xB1, 0x3C) : QColor(0x9A, 0x5B, 0x00);
}

} // namespace

void ShowBudgetLevel(QWidget& field, BudgetLevel level) {
    // The palette that the field has from its window, without a colour of ours.
    QPalette palette = QApplication::palette(&field);
    if (level != BudgetLevel::Within) {
        // Lightness runs from 0 to 255: a white base gives 255 and takes the darker shades.
        const bool darkBase = palette.color(QPalette::Base).lightness() < DarkBaseLightness;
        palette.setColor(QPalette::Text, LevelColour(level, darkBase));
    }
    field.setPalette(palette);
}
