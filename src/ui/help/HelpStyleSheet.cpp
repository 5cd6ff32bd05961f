/*
 * Returns the page style unchanged on a light palette and extends it with palette colours on a
 * dark one.
 */
#include "ui/help/HelpStyleSheet.h"

#include <QPalette>

namespace {

// Below this lightness of the page's background the palette counts as dark.
constexpr int DarkBaseLightness = 128;

} // namespace

QString HelpStyleSheet(const QString& pageStyle, const QPalette& palette) {
    if (palette.color(QPalette::Base).lightness() >= DarkBaseLightness) {
        return pageStyle;
    }
    const QString heading = palette.color(QPalette::Link).name();
    // The added rules come after the page's own, so they win over earlier rules of equal weight
    // without the page style being edited.
    return pageStyle + u"\nh1, h2 { color: " + heading + u"; }\npre { background-color: " +
           palette.color(QPalette::AlternateBase).name() + u"; }\ntable { border-color: " +
           palette.color(QPalette::Mid).name() + u"; }\nth { background-color: " +
           palette.color(QPalette::Button).name() +
           u"; }\n.msg { color: #ff8a80; }\n.note { background-color: #4a4020; }\n";
}
