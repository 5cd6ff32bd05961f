#include "platform/InstanceChannel.h"

#include "platform/HandOffMessage.h"
#include "platform/PrivateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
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
// "index -2147483648\n" is 18 bytes; a peer that sends more without a line end is no copy of ours.
constexpr qsizetype MaxMessageBytes = 32;

} // namespace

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

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Claim() {
    // Two copies started at the same moment must not both find no peer and both listen.
    if (name_.isEmpty()) {
        return true;
    }
    QLockFile lock(name_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    if (!lock.tryLock(LockWaitMs)) {
        return true;
    }

    peer_ = std::make_unique<QLocalSocket>();
    peer_->connectToServer(name_, QIODevice::WriteOnly);
    if (peer_->waitForConnected(ConnectTimeoutMs)) {
        return false;
    }
    peer_.reset();

    QLocalServer::removeServer(name_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &InstanceChannel::AcceptConnections);
    // A copy that cannot listen still runs as the first; it only cannot be found by later ones.
    if (!server_->listen(name_)) {
        server_.reset();
    }
    return true;
}

bool InstanceChannel::HandOff(qint32 selectedIndex) {
    if (!peer_ || peer_->state() != QLocalSocket::ConnectedState) {
        return false;
    }
    peer_->write(HandOffMessage(selectedIndex));
    const bool sent = peer_->waitForBytesWritten(ConnectTimeoutMs);
    peer_->disconnectFromServer();
    return sent;
}

void InstanceChannel::AcceptConnections() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessage(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        ReadMessage(socket);
    }
}

void InstanceChannel::ReadMessage(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxMessageBytes) {
            socket->abort();
        }
        return;
    }
    const QByteArray line = socket->readLine(MaxMessageBytes + 1);
    // One message per connection: whatever follows it is not read.
    socket->abort();
    if (const auto index = ParseHandOffMessage(line)) {
        emit HandOffReceived(*index);
    }
}
