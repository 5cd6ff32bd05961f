#include "ui/common/FormFonts.h"

#include <QFontDatabase>
#include <QStringList>

QFont WindowFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    font.setPixelSize(12);
    return font;
}

namespace {

// Chosen by name among the installed families: asked for a family that is missing, the font
// database first looks for its substitutes, which costs the timer bar's start a millisecond and
// more, before it takes the next family named.
QString DialogFamily() {
    static const QString family =
        QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive)
            ? QStringLiteral("Arial")
            : QStringLiteral("Liberation Sans");
    return family;
}

} // namespace

QFont DialogFont() {
    QFont font;
    font.setFamilies({DialogFamily()});
    font.setBold(true);
    font.setPixelSize(13);
    return font;
}
