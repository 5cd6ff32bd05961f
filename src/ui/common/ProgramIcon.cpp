#include "ui/common/ProgramIcon.h"

#include <QString>

// The resource lives in a static library, whose initialiser the linker would otherwise drop.
static void LoadProgramIcon() {
    Q_INIT_RESOURCE(ProgramIcon);
}

QIcon ProgramIcon() {
    static const bool loaded = (LoadProgramIcon(), true);
    Q_UNUSED(loaded);
    return QIcon::fromTheme(QStringLiteral("brevolnt"), QIcon(QStringLiteral(":/brevolnt.svg")));
}
