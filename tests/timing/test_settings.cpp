/*
 * Exercises IniFile, which reads and rewrites brevolnt.ini line by line, and Settings, the typed
 * layer above it, on real files under a TempHome. The table-driven slots write given bytes,
 * perform one read or a list of writes, and compare the value or the whole file byte for byte. A
 * write stays pending in the object until Flush, so memory, disk and HasUnflushedWrites are
 * checked separately. The later slots build Settings from a DataLocations and pin its defaults,
 * key names and fallbacks. Every test function builds its own TempHome, so no row depends on
 * another's file.
 */
#include "TempHome.h"
#include "platform/DataLocations.h"
#include "records/Errors.h"
#include "timing/IniFile.h"
#include "timing/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the table slot of the same name plus _data, so both must be renamed
    // together or the QFETCH calls find no columns.
    void reading_data();
    void reading();
    void integers_data();
    void integers();
    void booleans_data();
    void booleans();

    void writing_data();
    void writing();
    void writesAreSeenBeforeFlush();
    void handEditsAreSeenAndKept();
    void failedFlushKeepsOldFile_data();
    void failedFlushKeepsOldFile();

    void missingFileGivesDefaults();
    void fifoGivesDefaultsWithoutWaiting();
    void fileIsCreatedByFirstWriteOnly();
    void settingsReadTheirKeys();
    void settingsWriteTheirKeys();
    void budgetWarningsAreState();
};

namespace {

// Irregular on purpose: a lower-case header, blanks around one key and its value, a hex value, a
// comment and a blank line. writing_data spells the same text out again in its expected bytes, so
// a change here has to be repeated there.
const QByteArray ModemSample = "; modem of the study PC\r\n"
                               "[modem]\r\n"
                               "port = 3 \r\n"
                               "COM2=0x2E8\r\n"
                               "\r\n"
                               "[Log]\r\n"
                               "Name=/home/u/old.bvl\r\n";

} // namespace

