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
    // For a source that knows which of several connections carries: its name, the service id it
    // is timed under where the settings name one (empty: the id chosen on the bar), and how
    // many other connections could have carried as well.
    struct Connection {
        QString name;
        QString uuid;
        QString serviceId;
        int othersUp = 0;
    };
    virtual Connection CarrierConnection() const { return {}; }
};

// Told the reason when a source starts failing, once, not at every read that fails alike.
using CarrierProblemHandler = std::function<void(const QString& problem)>;
