#include "timing/Launcher.h"

#include "platform/ProgramLauncher.h"
#include "platform/UserPrompts.h"
#include "records/AsciiCapitals.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"
#include "timing/LaunchCommand.h"
#include "timing/TimerView.h"

Launcher::Launcher(const RecordList& appDefs, ProgramLauncher& programs, UserPrompts& prompts)
    : appDefs_(appDefs)
    , programs_(programs)
    , prompts_(prompts) {
}

void Launcher::LaunchApplication(const QString& appId) {
    const QString wanted = AsciiCapitals(appId);
    QString command;
    for (const LineView line : appDefs_.Lines()) {
        if (AsciiCapitals(TabField(line, AppField::Appid)) == wanted) {
            command = TabField(line, AppField::Command);
            // Desktops here place a new program's first window themselves: a normal, maximized
            // or minimized start cannot be asked for, so the show mode goes nowhere. It is still
            // read, and a StartMode that is no number still ends the launch.
            WholeNumberValue(TabField(line, AppField::StartMode));
            break;
        }
    }
    if (command.isEmpty()) {
        prompts_.Warning(QStringLiteral("Cannot Locate/Start Application with Id ") + appId);
        return;
    }
    const auto [program, parameters] = SplitLaunchCommand(command);
    const qsizetype slash = program.lastIndexOf(u'/');
    const QString folder = program.left(slash + 1);
    const QString file = program.mid(slash + 1);

    const LaunchResult result = programs_.Start(file, parameters, folder);
    launchedInstance_ = result.processId > 0 ? result.processId : 0;
    if (launchedInstance_ == 0) {
        prompts_.Warning(QStringLiteral("Failed to launch ") + command + QStringLiteral("\r\n") +
                         QStringLiteral("Error Code from ShellExecute was ") +
                         QString::number(result.errorCode));
    }
}

void Launcher::WatchLaunched(TimerView& view) {
    if (launchedInstance_ == 0 || programs_.IsRunning(launchedInstance_)) {
        return;
    }
    if (view.IsTimerVisible()) {
        view.CloseTimerWindow();
    } else {
        launchedInstance_ = 0;
    }
}
