#pragma once

#include <QString>

// The questions and messages that the core puts to the user. The windows answer them with
// message boxes, the batch front end on its standard error, tests with a recorder.
class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    // A modal warning with an OK button.
    virtual void Warning(const QString& text) = 0;
    // An error box titled "Error" with an OK button.
    virtual void Error(const QString& text) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool Confirm(const QString& text) = 0;
    // The system's default beep.
    virtual void Beep() = 0;
};
