#pragma once

#include "platform/UserPrompts.h"

#include <QStringList>
#include <functional>

// Records every prompt and answers Confirm with the answer set beforehand; runs whileOpen at
// each message and question as if events arrived while its box was open.
class RecordingPrompts final : public UserPrompts {
public:
    void Warning(const QString& text) override;
    void Error(const QString& text) override;
    bool Confirm(const QString& text) override;
    void Beep() override { ++beeps; }

    void SetNextAnswer(bool ok) { answer = ok; }

    QStringList warnings;
    QStringList errors;
    QStringList questions;
    int beeps = 0;
    bool answer = true;
    std::function<void()> whileOpen;

private:
    void Open() const;
};
