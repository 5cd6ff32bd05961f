#include "platform/InstanceChannel.h"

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
    const QString name = InstanceChannel::DefaultName();
    QVERIFY(name.startsWith(u'/'));
    QVERIFY(name.endsWith(QStringLiteral("/brevolnt-") + QString::number(::getuid())));
}

QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "test_instancechannel.moc"
