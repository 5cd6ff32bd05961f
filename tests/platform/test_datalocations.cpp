/*
 * Checks where the settings, data and state paths land for several mixes of BREVOLNT_HOME, program
 * folder and XDG variables, and how the definition files come into being. One temporary folder
 * serves the whole run: initTestCase() points the XDG variables into it and lays out a portable
 * and an installed program folder, and the rows of resolve_data() name folders relative to it. The
 * environment belongs to the process, so what one test sets there must be undone before the next.
 */
#include "TempHome.h"
#include "platform/DataLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestDataLocations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void resolve_data();
    void resolve();
    void inFolderIsAbsolute();
    void ensureCreatesEmptyDefinitionFiles();
    void ensureNeverTruncates();
    void ensureReportsFailure();

private:
    TempHome home_;
};

void TestDataLocations::initTestCase() {
    // A value inherited from the caller's environment would win over the folders that the other
    // rows expect.
    qunsetenv("BREVOLNT_HOME");
    // Set before the first use of the standard paths, which read the variables.
    qputenv("XDG_CONFIG_HOME", home_.Path(u"config"_s).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home_.Path(u"share"_s).toLocal8Bit());
    qputenv("XDG_STATE_HOME", home_.Path(u"state"_s).toLocal8Bit());
    QDir().mkpath(home_.Path(u"portable"_s));
    QDir().mkpath(home_.Path(u"installed"_s));
    // Only the portable folder gets a brevolnt.ini, and that file is all that tells it from the
    // installed one.
    home_.Write(u"portable/brevolnt.ini"_s, "[Modem]\r\nPort=2\r\n");
}

void TestDataLocations::cleanup() {
    // Qt Test calls this after each row of resolve() too, so a row with an empty first column
    // starts with the variable unset.
    qunsetenv("BREVOLNT_HOME");
}

void TestDataLocations::resolve_data() {
    QTest::addColumn<QString>("brevolntHome"); // relative to the test folder; empty: unset
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("settingsFolder");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<QString>("stateFolder");

    QTest::newRow("home wins over a portable install")
        << u"mine"_s << u"portable"_s << u"mine"_s << u"mine"_s << u"mine"_s;
    QTest::newRow("home without a program folder")
        << u"mine"_s << QString() << u"mine"_s << u"mine"_s << u"mine"_s;
    QTest::newRow("portable when brevolnt.ini is beside the program")
        << QString() << u"portable"_s << u"portable"_s << u"portable"_s << u"portable"_s;
    // These are the folders given to the XDG variables plus the program's own subfolder: settings
    // are expected in config/brevolnt/brevolnt.ini, services in share/brevolnt/brevolnt.sdf.
    QTest::newRow("xdg folders for an installed program")
        << QString() << u"installed"_s << u"config/brevolnt"_s << u"share/brevolnt"_s
        << u"state/brevolnt"_s;
    QTest::newRow("xdg folders without a program folder")
        << QString() << QString() << u"config/brevolnt"_s << u"share/brevolnt"_s
        << u"state/brevolnt"_s;
}

void TestDataLocations::resolve() {
    QFETCH(QString, brevolntHome);
    QFETCH(QString, programFolder);
    QFETCH(QString, settingsFolder);
    QFETCH(QString, dataFolder);
    QFETCH(QString, stateFolder);
    if (!brevolntHome.isEmpty()) {
        qputenv("BREVOLNT_HOME", home_.Path(brevolntHome).toLocal8Bit());
    }
    // An empty cell has to stay an empty string, because home_.Path() of one names the temporary
    // folder itself and would pass for a real program folder.
    const DataLocations locations =
        DataLocations::Resolve(programFolder.isEmpty() ? QString() : home_.Path(programFolder));
    const QString settings = home_.Path(settingsFolder);
    const QString data = home_.Path(dataFolder);
    QCOMPARE(locations.SettingsFolder(), settings);
    QCOMPARE(locations.DataFolder(), data);
    QCOMPARE(locations.SettingsPath(), settings + u"/brevolnt.ini"_s);
    QCOMPARE(locations.ServicesPath(), data + u"/brevolnt.sdf"_s);
    QCOMPARE(locations.AppsPath(), data + u"/brevolnt.adf"_s);
    QCOMPARE(locations.DefaultLogPath(), data + u"/brevolnt.bvl"_s);
    // The session journal and the budget's warnings are state; where everything is in one
    // folder, the warnings stay in the settings as they always were.
    const QString state = home_.Path(stateFolder);
    QCOMPARE(locations.JournalPath(), state + u"/brevolnt.session"_s);
    // In the XDG rows this is share/brevolnt/brevolnt.session, apart from the journal in
    // state/brevolnt; in the one-folder rows both paths are the same.
    QCOMPARE(locations.FormerJournalPath(), data + u"/brevolnt.session"_s);
    // The portable row expects portable/brevolnt.ini here, the installed row
    // state/brevolnt/brevolnt.state.
    QCOMPARE(locations.StatePath(),
             state == settings ? settings + u"/brevolnt.ini"_s : state + u"/brevolnt.state"_s);
}

void TestDataLocations::inFolderIsAbsolute() {
    const DataLocations locations = DataLocations::InFolder(u"relative/folder"_s);
    QCOMPARE(locations.DataFolder(), QDir::current().absoluteFilePath(u"relative/folder"_s));
    QVERIFY(QFileInfo(locations.SettingsPath()).isAbsolute());
}

void TestDataLocations::ensureCreatesEmptyDefinitionFiles() {
    const DataLocations locations = DataLocations::Resolve(home_.Path(u"installed"_s));
    QVERIFY(locations.EnsureDefinitionFiles());
    QCOMPARE(QFileInfo(locations.ServicesPath()).size(), 0);
    QCOMPARE(QFileInfo(locations.AppsPath()).size(), 0);
    // The call makes this folder as well, although no definition file goes into it in the XDG
    // layout.
    QVERIFY(QFileInfo(locations.SettingsFolder()).isDir());
    // The settings file comes with the first settings written, the log with the first session.
    QVERIFY(!QFileInfo::exists(locations.SettingsPath()));
    QVERIFY(!QFileInfo::exists(locations.DefaultLogPath()));
}

void TestDataLocations::ensureNeverTruncates() {
    // A folder of its own keeps these files away from the tests that share home_.
    TempHome folder;
    const QByteArray services = "ABC\tNet\t1\r\n";
    const QByteArray apps = "NET\t/usr/bin/true\r\n";
    folder.Write(u"brevolnt.sdf"_s, services);
    folder.Write(u"brevolnt.adf"_s, apps);
    const DataLocations locations = DataLocations::InFolder(folder.Path(QString()));
    QVERIFY(locations.EnsureDefinitionFiles());
    QVERIFY(locations.EnsureDefinitionFiles());
    QCOMPARE(folder.Read(u"brevolnt.sdf"_s), services);
    QCOMPARE(folder.Read(u"brevolnt.adf"_s), apps);
}

void TestDataLocations::ensureReportsFailure() {
    TempHome folder;
    // A plain file stands where the data folder should be made.
    folder.Write(u"blocked"_s, "x");
    // The folder would lie below a plain file, so making it fails for the superuser too, which a
    // folder without write permission would not ensure.
    QVERIFY(!DataLocations::InFolder(folder.Path(u"blocked/brevolnt"_s)).EnsureDefinitionFiles());
    QCOMPARE(folder.Read(u"blocked"_s), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestDataLocations)
#include "test_datalocations.moc"
