#include "platform/InstanceChannel.h"
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket file as a crashed copy leaves it: bound, then closed without being removed.
bool LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    if (fd < 0 || name.size() >= qsizetype(sizeof(address.sun_path))) {
        return false;
    }
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

} // namespace

class TestInstanceChannel : public QObject {
    Q_OBJECT

private slots:
    void init();

    void secondCopyHandsItsIndexToTheFirst_data();
    void secondCopyHandsItsIndexToTheFirst();
    void malformedMessagesAreIgnored_data();
    void malformedMessagesAreIgnored();
    void staleSocketIsReplaced();
    void handOffToAVanishedFirstCopyFailsSilently();
    void defaultNameIsPrivateToTheUser();
    void nameTellsDataFoldersApart();
    void privateFolder_data();
    void privateFolder();
    void lockNeverFreedRunsAsFirstWithoutHandOff();
    void socketThatCannotListenRunsAsFirstWithoutHandOff();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString name_;
};

void TestInstanceChannel::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    name_ = dir_->filePath(QStringLiteral("brevolnt-test"));
}

void TestInstanceChannel::secondCopyHandsItsIndexToTheFirst_data() {
    QTest::addColumn<qint32>("index");
    QTest::newRow("first item") << qint32{0};
    QTest::newRow("none selected") << qint32{-1};
    QTest::newRow("largest") << qint32{2147483647};
    QTest::newRow("smallest") << qint32{-2147483647 - 1};
}

void TestInstanceChannel::secondCopyHandsItsIndexToTheFirst() {
    QFETCH(qint32, index);
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QVERIFY(first.IsFirst());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);

    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(!second.IsFirst());
    QVERIFY(second.HandOff(index));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.front().front().value<qint32>(), index);
}

void TestInstanceChannel::malformedMessagesAreIgnored_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("other word") << QByteArray("select 3\n");
    QTest::newRow("no number") << QByteArray("index \n");
    QTest::newRow("trailing text") << QByteArray("index 3x\n");
    QTest::newRow("blank after number") << QByteArray("index 3 \n");
    QTest::newRow("plus sign") << QByteArray("index +3\n");
    QTest::newRow("beyond 32 bits") << QByteArray("index 2147483648\n");
    QTest::newRow("below 32 bits") << QByteArray("index -2147483649\n");
    QTest::newRow("eleven digits") << QByteArray("index 00000000001\n");
    QTest::newRow("no line end") << QByteArray("index 3");
    QTest::newRow("endless line") << QByteArray(4096, '7');
}

// Whoever else reaches the socket cannot make the first copy do anything; a proper message on
// a later connection still arrives.
void TestInstanceChannel::malformedMessagesAreIgnored() {
    QFETCH(QByteArray, message);
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);

    QLocalSocket stranger;
    stranger.connectToServer(name_);
    QVERIFY(stranger.waitForConnected(1000));
    stranger.write(message);
    QVERIFY(stranger.waitForBytesWritten(1000));
    stranger.disconnectFromServer();

    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(second.HandOff(7));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.front().front().value<qint32>(), 7);
}

void TestInstanceChannel::staleSocketIsReplaced() {
    QVERIFY(LeaveStaleSocket(name_));
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);

    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(second.HandOff(2));
    QTRY_COMPARE(received.size(), 1);
}

void TestInstanceChannel::handOffToAVanishedFirstCopyFailsSilently() {
    auto first = std::make_unique<InstanceChannel>(name_);
    QVERIFY(first->Claim());
    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    first.reset();
    QTest::qWait(0);
    QVERIFY(!second.HandOff(1));

    InstanceChannel third(name_);
    QVERIFY(third.Claim());
}

void TestInstanceChannel::defaultNameIsPrivateToTheUser() {
    const QString name = InstanceChannel::DefaultName(dir_->path());
    QVERIFY(name.startsWith(u'/'));
    QVERIFY(name.contains(QStringLiteral("/brevolnt-") + QString::number(::getuid()) + u'-'));
    QVERIFY(IsPrivateFolder(QFileInfo(name).path()));
}

// Copies of other data folders meet on other sockets; one folder, however it is spelled, is
// one socket.
void TestInstanceChannel::nameTellsDataFoldersApart() {
    const QString folder = dir_->path();
    QVERIFY(QDir().mkdir(dir_->filePath(QStringLiteral("a"))));
    QVERIFY(QDir().mkdir(dir_->filePath(QStringLiteral("b"))));
    QVERIFY(QFile::link(dir_->filePath(QStringLiteral("a")), dir_->filePath(QStringLiteral("l"))));
    const QString a = InstanceChannel::NameIn(folder, dir_->filePath(QStringLiteral("a")));
    QVERIFY(a != InstanceChannel::NameIn(folder, dir_->filePath(QStringLiteral("b"))));
    QCOMPARE(InstanceChannel::NameIn(folder, dir_->filePath(QStringLiteral("a/."))), a);
    QCOMPARE(InstanceChannel::NameIn(folder, dir_->filePath(QStringLiteral("l"))), a);
}

void TestInstanceChannel::privateFolder_data() {
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("usable");
    QTest::newRow("none yet") << QString() << true;
    QTest::newRow("own folder") << QStringLiteral("own") << true;
    QTest::newRow("open to others") << QStringLiteral("open") << false;
    QTest::newRow("link to an own folder") << QStringLiteral("link") << false;
    QTest::newRow("plain file") << QStringLiteral("file") << false;
    QTest::newRow("another user's folder") << QStringLiteral("other") << false;
}

// What stands in the shared folder under the name is used only when it is this user's alone.
void TestInstanceChannel::privateFolder() {
    QFETCH(QString, planted);
    QFETCH(bool, usable);
    const QString path = dir_->filePath(QStringLiteral("private"));
    const QString target = dir_->filePath(QStringLiteral("target"));
    if (planted == u"own" || planted == u"open" || planted == u"other") {
        QVERIFY(QDir().mkdir(path, planted == u"open" ? QFileDevice::Permissions(0x7755)
                                                      : QFileDevice::Permissions(0x7700)));
    } else if (planted == u"link") {
        QVERIFY(QDir().mkdir(target, QFileDevice::Permissions(0x7700)));
        QVERIFY(QFile::link(target, path));
    } else if (planted == u"file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (planted == u"other" && ::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0) {
        QSKIP("only the superuser can give a folder to another user");
    }
    QCOMPARE(PrivateFolderIn(dir_->path(), QStringLiteral("private")), usable ? path : QString());
    if (usable) {
        QCOMPARE(QFileInfo(path).permissions() & 0x0077, QFileDevice::Permissions());
    }
}

// A lock that nobody can take or remove (a folder in its place) is waited on for a bounded
// time; the copy then runs as the first without hand-off.
void TestInstanceChannel::lockNeverFreedRunsAsFirstWithoutHandOff() {
    QVERIFY(QDir().mkpath(name_ + QStringLiteral(".lock/planted")));
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QVERIFY(!first.IsFirst());
}

void TestInstanceChannel::socketThatCannotListenRunsAsFirstWithoutHandOff() {
    // Longer than a socket's path may be.
    InstanceChannel first(dir_->filePath(QString(120, u'x')));
    QVERIFY(first.Claim());
    QVERIFY(!first.IsFirst());
}

QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "test_instancechannel.moc"
