/*
 * Sorts the command line in steps that main takes in this order: options answered without a window
 * system, options that name a window, and last the refusal of whatever still starts with a dash.
 * Each step returns an empty optional when it has nothing to say, and the start goes on. The
 * window options must be taken out before the refusal, which would otherwise reject them.
 */
#include "CommandLine.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr int UsageStatus = 2;

constexpr std::string_view Usage =
    "Usage: brevolnt [SERVICE-ID [APPLICATION-ID]]\n"
    "Times dial-up online sessions and keeps a costed log of them.\n"
    "\n"
    "  SERVICE-ID         the service id to time with, taken in capitals\n"
    "  APPLICATION-ID     an application of Configure > Application Details to start\n"
    "  --standard-window  open the standard window, in the copy that runs if one does\n"
    "  --statistics       open the Statistics window, in the copy that runs if one does\n"
    "  --help, -h         show this help and end\n"
    "  --version          show the version and end\n"
    "\n"
    "When Brevolant already runs, a second copy hands its service to the first and ends.\n";

} // namespace

std::optional<int> AnswerWithoutWindows(int argc, char* argv[]) {
    // Answered only as the sole argument: --help beside another argument prints nothing here and
    // is refused later with status 2.
    if (argc != 2) {
        return std::nullopt;
    }
    const std::string_view option(argv[1]);
    if (option == "--help" || option == "-h") {
        std::fwrite(Usage.data(), 1, Usage.size(), stdout);
        return 0;
    }
    if (option == "--version") {
        std::printf("brevolnt %s\n", BREVOLNT_VERSION);
        return 0;
    }
    return std::nullopt;
}

std::optional<HandOffWindow> TakeWindowOption(QStringList& parameters) {
    std::optional<HandOffWindow> window;
    if (parameters.removeAll(QStringLiteral("--standard-window")) > 0) {
        window = HandOffWindow::Standard;
    }
    // Looked for second, so --statistics wins when both are given.
    if (parameters.removeAll(QStringLiteral("--statistics")) > 0) {
        window = HandOffWindow::Statistics;
    }
    return window;
}

std::optional<int> RefuseUnknownOptions(const QStringList& parameters) {
    for (const QString& parameter : parameters) {
        // A dash alone passes as an ordinary parameter.
        if (parameter.startsWith(u'-') && parameter != u"-") {
            std::fprintf(stderr, "brevolnt: unknown option %s; see brevolnt --help\n",
                         parameter.toLocal8Bit().constData());
            return UsageStatus;
        }
    }
    return std::nullopt;
}
