#include "PlatformStart.h"

#include "platform/SessionBusProbe.h"

#include <QList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace {

constexpr int NoDisplayStatus = 1;
// Long enough for any bus that works to answer, short enough not to be seen at the start.
constexpr int SessionBusDeadlineMs = 200;

// The context's texts are the program's own static ones.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString message;
};

QtMessageHandler passOn = nullptr;
QList<HeldMessage> held;

// A fatal message while the application is made is the platform's: it could not be had.
void HoldWhileMade(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("brevolnt: cannot connect to a display\n", stderr);
        std::_Exit(NoDisplayStatus);
    }
    held.append({type, context.file, context.line, context.function, context.category, message});
}

} // namespace

std::unique_ptr<QApplication> MakeApplication(int& argc, char* argv[]) {
    passOn = qInstallMessageHandler(HoldWhileMade);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : std::exchange(held, {})) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.message);
    }
    return application;
}

void PreferXOnWayland(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        return;
    }
    for (int at = 1; at < argc; ++at) {
        std::string_view argument(argv[at]);
        // Qt takes its options with one dash or two.
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument == "-platform" || argument.starts_with("-platform=")) {
            return;
        }
    }
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

void LeaveSilentSessionBus() {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (SessionBusAnswers(address, qgetenv("XDG_RUNTIME_DIR"), SessionBusDeadlineMs)) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qWarning("The session bus %s does not answer: Brevolant runs without it, with no desktop "
             "notes and no accessibility bridge.",
             address.isEmpty() ? "of the runtime folder" : address.constData());
}
