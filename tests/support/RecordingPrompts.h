#pragma once

#include "platform/UserPrompts.h"

#include <QStringList>

// Records every prompt and answers Confirm with the answer set beforehand.
class RecordingPrompts final : public UserPrompts {
public:
    void Warning(const QString& text) override { warnings.append(text); }
    void Error(const QString& text) override { errors.append(text); }
    bool Confirm(const QString& text) override;
    void Beep() override { ++beeps; }

    void SetNextAnswer(bool ok) { answer = ok; }

    QStringList warnings;
    QStringList errors;
    QStringList questions;
    int beeps = 0;
    bool answer = true;
};
