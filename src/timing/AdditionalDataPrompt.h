#pragma once

#include <QString>

// The additional data dialog as the end of a session asks it.
class AdditionalDataPrompt {
public:
    virtual ~AdditionalDataPrompt() = default;
    // Asks modally for the text to record with the session; the box's text whichever button
    // closed the dialog. The box keeps it for the next session.
    virtual QString AskAdditionalData() = 0;
};
