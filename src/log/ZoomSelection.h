#pragma once

#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QList>
#include <QString>
#include <optional>

// The earliest and latest moments that an empty date field of the zoom stands for: midnight at
// the start of 1 January 1980 and of 1 January 2050.
inline constexpr int ZoomEarliestYear = 1980;
inline constexpr int ZoomLatestYear = 2050;

// The selection marks of the zoom: a row is selected when its ServiceName begins with the
// prefix (letter case counting) and its moment lies from the start of the day earlyText names to
// the last second of the day lateText names, both included. A field that is empty or begins
// with a blank leaves its bound at the dates above, whatever the system's date format.
// An empty prefix selects nothing new: no result. Throws ConversionError for a date that does
// not read, before any row is looked at, and for a selected candidate whose moment does not read.
std::optional<QList<bool>> ZoomSelection(const RecordList& lines, const QString& prefix,
                                         const QString& earlyText, const QString& lateText);

// Whether the text of a date field leaves its bound at the dates above: empty or beginning with
// a blank.
bool IsOpenZoomDate(QStringView text);

// The same rule for one line at a time, for a log that is never held whole.
class ZoomMatch {
public:
    // Nothing for an empty prefix. Throws ConversionError for a date that does not read.
    static std::optional<ZoomMatch> Of(const QString& prefix, const QString& earlyText,
                                       const QString& lateText);
    // The same marks with the days already read, from the start of the first to the end of the
    // last; a day not given leaves its bound at the dates above. An empty prefix selects by the
    // days alone.
    static ZoomMatch Between(const QString& prefix, const std::optional<QDate>& first,
                             const std::optional<QDate>& last);
    // Throws ConversionError for a candidate whose moment does not read.
    bool Selects(QStringView line) const;

private:
    ZoomMatch(const QString& prefix, const Moment& earliest, const Moment& latest)
        : prefix_(prefix)
        , earliest_(earliest)
        , latest_(latest) {}

    QString prefix_;
    Moment earliest_;
    Moment latest_;
};