void TestSettings::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // what a read with the default "dflt" gives

    // Section and key are both matched without regard to case, and the blank after the 3 in "port
    // = 3 " is trimmed from the value.
    QTest::newRow("section and key in other case")
        << ModemSample << u"MODEM"_s << u"PORT"_s << u"3"_s;
    QTest::newRow("blanks around key and value")
        << ModemSample << u"Modem"_s << u"Port"_s << u"3"_s;
    // Port exists in [modem] only; a lookup must not run on into a neighbouring section.
    QTest::newRow("key of another section") << ModemSample << u"Log"_s << u"Port"_s << u"dflt"_s;
    QTest::newRow("missing section") << ModemSample << u"Spacing"_s << u"Spc0"_s << u"dflt"_s;
    QTest::newRow("missing file content") << QByteArray() << u"Modem"_s << u"Port"_s << u"dflt"_s;
    // Only the first equals sign separates key from value: " x=y " is trimmed to "x=y" and keeps
    // its inner sign.
    QTest::newRow("value after first equals")
        << QByteArray("[A]\r\nK= x=y \r\n") << u"A"_s << u"K"_s << u"x=y"_s;
    // A key that is present with nothing behind it reads as an empty string. Callers of ReadString
    // that want a default for that case have to test for it, as Settings does for the log name.
    QTest::newRow("empty value is not the default")
        << QByteArray("[A]\r\nK=\r\n") << u"A"_s << u"K"_s << QString();
    QTest::newRow("first of two keys")
        << QByteArray("[A]\r\nK=1\r\nk=2\r\n") << u"A"_s << u"K"_s << u"1"_s;
    // [a] names the same section as [A], but only the first of them is searched. J stands in the
    // second, so it counts as missing.
    QTest::newRow("first of two sections")
        << QByteArray("[A]\r\nK=1\r\n[a]\r\nK=2\r\nJ=3\r\n") << u"A"_s << u"J"_s << u"dflt"_s;
    // A line above the first header belongs to no section and cannot be reached by any section
    // name.
    QTest::newRow("key before every section")
        << QByteArray("K=1\r\n[A]\r\n") << u"A"_s << u"K"_s << u"dflt"_s;
    QTest::newRow("semicolon comment")
        << QByteArray("[A]\r\n;K=1\r\n") << u"A"_s << u"K"_s << u"dflt"_s;
    // Blanks may stand before the comment sign; the line is still a comment and not a key named "#
    // K".
    QTest::newRow("hash comment") << QByteArray("[A]\r\n  # K=1\r\n") << u"A"_s << u"K"_s
                                  << u"dflt"_s;
    QTest::newRow("blanks inside brackets")
        << QByteArray("[ A ]\r\nK=1\r\n") << u"a"_s << u"K"_s << u"1"_s;
    // "[B" has no closing bracket, so it is no header and K still belongs to [A].
    QTest::newRow("unclosed bracket starts no section")
        << QByteArray("[A]\r\n[B\r\nK=1\r\n") << u"A"_s << u"K"_s << u"1"_s;
    QTest::newRow("lone lf") << QByteArray("[A]\nK=1\nJ=2\n") << u"A"_s << u"J"_s << u"2"_s;
    // The last line has no line end at all and must be read like the others.
    QTest::newRow("lone cr") << QByteArray("[A]\rK=1\rJ=2") << u"A"_s << u"J"_s << u"2"_s;
    // Byte 0x1A ends the text wherever it stands, so the K line behind it does not exist for the
    // reader.
    QTest::newRow("ctrl-z ends text")
        << QByteArray("[A]\r\n\x1aK=1\r\n") << u"A"_s << u"K"_s << u"dflt"_s;
    // These bytes are not valid UTF-8, so they are read as Windows-1252, where 0xE9 is é and 0x80
    // is the euro sign.
    QTest::newRow("windows-1252 value")
        << QByteArray("[A]\r\nK=caf\xe9 \x80\r\n") << u"A"_s << u"K"_s << u"caf\u00e9 \u20ac"_s;
    // The encoding is not settled once for the whole file: the comment is not valid UTF-8, yet the
    // path below it must still be read as UTF-8. The e of the comment is written \x65 because a
    // plain e after \xdf would be taken as another digit of the escape.
    QTest::newRow("utf-8 path beside a windows-1252 comment")
        << QByteArray("; Gr\xfc\xdf\x65\r\n[Log]\r\nName=/home/caf\xc3\xa9.bvl\r\n") << u"Log"_s
        << u"Name"_s << u"/home/caf\u00e9.bvl"_s;
    // The byte order mark must be dropped before the first line is examined, or "[A]" would not
    // begin with a bracket and the section would be lost.
    QTest::newRow("utf-8 value with bom")
        << QByteArray("\xef\xbb\xbf[A]\r\nK=caf\xc3\xa9\r\n") << u"A"_s << u"K"_s << u"caf\u00e9"_s;
    const QString longPath = u'/' + QString(400, u'p');
    QTest::newRow("long path is not cut")
        << QByteArray("[Log]\r\nName=" + longPath.toUtf8() + "\r\n") << u"Log"_s << u"Name"_s
        << longPath;
}

void TestSettings::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TempHome home;
    // The default "dflt" differs from the empty string, so a missing key and a key with an empty
    // value give different results.
    const IniFile file(home.Write(u"brevolnt.ini"_s, bytes));
    QCOMPARE(file.ReadString(section, key, u"dflt"_s), value);
}

