#pragma once

#include <QString>
#include <functional>

class RecordList;

// Receives the listing one line at a time, as the printer channel takes it.
using ListingSink = std::function<void(const QString& line)>;

// Writes the listing of every tariff to the sink: the header with the date and time it was
// produced (the short date and, unless it is midnight, the long time, as the caller writes them),
// then one block per line of serviceDefs in list order, each field exactly as stored.
//
// A basis field (TelecomBasis, ServiceBasis) that is not a whole number ends the listing with
// ConversionError. The lines before it have gone to the sink by then, so the caller ends its
// job with them printed and then shows the error.
void ServiceListingLines(const RecordList& serviceDefs, const QString& produced,
                         const ListingSink& sink);
