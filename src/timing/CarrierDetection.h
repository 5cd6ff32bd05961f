#pragma once

#include "platform/CarrierSource.h"
#include "platform/InterfaceByteCounters.h"
#include "platform/NetworkCarrierChoice.h"
#include "timing/Settings.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// What the carrier of the configured port is read from.
struct CarrierSetup {
    CarrierMethod method = CarrierMethod::Driver;
    QString device;               // the port's tty device, for the driver method
    QString registerFile;         // the file of I/O ports, for the register method
    QString interfaceName;        // the network interface, for the interface method
    QString sysfsFolder;          // where its state is read, for the interface method
    NetworkCarrierChoice network; // the connection that carries, for NetworkManager
    quint16 address = 0;          // PortAddress: the modem status register, base address + 6
    friend bool operator==(const CarrierSetup&, const CarrierSetup&) = default;
};

using CarrierSourceFactory = std::function<std::unique_ptr<CarrierSource>(
    const CarrierSetup& setup, CarrierProblemHandler onProblem)>;

// The sources of this platform that the core reads itself: the serial driver's query of the
// device, the register byte, or the network interface's state. NetworkManager's connections are
// told over the system bus, which the core does not link: the programs' factory
// (WithNetworkManager) makes that source, and this one makes none, so there is no carrier.
std::unique_ptr<CarrierSource> MakeCarrierSource(const CarrierSetup& setup,
                                                 CarrierProblemHandler onProblem);

// The source of NetworkManager's connections, made where the system bus is linked.
using NetworkCarrierFactory = std::function<std::unique_ptr<CarrierSource>(
    const NetworkCarrierChoice& choice, CarrierProblemHandler onProblem)>;

// MakeCarrierSource with NetworkManager's connections made by network.
CarrierSourceFactory WithNetworkManager(NetworkCarrierFactory network);

// The byte counters of the interface whose data volume a session counts (CountedInterface);
// nothing when the settings name none.
std::unique_ptr<ByteCounterSource> MakeByteCounters(const Settings& settings);

// ConfigurePort and CarrierPresent over the settings: the port's keys are read anew at every
// configuration, so a changed base address or device takes effect at once.
class CarrierDetection final : public CarrierSource {
public:
    explicit CarrierDetection(const Settings& settings,
                              CarrierSourceFactory factory = MakeCarrierSource);

    // Hears, once, why the configured device cannot be read.
    void SetProblemHandler(CarrierProblemHandler handler) { onProblem_ = std::move(handler); }

    // For port 1 to 4: PortAddress := the port's base address + 6 (its low 16 bits) and the
    // source follows the method and the device or interface of the settings. Any other port
    // changes nothing.
    void ConfigurePort(int port);
    quint16 PortAddress() const { return setup_.address; }
    const CarrierSetup& Setup() const { return setup_; }

    // No carrier, and nothing read, while PortAddress is 0 for a method that reads the port:
    // I/O port 0 is no UART register. The interface method reads no port.
    bool CarrierPresent() override;
    QString Problem() const override;
    // The carrying connection with the service id that the settings' Connections name for it,
    // by its name or else its UUID.
    Connection CarrierConnection() const override;

private:
    const Settings& settings_;
    CarrierSourceFactory factory_;
    CarrierProblemHandler onProblem_;
    CarrierSetup setup_;
    std::unique_ptr<CarrierSource> source_;
};
