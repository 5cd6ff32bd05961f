/*
 * Builds a tray from stubbed callbacks and compares its icon's whole tooltip with an expected
 * text. Each data row sets whether a session runs and whether it carries a volume; the lambdas
 * capture those flags, so the tray sees fixed values and no real session or clock is needed.
 */
#include "ui/tray/SessionTray.h"

#include <QSystemTrayIcon>
#include <QTest>

// What the tray icon's tip tells of the running session.
class TestSessionTray : public QObject {
    Q_OBJECT

private slots:
    // The volume given is the running session's; none is told while no session runs.
    void trayTellsTheSessionsVolume_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QString>("tip");
        QTest::newRow("counted") << true << true
                                 << QStringLiteral(
                                        "Brevolant\nNET online: 00:01:30, 00.15\n"
                                        "Received 1.5 MiB, sent 200 B\nThis month: 12.55");
        QTest::newRow("not counted")
            << true << false
            << QStringLiteral("Brevolant\nNET online: 00:01:30, 00.15\nThis month: 12.55");
        // A volume is still supplied here, so the row proves that the running flag alone hides it.
        // The month stays at 1240, shown as 12.40, without the running cost.
        QTest::newRow("not running")
            << false << true << QStringLiteral("Brevolant\nNot timing\nThis month: 12.40");
    }

    void trayTellsTheSessionsVolume() {
        QFETCH(bool, running);
        QFETCH(bool, counted);
        QFETCH(QString, tip);
        SessionTraySession session;
        session.shown = [counted] {
            SessionTrayShown shown{.id = QStringLiteral("NET"),
                                   .time = QStringLiteral("00:01:30"),
                                   .cost = QStringLiteral("00.15"),
                                   .runningCost = 15,
                                   .mayStart = false,
                                   .mayStop = true,
                                   .volume = std::nullopt};
            if (counted) {
                // Received comes first: 3 << 19 is 1572864 bytes, exactly 1.5 MiB. The 200 sent is
                // small enough to be told in plain bytes.
                shown.volume = SessionVolume{3u << 19, 200};
            }
            return shown;
        };
        // While running, the tip's month adds the session's cost to this total: 1240 + 15 = 1255,
        // shown as 12.55.
        const SessionTray tray(std::move(session),
                               SessionTrayLinks{.running = [running] { return running; },
                                                .monthTotal = [] { return qint64{1240}; },
                                                .showTimerWindow = [] {},
                                                .showStandardWindow =
                                                    [] {
                                                    }});
        // Read straight after construction, with no event loop run in between.
        QCOMPARE(tray.Icon().toolTip(), tip);
    }
};

QTEST_MAIN(TestSessionTray)
#include "test_sessiontray.moc"
