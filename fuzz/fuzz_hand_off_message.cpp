// Whatever a stranger sends to the program's socket: a line reads as an index or as nothing,
// and every index that a later copy sends reads back as itself.

#include "FuzzSupport.h"
#include "platform/HandOffMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const qint32 sent = input.ConsumeIntegral<qint32>();
    Require(ParseHandOffMessage(HandOffMessage(sent)) == sent, "a message sent reads back");

    const std::string line = input.ConsumeRemainingBytesAsString();
    const std::optional<qint32> index =
        ParseHandOffMessage(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    // The longest message a copy sends is "index -2147483648\n"; leading zeros add none beyond.
    constexpr std::size_t LongestMessage = 18;
    Require(!index || line.size() <= LongestMessage, "a message read is no longer than one sent");
    return 0;
}
