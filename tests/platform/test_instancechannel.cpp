#include "platform/InstanceChannel.h"
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

sockaddr_un AddressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(),
              name.begin() + std::min(name.size(), qsizetype(sizeof(address.sun_path)) - 1),
              address.sun_path);
    return address;
}

// A socket file as a crashed copy leaves it: bound, then closed without being removed.
bool LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = AddressOf(path);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// The descriptors the process has open now.
std::set<int> OpenDescriptors() {
    std::set<int> open;
    for (const QString& entry : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files)) {
        // Not the listing's own, closed by now.
        if (const int fd = entry.toInt(); ::fcntl(fd, F_GETFD) >= 0) {
            open.insert(fd);
        }
    }
    return open;
}

std::set<int> DescriptorsOpenedSince(const std::set<int>& before) {
    std::set<int> opened = OpenDescriptors();
    for (const int fd : before) {
        opened.erase(fd);
    }
    return opened;
}

// A stranger that connects and sends parts, letting the first copy read each before the next.
void SendInParts(QLocalSocket& stranger, const QString& name, const QList<QByteArray>& parts) {
    stranger.connectToServer(name);
    QVERIFY(stranger.waitForConnected(1000));
    for (const QByteArray& part : parts) {
        stranger.write(part);
        QVERIFY(stranger.waitForBytesWritten(1000));
        QCoreApplication::processEvents();
    }
}

} // namespace

Q_DECLARE_METATYPE(HandOffWindow)

class TestInstanceChannel : public QObject {
    Q_OBJECT

private slots:
    void init();

    void secondCopyHandsItsIndexToTheFirst_data();
    void secondCopyHandsItsIndexToTheFirst();
    void secondCopyAsksTheFirstForAWindow_data();
    void secondCopyAsksTheFirstForAWindow();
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
    void messageInPartsArrivesWhileThePeerStays_data();
    void messageInPartsArrivesWhileThePeerStays();
    void overLongLineEndsTheConnection_data();
    void overLongLineEndsTheConnection();
    void silentPeersDoNotHoldUpTheHandOff();
    void firstCopyThatTakesNoConnectionKeepsItsSocket();
    void socketIsThisUsersAlone();
    void everyDescriptorClosesOnExec();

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
    QTest::newRow("unknown window") << QByteArray("window main\n");
    QTest::newRow("window without line end") << QByteArray("window standard");
    QTest::newRow("window and more") << QByteArray("window statistics now\n");
}

// Whoever else reaches the socket cannot make the first copy do anything; a proper message on
// a later connection still arrives.
void TestInstanceChannel::malformedMessagesAreIgnored() {
    QFETCH(QByteArray, message);
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);
    QSignalSpy windows(&first, &InstanceChannel::WindowAsked);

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
    QCOMPARE(windows.size(), 0);
}

void TestInstanceChannel::secondCopyAsksTheFirstForAWindow_data() {
    QTest::addColumn<HandOffWindow>("window");
    QTest::newRow("standard window") << HandOffWindow::Standard;
    QTest::newRow("statistics") << HandOffWindow::Statistics;
}

// The desktop entry's actions start a later copy that asks the first to open a window, and
// leaves the first copy's service as it was.
void TestInstanceChannel::secondCopyAsksTheFirstForAWindow() {
    QFETCH(HandOffWindow, window);
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy windows(&first, &InstanceChannel::WindowAsked);
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);
    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(second.AskWindow(window));
    QTRY_COMPARE(windows.size(), 1);
    QCOMPARE(windows.front().front().value<HandOffWindow>(), window);
    QCOMPARE(received.size(), 0);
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

void TestInstanceChannel::messageInPartsArrivesWhileThePeerStays_data() {
    QTest::addColumn<QList<QByteArray>>("parts");
    QTest::newRow("whole") << QList<QByteArray>{"index 4\n"};
    QTest::newRow("split in the word") << QList<QByteArray>{"ind", "ex 4\n"};
    QTest::newRow("split before the line end") << QList<QByteArray>{"index 4", "\n"};
    QTest::newRow("byte by byte") << QList<QByteArray>{"i", "n", "d", "e", "x", " ", "4", "\n"};
    QTest::newRow("more after the message") << QList<QByteArray>{"index 4\nindex 5\n"};
}

