#pragma once

#include "platform/UserPrompts.h"

#include <cstdio>

// The prompts of a benchmark: nobody to ask, so questions are answered OK and warnings dropped;
// an error still goes to standard error, since it means the figures are not worth reading.
class QuietPrompts final : public UserPrompts {
public:
    void Warning(const QString&) override {}
    void Error(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool Confirm(const QString&) override { return true; }
    void Beep() override {}
};
