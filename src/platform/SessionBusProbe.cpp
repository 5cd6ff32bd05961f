#include "platform/SessionBusProbe.h"

#include "platform/Descriptor.h"

#include <QByteArrayList>
#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// The socket of one entry of a bus address ("unix:path=..." or "unix:abstract=...", with
// percent escapes); none for any other entry.
std::optional<sockaddr_un> SocketAt(const QByteArray& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const qsizetype offset = abstract ? 1 : 0;
    if (path.isEmpty() || path.size() + offset >= qsizetype(sizeof(address.sun_path))) {
        return std::nullopt;
    }
    std::copy(path.begin(), path.end(), address.sun_path + offset);
    return address;
}

std::optional<sockaddr_un> SocketOf(const QByteArray& entry) {
    if (!entry.startsWith("unix:")) {
        return std::nullopt;
    }
    for (const QByteArray& pair : entry.mid(5).split(',')) {
        const bool abstract = pair.startsWith("abstract=");
        if (abstract || pair.startsWith("path=")) {
            return SocketAt(QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1)),
                            abstract);
        }
    }
    return std::nullopt;
}

// Whether the bus at address answers the start of the authentication within the time left;
// none when no connection could be made there.
std::optional<bool> Answers(const sockaddr_un& address, const QElapsedTimer& since,
                            int deadlineMs) {
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const socklen_t size =
        address.sun_path[0] == '\0'
            ? socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(address.sun_path + 1))
            : socklen_t(sizeof(address));
    if (!socket.Valid() ||
        ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), size) != 0) {
        return std::nullopt;
    }
    // What every client sends first: a NUL, then the request to be known by its user id.
    const QByteArray hello = QByteArray(1, '\0') + "AUTH EXTERNAL " +
                             QByteArray::number(qulonglong(::geteuid())).toHex() + "\r\n";
    if (::send(socket.Get(), hello.constData(), std::size_t(hello.size()), MSG_NOSIGNAL) !=
        hello.size()) {
        return std::nullopt;
    }
    pollfd readable{socket.Get(), POLLIN, 0};
    for (;;) {
        const int left = deadlineMs - int(since.elapsed());
        if (left <= 0) {
            return false;
        }
        const int ready = ::poll(&readable, 1, left);
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return std::nullopt;
        }
    }
}

} // namespace

bool SessionBusAnswers(const QByteArray& address, const QByteArray& runtimeFolder, int deadlineMs) {
    QElapsedTimer since;
    since.start();
    std::vector<std::optional<sockaddr_un>> sockets;
    if (address.isEmpty()) {
        sockets.push_back(runtimeFolder.isEmpty() ? std::nullopt
                                                  : SocketAt(runtimeFolder + "/bus", false));
    }
    // The bus library takes the first entry that it can connect to.
    for (const QByteArray& entry : address.split(';')) {
        sockets.push_back(SocketOf(entry.trimmed()));
    }
    for (const std::optional<sockaddr_un>& socket : sockets) {
        if (!socket) {
            continue;
        }
        if (const std::optional<bool> answered = Answers(*socket, since, deadlineMs)) {
            return *answered;
        }
    }
    return true;
}
