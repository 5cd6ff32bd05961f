#pragma once

#include "platform/UserPrompts.h"

// Prompts of the batch front end: warnings and errors go to standard error, questions are
// answered OK (a batch run has nobody to ask), beeps are dropped.
class CliPrompts final : public UserPrompts {
public:
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    bool Confirm(const QString& text) override;
    void Beep() override {}
};
