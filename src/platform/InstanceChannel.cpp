#include "platform/InstanceChannel.h"

#include "platform/HandOffMessage.h"
#include "platform/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 1000;
// A copy holds the lock for one connection attempt at most. A lock file older than a few of
// them belongs to no live copy, also when it is empty or unreadable because its copy was killed
// while writing it, which the lock's own check of the owner cannot tell.
constexpr int StaleLockMs = 3 * ConnectTimeoutMs;
// Long enough for a stale lock to be taken over; a lock that stays taken longer is no copy's.
constexpr int LockWaitMs = 2 * StaleLockMs;
// Hexadecimal digits of the data folder's tag: short enough for the length limit of a socket's
// path, long enough that two data folders never meet.
constexpr qsizetype TagLength = 16;
// The longest message, "index -2147483648\n", is 18 bytes; a peer that sends more without a
// line end is no copy of ours.
constexpr qsizetype MaxMessageBytes = 32;
// Connections that have not sent their message yet; beyond these the oldest is dropped, so that
// peers that connect and stay silent hold neither memory nor descriptors without end.
constexpr std::size_t MaxWaitingConnections = 16;

// The socket's address; none without a name or when the path is too long for one.
std::optional<sockaddr_un> AddressOf(const QString& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    if (path.isEmpty() || path.size() >= qsizetype(sizeof(address.sun_path))) {
        return std::nullopt;
    }
    std::copy(path.begin(), path.end(), address.sun_path);
    return address;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Connects to the copy that listens at address; 0, or why not (an errno value). The wait for a
// copy that takes no connection, and for the message to be taken later, is bounded.
int ConnectTo(const sockaddr_un& address, Descriptor& socket) {
    socket = Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const timeval timeout{ConnectTimeoutMs / 1000, (ConnectTimeoutMs % 1000) * 1000};
    if (!socket.Valid() ||
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout)) != 0) {
        return errno;
    }
    while (::connect(socket.Get(), Generic(address), sizeof(address)) != 0) {
        if (errno != EINTR) {
            const int reason = errno;
            socket = Descriptor();
            return reason;
        }
    }
    return 0;
}

// A socket that listens at address, open to this user alone from the moment it exists.
Descriptor ListenAt(const sockaddr_un& address) {
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.Valid() || ::fchmod(socket.Get(), S_IRUSR | S_IWUSR) != 0 ||
        ::bind(socket.Get(), Generic(address), sizeof(address)) != 0) {
        return {};
    }
    if (::listen(socket.Get(), SOMAXCONN) != 0) {
        ::unlink(address.sun_path);
        return {};
    }
    return socket;
}

// Whether the peer of a connection runs as this user. Only this user can reach the socket's
// folder; the check keeps others out also where that folder's rights are wrong.
bool FromThisUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof(peer) && peer.uid == ::geteuid();
}

} // namespace

// A later copy's connection, read as its bytes arrive without ever waiting for them.
class InstanceChannel::Connection {
public:
    Connection(Descriptor socket, InstanceChannel* channel)
        : socket_(std::move(socket))
        , notifier_(socket_.Get(), QSocketNotifier::Read) {
        QObject::connect(&notifier_, &QSocketNotifier::activated, channel,
                         [channel, this] { channel->ReadMessage(this); });
    }

    int Socket() const { return socket_.Get(); }
    QByteArray& Received() { return received_; }

private:
    Descriptor socket_;
    QSocketNotifier notifier_;
    QByteArray received_;
};

QString InstanceChannel::DefaultName(const QString& dataFolder) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // In the shared temporary folder another user could plant the lock or listen in this
    // copy's place; a folder of this user's own there keeps them out.
    if (!IsPrivateFolder(folder)) {
        folder = PrivateFolderIn(QDir::tempPath(),
                                 QStringLiteral("brevolnt-") + QString::number(::getuid()));
    }
    return folder.isEmpty() ? QString() : NameIn(folder, dataFolder);
}

