#pragma once

#include "platform/Descriptor.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>

// A local stream socket that listens at path: connections wait in its queue until they are
// accepted, so a peer that nobody accepts meets one that is there and says nothing. Invalid
// when it cannot be made.
inline Descriptor ListeningSocket(const QString& path) {
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (!socket.Valid() || name.size() >= qsizetype(sizeof(address.sun_path))) {
        return {};
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(socket.Get(), SOMAXCONN) != 0) {
        return {};
    }
    return socket;
}
