/*
 * Checks which of three active connections ChooseCarryingConnection picks and how many other
 * suitable ones it counts. Rows in chosen_data vary the wanted connection, the metered-only switch
 * and two lists, while chosen passes the same three connections in the same order. An empty
 * carrying name stands for no choice, and othersUp is then not compared.
 */
#include "platform/NetworkCarrierChoice.h"

#include <QTest>

namespace {

// Home is unmetered and listed first, the other two are metered, so a row can tell the first
// connection from the first metered one.
const ActiveNetworkConnection Home{QStringLiteral("Home"), QStringLiteral("aaaa-1"), false};
const ActiveNetworkConnection Phone{QStringLiteral("Phone"), QStringLiteral("bbbb-2"), true};
const ActiveNetworkConnection Sim2{QStringLiteral("Sim 2"), QStringLiteral("cccc-3"), true};

} // namespace

class TestNetworkCarrierChoice : public QObject {
    Q_OBJECT

private slots:
    void chosen_data();
    void chosen();
};

void TestNetworkCarrierChoice::chosen_data() {
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("meteredOnly");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QStringList>("mapped");
    QTest::addColumn<QString>("carrying"); // empty: no carrier
    QTest::addColumn<int>("othersUp");

    const QStringList none;
    QTest::newRow("any connection, the first that came")
        << QString() << false << none << none << QStringLiteral("Home") << 2;
    QTest::newRow("by name") << QStringLiteral("Sim 2") << false << none << none
                             << QStringLiteral("Sim 2") << 0;
    QTest::newRow("by UUID, in any case")
        << QStringLiteral("BBBB-2") << false << none << none << QStringLiteral("Phone") << 0;
    QTest::newRow("name not up") << QStringLiteral("Office") << false << none << none << QString()
                                 << 0;
    // Phone and Sim 2 both match; the earlier one carries and the other makes othersUp 1.
    QTest::newRow("any metered") << QStringLiteral("*metered*") << false << none << none
                                 << QStringLiteral("Phone") << 1;
    QTest::newRow("metered only skips home")
        << QString() << true << none << none << QStringLiteral("Phone") << 1;
    // The name and the switch must both hold: Home is up but not metered, so nothing is chosen.
    QTest::newRow("metered only, named unmetered")
        << QStringLiteral("Home") << true << none << none << QString() << 0;
    QTest::newRow("marked by the user counts as metered")
        << QStringLiteral("Home") << true << QStringList{QStringLiteral("aaaa-1")} << none
        << QStringLiteral("Home") << 0;
    // The mapped list names Sim 2 first, yet Phone is expected, so the order of the connections
    // decides. Home is not mapped but still counts in othersUp.
    QTest::newRow("the first mapped one, not the first one")
        << QString() << false << none
        << QStringList{QStringLiteral("Sim 2"), QStringLiteral("Phone")} << QStringLiteral("Phone")
        << 2;
}

void TestNetworkCarrierChoice::chosen() {
    QFETCH(QString, connection);
    QFETCH(bool, meteredOnly);
    QFETCH(QStringList, marked);
    QFETCH(QStringList, mapped);
    QFETCH(QString, carrying);
    QFETCH(int, othersUp);
    const std::optional<CarryingConnection> chosen =
        ChooseCarryingConnection({Home, Phone, Sim2}, {connection, meteredOnly, marked, mapped});
    QCOMPARE(chosen.has_value(), !carrying.isEmpty());
    if (chosen) {
        QCOMPARE(chosen->connection.name, carrying);
        QCOMPARE(chosen->othersUp, othersUp);
    }
}

QTEST_GUILESS_MAIN(TestNetworkCarrierChoice)
#include "test_networkcarrierchoice.moc"