void TestSettings::integers_data() {
    QTest::addColumn<QString>("value");
    // Text that is not wholly a number within the range of int gives the default; nothing is
    // clamped, wrapped or read in part. 99 is the value of no valid row, so it can only come from
    // the default.
    QTest::addColumn<int>("read"); // with the default 99

    QTest::newRow("decimal") << u"744"_s << 744;
    QTest::newRow("0x") << u"0x2E8"_s << 744;
    QTest::newRow("0X lower digits") << u"0X2e8"_s << 744;
    QTest::newRow("dollar") << u"$2E8"_s << 744;
    QTest::newRow("blanks around") << u" \t 12 \t"_s << 12;
    QTest::newRow("leading zeros") << u"0010"_s << 10;
    QTest::newRow("negative") << u"-5"_s << -5;
    QTest::newRow("plus") << u"+7"_s << 7;
    // The sign stands before the prefix: $10 is 16, so "-$10" is -16. The "0x-5" row further down
    // is the opposite order and is refused.
    QTest::newRow("negative hex") << u"-$10"_s << -16;
    QTest::newRow("largest") << u"2147483647"_s << 2147483647;
    // The literal is a long long because 2147483648 does not fit an int before the minus is
    // applied to it.
    QTest::newRow("smallest") << u"-2147483648"_s << int(-2147483648LL);
    QTest::newRow("largest hex") << u"0x7FFFFFFF"_s << 2147483647;
    QTest::newRow("above range") << u"2147483648"_s << 99;
    // Hex is read as a number and not as a bit pattern: 0x80000000 is 2147483648, one above the
    // largest int, and does not become -2147483648.
    QTest::newRow("hex above range") << u"0x80000000"_s << 99;
    QTest::newRow("far above range") << u"99999999999999999999999"_s << 99;
    QTest::newRow("below range") << u"-2147483649"_s << 99;
    QTest::newRow("trailing letters") << u"12abc"_s << 99;
    QTest::newRow("word") << u"abc"_s << 99;
    QTest::newRow("empty") << QString() << 99;
    QTest::newRow("prefix only 0x") << u"0x"_s << 99;
    QTest::newRow("prefix only dollar") << u"$"_s << 99;
    QTest::newRow("sign only") << u"-"_s << 99;
    QTest::newRow("blank inside") << u"1 2"_s << 99;
    QTest::newRow("sign after prefix") << u"0x-5"_s << 99;
    // Without 0x or $ the digits are decimal, so "2E8" is neither 744 nor a number with an
    // exponent.
    QTest::newRow("hex digit in decimal") << u"2E8"_s << 99;
    QTest::newRow("decimal point") << u"1.5"_s << 99;
    // Only the ASCII digits count. These characters are digits to Unicode as well, so a test such
    // as QChar::isDigit would let them through.
    QTest::newRow("arabic-indic digits") << u"\u0661\u0662"_s << 99;
    QTest::newRow("fullwidth digits") << u"\uff11\uff12"_s << 99;
}

void TestSettings::integers() {
    QFETCH(QString, value);
    QFETCH(int, read);
    TempHome home;
    const IniFile file(home.Write(u"brevolnt.ini"_s, "[Modem]\r\nCOM4=" + value.toUtf8() + "\r\n"));
    QCOMPARE(file.ReadInteger(u"Modem", u"COM4", 99), read);
}

void TestSettings::booleans_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("read");

    // In the four rows where the value decides, the default is the opposite of the expected
    // result, so returning the default by mistake cannot pass.
    QTest::newRow("1") << QByteArray("DataDisplay=1") << false << true;
    QTest::newRow("0") << QByteArray("DataDisplay=0") << true << false;
    QTest::newRow("any other integer") << QByteArray("DataDisplay=-2") << false << true;
    QTest::newRow("hex zero") << QByteArray("DataDisplay=$0") << true << false;
    // ReadBool knows numbers only. "no" is not one, so it gives the default, here true, just as
    // "yes" gives false in the next row.
    QTest::newRow("word with default true") << QByteArray("DataDisplay=no") << true << true;
    QTest::newRow("word with default false") << QByteArray("DataDisplay=yes") << false << false;
    QTest::newRow("missing with default true") << QByteArray("Other=0") << true << true;
}

void TestSettings::booleans() {
    QFETCH(QByteArray, line);
    QFETCH(bool, defaultValue);
    QFETCH(bool, read);
    TempHome home;
    const IniFile file(home.Write(u"brevolnt.ini"_s, "[MainWindow]\r\n" + line + "\r\n"));
    QCOMPARE(file.ReadBool(u"MainWindow", u"DataDisplay", defaultValue), read);
}

