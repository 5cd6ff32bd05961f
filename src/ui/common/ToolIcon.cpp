#include "ui/common/ToolIcon.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>

// The resource lives in a static library, whose initialiser the linker would otherwise drop.
static void LoadToolIcons() {
    Q_INIT_RESOURCE(ToolIcons);
}

namespace {

// The program's drawing with its grey outlines in the palette's button text colour: drawn for a
// light palette, they would be lost on a dark one.
QIcon PaletteDrawing(const QString& name) {
    QFile file(u":/toolbar/" + name + u".svg");
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray drawing = file.readAll();
    const QByteArray outline =
        '"' + QGuiApplication::palette().color(QPalette::ButtonText).name().toLatin1() + '"';
    for (const QByteArray grey : {"\"#555\"", "\"#444\"", "\"#888\""}) {
        drawing.replace(grey, outline);
    }
    QIcon icon;
    // Drawn for the plain and the doubled scale, so that neither is blurred by scaling.
    for (const int side : {16, 32, 48}) {
        QBuffer buffer(&drawing);
        QImageReader reader(&buffer, "svg");
        reader.setScaledSize(QSize(side, side));
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

QIcon ToolIcon(const QString& themeName) {
    static const bool loaded = (LoadToolIcons(), true);
    Q_UNUSED(loaded);
    return QIcon::fromTheme(themeName, PaletteDrawing(themeName));
}
