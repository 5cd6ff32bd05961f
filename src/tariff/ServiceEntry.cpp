/*
 * Moves a tariff between the dialog's entry and its stored line of tabbed fields, and judges the
 * entry before it is stored. LoadServiceRecord fills the entry from a line and BuildServiceRecord
 * makes a line from the entry, both by the places ServiceField names, so the two must stay in
 * step. BuildServiceRecord checks nothing itself, so ApplyChecks has to come first. The two resets
 * empty different sets of fields and leave the rest standing.
 */
#include "tariff/ServiceEntry.h"

#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/ServiceChecks.h"
#include "tariff/TextConversions.h"

#include <QStringList>

namespace {

QString Flag(bool set) {
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

// Only the exact text 1 counts as set; an empty field, a blank or another digit reads as unset.
bool IsSet(QStringView line, int field) {
    return TabField(line, field) == u"1";
}

// The button a basis field chooses: exactly one of the digits 0 to choices - 1, otherwise -1.
int BasisChoice(const QString& field, int choices) {
    // With three choices, 2 gives 2, while 3, 12 and an empty field give -1. The size test also
    // keeps at(0) off an empty text.
    const int digit = field.size() == 1 ? field.at(0).unicode() - u'0' : -1;
    return digit >= 0 && digit < choices ? digit : -1;
}

// DecimalValue gives 0 for a lone point and for a value too large for a real, so both fail here
// although they fit the number grammar.
bool CheckUnitLength(QStringView text) {
    return CheckNumber(text) && DecimalValue(text) > 0;
}

} // namespace

void ResetForShow(ServiceEntry& entry) {
    entry.serviceName.clear();
    entry.telecomCost.clear();
    entry.serviceCost.clear();
    entry.minTelCost.clear();
    entry.id.clear();
    entry.negDelay.clear();
    entry.monthStart = DefaultMonthStart.toString();
    entry.moreData = false;
}

// Unlike ResetForShow, it leaves serviceName, which holds the text being typed, and empties the
// unit lengths, FreeTime, the allowance and both minute flags.
void ClearForTypedName(ServiceEntry& entry) {
    entry.telecomCost.clear();
    entry.serviceCost.clear();
    entry.negDelay.clear();
    entry.tUnitSecs.clear();
    entry.sUnitSecs.clear();
    entry.id.clear();
    entry.freeTime.clear();
    entry.telecomChargeMinute = false;
    entry.serviceChargeMinute = false;
    entry.freeAllowance = false;
    entry.moreData = false;
    entry.monthStart = DefaultMonthStart.toString();
}

void LoadServiceRecord(QStringView line, ServiceEntry& entry) {
    entry.telecomCost = TabField(line, ServiceField::TelecomCost);
    entry.serviceCost = TabField(line, ServiceField::ServiceCost);
    entry.telecomChargeMinute = IsSet(line, ServiceField::TelecomChargeMinute);
    entry.serviceChargeMinute = IsSet(line, ServiceField::ServiceChargeMinute);
    entry.id = TabField(line, ServiceField::Id);
    entry.negDelay = TabField(line, ServiceField::NegDelay);
    // The weekday flags are seven neighbouring fields starting at Mon, in the order of validOn.
    for (int day = 0; day < 7; ++day) {
        entry.validOn[day] = IsSet(line, ServiceField::Mon + day);
    }
    entry.startTime = TabField(line, ServiceField::StartTime);
    entry.stoptime = TabField(line, ServiceField::Stoptime);
    entry.freeAllowance = IsSet(line, ServiceField::FreeAllowance);
    entry.freeTime = TabField(line, ServiceField::FreeTime);

    // The range is tested before the cast, so the enum takes only values it names. A line whose
    // basis is 7 or empty keeps the choice the entry held before.
    if (const int telecom = BasisChoice(TabField(line, ServiceField::TelecomBasis), 4);
        telecom >= 0) {
        entry.telecomBasis = static_cast<ServiceEntry::TelecomBasis>(telecom);
    }
    if (const int service = BasisChoice(TabField(line, ServiceField::ServiceBasis), 3);
        service >= 0) {
        entry.serviceBasis = static_cast<ServiceEntry::ServiceBasis>(service);
    }

    entry.tUnitSecs = TabField(line, ServiceField::TUnitSecs);
    entry.sUnitSecs = TabField(line, ServiceField::SUnitSecs);
    entry.moreData = IsSet(line, ServiceField::MoreData);
    entry.monthStart = TabField(line, ServiceField::MonthStart);
    entry.minTelCost = TabField(line, ServiceField::MinTelCost);
}

// The order of the checks matters beyond the message: an entry with an empty Id returns before the
// clock times are read, so blank hours in StartTime throw only once the checks above it pass.
std::optional<QString> ApplyChecks(const ServiceEntry& entry) {
    if (!CheckText(entry.serviceName)) {
        return QStringLiteral("Invalid Service Name");
    }
    if (!CheckText(entry.id)) {
        return QStringLiteral("Invalid Service Id");
    }
    if (!CheckNumber(entry.telecomCost)) {
        return QStringLiteral("Invalid Telecom Cost Value");
    }
    if (!CheckNumber(entry.minTelCost)) {
        return QStringLiteral("Invalid Telecom Minimum Call Cost Value");
    }
    if (!CheckBillingDay(entry.monthStart)) {
        return QStringLiteral("Invalid Billing Start Day");
    }
    if (!CheckNumber(entry.serviceCost)) {
        return QStringLiteral("Invalid Service Cost Value");
    }
    if (!CheckNumber(entry.negDelay)) {
        return QStringLiteral("Invalid Negotiation Delay");
    }
    if (!CheckTime(entry.startTime, TimeKind::ClockTime)) {
        return QStringLiteral("Invalid Start Time");
    }
    if (!CheckTime(entry.stoptime, TimeKind::ClockTime)) {
        return QStringLiteral("Invalid Stop Time");
    }
    // FreeTime is judged only while the allowance is on; with it off, a faulty text passes here
    // and is still stored.
    if (entry.freeAllowance && !CheckTime(entry.freeTime, TimeKind::AmountOfTime)) {
        return QStringLiteral("Invalid Free Usage Allowance");
    }
    // Likewise a unit length counts only under the per-unit basis, so it may stay empty under the
    // others.
    if (entry.telecomBasis == ServiceEntry::TPerUnit && !CheckUnitLength(entry.tUnitSecs)) {
        return QStringLiteral("Invalid Telecom Unit Duration");
    }
    if (entry.serviceBasis == ServiceEntry::SPerUnit && !CheckUnitLength(entry.sUnitSecs)) {
        return QStringLiteral("Invalid Service Unit Duration");
    }
    return std::nullopt;
}

QString BuildServiceRecord(const ServiceEntry& entry) {
    // Created at full length, so that fields can be set by place in whatever order.
    QStringList fields(ServiceField::Count);
    fields[ServiceField::ServiceName] = entry.serviceName;
    fields[ServiceField::TelecomCost] = entry.telecomCost;
    fields[ServiceField::ServiceCost] = entry.serviceCost;
    fields[ServiceField::TelecomChargeMinute] = Flag(entry.telecomChargeMinute);
    fields[ServiceField::ServiceChargeMinute] = Flag(entry.serviceChargeMinute);
    // A constant that LoadServiceRecord does not read back.
    fields[ServiceField::Marker] = QStringLiteral("X");
    fields[ServiceField::Id] = entry.id;
    fields[ServiceField::NegDelay] = entry.negDelay;
    for (int day = 0; day < 7; ++day) {
        fields[ServiceField::Mon + day] = Flag(entry.validOn[day]);
    }
    fields[ServiceField::StartTime] = entry.startTime;
    fields[ServiceField::Stoptime] = entry.stoptime;
    fields[ServiceField::FreeAllowance] = Flag(entry.freeAllowance);
    fields[ServiceField::FreeTime] = entry.freeTime;
    // The enumerator's number is the stored digit, TFlatRate giving 3, and BasisChoice reads it
    // back. Renumbering the enumerators would change what lines already stored mean.
    fields[ServiceField::TelecomBasis] = QString::number(entry.telecomBasis);
    fields[ServiceField::ServiceBasis] = QString::number(entry.serviceBasis);
    fields[ServiceField::TUnitSecs] = entry.tUnitSecs;
    fields[ServiceField::SUnitSecs] = entry.sUnitSecs;
    fields[ServiceField::MoreData] = Flag(entry.moreData);
    fields[ServiceField::MonthStart] = entry.monthStart;
    fields[ServiceField::MinTelCost] = entry.minTelCost;
    return fields.join(u'\t');
}
