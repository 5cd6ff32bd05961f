/*
 * Checks that SessionBusAnswers gives false only for a bus that accepts a connection and then
 * stays silent. A reply gives true, even a rejection, and so does an address where nothing can be
 * reached. The test opens a StandInBus in a temporary folder when the row asks for one, then puts
 * the socket's path into the row's address.
 */
#include "ListeningSocket.h"
#include "TempHome.h"
#include "platform/SessionBusProbe.h"

#include <QFile>
#include <QTest>
#include <sys/socket.h>
#include <thread>

namespace {

// A socket that takes connections at path into its queue and never answers, or, when told to,
// answers the first client's authentication as a bus that rejects it.
class StandInBus {
public:
    StandInBus(const QString& path, bool answers)
        : socket_(ListeningSocket(path)) {
        QVERIFY(socket_.Valid());
        if (answers) {
            // The probe runs on the test's own thread, so the reply has to come from another one.
            answering_ = std::thread([this] {
                const Descriptor client(::accept(socket_.Get(), nullptr, nullptr));
                const char rejected[] = "REJECTED EXTERNAL\r\n";
                // The size leaves out the closing NUL, and MSG_NOSIGNAL keeps a client that has
                // already gone from ending the program with SIGPIPE.
                [[maybe_unused]] const ssize_t sent =
                    ::send(client.Get(), rejected, sizeof(rejected) - 1, MSG_NOSIGNAL);
            });
        }
    }
    ~StandInBus() {
        if (answering_.joinable()) {
            answering_.join();
        }
    }
    // The thread holds this, so the object must stay where it was built; the test builds it in
    // place with emplace.
    StandInBus(const StandInBus&) = delete;
    StandInBus& operator=(const StandInBus&) = delete;

private:
    Descriptor socket_;
    std::thread answering_;
};

enum class Bus { Silent, Answering, None };

} // namespace

Q_DECLARE_METATYPE(Bus)

class TestSessionBusProbe : public QObject {
    Q_OBJECT

private slots:
    void onlyASilentBusFails_data();
    void onlyASilentBusFails();
};

void TestSessionBusProbe::onlyASilentBusFails_data() {
    QTest::addColumn<Bus>("bus");
    QTest::addColumn<QByteArray>("address"); // %1 is the socket's path
    QTest::addColumn<bool>("runtimeFolder");
    QTest::addColumn<bool>("answers");
    QTest::newRow("silent") << Bus::Silent << QByteArray("unix:path=%1") << false << false;
    // The guid after the comma must not be taken as part of the path.
    QTest::newRow("silent, with a guid")
        << Bus::Silent << QByteArray("unix:path=%1,guid=0123") << false << false;
    // With no address given, the socket named bus in the runtime folder is the one to try.
    QTest::newRow("silent, the runtime folder's") << Bus::Silent << QByteArray() << true << false;
    // An entry that cannot be connected to must not end the search, or the silent bus after it
    // would go unnoticed.
    QTest::newRow("silent after an entry that connects nowhere")
        << Bus::Silent << QByteArray("unix:path=/nonexistent/bus;unix:path=%1") << false << false;
    QTest::newRow("answering") << Bus::Answering << QByteArray("unix:path=%1") << false << true;
    QTest::newRow("nothing listens there")
        << Bus::None << QByteArray("unix:path=%1") << false << true;
    QTest::newRow("no address, no runtime folder") << Bus::None << QByteArray() << false << true;
    QTest::newRow("another transport")
        << Bus::None << QByteArray("tcp:host=localhost,port=1") << false << true;
}

void TestSessionBusProbe::onlyASilentBusFails() {
    QFETCH(Bus, bus);
    QFETCH(QByteArray, address);
    QFETCH(bool, runtimeFolder);
    QFETCH(bool, answers);
    const TempHome home;
    const QString path = home.Path(QStringLiteral("bus"));
    std::optional<StandInBus> standIn;
    if (bus != Bus::None) {
        standIn.emplace(path, bus == Bus::Answering);
    }
    address.replace("%1", QFile::encodeName(path));
    QCOMPARE(
        SessionBusAnswers(
            address, runtimeFolder ? QFile::encodeName(home.Path(QString())) : QByteArray(), 200),
        answers);
}

QTEST_GUILESS_MAIN(TestSessionBusProbe)
#include "test_sessionbusprobe.moc"
