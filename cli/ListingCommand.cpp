#include "CliCommand.h"
#include "CliContext.h"
#include "CliPdf.h"
#include "log/DateTimeText.h"
#include "platform/Clock.h"
#include "records/RecordList.h"
#include "tariff/ServiceListing.h"

namespace {

// The service listing as the dialog's Listing prints it, on standard output or into a PDF. A
// record that ends the listing early leaves the lines before it written and the job ended.
int RunListing(CliContext& context) {
    RecordList serviceDefs(RecordList::Order::Sorted);
    serviceDefs.LoadLines(context.ServicesPath());
    const QString produced = DateTimeText(SystemClock().Now());
    const std::optional<QString> pdf = context.Option(QStringLiteral("--pdf"));
    if (!pdf) {
        ServiceListingLines(serviceDefs, produced,
                            [&context](const QString& line) { context.Out() << line << '\n'; });
        return 0;
    }
    PrintToPdf(*pdf, [&](TextPrinter& channel) {
        ServiceListingLines(serviceDefs, produced,
                            [&channel](const QString& line) { channel.WriteLine(line); });
    });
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
