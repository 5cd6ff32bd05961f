#pragma once

#include "platform/CarrierSource.h"

// The reason a device source cannot read the carrier. The handler hears a reason when it first
// arises or changes, and an empty text when the carrier reads again; the same failure at the
// next tick stays silent, so a missing device is reported once and not twice a second.
class CarrierProblem {
public:
    explicit CarrierProblem(CarrierProblemHandler handler)
        : handler_(std::move(handler)) {}

    void Report(const QString& problem);
    void Clear();
    const QString& Text() const { return text_; }

private:
    CarrierProblemHandler handler_;
    QString text_;
};
