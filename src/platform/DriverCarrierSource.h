#pragma once

#include "platform/CarrierProblem.h"
#include "platform/CarrierSource.h"

// The carrier as the serial driver reports it (TIOCMGET, the DCD bit) for the port's tty device.
// The dialling program owns the port: the device is opened without becoming our controlling
// terminal, without waiting for the carrier and without exclusive use, and its settings are
// never touched.
class DriverCarrierSource final : public CarrierSource {
public:
    explicit DriverCarrierSource(QString devicePath, CarrierProblemHandler onProblem = {});
    ~DriverCarrierSource() override;
    DriverCarrierSource(const DriverCarrierSource&) = delete;
    DriverCarrierSource& operator=(const DriverCarrierSource&) = delete;

    bool CarrierPresent() override;
    QString Problem() const override { return problem_.Text(); }

private:
    void CloseDevice();

    QString devicePath_;
    CarrierProblem problem_;
    // Stays open between reads: the last close of a tty with HUPCL drops DTR, which would hang
    // up a modem whose dialler has not opened the port yet.
    int fd_ = -1;
};
