#include "timing/CarrierDetection.h"

#include "platform/DriverCarrierSource.h"
#include "platform/RegisterCarrierSource.h"

namespace {

// The modem status register lies 6 above the UART's base address.
constexpr qint64 ModemStatusOffset = 6;

} // namespace

std::unique_ptr<CarrierSource> MakeCarrierSource(const CarrierSetup& setup,
                                                 CarrierProblemHandler onProblem) {
    if (setup.method == CarrierMethod::Register) {
        return std::make_unique<RegisterCarrierSource>(setup.registerFile, setup.address,
                                                       std::move(onProblem));
    }
    return std::make_unique<DriverCarrierSource>(setup.device, std::move(onProblem));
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
    setup.address = static_cast<quint16>((*base + ModemStatusOffset) & 0xFFFF);
    if (setup.method == CarrierMethod::Register) {
        setup.registerFile = settings_.RegisterFile();
    } else {
        setup.device = settings_.Device(port).value_or(QString());
    }
    // The same device stays open, and a problem with it already told stays told.
    if (setup == setup_ && (source_ || setup.address == 0)) {
        return;
    }
    setup_ = setup;
    source_.reset();
    if (setup_.address != 0) {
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