QString InstanceChannel::NameIn(const QString& folder, const QString& dataFolder) {
    const QFileInfo data(dataFolder);
    const QString canonical = data.canonicalFilePath();
    const QByteArray tag = QCryptographicHash::hash(
                               (canonical.isEmpty() ? data.absoluteFilePath() : canonical).toUtf8(),
                               QCryptographicHash::Sha256)
                               .toHex()
                               .left(TagLength);
    return folder + QStringLiteral("/brevolnt-") + QString::number(::getuid()) + u'-' +
           QString::fromLatin1(tag);
}

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : QObject(parent)
    , name_(std::move(name)) {
}

InstanceChannel::~InstanceChannel() {
    if (IsFirst()) {
        ::unlink(QFile::encodeName(name_).constData());
    }
}

bool InstanceChannel::Claim() {
    const std::optional<sockaddr_un> address = AddressOf(name_);
    // A copy that cannot listen still runs as the first; it only cannot be found by later ones.
    if (!address) {
        return true;
    }
    // Two copies started at the same moment must not both find no peer and both listen.
    QLockFile lock(name_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    if (!lock.tryLock(LockWaitMs)) {
        return true;
    }

    Descriptor peer;
    const int refused = ConnectTo(*address, peer);
    if (refused == 0) {
        peer_ = std::move(peer);
        return false;
    }
    // The copy that listens there is alive, only busy: its socket stays.
    if (refused == EAGAIN) {
        return true;
    }
    ::unlink(address->sun_path);
    listener_ = ListenAt(*address);
    if (listener_.Valid()) {
        listening_ = std::make_unique<QSocketNotifier>(listener_.Get(), QSocketNotifier::Read);
        connect(listening_.get(), &QSocketNotifier::activated, this,
                &InstanceChannel::AcceptConnections);
    }
    return true;
}

bool InstanceChannel::HandOff(qint32 selectedIndex) {
    return Send(HandOffMessage(selectedIndex));
}

bool InstanceChannel::AskWindow(HandOffWindow window) {
    return Send(WindowMessage(window));
}

bool InstanceChannel::Send(const QByteArray& message) {
    // One message per connection: it closes when the message is sent.
    const Descriptor peer = std::move(peer_);
    if (!peer.Valid()) {
        return false;
    }
    qsizetype sent = 0;
    while (sent < message.size()) {
        // A first copy that has gone raises no signal here, only an error.
        const ssize_t count = ::send(peer.Get(), message.constData() + sent,
                                     std::size_t(message.size() - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += count;
    }
    return true;
}

void InstanceChannel::AcceptConnections() {
    for (;;) {
        const int accepted =
            ::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;
        }
        Descriptor socket(accepted);
        if (!FromThisUser(socket.Get())) {
            continue;
        }
        if (connections_.size() == MaxWaitingConnections) {
            connections_.erase(connections_.begin());
        }
        connections_.push_back(std::make_unique<Connection>(std::move(socket), this));
    }
}

void InstanceChannel::ReadMessage(Connection* connection) {
    QByteArray& received = connection->Received();
    std::array<char, MaxMessageBytes + 1> chunk{};
    for (;;) {
        // Never more than one byte beyond the longest line taken.
        const ssize_t count = ::read(connection->Socket(), chunk.data(),
                                     std::size_t(MaxMessageBytes + 1 - received.size()));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (count <= 0) {
            break;
        }
        received.append(chunk.data(), count);
        if (received.contains('\n') || received.size() > MaxMessageBytes) {
            break;
        }
    }
    // One message per connection: whatever follows it is not read. A line that has not ended
    // is none.
    const QByteArray line = received.left(received.indexOf('\n') + 1);
    std::erase_if(connections_, [connection](const std::unique_ptr<Connection>& open) {
        return open.get() == connection;
    });
    if (const auto index = ParseHandOffMessage(line)) {
        emit HandOffReceived(*index);
    } else if (const auto window = ParseWindowMessage(line)) {
        emit WindowAsked(*window);
    }
}
