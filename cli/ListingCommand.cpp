/*
 * Prints the listing of the tariffs in the services file line by line as ServiceListingLines
 * produces it, or leaves the whole work to WriteListingPdf when --pdf is given.
 */
#include "CliCommand.h"
#include "CliContext.h"
#include "CliDrawing.h"
#include "log/DateTimeText.h"
#include "platform/Clock.h"
#include "records/RecordList.h"
#include "tariff/ServiceListing.h"

namespace {

// The service listing as the dialog's Listing prints it, on standard output or into a PDF.
int RunListing(CliContext& context) {
    if (context.Option(QStringLiteral("--pdf"))) {
        return WriteListingPdf(context);
    }
    RecordList serviceDefs(RecordList::Order::Sorted);
    serviceDefs.LoadLines(context.ServicesPath());
    // Taken once before the first line, so the listing bears a single moment however long it takes
    // to print.
    const QString produced = DateTimeText(SystemClock().Now());
    ServiceListingLines(serviceDefs, produced,
                        [&context](const QString& line) { context.Out() << line << '\n'; });
    return 0;
}

const CliRegistration Listing{
    {QStringLiteral("listing"),
     QStringLiteral("[--pdf FILE]"),
     QStringLiteral("print the listing of every tariff, or write it to a PDF file"),
     {QStringLiteral("--pdf")},
     {},
     RunListing}};

} // namespace
