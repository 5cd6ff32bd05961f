#include "tariff/RecordBegan.h"

#include "records/AsciiDigits.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"

namespace {
constexpr char16_t Colon = u':';
}

const Moment& RecordBegan::Validity() {
    if (!validity_) {
        validity_ = JoinedMoment(date_, time_, {}, currentYear_);
    }
    return *validity_;
}

const Moment& RecordBegan::Allowance() {
    if (allowance_) {
        return *allowance_;
    }
    if (AllowanceReadsAsValidity()) {
        try {
            allowance_ = Validity();
            return *allowance_;
        } catch (const ConversionError&) {
            // The longer text fails as well, with its own text in the message.
        }
    }
    allowance_ = JoinedMoment(date_, time_, u":00", currentYear_);
    return *allowance_;
}

// With Time two digits, a colon and two digits, colons separating the hours from the minutes and
// none in Date nor between its parts, the only colon before ":00" is Time's own. A text that
// reads has its hours and minutes there, at its end, so ":00" adds the seconds 0 that it read
// as, and nothing else.
bool RecordBegan::AllowanceReadsAsValidity() const {
    const DateFormat& format = DateFormat::Current();
    return format.timeSeparator == Colon && format.dateSeparator != Colon &&
           !date_.contains(Colon) && time_.size() == 5 && IsAsciiDigit(time_[0]) &&
           IsAsciiDigit(time_[1]) && time_[2] == Colon && IsAsciiDigit(time_[3]) &&
           IsAsciiDigit(time_[4]);
}