void TestSettings::writing_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("writes"); // "Section/Key=Value", applied in order
    QTest::addColumn<QByteArray>("after");

    // The replaced line keeps the file's spelling of key and section, not the caller's, but loses
    // its blanks: "port = 3 " becomes "port=2".
    QTest::newRow("value replaced, spelling and other lines kept")
        << ModemSample << QStringList{u"MODEM/Port=2"_s}
        << QByteArray("; modem of the study PC\r\n[modem]\r\nport=2\r\nCOM2=0x2E8\r\n\r\n"
                      "[Log]\r\nName=/home/u/old.bvl\r\n");
    // New keys go below COM2, the last key, and above the blank line that sets off [Log]. The
    // second write finds the first one's line in place and goes below it.
    QTest::newRow("new key after the last key of its section")
        << ModemSample << QStringList{u"Modem/Method=register"_s, u"modem/Device2=/dev/ttyUSB0"_s}
        << QByteArray(
               "; modem of the study PC\r\n[modem]\r\nport = 3 \r\nCOM2=0x2E8\r\n"
               "Method=register\r\nDevice2=/dev/ttyUSB0\r\n\r\n[Log]\r\nName=/home/u/old.bvl\r\n");
    // A comment at the end of a section may belong to the next header, so the new key must not
    // come between the two.
    QTest::newRow("new key before trailing comments of its section")
        << QByteArray("[A]\r\nK=1\r\n; about B\r\n[B]\r\n") << QStringList{u"A/J=2"_s}
        << QByteArray("[A]\r\nK=1\r\nJ=2\r\n; about B\r\n[B]\r\n");
    // With no key to follow, the new one goes directly below the header.
    QTest::newRow("new key in a section without keys")
        << QByteArray("[A]\r\n; nothing yet\r\n[B]\r\nK=1\r\n") << QStringList{u"A/J=2"_s}
        << QByteArray("[A]\r\nJ=2\r\n; nothing yet\r\n[B]\r\nK=1\r\n");
    // The last line lacks its line end; it has to be completed first, or the new text would be
    // joined to the comment. A blank line then sets off the new section, and the second write
    // finds that section already there.
    QTest::newRow("new section at the end")
        << QByteArray("[A]\r\nK=1\r\n; last words")
        << QStringList{u"Spacing/Spc0=40"_s, u"Spacing/Spc1=50"_s}
        << QByteArray("[A]\r\nK=1\r\n; last words\r\n\r\n[Spacing]\r\nSpc0=40\r\nSpc1=50\r\n");
    // The blank line at the end already separates the sections, so no second one is added.
    QTest::newRow("new section after a blank last line")
        << QByteArray("[A]\r\nK=1\r\n\r\n") << QStringList{u"B/J=2"_s}
        << QByteArray("[A]\r\nK=1\r\n\r\n[B]\r\nJ=2\r\n");
    QTest::newRow("empty file") << QByteArray() << QStringList{u"Modem/Port=2"_s}
                                << QByteArray("[Modem]\r\nPort=2\r\n");
    // The line replaced is the one a read would find, so the new value is read back although K=2
    // stays below it.
    QTest::newRow("first of two keys")
        << QByteArray("[A]\r\nK=1\r\nK=2\r\n") << QStringList{u"A/k=3"_s}
        << QByteArray("[A]\r\nK=3\r\nK=2\r\n");
    // J is added to the first [A] although the second has one, because reads look in the first
    // only.
    QTest::newRow("first of two sections")
        << QByteArray("[A]\r\nK=1\r\n[A]\r\nJ=1\r\n") << QStringList{u"A/J=2"_s}
        << QByteArray("[A]\r\nK=1\r\nJ=2\r\n[A]\r\nJ=1\r\n");
    QTest::newRow("key before every section is not the section's")
        << QByteArray("K=1\r\n[A]\r\n") << QStringList{u"A/K=2"_s}
        << QByteArray("K=1\r\n[A]\r\nK=2\r\n");
    QTest::newRow("later write of the same key wins")
        << QByteArray() << QStringList{u"A/K=1"_s, u"a/k=2"_s} << QByteArray("[A]\r\nK=2\r\n");
    // The whole file is written anew with CRLF, including lines that no write touched.
    QTest::newRow("lone lf file comes back with crlf")
        << QByteArray("[A]\nK=1\n# note\n") << QStringList{u"A/K=2"_s}
        << QByteArray("[A]\r\nK=2\r\n# note\r\n");
    // The comment survives as text, not as bytes: the file is written in UTF-8, so the single byte
    // 0xFC comes back as C3 BC.
    QTest::newRow("windows-1252 comment survives")
        << QByteArray("; Gr\xfc\xdf\x65 \x80\r\n[A]\r\nK=1\r\n") << QStringList{u"A/K=2"_s}
        << QByteArray("; Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac\r\n[A]\r\nK=2\r\n");
    // The value is cut at its first line break; otherwise the rest would become lines of the file
    // and open a [Modem] section of its own.
    QTest::newRow("value ends at a line break")
        << QByteArray() << QStringList{u"Log/Name=/a.bvl\n[Modem]\nRegisterFile=/dev/mem"_s}
        << QByteArray("[Log]\r\nName=/a.bvl\r\n");
    // Either would end the file's text, and the sections after it would be lost.
    QTest::newRow("value ends at ctrl-z")
        << QByteArray("[Log]\r\nName=/old.bvl\r\n[Modem]\r\nPort=3\r\n")
        << QStringList{u"Log/Name=/a\x1a.bvl"_s}
        << QByteArray("[Log]\r\nName=/a\r\n[Modem]\r\nPort=3\r\n");
    // The _s literal knows its length, so the nul stays inside the QString and reaches WriteString
    // with the text behind it.
    QTest::newRow("value ends at nul")
        << QByteArray("[Log]\r\nName=/old.bvl\r\n[Modem]\r\nPort=3\r\n")
        << QStringList{u"Log/Name=/a\0.bvl"_s}
        << QByteArray("[Log]\r\nName=/a\r\n[Modem]\r\nPort=3\r\n");
}

