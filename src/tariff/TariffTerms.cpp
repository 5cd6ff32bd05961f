/*
 * Turns the text of one service record into the typed terms that validity checks and charges use.
 * Times and the free allowance are read through ReadOrKeepError, which stores a failure's message,
 * and ReadNumber::Value throws it when the number is used. One bad field therefore does not stop
 * the use of the others.
 */
#include "tariff/TariffTerms.h"

#include "records/Errors.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/BillingMonth.h"
#include "tariff/ChargeRules.h"
#include "tariff/ServiceCharge.h"
#include "tariff/ServiceValidity.h"
#include "tariff/TextConversions.h"

#include <functional>

namespace {

ReadNumber ReadOrKeepError(const std::function<qint64()>& read) {
    ReadNumber number;
    try {
        number.value = read();
    } catch (const ConversionError& error) {
        // The value stays 0 beside the message. Only ConversionError is kept; any other exception
        // passes through.
        number.error = error.Message();
    }
    return number;
}

// Compared as a whole text; "3", per call, is a basis of the telecom charge only.
ChargeBasis ReadBasis(QStringView text, bool perCall) {
    if (perCall && text == u"3") {
        return ChargeBasis::PerCall;
    }
    // No blanks or leading zeros are allowed for: " 2" and "02" both end as Unknown.
    if (text == u"2") {
        return ChargeBasis::PerUnit;
    }
    if (text == u"1") {
        return ChargeBasis::PerHour;
    }
    if (text == u"0") {
        return ChargeBasis::PerMinute;
    }
    return ChargeBasis::Unknown;
}

} // namespace

qint64 ReadNumber::Value() const {
    // An empty message is the sign of success, so a kept error needs a text.
    if (!error.isEmpty()) {
        throw ConversionError(error);
    }
    return value;
}

TariffTerms ReadTariffTerms(QStringView serviceRecord) {
    const auto field = [serviceRecord](int n) {
        return TabFieldView(serviceRecord, n);
    };
    TariffTerms terms;
    terms.id = field(ServiceField::Id).toString();
    for (int day = 0; day < 7; ++day) {
        // Relies on the seven weekday fields following each other from Mon. An empty flag leaves
        // the day open.
        terms.closedOn[static_cast<std::size_t>(day)] = field(ServiceField::Mon + day) == u"0";
    }
    terms.startMinute =
        ReadOrKeepError([&] { return MinutesOfDay(field(ServiceField::StartTime)); });
    terms.stopMinute = ReadOrKeepError([&] { return MinutesOfDay(field(ServiceField::Stoptime)); });

    terms.telecomPrice = PriceInHundredths(field(ServiceField::TelecomCost));
    // The minimum is rounded here, while the price keeps its fraction for the multiplication. A
    // minimum of 12.5 hundredths becomes 12, the even neighbour.
    terms.telecomMinimum =
        RoundToHundredths(PriceInHundredths(field(ServiceField::MinTelCost)).Value());
    terms.telecomBasis = ReadBasis(field(ServiceField::TelecomBasis), true);
    terms.telecomWholeMinutes = field(ServiceField::TelecomChargeMinute) == u"1";
    terms.telecomUnit = TariffReal(DecimalValue(field(ServiceField::TUnitSecs)));

    terms.servicePrice = PriceInHundredths(field(ServiceField::ServiceCost));
    terms.serviceBasis = ReadBasis(field(ServiceField::ServiceBasis), false);
    terms.serviceWholeMinutes = field(ServiceField::ServiceChargeMinute) == u"1";
    terms.serviceUnit = TariffReal(DecimalValue(field(ServiceField::SUnitSecs)));
    terms.freeAllowance = field(ServiceField::FreeAllowance) == u"1";
    terms.startDay = BillingStartDay(field(ServiceField::MonthStart));
    terms.freeSeconds =
        ReadOrKeepError([&] { return FreeAllowanceSeconds(field(ServiceField::FreeTime)); });
    return terms;
}
