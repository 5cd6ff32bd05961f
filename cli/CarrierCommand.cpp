#include "CliCommand.h"
#include "CliContext.h"
#include "timing/CarrierDetection.h"
#include "timing/Settings.h"

namespace {

// What the carrier is read from, as the running program would read it now. Every method needs
// one of the four ports chosen; until the first run has chosen one nothing is read.
QString SourceLines(const Settings& settings, const CarrierDetection& detection, int port) {
    if (!settings.PortBase(port)) {
        return QStringLiteral("Port: none chosen yet\n");
    }
    const CarrierSetup& setup = detection.Setup();
    if (setup.method == CarrierMethod::Interface) {
        return QStringLiteral("Interface: ") + setup.interfaceName + u'\n';
    }
    QString lines = QStringLiteral("Port: COM") + QString::number(port) + u'\n';
    if (setup.method == CarrierMethod::Register) {
        return lines + QStringLiteral("Register: ") + QString::number(setup.address) +
               QStringLiteral(" of ") + setup.registerFile + u'\n';
    }
    return lines + QStringLiteral("Device: ") + setup.device + u'\n';
}

int RunCarrier(CliContext& context) {
    const Settings settings(context.Locations());
    CarrierDetection detection(settings);
    const int port = settings.Port();
    detection.ConfigurePort(port);
    const bool present = detection.CarrierPresent();
    QTextStream& out = context.Out();
    out << "Method: " << MethodName(settings.Method()) << u'\n'
        << SourceLines(settings, detection, port) << "Carrier: " << (present ? "yes" : "no")
        << u'\n';
    if (!detection.Problem().isEmpty()) {
        out << "Problem: " << detection.Problem() << u'\n';
    }
    return 0;
}

const CliRegistration Carrier{
    {QStringLiteral("carrier"),
     QString(),
     QStringLiteral("print the carrier detection method, its device or interface, and the carrier"),
     {},
     {},
     RunCarrier}};

} // namespace