void TestSettings::writing() {
    QFETCH(QByteArray, before);
    QFETCH(QStringList, writes);
    QFETCH(QByteArray, after);
    TempHome home;
    IniFile file(home.Write(u"brevolnt.ini"_s, before));
    for (const QString& write : writes) {
        // Split at the first slash and the first equals sign, since values hold slashes too: in
        // "modem/Device2=/dev/ttyUSB0" they are at 5 and 13, and the 7 characters between them are
        // the key.
        const qsizetype slash = write.indexOf(u'/');
        const qsizetype equals = write.indexOf(u'=');
        file.WriteString(write.left(slash), write.mid(slash + 1, equals - slash - 1),
                         write.mid(equals + 1));
    }
    file.Flush();
    QCOMPARE(home.Read(u"brevolnt.ini"_s), after);
    QVERIFY(!file.HasUnflushedWrites());
}

void TestSettings::writesAreSeenBeforeFlush() {
    TempHome home;
    IniFile file(home.Write(u"brevolnt.ini"_s, ModemSample));
    // Port replaces a value of the file, while [MainWindow] does not exist there yet; reads must
    // find both among the pending writes.
    file.WriteInteger(u"Modem", u"Port", 4);
    file.WriteBool(u"MainWindow", u"DataDisplay", true);
    QCOMPARE(file.ReadInteger(u"modem", u"port", 0), 4);
    QCOMPARE(file.ReadBool(u"MainWindow", u"DataDisplay", false), true);
    QCOMPARE(home.Read(u"brevolnt.ini"_s), ModemSample);
    QVERIFY(file.HasUnflushedWrites());
}

// The port settings are read anew each time the port is configured, and a hand edit made while
// the program runs must survive the settings it writes at its end.
void TestSettings::handEditsAreSeenAndKept() {
    TempHome home;
    IniFile file(home.Write(u"brevolnt.ini"_s, ModemSample));
    file.WriteInteger(u"Modem", u"Port", 2);
    // This replaces the whole file, comment and [Log] included, after the IniFile was built and
    // while a write of Port is pending.
    home.Write(u"brevolnt.ini"_s, "[Modem]\r\nPort=1\r\nCOM2=$3E8\r\n");
    QCOMPARE(file.ReadInteger(u"Modem", u"COM2", 0), 1000);
    // For the same key the pending write takes precedence over the hand edit, which says 1.
    QCOMPARE(file.ReadInteger(u"Modem", u"Port", 0), 2);
    file.Flush();
    // Flush applies the pending writes to the file as it is now. Writing back the text seen at
    // construction would bring [Log] back and lose the edited COM2.
    QCOMPARE(home.Read(u"brevolnt.ini"_s), QByteArray("[Modem]\r\nPort=2\r\nCOM2=$3E8\r\n"));
}

