#pragma once

// Field positions of the three record layouts. Every reader and writer names fields through
// these constants, never by number.

namespace ServiceField {
enum : int {
    ServiceName = 0,
    TelecomCost = 1,
    ServiceCost = 2,
    TelecomChargeMinute = 3,
    ServiceChargeMinute = 4,
    Marker = 5,
    Id = 6,
    NegDelay = 7,
    Mon = 8,
    Tue = 9,
    Wed = 10,
    Thu = 11,
    Fri = 12,
    Sat = 13,
    Sun = 14,
    StartTime = 15,
    Stoptime = 16,
    FreeAllowance = 17,
    FreeTime = 18,
    TelecomBasis = 19,
    ServiceBasis = 20,
    TUnitSecs = 21,
    SUnitSecs = 22,
    MoreData = 23,
    MonthStart = 24,
    MinTelCost = 25,
    Count = 26
};
}

namespace AppField {
enum : int { Appid = 0, Command = 1, StartMode = 2, Count = 3 };
}

namespace LogField {
enum : int {
    Date = 0,
    Time = 1,
    ServiceName = 2,
    Duration = 3,
    TelecomAmount = 4,
    ServiceAmount = 5,
    TotalAmount = 6,
    Data = 7,
    Id = 8,
    Count = 9
};
}

// A line of the volume file beside the log: a session's start and id, as its log record has
// them, and the bytes it moved. Its start is where a log record's is, so it reads as one.
namespace VolumeField {
enum : int { Date = 0, Time = 1, Id = 2, BytesReceived = 3, BytesSent = 4, Count = 5 };
static_assert(int{Date} == int{LogField::Date} && int{Time} == int{LogField::Time});
} // namespace VolumeField

// Longest record line; text beyond it is cut.
inline constexpr int MaxLineLength = 255;
