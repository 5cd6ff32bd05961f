// Sends a known number of bytes out of a network interface for the process tests of the data
// volume: COUNT broadcast frames of SIZE bytes each (the link header included), of an ethertype
// kept for local experiments, which no protocol of the receiving side answers. Says "sent" on
// standard output once every frame has gone.
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/if_ether.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr unsigned short LocalExperimentalType = 0x88B5;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: frame_sender INTERFACE COUNT SIZE\n", stderr);
        return 2;
    }
    const unsigned index = ::if_nametoindex(argv[1]);
    const long count = std::strtol(argv[2], nullptr, 10);
    const long size = std::strtol(argv[3], nullptr, 10);
    if (index == 0 || count < 0 || size < ETH_ZLEN || size > ETH_FRAME_LEN) {
        std::fputs("frame_sender: no such interface, or a size outside 60..1514\n", stderr);
        return 2;
    }
    const int fd = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(LocalExperimentalType));
    if (fd < 0) {
        std::perror("socket");
        return 1;
    }
    sockaddr_ll address{};
    address.sll_family = AF_PACKET;
    address.sll_protocol = htons(LocalExperimentalType);
    address.sll_ifindex = static_cast<int>(index);
    address.sll_halen = ETH_ALEN;
    std::memset(address.sll_addr, 0xFF, ETH_ALEN);
    std::vector<unsigned char> frame(static_cast<std::size_t>(size), 0);
    std::memset(frame.data(), 0xFF, ETH_ALEN);
    const unsigned char source[ETH_ALEN] = {0x02, 0, 0, 0, 0, 0x01};
    std::memcpy(frame.data() + ETH_ALEN, source, ETH_ALEN);
    frame[2 * ETH_ALEN] = LocalExperimentalType >> 8;
    frame[2 * ETH_ALEN + 1] = LocalExperimentalType & 0xFF;
    for (long sent = 0; sent < count; ++sent) {
        if (::sendto(fd, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&address),
                     sizeof address) != static_cast<ssize_t>(frame.size())) {
            std::perror("sendto");
            return 1;
        }
    }
    std::puts("sent");
    return 0;
}
