#pragma once

#include "platform/UserPrompts.h"

class QWidget;

// The prompts of the windows: modal message boxes over the active window, titled with the
// program's name, as the old platform's message boxes were.
class MessageBoxPrompts final : public UserPrompts {
public:
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    bool Confirm(const QString& text) override;
    void Beep() override;
};
