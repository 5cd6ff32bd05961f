/*
 * Compares each outcome with the stored text and calls the handler only on a difference, after
 * storing it.
 */
#include "platform/CarrierProblem.h"

void CarrierProblem::Report(const QString& problem) {
    if (problem == text_) {
        return;
    }
    text_ = problem;
    if (handler_) {
        handler_(text_);
    }
}

void CarrierProblem::Clear() {
    if (text_.isEmpty()) {
        return;
    }
    text_.clear();
    if (handler_) {
        handler_(text_);
    }
}
