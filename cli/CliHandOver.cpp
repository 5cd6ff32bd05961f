#include "CliDrawing.h"
#include "records/Errors.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// The command line as main() was given it, before the application read it.
std::vector<char*> givenArguments;

// The drawing program replaces this process with the same command line, so its output, its
// errors and its exit status are the command's own. It lives where the drawing program is
// installed relative to this one, which the build tree mirrors.
[[noreturn]] void HandOver() {
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" BREVOLNT_DRAWING_PROGRAM);
    const QByteArray file = QFile::encodeName(path);
    std::fflush(stdout);
    std::fflush(stderr);
    ::execv(file.constData(), givenArguments.data());
    throw FileError(QStringLiteral("Cannot open file ") + path);
}

} // namespace

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
    givenArguments.assign(argv, argv + argc);
    givenArguments.push_back(nullptr);
    return std::make_unique<QCoreApplication>(argc, argv);
}

CarrierSourceFactory CarrierSources(CarrierMethod method) {
    if (method == CarrierMethod::NetworkManager) {
        HandOver();
    }
    return MakeCarrierSource;
}

int RunChart(CliContext&) {
    HandOver();
}

int WriteListingPdf(CliContext&) {
    HandOver();
}

int WriteReportPdf(CliContext&) {
    HandOver();
}
