#include "CliCommand.h"
#include "CliContext.h"
#include "CliDrawing.h"
#include "timing/CarrierDetection.h"
#include "timing/Settings.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The program's own tick: the watch reads the carrier as often as the timer bar does, and
// NetworkManager's signals arrive in between.
constexpr int WatchTickMs = 500;

QString ConnectionText(const QString& connection) {
    return connection.isEmpty() ? QStringLiteral("any") : connection;
}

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
    if (setup.method == CarrierMethod::NetworkManager) {
        return QStringLiteral("Connection: ") + ConnectionText(setup.network.connection) +
               (setup.network.meteredOnly ? QStringLiteral(" (metered only)\n")
                                          : QStringLiteral("\n"));
    }
    QString lines = QStringLiteral("Port: COM") + QString::number(port) + u'\n';
    if (setup.method == CarrierMethod::Register) {
        return lines + QStringLiteral("Register: ") + QString::number(setup.address) +
               QStringLiteral(" of ") + setup.registerFile + u'\n';
    }
    return lines + QStringLiteral("Device: ") + setup.device + u'\n';
}

// "yes", with the connection that carries and its own service id where a source knows them.
QString CarrierText(CarrierDetection& detection) {
    if (!detection.CarrierPresent()) {
        return QStringLiteral("no");
    }
    const CarrierSource::Connection connection = detection.CarrierConnection();
    if (connection.name.isEmpty()) {
        return QStringLiteral("yes");
    }
    return QStringLiteral("yes, ") + connection.name +
           (connection.serviceId.isEmpty() ? QString()
                                           : QStringLiteral(" as ") + connection.serviceId);
}

// One line at each change of the carrier or of its problem, until the command is interrupted.
int Watch(CarrierDetection& detection, QTextStream& out) {
    QString shown;
    const auto show = [&] {
        const QString problem = detection.Problem();
        const QString line = QStringLiteral("Carrier: ") + CarrierText(detection) +
                             (problem.isEmpty() ? QString() : QStringLiteral("; ") + problem);
        if (line != shown) {
            shown = line;
            out << line << u'\n';
            out.flush();
        }
    };
    show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, show);
    tick.start(WatchTickMs);
    return QCoreApplication::exec();
}

int RunCarrier(CliContext& context) {
    const Settings settings(context.Locations());
    CarrierDetection detection(settings, CarrierSources(settings.Method()));
    const int port = settings.Port();
    detection.ConfigurePort(port);
    QTextStream& out = context.Out();
    out << "Method: " << MethodName(settings.Method()) << u'\n'
        << SourceLines(settings, detection, port);
    if (context.Flag(QStringLiteral("--watch"))) {
        return Watch(detection, out);
    }
    out << "Carrier: " << CarrierText(detection) << u'\n';
    if (!detection.Problem().isEmpty()) {
        out << "Problem: " << detection.Problem() << u'\n';
    }
    return 0;
}

const CliRegistration Carrier{
    {QStringLiteral("carrier"),
     QString(),
     QStringLiteral("print the carrier detection method, its device, interface or connection, "
                    "and the carrier; --watch prints a line at each change"),
     {},
     {QStringLiteral("--watch")},
     RunCarrier}};

} // namespace
