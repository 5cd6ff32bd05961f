#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <memory>

// The hand-off between two running copies of the program over a local socket that only this
// user can reach. The first copy listens; a later copy finds it, sends the index of its selected
// service ("index <n>\n", n a 32-bit signed number) and ends. Anything else that arrives on the
// socket is ignored.
class InstanceChannel final : public QObject {
    Q_OBJECT

public:
    // The socket "brevolnt-<uid>" in the user's runtime folder.
    static QString DefaultName();

    explicit InstanceChannel(QString name = DefaultName(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    // Decides, once at start, whether another copy already runs. When none does this copy
    // listens from now on and the answer is true. A socket left behind by a copy that crashed
    // answers no connection; it is removed and this copy becomes the first.
    bool Claim();
    bool IsFirst() const { return server_ != nullptr; }

    // Sends the index to the copy that Claim found. Fails silently (false) when that copy has
    // gone in the meantime: this copy ends all the same.
    bool HandOff(qint32 selectedIndex);

signals:
    void HandOffReceived(qint32 selectedIndex);

private:
    void AcceptConnections();
    void ReadMessage(QLocalSocket* socket);

    QString name_;
    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QLocalSocket> peer_;
};