// Flush fills a temporary file beside the target, and each row keeps that file from being created.
// The 250-character name itself fits the usual limit of 255 bytes, while the longer temporary name
// does not.
void TestSettings::failedFlushKeepsOldFile_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnlyFolder");

    QTest::newRow("missing folder") << u"missing"_s << u"brevolnt.ini"_s << false;
    // The temporary file beside it gets a longer name than the folder allows.
    QTest::newRow("no room for the temporary name") << QString() << QString(250, u'i') << false;
    QTest::newRow("read-only folder") << QString() << u"brevolnt.ini"_s << true;
}

void TestSettings::failedFlushKeepsOldFile() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(bool, readOnlyFolder);
    TempHome home;
    const QString path =
        folder.isEmpty() ? home.Write(name, ModemSample) : home.Path(folder + u'/' + name);
    const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // The sample has to be written before the folder loses its write permission.
    if (readOnlyFolder) {
        QFile::setPermissions(home.Path(QString()), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    IniFile file(path);
    file.WriteInteger(u"Modem", u"Port", 1);
    bool failed = false;
    try {
        file.Flush();
    } catch (const FileError& error) {
        failed = true;
        // The message names the file the user knows, not the temporary one.
        QCOMPARE(error.Message(), u"Cannot create file "_s + path);
    }
    // Restored ahead of the checks below, because a failing check or QSKIP leaves the function at
    // once and the folder would stay read-only.
    QFile::setPermissions(home.Path(QString()), writable);
    if (readOnlyFolder && !failed) {
        QSKIP("the folder stays writable for this user (root)");
    }
    QVERIFY(failed);
    QCOMPARE(home.Read(folder.isEmpty() ? name : folder + u'/' + name),
             folder.isEmpty() ? ModemSample : QByteArray());
    // One file means that only the old one is there: a failed flush leaves no temporary file
    // behind.
    QCOMPARE(QDir(home.Path(QString())).entryList(QDir::Files).size(), folder.isEmpty() ? 1 : 0);
    // The write stays pending and readable, so a later Flush can try again.
    QVERIFY(file.HasUnflushedWrites());
    QCOMPARE(file.ReadInteger(u"Modem", u"Port", 0), 1);
}

void TestSettings::missingFileGivesDefaults() {
    TempHome home;
    const DataLocations locations = DataLocations::InFolder(home.Path(u"data"_s));
    const Settings settings(locations);
    QCOMPARE(settings.Port(), 0);
    // These are the usual bases of COM1 to COM4: 0x3F8, 0x2F8, 0x3E8 and 0x2E8. The -1 stands for
    // an empty optional and makes it show as a plain mismatch.
    QCOMPARE(settings.PortBase(1).value_or(-1), 1016);
    QCOMPARE(settings.PortBase(2).value_or(-1), 760);
    QCOMPARE(settings.PortBase(3).value_or(-1), 1000);
    QCOMPARE(settings.PortBase(4).value_or(-1), 744);
    // Only ports 1 to 4 have a base. Port() answers 0 by default, so its result may well have none
    // and the optional must be checked.
    QVERIFY(!settings.PortBase(0));
    QVERIFY(!settings.PortBase(5));
    QCOMPARE(settings.Method(), CarrierMethod::Driver);
    // Ports count from 1 and the Linux devices from 0, so port 4 is ttyS3.
    QCOMPARE(settings.Device(1).value_or(QString()), u"/dev/ttyS0"_s);
    QCOMPARE(settings.Device(4).value_or(QString()), u"/dev/ttyS3"_s);
    QVERIFY(!settings.Device(0));
    QCOMPARE(settings.RegisterFile(), u"/dev/port"_s);
    QCOMPARE(settings.Interface(), u"ppp0"_s);
    QCOMPARE(settings.SysfsFolder(), u"/sys"_s);
    QCOMPARE(settings.LogName(), locations.DefaultLogPath());
    QCOMPARE(settings.TimeWindowTop(), 0);
    // The caller supplies this default, unlike those of the other positions.
    QCOMPARE(settings.TimeWindowLeft(1234), 1234);
    QCOMPARE(settings.MainWindowTop(), 0);
    QCOMPARE(settings.MainWindowLeft(), 0);
    QCOMPARE(settings.MainWindowWidth(), 622);
    QCOMPARE(settings.MainWindowHeight(), 250);
    QCOMPARE(settings.DataDisplay(), false);
    for (int section = 0; section < Settings::SpacingSections; ++section) {
        QCOMPARE(settings.Spacing(section), 0);
    }
}

// open() of a FIFO without a writer would wait for ever, and the program would never start.
void TestSettings::fifoGivesDefaultsWithoutWaiting() {
    TempHome home;
    const QString path = home.Path(u"brevolnt.ini"_s);
    // mkfifo answers 0 on success. Nothing opens the FIFO for writing, so a blocking open for
    // reading would hang the test here.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const IniFile file(path);
    QCOMPARE(file.ReadString(u"Log"_s, u"Name"_s, u"dflt"_s), u"dflt"_s);
}

void TestSettings::fileIsCreatedByFirstWriteOnly() {
    TempHome home;
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    const QString path = home.Path(u"brevolnt.ini"_s);
    QCOMPARE(settings.Port(), 0);
    // A flush with nothing pending must not leave an empty file behind; a mere read must not
    // either.
    settings.Flush();
    QVERIFY(!QFileInfo::exists(path));
    settings.SetPort(2);
    QVERIFY(!QFileInfo::exists(path));
    settings.Flush();
    QCOMPARE(home.Read(u"brevolnt.ini"_s), QByteArray("[Modem]\r\nPort=2\r\n"));
}

void TestSettings::settingsReadTheirKeys() {
    TempHome home;
    // Section and key names differ in case from those Settings writes. COM3, the log name and the
    // window height hold unusable values, so these must come out as 1000, the default path and
    // 250.
    home.Write(u"brevolnt.ini"_s,
               "[MODEM]\r\nport=2\r\ncom2=0x2E8\r\nCOM3=junk\r\nmethod=Register\r\n"
               "device2=/dev/ttyUSB0\r\nregisterfile=/tmp/uart\r\n"
               "[log]\r\nname=\r\n"
               "[timewindow]\r\ntop=12\r\nleft=-3\r\n"
               "[mainwindow]\r\ntop=$10\r\nleft=20\r\nwidth=800\r\nheight=x\r\n"
               "datadisplay=1\r\n"
               "[spacing]\r\nspc3=120\r\nSPC7=9\r\n");
    const DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    const Settings settings(locations);
    QCOMPARE(settings.Port(), 2);
    QCOMPARE(settings.PortBase(2).value_or(-1), 744);
    QCOMPARE(settings.PortBase(3).value_or(-1), 1000);
    QCOMPARE(settings.Method(), CarrierMethod::Register);
    QCOMPARE(settings.Device(2).value_or(QString()), u"/dev/ttyUSB0"_s);
    QCOMPARE(settings.Device(3).value_or(QString()), u"/dev/ttyS2"_s);
    QCOMPARE(settings.RegisterFile(), u"/tmp/uart"_s);
    // Settings takes an empty name as no name and falls back, although ReadString itself would
    // hand back the empty string.
    QCOMPARE(settings.LogName(), locations.DefaultLogPath());
    QCOMPARE(settings.TimeWindowTop(), 12);
    QCOMPARE(settings.TimeWindowLeft(500), -3);
    QCOMPARE(settings.MainWindowTop(), 16);
    QCOMPARE(settings.MainWindowLeft(), 20);
    QCOMPARE(settings.MainWindowWidth(), 800);
    QCOMPARE(settings.MainWindowHeight(), 250);
    QCOMPARE(settings.DataDisplay(), true);
    QCOMPARE(settings.Spacing(3), 120);
    QCOMPARE(settings.Spacing(7), 9);
    QCOMPARE(settings.Spacing(0), 0);

    // The same Settings object is asked again after each rewrite, which shows that it keeps no
    // copy of the values. A method it does not know counts as Driver.
    home.Write(u"brevolnt.ini"_s, "[Modem]\r\nMethod=serial\r\n");
    QCOMPARE(settings.Method(), CarrierMethod::Driver);
    home.Write(u"brevolnt.ini"_s,
               "[Modem]\r\nmethod=INTERFACE\r\ninterface=wwan0\r\nsysfsfolder=/tmp/sys\r\n");
    QCOMPARE(settings.Method(), CarrierMethod::Interface);
    QCOMPARE(settings.Interface(), u"wwan0"_s);
    QCOMPARE(settings.SysfsFolder(), u"/tmp/sys"_s);
    home.Write(u"brevolnt.ini"_s, "[Modem]\r\nInterface=\r\n");
    QCOMPARE(settings.Interface(), u"ppp0"_s);
}

void TestSettings::settingsWriteTheirKeys() {
    TempHome home;
    Settings settings(DataLocations::InFolder(home.Path(QString())));
    settings.SetLogName(u"/home/u/2024.bvl"_s);
    settings.SetTimeWindowPosition(5, 700);
    settings.SetPort(3);
    settings.SetMainWindowPosition(10, 20);
    settings.SetMainWindowSize(640, 300);
    // Each section gets its own value, 0 to 70 in steps of ten, so that a mixed-up index shows in
    // the file.
    for (int section = 0; section < Settings::SpacingSections; ++section) {
        settings.SetSpacing(section, 10 * section);
    }
    settings.SetDataDisplay(true);
    settings.SetMethod(CarrierMethod::Interface);
    settings.SetInterface(u"usb0"_s);
    settings.SetDevice(2, u"/dev/ttyACM0"_s);
    // There is no port 5, so this call must leave no line; the expected text has Device2 only.
    settings.SetDevice(5, u"/dev/ttyACM1"_s);
    settings.Flush();
    // Sections and keys stand in the order of their first write. Method, Interface and Device2 are
    // set after [MainWindow] and [Spacing] exist, yet join [Modem] below Port.
    QCOMPARE(
        home.Read(u"brevolnt.ini"_s),
        QByteArray(
            "[Log]\r\nName=/home/u/2024.bvl\r\n\r\n"
            "[TimeWindow]\r\nTop=5\r\nLeft=700\r\n\r\n"
            "[Modem]\r\nPort=3\r\nMethod=interface\r\nInterface=usb0\r\n"
            "Device2=/dev/ttyACM0\r\n\r\n"
            "[MainWindow]\r\nTop=10\r\nLeft=20\r\nWidth=640\r\nHeight=300\r\nDataDisplay=1\r\n\r\n"
            "[Spacing]\r\nSpc0=0\r\nSpc1=10\r\nSpc2=20\r\nSpc3=30\r\nSpc4=40\r\nSpc5=50\r\n"
            "Spc6=60\r\nSpc7=70\r\n"));
}

// Installed without a portable folder, the budget's warnings go to the state file; a warning
// that an older version kept in the settings counts until then.
void TestSettings::budgetWarningsAreState() {
    const TempHome home;
    // With BREVOLNT_HOME cleared and an empty folder given, the XDG variables decide the places.
    // All of this has to be set before Resolve reads it.
    qunsetenv("BREVOLNT_HOME");
    qputenv("XDG_CONFIG_HOME", home.Path(u"config"_s).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.Path(u"share"_s).toLocal8Bit());
    qputenv("XDG_STATE_HOME", home.Path(u"state"_s).toLocal8Bit());
    const DataLocations locations = DataLocations::Resolve(QString());
    QVERIFY(locations.EnsureDefinitionFiles());
    home.Write(u"config/brevolnt/brevolnt.ini"_s,
               "[Budget]\r\nWarned:NET=2026-12-01 80\r\nWarned:WEB=2026-12-01 100\r\n");
    Settings settings(locations);
    // The state file has no entry for NET yet, so the one in the settings still counts.
    QCOMPARE(settings.BudgetWarned(u"NET"), u"2026-12-01 80"_s);
    settings.SetBudgetWarned(u"NET", u"2026-12-01 100"_s);
    settings.Flush();
    // A fresh Settings object sees only what reached the disk: NET now comes from the state file,
    // while WEB still falls back to the settings.
    QCOMPARE(Settings(locations).BudgetWarned(u"NET"), u"2026-12-01 100"_s);
    QCOMPARE(Settings(locations).BudgetWarned(u"WEB"), u"2026-12-01 100"_s);
    QVERIFY(home.Read(u"state/brevolnt/brevolnt.state"_s).contains("2026-12-01 100"));
    QVERIFY(!home.Read(u"config/brevolnt/brevolnt.ini"_s).contains("Warned:NET=2026-12-01 100"));
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included at the end of the
// same file.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
