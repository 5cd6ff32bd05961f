#include "ui/common/ToolIcon.h"

// The resource lives in a static library, whose initialiser the linker would otherwise drop.
static void LoadToolIcons() {
    Q_INIT_RESOURCE(ToolIcons);
}

QIcon ToolIcon(const QString& themeName) {
    static const bool loaded = (LoadToolIcons(), true);
    Q_UNUSED(loaded);
    return QIcon::fromTheme(themeName, QIcon(u":/toolbar/" + themeName + u".svg"));
}
