#pragma once

#include "platform/CarrierProblem.h"
#include "platform/CarrierSource.h"

#include <QtGlobal>

// The carrier read straight from the UART: one byte at the modem status register's address in
// a file, /dev/port for the real I/O ports (root or CAP_SYS_RAWIO), any file for a stand-in.
// Bit 7 of the byte is Data Carrier Detect. Nothing is ever written.
class RegisterCarrierSource final : public CarrierSource {
public:
    RegisterCarrierSource(QString filePath, quint16 address, CarrierProblemHandler onProblem = {});
    ~RegisterCarrierSource() override;
    RegisterCarrierSource(const RegisterCarrierSource&) = delete;
    RegisterCarrierSource& operator=(const RegisterCarrierSource&) = delete;

    bool CarrierPresent() override;
    QString Problem() const override { return problem_.Text(); }

private:
    void CloseFile();

    QString filePath_;
    quint16 address_;
    CarrierProblem problem_;
    int fd_ = -1;
};
