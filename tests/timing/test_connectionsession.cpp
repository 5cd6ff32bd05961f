/*
 * Tests which service id a session is timed and logged under when the carrier's connection may
 * bring its own. The harness lets a test set the fake carrier's connection and presence, then
 * moves time on with TickFor, during which the session notices the carrier coming and going. An id
 * from the connection overrides the one chosen on the bar for that session, after which the bar's
 * choice returns. The results are read from the log lines, the view and the recorded prompts.
 */
#include "RecordLines.h"
#include "SessionHarness.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString NetRecord = ServiceLine({});
const QString WebRecord =
    ServiceLine({{ServiceField::ServiceName, u"Web"_s}, {ServiceField::Id, u"WEB"_s}});

// Two ids on the bar, NET chosen there.
struct Harness : SessionHarness {
    Harness()
        : SessionHarness({NetRecord, WebRecord}, QDateTime(QDate(2026, 12, 24), QTime(12, 0))) {
        // The ids have to be filled in before one can be chosen. Index 0 is NET and index 1 is
        // WEB, which is what the tests compare view.selected with.
        session.FillServiceIds();
        session.ServiceNameChange(u"NET"_s);
        view.selected = 0;
    }

    // A session of the carrier of connection, three seconds long.
    void CarrierSession(const CarrierSource::Connection& connection) {
        // The connection is set before the carrier appears, so the tick that finds the carrier
        // already sees whose it is.
        carrier.connection = connection;
        carrier.present = true;
        TickFor(3000);
        carrier.present = false;
        TickFor(500);
    }
};

} // namespace

// A connection may carry a service id of its own, which is timed whatever the bar shows.
class TestConnectionSession : public QObject {
    Q_OBJECT

private slots:
    void connectionPicksTheId_data();
    void connectionPicksTheId();
    void connectionOfNoTariffStartsNothing();
    void severalConnectionsToldOnce();
    void connectionUnderABoxKeepsItsId();
};

void TestConnectionSession::connectionPicksTheId_data() {
    QTest::addColumn<QString>("serviceId");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("shownWhileTimed");
    QTest::newRow("mapped") << u"WEB"_s << u"WEB"_s << 1;
    QTest::newRow("unmapped: the bar's id") << QString() << u"NET"_s << 0;
}

void TestConnectionSession::connectionPicksTheId() {
    QFETCH(QString, serviceId);
    QFETCH(QString, logged);
    QFETCH(int, shownWhileTimed);
    Harness h;
    h.carrier.connection = {u"Phone"_s, u"bbbb-2"_s, serviceId, 0};
    h.carrier.present = true;
    h.TickFor(3000);
    QVERIFY(h.session.Running());
    QCOMPARE(h.view.selected, shownWhileTimed);
    h.carrier.present = false;
    h.TickFor(500);
    QCOMPARE(h.logLines.Count(), 1);
    QCOMPARE(h.Field(0, LogField::Id), logged);
    // The bar's own choice is back for the next connection.
    QCOMPARE(h.view.selected, 0);
    // This connection has no id of its own, so it shows what the session before left behind: it
    // must be logged as NET even after one timed as WEB.
    h.CarrierSession({u"Home"_s, u"aaaa-1"_s, QString(), 0});
    QCOMPARE(h.logLines.Count(), 2);
    QCOMPARE(h.Field(1, LogField::Id), u"NET"_s);
    QVERIFY(h.prompts.warnings.isEmpty());
}

void TestConnectionSession::connectionOfNoTariffStartsNothing() {
    Harness h;
    h.carrier.connection = {u"Phone"_s, QString(), u"GONE"_s, 0};
    h.carrier.present = true;
    h.TickFor(500);
    QVERIFY(!h.session.Running());
    // The sum accepts either kind of message but just one of them, although the carrier stays
    // present for the whole 500 ms.
    QCOMPARE(h.prompts.warnings.size() + h.prompts.errors.size(), 1);
    QVERIFY((h.prompts.warnings + h.prompts.errors).front().contains(u"GONE"_s));
}

void TestConnectionSession::severalConnectionsToldOnce() {
    Harness h;
    // The last value counts further connections that are up: 1 brings the notice, 0 does not. The
    // second session would give the same text, so it adds nothing.
    h.CarrierSession({u"Phone"_s, QString(), u"WEB"_s, 1});
    h.CarrierSession({u"Phone"_s, QString(), u"WEB"_s, 1});
    QCOMPARE(h.view.carrierNotices,
             QStringList{u"Several connections are up: timing Phone as WEB"_s});
    h.CarrierSession({u"Phone"_s, QString(), u"WEB"_s, 0});
    h.CarrierSession({u"Sim 2"_s, QString(), QString(), 1});
    QCOMPARE(h.view.carrierNotices.size(), 2);
    QCOMPARE(h.view.carrierNotices.back(), u"Several connections are up: timing Sim 2"_s);
    QCOMPARE(h.logLines.Count(), 4);
}

// A connection that comes and goes while the additional data of the session before is asked is
// logged after it under its own id.
void TestConnectionSession::connectionUnderABoxKeepsItsId() {
    Harness h;
    // Index 0 is NET. With MoreData set, closing its session asks for additional data, and the
    // fake box runs whileOpen during that call, so the ticks there happen inside CloseSession.
    h.serviceDefs.Put(0, ServiceLine({{ServiceField::MoreData, u"1"_s}}));
    h.session.StartSession();
    h.TickFor(3000);
    h.extraData.whileOpen = [&h] {
        h.carrier.connection = {u"Phone"_s, QString(), u"WEB"_s, 0};
        h.carrier.present = true;
        h.TickFor(3000);
        h.carrier.present = false;
        h.TickFor(500);
    };
    h.session.CloseSession();
    // Cleared so that the connection cannot be played a second time if the box opens again during
    // the ticks below.
    h.extraData.whileOpen = nullptr;
    h.TickFor(1000);
    QCOMPARE(h.logLines.Count(), 2);
    QCOMPARE(h.Field(0, LogField::Id), u"NET"_s);
    QCOMPARE(h.Field(1, LogField::Id), u"WEB"_s);
    QCOMPARE(h.view.selected, 0);
}

QTEST_GUILESS_MAIN(TestConnectionSession)
#include "test_connectionsession.moc"