// A message counts as soon as its line ends, however it was cut on the way, and whether or not
// the peer then closes; one message per connection.
void TestInstanceChannel::messageInPartsArrivesWhileThePeerStays() {
    QFETCH(QList<QByteArray>, parts);
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);
    QSignalSpy windows(&first, &InstanceChannel::WindowAsked);

    QLocalSocket stranger;
    SendInParts(stranger, name_, parts);
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.front().front().value<qint32>(), 4);

    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(second.HandOff(7));
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.back().front().value<qint32>(), 7);
}

void TestInstanceChannel::overLongLineEndsTheConnection_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("endless line") << QByteArray(4096, '7');
    QTest::newRow("message after a long line") << QByteArray(40, 'x') + "\nindex 5\n";
}

// The first copy stops reading a line that is longer than any message and drops its peer.
void TestInstanceChannel::overLongLineEndsTheConnection() {
    QFETCH(QByteArray, message);
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);
    QSignalSpy windows(&first, &InstanceChannel::WindowAsked);

    QLocalSocket stranger;
    SendInParts(stranger, name_, {message});
    QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(received.size(), 0);
}

// Peers that connect and never send hold neither a descriptor each nor the later hand-off.
void TestInstanceChannel::silentPeersDoNotHoldUpTheHandOff() {
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);

    std::array<QLocalSocket, 40> silent;
    for (QLocalSocket& peer : silent) {
        peer.connectToServer(name_);
        QVERIFY(peer.waitForConnected(1000));
    }
    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(second.HandOff(7));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.front().front().value<qint32>(), 7);
    QTRY_COMPARE(silent.front().state(), QLocalSocket::UnconnectedState);
}

// A copy that listens but takes no connection (here: one that never accepts, its queue full)
// keeps a later copy waiting a bounded time only, and keeps its socket: the later copy runs
// as the first without hand-off.
void TestInstanceChannel::firstCopyThatTakesNoConnectionKeepsItsSocket() {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = AddressOf(name_);
    QVERIFY(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0);
    QVERIFY(::listen(listener, 0) == 0);
    const int queued = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(::connect(queued, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0);

    InstanceChannel later(name_);
    QVERIFY(later.Claim());
    QVERIFY(!later.IsFirst());

    const int taken = ::accept(listener, nullptr, nullptr);
    QVERIFY(taken >= 0);
    InstanceChannel next(name_);
    QVERIFY(!next.Claim());
    for (const int fd : {taken, queued, listener}) {
        ::close(fd);
    }
}

// The socket is open to this user only; were it opened to others, what another user sends
// is not taken.
void TestInstanceChannel::socketIsThisUsersAlone() {
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    QCOMPARE(QFileInfo(name_).permissions() & 0x0077, QFileDevice::Permissions());
    if (::geteuid() != 0) {
        QSKIP("only the superuser can send as another user");
    }
    QSignalSpy received(&first, &InstanceChannel::HandOffReceived);
    QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0711) == 0);
    QVERIFY(::chmod(QFile::encodeName(name_).constData(), 0666) == 0);
    const sockaddr_un address = AddressOf(name_);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool sent =
            ::setresgid(65534, 65534, 65534) == 0 && ::setresuid(65534, 65534, 65534) == 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
            ::write(fd, "index 5\n", 8) == 8;
        ::_exit(sent ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QVERIFY(second.HandOff(7));
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.front().front().value<qint32>(), 7);
}

// A program that a copy starts must not inherit the socket: it would answer later copies in
// the first copy's place after that has ended.
void TestInstanceChannel::everyDescriptorClosesOnExec() {
    const std::set<int> before = OpenDescriptors();
    InstanceChannel first(name_);
    QVERIFY(first.Claim());
    InstanceChannel second(name_);
    QVERIFY(!second.Claim());
    QLocalSocket stranger;
    SendInParts(stranger, name_, {"ind"});
    // The listener, the later copy's connection, and the first copy's end of it and of the
    // stranger's, besides the stranger's own.
    QTRY_VERIFY(DescriptorsOpenedSince(before).size() >= 5);
    for (const int fd : DescriptorsOpenedSince(before)) {
        QVERIFY2((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0, qPrintable(QString::number(fd)));
    }
}

QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "test_instancechannel.moc"
