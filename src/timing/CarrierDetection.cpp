/*
 * Keeps one carrier source open that fits the settings of the configured port, and answers
 * questions about the carrier from it. ConfigurePort gathers a CarrierSetup, compares it with the
 * one in use and, when a new source is needed, has the factory make it. CarrierPresent, Problem
 * and CarrierConnection then ask that source; while there is none they give no carrier, no problem
 * text and an empty connection.
 */
#include "timing/CarrierDetection.h"

#include "platform/DriverCarrierSource.h"
#include "platform/InterfaceCarrierSource.h"
#include "platform/RegisterCarrierSource.h"

namespace {

// The modem status register lies 6 above the UART's base address.
constexpr qint64 ModemStatusOffset = 6;

// The register and the driver methods need a port address; I/O port 0 is no UART register.
bool HasSomethingToRead(const CarrierSetup& setup) {
    return setup.method == CarrierMethod::Interface ||
           setup.method == CarrierMethod::NetworkManager || setup.address != 0;
}

} // namespace

std::unique_ptr<CarrierSource> MakeCarrierSource(const CarrierSetup& setup,
                                                 CarrierProblemHandler onProblem) {
    switch (setup.method) {
    case CarrierMethod::Register:
        return std::make_unique<RegisterCarrierSource>(setup.registerFile, setup.address,
                                                       std::move(onProblem));
    case CarrierMethod::Interface:
        return std::make_unique<InterfaceCarrierSource>(setup.sysfsFolder, setup.interfaceName);
    case CarrierMethod::NetworkManager:
        return nullptr;
    case CarrierMethod::Driver:
        break;
    }
    return std::make_unique<DriverCarrierSource>(setup.device, std::move(onProblem));
}

std::unique_ptr<ByteCounterSource> MakeByteCounters(const Settings& settings) {
    const QString name = settings.CountedInterface();
    if (name.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<InterfaceByteCounters>(settings.SysfsFolder(), name);
}

CarrierSourceFactory WithNetworkManager(NetworkCarrierFactory network) {
    // The returned factory holds network for as long as it lives and may be called for many
    // setups. network must not be empty, since calling an empty std::function throws.
    return
        [network = std::move(network)](const CarrierSetup& setup, CarrierProblemHandler onProblem) {
            if (setup.method == CarrierMethod::NetworkManager) {
                return network(setup.network, std::move(onProblem));
            }
            return MakeCarrierSource(setup, std::move(onProblem));
        };
}

CarrierDetection::CarrierDetection(const Settings& settings, CarrierSourceFactory factory)
    : settings_(settings)
    , factory_(std::move(factory)) {
}

void CarrierDetection::ConfigurePort(int port) {
    const std::optional<int> base = settings_.PortBase(port);
    if (!base) {
        return;
    }
    CarrierSetup setup;
    setup.method = settings_.Method();
    // A base of 0x3F8 gives 0x3FE. A base of 0xFFFA wraps to 0, which HasSomethingToRead then
    // refuses for the register and driver methods.
    setup.address = static_cast<quint16>((*base + ModemStatusOffset) & 0xFFFF);
    // Only the chosen method's fields are filled, so a changed setting of another method leaves
    // the setups equal and the source open. The address is set for all of them and does count.
    switch (setup.method) {
    case CarrierMethod::Register:
        setup.registerFile = settings_.RegisterFile();
        break;
    case CarrierMethod::Interface:
        setup.interfaceName = settings_.Interface();
        setup.sysfsFolder = settings_.SysfsFolder();
        break;
    case CarrierMethod::NetworkManager:
        setup.network = {settings_.Connection(), settings_.MeteredOnly(),
                         settings_.MarkedMeteredConnections(), settings_.MappedConnections()};
        break;
    case CarrierMethod::Driver:
        setup.device = settings_.Device(port).value_or(QString());
        break;
    }
    // The same device stays open, and a problem with it already told stays told.
    if (setup == setup_ && (source_ || !HasSomethingToRead(setup))) {
        return;
    }
    // An unchanged setup also gets here when it has something to read but no source came of it, so
    // each further ConfigurePort tries again.
    setup_ = setup;
    // The old source is gone before the factory runs, so the two never hold the same device at
    // once.
    source_.reset();
    if (HasSomethingToRead(setup_)) {
        // The handler is looked up when a problem comes, so one set after this call is still
        // heard.
        source_ = factory_(setup_, [this](const QString& problem) {
            if (onProblem_) {
                onProblem_(problem);
            }
        });
    }
}

bool CarrierDetection::CarrierPresent() {
    return source_ && source_->CarrierPresent();
}

QString CarrierDetection::Problem() const {
    return source_ ? source_->Problem() : QString();
}

CarrierSource::Connection CarrierDetection::CarrierConnection() const {
    if (!source_) {
        return {};
    }
    Connection connection = source_->CarrierConnection();
    // A service id given by the source stays. Otherwise the name is looked up first, and the UUID
    // only if the name gave none.
    for (const QString& name : {connection.name, connection.uuid}) {
        if (!name.isEmpty() && connection.serviceId.isEmpty()) {
            connection.serviceId = settings_.ConnectionServiceId(name);
        }
    }
    return connection;
}
