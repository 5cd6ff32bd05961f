/*
 * Reads an interface's byte counts and its index through files kept open between calls.
 * ReadCounters tries the open files first and, when they yield nothing, reopens them by name and
 * tries once more. A count comes back only when all three values were read and parsed.
 */
#include "platform/InterfaceByteCounters.h"

namespace {

// The places of the interface's files in InterfaceFiles.
constexpr std::size_t Received = 0;
constexpr std::size_t Sent = 1;
constexpr std::size_t Index = 2;

} // namespace

// The order of this list must match Received, Sent and Index, which are positions in it.
InterfaceByteCounters::InterfaceByteCounters(const QString& sysfsFolder,
                                             const QString& interfaceName)
    : files_(sysfsFolder, interfaceName,
             {"statistics/rx_bytes", "statistics/tx_bytes", "ifindex"}) {
}

std::optional<ByteCount> InterfaceByteCounters::ReadOpenFiles() const {
    const std::optional<QByteArray> received = files_.Read(Received);
    const std::optional<QByteArray> sent = files_.Read(Sent);
    const std::optional<QByteArray> index = files_.Read(Index);
    if (!received || !sent || !index) {
        return std::nullopt;
    }
    // The kernel writes all three in decimal; anything else is no count of its.
    bool receivedRead = false;
    bool sentRead = false;
    bool indexRead = false;
    ByteCount count;
    count.received = received->toULongLong(&receivedRead, 10);
    count.sent = sent->toULongLong(&sentRead, 10);
    count.interfaceIndex = index->toInt(&indexRead, 10);
    if (!receivedRead || !sentRead || !indexRead || count.interfaceIndex <= 0) {
        return std::nullopt;
    }
    return count;
}

std::optional<ByteCount> InterfaceByteCounters::ReadCounters() {
    if (!files_.HasName()) {
        return std::nullopt;
    }
    std::optional<ByteCount> count = files_.IsOpen() ? ReadOpenFiles() : std::nullopt;
    if (!count) {
        count = files_.Open() ? ReadOpenFiles() : std::nullopt;
        if (!count) {
            // When Open succeeded but the read failed, this drops the descriptors, so the next
            // call starts with a fresh lookup.
            files_.Close();
        }
    }
    return count;
}
