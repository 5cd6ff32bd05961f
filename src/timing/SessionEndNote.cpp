/*
 * Turns one tab-separated log record into a notification with a fixed summary and a body of id,
 * service name, duration and total cost.
 */
#include "timing/SessionEndNote.h"

#include "records/RecordFields.h"
#include "records/TabField.h"

SessionEndNote SessionEndNoteOf(const QString& record) {
    return {QStringLiteral("Session logged"),
            TabField(record, LogField::Id) + QStringLiteral(" (") +
                TabField(record, LogField::ServiceName) + QStringLiteral("): ") +
                TabField(record, LogField::Duration) + QStringLiteral(" online, cost ") +
                TabField(record, LogField::TotalAmount)};
}
