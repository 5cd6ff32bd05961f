/*
 * Turns the stored tariff lines into readable text, handed to the sink line by line: a header,
 * then one block per tariff. WriteBlock picks the fields of a line by position and gets the
 * wording of weekdays and price bases from the helpers above it. No state is kept between blocks.
 */
#include "tariff/ServiceListing.h"

#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TextConversions.h"

namespace {

// Only the exact text "1" counts as set; an empty field or any other text reads as not set.
bool IsSet(QStringView line, int field) {
    return TabField(line, field) == u"1";
}

QString WeekdayList(QStringView line) {
    static const QStringView names[] = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
    QString list;
    for (int day = 0; day < 7; ++day) {
        // The seven weekday flags are read as consecutive fields from Mon on, so names must keep
        // that order. Flags 1, 0, 1 and then zeros give "Mon Wed " with its trailing blank.
        if (IsSet(line, ServiceField::Mon + day)) {
            list += names[day] + u' ';
        }
    }
    return list;
}

QString MinuteNote(QStringView line, int flagField) {
    return IsSet(line, flagField) ? QStringLiteral(" (Charged by the minute)") : QString();
}

// The digits are those of ServiceEntry::TelecomBasis. A whole number outside 0 to 3 gives no text,
// so the cost line then shows the price alone, while a text that is no whole number throws.
QString TelecomBasisText(QStringView line) {
    switch (WholeNumberValue(TabField(line, ServiceField::TelecomBasis))) {
    case 0:
        return QStringLiteral(" Per Minute") + MinuteNote(line, ServiceField::TelecomChargeMinute);
    case 1:
        return QStringLiteral(" Per Hour") + MinuteNote(line, ServiceField::TelecomChargeMinute);
    case 2:
        return QStringLiteral(" Per Unit of ") + TabField(line, ServiceField::TUnitSecs) +
               QStringLiteral(" seconds");
    case 3:
        return QStringLiteral(" Flat Rate");
    default:
        return {};
    }
}

// There is no flat rate here: a 3 falls to the default and adds nothing to the price.
QString ServiceBasisText(QStringView line) {
    switch (WholeNumberValue(TabField(line, ServiceField::ServiceBasis))) {
    case 0:
        return QStringLiteral(" Per Minute") + MinuteNote(line, ServiceField::ServiceChargeMinute);
    case 1:
        return QStringLiteral(" Per Hour") + MinuteNote(line, ServiceField::ServiceChargeMinute);
    case 2:
        return QStringLiteral(" Per Unit of ") + TabField(line, ServiceField::SUnitSecs) +
               QStringLiteral(" seconds");
    default:
        return {};
    }
}

void WriteBlock(QStringView line, const ListingSink& sink) {
    sink(QStringLiteral("Service Name: ") + TabField(line, ServiceField::ServiceName));
    sink(QStringLiteral("Service Id: ") + TabField(line, ServiceField::Id));
    sink(QStringLiteral("Negotiation Delay: ") + TabField(line, ServiceField::NegDelay));
    sink(QStringLiteral("Valid Days: ") + WeekdayList(line));
    sink(QStringLiteral("Valid Times: ") + TabField(line, ServiceField::StartTime) +
         QStringLiteral(" to ") + TabField(line, ServiceField::Stoptime));
    const QString telecomBasis = TelecomBasisText(line);
    sink(QStringLiteral("Telecom Cost: ") + TabField(line, ServiceField::TelecomCost) +
         telecomBasis);
    sink(QStringLiteral("With a minimum call cost of: ") +
         TabField(line, ServiceField::MinTelCost));
    // A service basis that throws does so here, after the block's lines up to the minimum call
    // cost have been sent.
    const QString serviceBasis = ServiceBasisText(line);
    sink(QStringLiteral("Service Cost: ") + TabField(line, ServiceField::ServiceCost) +
         serviceBasis);
    // ServiceCharge uses the free time and the start day only under a free allowance, so they are
    // listed only then.
    if (IsSet(line, ServiceField::FreeAllowance)) {
        sink(QStringLiteral("With ") + TabField(line, ServiceField::FreeTime) +
             QStringLiteral(" hours free"));
        sink(QStringLiteral("Billing Cycle Start Day is ") +
             TabField(line, ServiceField::MonthStart));
    }
    if (IsSet(line, ServiceField::MoreData)) {
        sink(QStringLiteral("Recording Additional Data"));
    }
    sink(QStringLiteral("-------"));
    sink(QStringLiteral(" "));
}

} // namespace

void ServiceListingLines(const RecordList& serviceDefs, const QString& produced,
                         const ListingSink& sink) {
    sink(QStringLiteral("Brevolant Service Records\t\tProduced ") + produced);
    sink(QStringLiteral(" "));
    for (const LineView line : serviceDefs.Lines()) {
        WriteBlock(line, sink);
    }
}
