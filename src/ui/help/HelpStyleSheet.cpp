#include "ui/help/HelpStyleSheet.h"

#include "ui/common/ReadableColour.h"

#include <QPalette>

namespace {

// Below this lightness of the page's background the palette counts as dark.
constexpr int DarkBaseLightness = 128;

} // namespace

QString HelpStyleSheet(const QString& pageStyle, const QPalette& palette) {
    // A dark scheme may leave the link colour of a light one, dark blue on near black.
    const QString link =
        Readable(palette.color(QPalette::Link), palette.color(QPalette::Base)).name();
    const QString links = u"\na { color: " + link + u"; }\n";
    if (palette.color(QPalette::Base).lightness() >= DarkBaseLightness) {
        return pageStyle + links;
    }
    return pageStyle + links + u"h1, h2 { color: " + link + u"; }\npre { background-color: " +
           palette.color(QPalette::AlternateBase).name() + u"; }\ntable { border-color: " +
           palette.color(QPalette::Mid).name() + u"; }\nth { background-color: " +
           palette.color(QPalette::Button).name() +
           u"; }\n.msg { color: #ff8a80; }\n.note { background-color: #4a4020; }\n";
}
