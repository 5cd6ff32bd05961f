#pragma once

#include "ui/common/MessageBoxPrompts.h"

class Notifier;

// The windows' prompts, until the program is ended from outside (a termination signal, the
// desktop's logout): from then on nobody may be there to answer, so every message goes to the
// standard error instead of a message box, an error also to the notifier (whose notes block
// nothing), and every question is answered OK.
class UnattendedPrompts final : public UserPrompts {
public:
    explicit UnattendedPrompts(Notifier& notifier)
        : notifier_(notifier) {}

    void SetUnattended(bool unattended) { unattended_ = unattended; }

    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    bool Confirm(const QString& text) override;
    void Beep() override;

private:
    Notifier& notifier_;
    MessageBoxPrompts boxes_;
    bool unattended_ = false;
};
