/*
 * Runs NetworkManagerCarrierSource against a mocked NetworkManager and checks that the carrier and
 * the reported problems follow what the mock does. The tests share one manager and one known
 * connection, Phone, both set up in initTestCase. Each test builds its own source with a callback
 * that collects problems, then changes the mock and waits in QTRY_VERIFY, which runs the event
 * loop so that signals can arrive.
 */
#include "MockedNetworkManager.h"
#include "platform/NetworkManagerCarrierSource.h"

#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

// The source over NetworkManager mocked on a private bus that this process takes for its system
// bus. The carrier follows the signals alone: nothing here reads it between them, and the
// source keeps no timer of its own.
class TestNetworkManagerSource : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void carrierFollowsTheSignals();
    void unknownConnectionToldOnce();
    void networkManagerGoneIsTold();

private:
    std::unique_ptr<MockedNetworkManager> manager_;
    QString phone_;
};

void TestNetworkManagerSource::initTestCase() {
    // A skip in initTestCase skips the other tests too, so none of them meets a null manager_.
    if (const QString reason = MockedNetworkManager::Unavailable(); !reason.isEmpty()) {
        QSKIP(qPrintable(reason));
    }
    manager_ = std::make_unique<MockedNetworkManager>();
    QVERIFY(manager_->Start());
    // This must be set before the process first connects to the system bus, since a connection
    // made earlier would stay on the real one.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", manager_->Address().toUtf8());
    phone_ = manager_->AddConnection(u"Phone"_s, u"5f1e-0002"_s);
    QVERIFY(!phone_.isEmpty());
}

void TestNetworkManagerSource::carrierFollowsTheSignals() {
    QStringList told;
    NetworkManagerCarrierSource source({u"Phone"_s, false, {}, {}},
                                       [&told](const QString& problem) { told.append(problem); });
    QVERIFY(!source.CarrierPresent());
    QVERIFY(source.findChildren<QTimer*>().isEmpty());

    const QString active = manager_->Activate(phone_, u"phone"_s);
    QTRY_VERIFY(source.CarrierPresent());
    QCOMPARE(source.CarrierConnection().name, u"Phone"_s);
    QCOMPARE(source.CarrierConnection().uuid, u"5f1e-0002"_s);
    manager_->Deactivate(active);
    QTRY_VERIFY(!source.CarrierPresent());
    QVERIFY(told.isEmpty());
}

void TestNetworkManagerSource::unknownConnectionToldOnce() {
    QStringList told;
    NetworkManagerCarrierSource source({u"Office"_s, false, {}, {}},
                                       [&told](const QString& problem) { told.append(problem); });
    const QString active = manager_->Activate(phone_, u"phone"_s);
    QTRY_VERIFY(!told.isEmpty());
    manager_->Deactivate(active);
    // The wait gives a second report, which the deactivation might bring, time to arrive; the
    // comparison of the whole list would then fail.
    QTest::qWait(200);
    QCOMPARE(told, QStringList{u"NetworkManager knows no connection Office"_s});
    QVERIFY(!source.CarrierPresent());
}

// Last: the mock ends here.
void TestNetworkManagerSource::networkManagerGoneIsTold() {
    QStringList told;
    // With no name given any connection will do, so Phone becomes the carrier that is lost when
    // the manager stops.
    NetworkManagerCarrierSource source({QString(), false, {}, {}},
                                       [&told](const QString& problem) { told.append(problem); });
    manager_->Activate(phone_, u"phone"_s);
    QTRY_VERIFY(source.CarrierPresent());
    manager_->StopManager();
    QTRY_VERIFY(!source.CarrierPresent());
    QCOMPARE(told, QStringList{u"NetworkManager is not running"_s});
    QCOMPARE(source.Problem(), u"NetworkManager is not running"_s);
}

QTEST_GUILESS_MAIN(TestNetworkManagerSource)
#include "test_networkmanagersource.moc"
