/*
 * Tests the settings for NetworkManager connections in both directions, down to the exact bytes of
 * brevolnt.ini. Reading goes through Settings, which picks up a file written after it was built;
 * setters change its view at once, while the tests look at the file after Flush. ReadModemSetup
 * gathers the same keys into one value for the modem dialog, and ChooseModemSetup writes back the
 * differences.
 */
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "timing/ModemSetup.h"
#include "timing/Settings.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The keys of NetworkManager's connections: the method, the connection that carries, whether
// only metered ones do, and the service id and the metered mark of each connection.
class TestConnectionSettings : public QObject {
    Q_OBJECT

private slots:
    void keysRead();
    void keysWritten();
    void modemSetupWritesOnlyWhatChanged();
};

void TestConnectionSettings::keysRead() {
    TempHome home;
    const Settings settings(DataLocations::InFolder(home.Path(QString())));
    QCOMPARE(settings.Connection(), QString());
    QCOMPARE(settings.MeteredOnly(), false);
    QCOMPARE(settings.MappedConnections(), QStringList());
    // This covers the irregular input: a comment line, an empty value for Home, blanks around the
    // UUID's key and value, and phone as a second spelling of Phone. The first spelling wins, so
    // PHONE gives NET and not OTHER.
    home.Write(u"brevolnt.ini"_s,
               "[Modem]\r\nMethod=NetworkManager\r\nConnection=*metered*\r\nMeteredOnly=1\r\n"
               "[Connections]\r\nPhone=NET\r\n; a comment\r\nHome=\r\n"
               "1b2c-uuid = WEB \r\nphone=OTHER\r\n"
               "[Metered]\r\nSim 2=1\r\nHome=0\r\n");
    QCOMPARE(settings.Method(), CarrierMethod::NetworkManager);
    QCOMPARE(settings.Connection(), u"*metered*"_s);
    QCOMPARE(settings.MeteredOnly(), true);
    QCOMPARE(settings.ConnectionServiceId(u"PHONE"), u"NET"_s);
    QCOMPARE(settings.ConnectionServiceId(u"1b2c-uuid"), u"WEB"_s);
    QCOMPARE(settings.ConnectionServiceId(u"Office"), QString());
    // An empty id and a second spelling of a key map nothing of their own.
    QCOMPARE(settings.MappedConnections(), (QStringList{u"Phone"_s, u"1b2c-uuid"_s}));
    QCOMPARE(settings.MarkedMeteredConnections(), QStringList{u"Sim 2"_s});
    QVERIFY(!settings.MarkedMetered(u"Home"));
}

void TestConnectionSettings::keysWritten() {
    TempHome home;
    home.Write(u"brevolnt.ini"_s, "[Connections]\r\nPhone=NET\r\n");
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    settings.SetMethod(CarrierMethod::NetworkManager);
    settings.SetConnection(u"Phone"_s);
    settings.SetMeteredOnly(true);
    settings.SetConnectionServiceId(u"Sim 2"_s, u"WEB"_s);
    // An empty id removes the mapping but not the key: the file keeps the line as Phone= with
    // nothing after it.
    settings.SetConnectionServiceId(u"Phone"_s, QString());
    settings.SetMarkedMetered(u"Sim 2"_s, true);
    // Unflushed writes count at once.
    QCOMPARE(settings.MappedConnections(), QStringList{u"Sim 2"_s});
    settings.Flush();
    // A new key goes to the end of its section, and a new section to the end of the file after a
    // blank line. So [Connections], which was there before, stays first although its keys were set
    // after those of [Modem].
    QCOMPARE(home.Read(u"brevolnt.ini"_s),
             QByteArray("[Connections]\r\nPhone=\r\nSim 2=WEB\r\n\r\n"
                        "[Modem]\r\nMethod=networkmanager\r\nConnection=Phone\r\nMeteredOnly=1\r\n"
                        "\r\n[Metered]\r\nSim 2=1\r\n"));
}

// What the modem dialog shows of the connections, and what it writes back: a key nobody
// changed is not added.
void TestConnectionSettings::modemSetupWritesOnlyWhatChanged() {
    TempHome home;
    home.Write(u"brevolnt.ini"_s, "[Modem]\r\nConnection=Phone\r\n"
                                  "[Connections]\r\nPhone=NET\r\n[Metered]\r\nSim 2=1\r\n");
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    ModemSetup setup = ReadModemSetup(settings, 2);
    QCOMPARE(setup.connection, u"Phone"_s);
    QCOMPARE(setup.meteredOnly, false);
    // The list joins both sections: Phone comes from [Connections] and Sim 2, which has no id,
    // from [Metered].
    QCOMPARE(setup.connections, (std::vector<ConnectionSetting>{{u"Phone"_s, u"NET"_s, false},
                                                                {u"Sim 2"_s, QString(), true}}));
    // Home has neither an id nor a mark, which is the same as having no keys, so the file must
    // stay byte for byte as it was.
    setup.connections.push_back({u"Home"_s, QString(), false});
    ChooseModemSetup(settings, setup);
    QVERIFY(!settings.MeteredOnly());
    settings.Flush();
    QCOMPARE(home.Read(u"brevolnt.ini"_s),
             QByteArray("[Modem]\r\nConnection=Phone\r\n"
                        "[Connections]\r\nPhone=NET\r\n[Metered]\r\nSim 2=1\r\n"));
    setup.meteredOnly = true;
    // Phone gets another id, Sim 2 gets its first one and loses its mark. The mark is written as 0
    // and its line stays. Connection is unchanged and keeps its line.
    setup.connections = {{u"Phone"_s, u"WEB"_s, false}, {u"Sim 2"_s, u"NET"_s, false}};
    ChooseModemSetup(settings, setup);
    settings.Flush();
    QCOMPARE(home.Read(u"brevolnt.ini"_s),
             QByteArray("[Modem]\r\nConnection=Phone\r\nMeteredOnly=1\r\n"
                        "[Connections]\r\nPhone=WEB\r\nSim 2=NET\r\n[Metered]\r\nSim 2=0\r\n"));
}

QTEST_GUILESS_MAIN(TestConnectionSettings)
#include "test_connectionsettings.moc"
