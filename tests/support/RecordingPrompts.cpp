#include "RecordingPrompts.h"

bool RecordingPrompts::Confirm(const QString& text) {
    questions.append(text);
    return answer;
}
