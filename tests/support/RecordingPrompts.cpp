/*
 * Notes each prompt before whileOpen runs, so the callback already finds it in the lists.
 */
#include "RecordingPrompts.h"

void RecordingPrompts::Warning(const QString& text) {
    warnings.append(text);
    Open();
}

void RecordingPrompts::Error(const QString& text) {
    errors.append(text);
    Open();
}

bool RecordingPrompts::Confirm(const QString& text) {
    questions.append(text);
    Open();
    // Read after whileOpen, which may still change it.
    return answer;
}

void RecordingPrompts::Open() const {
    if (whileOpen) {
        whileOpen();
    }
}
