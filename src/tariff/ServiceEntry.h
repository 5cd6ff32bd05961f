#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// What the controls of the service dialog hold for one tariff: every masked text as it is shown,
// every check box and the choice of each radio group. The dialog reads its controls into it and
// writes it back, so the rules of reset, loading and Apply live here, away from the widgets.
struct ServiceEntry {
    enum TelecomBasis { TPerMin = 0, TPerHour = 1, TPerUnit = 2, TFlatRate = 3 };
    enum ServiceBasis { SPerMin = 0, SPerHour = 1, SPerUnit = 2 };

    QString serviceName;
    QString id;
    QString negDelay;
    bool moreData = false;

    QString telecomCost;
    TelecomBasis telecomBasis = TPerMin;
    QString tUnitSecs;
    bool telecomChargeMinute = false;
    QString minTelCost;

    QString serviceCost;
    ServiceBasis serviceBasis = SPerMin;
    QString sUnitSecs;
    bool serviceChargeMinute = false;
    bool freeAllowance = false;
    QString freeTime;
    QString monthStart;

    std::array<bool, 7> validOn{}; // Monday to Sunday
    QString startTime;
    QString stoptime;
};

// The default billing start day that reset and loading fall back on.
inline constexpr QStringView DefaultMonthStart = u"01";

// The reset at every showing: name, Id, NegDelay and the three costs empty, MonthStart "01",
// MoreData unchecked. Bases, minute flags, allowance, FreeTime, unit lengths, weekdays and times
// keep what they hold, so a new tariff starts from the one shown last.
void ResetForShow(ServiceEntry& entry);

// The user types a name of no stored tariff: its own fields are emptied, while MinTelCost, the
// bases, weekdays and times stay.
void ClearForTypedName(ServiceEntry& entry);

// Puts the fields of a stored line into the entry. A field the line lacks reads as empty; a basis
// field other than one of its digits leaves that choice as it was. The name and MonthStart's
// fallback to "01" are left to the caller, which tests the day as its field shows it.
void LoadServiceRecord(QStringView line, ServiceEntry& entry);

// The message of the first of Apply's twelve checks that fails, none when all pass. A unit length
// of zero under the per-unit basis fails its unit check: the charge is divided by it. Throws
// ConversionError for a clock time with blank hours.
std::optional<QString> ApplyChecks(const ServiceEntry& entry);

// The 26-field record line that Apply stores.
QString BuildServiceRecord(const ServiceEntry& entry);
