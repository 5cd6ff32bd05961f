/*
 * Supplies a service entry meant to pass validation, and an ordered table of ways to break it, one
 * field at a time. A test can take a fresh entry, let a check's function spoil it in place, and
 * expect the message stored beside that function. Since the table follows the order of the checks,
 * spoiling several fields at once shows which refusal comes first.
 */
#pragma once

#include "records/RecordFields.h"
#include "tariff/ServiceEntry.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The entries that the tests of the service dialog put through Apply.

using namespace Qt::StringLiterals;

// An entry that passes every check, with both unit bases and the allowance in use.
inline ServiceEntry ValidEntry() {
    ServiceEntry entry;
    entry.serviceName = u"Net Day"_s;
    entry.id = u"NET"_s;
    entry.negDelay = u"05"_s;
    entry.telecomCost = u"001.5000"_s;
    entry.minTelCost = u"000.1000"_s;
    entry.monthStart = u"01"_s;
    // Leading blanks belong to a passing entry here. The spoiled cost in the table, "002.000 ",
    // has its blank after the point instead.
    entry.serviceCost = u"  2.0000"_s;
    entry.startTime = u"08:00"_s;
    entry.stoptime = u"18:00"_s;
    entry.freeAllowance = true;
    entry.freeTime = u"010:00"_s;
    entry.telecomBasis = ServiceEntry::TPerUnit;
    entry.tUnitSecs = u"060.00"_s;
    entry.serviceBasis = ServiceEntry::SPerUnit;
    entry.sUnitSecs = u"001.20"_s;
    return entry;
}

// The function changes the entry it is given, so a test that wants a single fault needs a fresh
// entry for each check.
struct Check {
    std::function<void(ServiceEntry&)> spoil;
    QString message;
};

// Apply's checks in their order, each with a text that fails it.
inline const QList<Check>& ChecksInOrder() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<Check> checks{
        {[](ServiceEntry& e) { e.serviceName.clear(); }, u"Invalid Service Name"_s},
        {[](ServiceEntry& e) { e.id.clear(); }, u"Invalid Service Id"_s},
        {[](ServiceEntry& e) { e.telecomCost = u"   .    "_s; }, u"Invalid Telecom Cost Value"_s},
        {[](ServiceEntry& e) { e.minTelCost = u"000.1 00"_s; },
         u"Invalid Telecom Minimum Call Cost Value"_s},
        {[](ServiceEntry& e) { e.monthStart = u"32"_s; }, u"Invalid Billing Start Day"_s},
        {[](ServiceEntry& e) { e.serviceCost = u"002.000 "_s; }, u"Invalid Service Cost Value"_s},
        {[](ServiceEntry& e) { e.negDelay = u"  "_s; }, u"Invalid Negotiation Delay"_s},
        {[](ServiceEntry& e) { e.startTime = u"24:00"_s; }, u"Invalid Start Time"_s},
        {[](ServiceEntry& e) { e.stoptime = u"12:60"_s; }, u"Invalid Stop Time"_s},
        {[](ServiceEntry& e) { e.freeTime = u"010:60"_s; }, u"Invalid Free Usage Allowance"_s},
        {[](ServiceEntry& e) { e.tUnitSecs = u"   .  "_s; }, u"Invalid Telecom Unit Duration"_s},
        {[](ServiceEntry& e) { e.sUnitSecs = u"1 0.00"_s; }, u"Invalid Service Unit Duration"_s},
    };
    return checks;
}
