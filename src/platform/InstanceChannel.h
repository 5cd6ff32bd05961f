#pragma once

#include "platform/Descriptor.h"
#include "platform/HandOffMessage.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QSocketNotifier;

// The hand-off between two running copies of the program over a local stream socket that only
// this user can reach. The first copy listens; a later copy finds it, sends the index of its
// selected service ("index <n>\n", n a 32-bit signed number) and ends. Anything else that
// arrives on the socket is ignored.
class InstanceChannel final : public QObject {
    Q_OBJECT

public:
    // The socket of the copies that keep their files in dataFolder, in the user's runtime folder
    // or, without a usable one, in a folder of the user's own in the temporary folder. Empty
    // when neither is to be had: the copy then runs as the first, without hand-off.
    static QString DefaultName(const QString& dataFolder);
    // "brevolnt-<uid>-<tag>" in folder: the tag, made from the data folder's path, lets copies
    // with different data folders run side by side.
    static QString NameIn(const QString& folder, const QString& dataFolder);

    explicit InstanceChannel(QString name, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Decides, once at start, whether another copy already runs. When none does this copy
    // listens from now on and the answer is true. A socket left behind by a copy that crashed
    // answers no connection; it is removed and this copy becomes the first. A lock that stays
    // taken longer than any copy holds it, a copy that listens but takes no connection in time,
    // or a socket that cannot listen, makes this copy the first without hand-off (true, and
    // IsFirst() false).
    bool Claim();
    // Whether this copy listens for later copies.
    bool IsFirst() const { return listening_ != nullptr; }

    // Sends the index to the copy that Claim found. Fails silently (false) when that copy has
    // gone in the meantime: this copy ends all the same.
    bool HandOff(qint32 selectedIndex);
    // The same for a window that the first copy is to open, in place of the index.
    bool AskWindow(HandOffWindow window);

signals:
    void HandOffReceived(qint32 selectedIndex);
    void WindowAsked(HandOffWindow window);

private:
    class Connection;

    void AcceptConnections();
    void ReadMessage(Connection* connection);
    bool Send(const QByteArray& message);

    QString name_;
    Descriptor listener_;
    std::unique_ptr<QSocketNotifier> listening_;
    // The connections of later copies whose message has not arrived yet, the oldest first.
    std::vector<std::unique_ptr<Connection>> connections_;
    // This copy's connection to the first, from Claim to HandOff.
    Descriptor peer_;
};
