#pragma once

#include <QString>
#include <functional>

// The modem's carrier-detect line as the tick reads it. A source that cannot read its device
// answers "no carrier" and keeps the reason in Problem() until a read succeeds again.
class CarrierSource {
public:
    virtual ~CarrierSource() = default;
    virtual bool CarrierPresent() = 0;
    // Why the carrier cannot be read; empty while it can.
    virtual QString Problem() const = 0;
};

// Told the reason when a source starts failing, once, not at every read that fails alike.
using CarrierProblemHandler = std::function<void(const QString& problem)>;
