#pragma once

#include "platform/Clock.h"
#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <QString>
#include <QStringList>
#include <functional>

// The log's rules exactly as they read, record by record, with no shortcut of any kind: the
// reference that the log store must match in every result.

// The free allowance used before a moment, found by visiting the whole log.
inline qint64 LiteralAllowanceUsed(const RecordList& lines, Clock& clock, const QString& id,
                                   const QString& momentText, int startDay) {
    const Moment current = TextToMoment(momentText, clock.Now().date().year());
    const int y = current.date.year();
    const int m = current.date.month();
    const int d = current.date.day();
    qint64 used = 0;
    for (const LineView line : lines.Lines()) {
        if (TabField(line, LogField::Id) != id) {
            continue;
        }
        const Moment began = RecordMoment(line);
        if (!(began < current)) {
            break;
        }
        const int k = y * 12 + m;
        const int k2 = began.date.year() * 12 + began.date.month();
        const int d2 = began.date.day();
        const bool inMonth = (d >= startDay && k2 == k && d2 >= startDay) ||
                             (d < startDay && k2 == k) ||
                             (d < startDay && k2 + 1 == k && d2 >= startDay);
        if (inMonth) {
            used += DurationToSeconds(TabField(line, LogField::Duration));
        }
    }
    return used;
}

// The seconds a reading of the allowance gives, or the message of the conversion error it fails
// with, so that the store's reading and the literal one compare in both.
inline QString UsedOrError(const std::function<qint64()>& reading) {
    try {
        return QString::number(reading());
    } catch (const ConversionError& error) {
        return error.Message();
    }
}

// Every line from position to the end rebuilt in turn.
inline void LiteralRecostFrom(RecordList& lines, TariffEngine& engine, Clock& clock, int position) {
    const AllowanceUsedFn used = [&](const QString& id, const QString& momentText, int startDay) {
        return LiteralAllowanceUsed(lines, clock, id, momentText, startDay);
    };
    for (int i = position; i < lines.Count(); ++i) {
        const QString line = lines.Get(i);
        const QString date = TabField(line, LogField::Date);
        const QString time = TabField(line, LogField::Time);
        const int k = engine.FindValidService(TabField(line, LogField::Id), date + u' ' + time);
        const QString costs = engine.RecordCosts(k, TabField(line, LogField::Duration),
                                                 date + u' ' + time + u":00", used);
        lines.Put(i, QStringList{date, time, TabField(line, LogField::ServiceName),
                                 TabField(line, LogField::Duration), costs,
                                 TabField(line, LogField::Data), TabField(line, LogField::Id)}
                         .join(u'\t'));
    }
}

// Places the line after every line whose moment is not later than its own, taking out line
// replaceIndex first when it is 0 or more; a line whose moment cannot be read counts as not
// later. Returns where the line now stands. Throws ConversionError for the new line's moment.
inline int LiteralInsertLogRecord(RecordList& lines, int replaceIndex, const QString& line) {
    const Moment moment = RecordMoment(line);
    if (replaceIndex >= 0) {
        lines.Delete(replaceIndex);
    }
    int position = 0;
    while (position < lines.Count()) {
        try {
            if (RecordMoment(lines.View(position)) > moment) {
                break;
            }
        } catch (const ConversionError&) {
        }
        ++position;
    }
    lines.Insert(position, line);
    return position;
}
