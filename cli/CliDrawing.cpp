#include "CliDrawing.h"

#include "CliContext.h"
#include "CliLog.h"
#include "CliPdf.h"
#include "CliSelection.h"
#include "log/DateTimeText.h"
#include "log/Totals.h"
#include "log/UsageReport.h"
#include "platform/Clock.h"
#include "platform/NetworkManagerCarrierSource.h"
#include "records/RecordList.h"
#include "tariff/ServiceListing.h"

#include <QGuiApplication>

CarrierSourceFactory CarrierSources(CarrierMethod) {
    return WithNetworkManager(MakeNetworkManagerCarrierSource);
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

// A record that ends the listing early leaves the lines before it written and the job ended.
int WriteListingPdf(CliContext& context) {
    RecordList serviceDefs(RecordList::Order::Sorted);
    serviceDefs.LoadLines(context.ServicesPath());
    const QString produced = DateTimeText(SystemClock().Now());
    PrintToPdf(*context.Option(QStringLiteral("--pdf")), [&](TextPrinter& channel) {
        ServiceListingLines(serviceDefs, produced,
                            [&channel](const QString& line) { channel.WriteLine(line); });
    });
    return 0;
}

// The printed report lays its columns out as wide as their widest text, so it is made whole.
int WriteReportPdf(CliContext& context) {
    CliLog log(context);
    const QList<int> selected = SelectedRows(context, log.Lines());
    const UsageReport report = MakeUsageReport(
        log.Lines(), selected, UpdateTotals(log.Lines(), selected), SystemClock().Now());
    PrintToPdf(*context.Option(QStringLiteral("--pdf")),
               [&report](TextPrinter& channel) { report.PrintOn(channel); });
    return 0;
}
