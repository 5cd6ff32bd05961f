#pragma once

#include <QString>

// The notification at the end of a logged session: what the record says of the session.
struct SessionEndNote {
    QString summary;
    QString body;
};

SessionEndNote SessionEndNoteOf(const QString& record);
