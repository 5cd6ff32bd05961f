/*
 * Checks that SettleUtf8Locale leaves an environment whose characters are UTF-8 while the locale
 * names Qt reads stay as they were. A row sets variables, records the six names, calls the
 * function, loads the locale from the environment and compares. Variables and locale belong to the
 * whole process, so init resets them between rows.
 */
#include "platform/Utf8Locale.h"

#include <QTest>
#include <clocale>
#include <langinfo.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QList<QByteArray> Categories = {
    "LC_CTYPE", "LC_NUMERIC", "LC_TIME",    "LC_COLLATE",   "LC_MONETARY",    "LC_MESSAGES",
    "LC_PAPER", "LC_NAME",    "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

// The categories Qt takes its own locale from, each from LC_ALL, else its variable, else LANG.
const QList<QByteArray> QtCategories = {"LC_NUMERIC",  "LC_TIME",        "LC_MONETARY",
                                        "LC_MESSAGES", "LC_MEASUREMENT", "LC_COLLATE"};

// An empty variable counts as unset. With LANG=POSIX and LC_TIME=xx_XX.UTF-8, LC_TIME gives
// xx_XX.UTF-8 and the other categories give POSIX.
QByteArray NameOf(const QByteArray& category) {
    for (const QByteArray& variable : {QByteArray("LC_ALL"), category, QByteArray("LANG")}) {
        if (!qgetenv(variable.constData()).isEmpty()) {
            return qgetenv(variable.constData());
        }
    }
    return "C";
}

QList<QByteArray> QtNames() {
    QList<QByteArray> names;
    for (const QByteArray& category : QtCategories) {
        names.append(NameOf(category));
    }
    return names;
}

} // namespace

class TestUtf8Locale : public QObject {
    Q_OBJECT

private slots:
    void init();
    void charactersBecomeUtf8AndTheUsersLocaleStays_data();
    void charactersBecomeUtf8AndTheUsersLocaleStays();
};

// Runs before each data row. The locale goes back to "C" as well, because the row before it loaded
// its own.
void TestUtf8Locale::init() {
    std::setlocale(LC_ALL, "C");
    for (const QByteArray& category : Categories) {
        qunsetenv(category.constData());
    }
    qunsetenv("LC_ALL");
    qunsetenv("LANG");
}

void TestUtf8Locale::charactersBecomeUtf8AndTheUsersLocaleStays_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("LC_ALL not installed") << QStringList{u"LC_ALL=xx_XX.UTF-8"_s};
    QTest::newRow("Latin-1 LC_ALL not installed") << QStringList{u"LC_ALL=xx_XX.ISO-8859-1"_s};
    QTest::newRow("LC_ALL C over LANG") << QStringList{u"LC_ALL=C"_s, u"LANG=xx_XX.UTF-8"_s};
    QTest::newRow("nothing set, as in cron") << QStringList{};
    QTest::newRow("LANG POSIX, LC_TIME not installed")
        << QStringList{u"LANG=POSIX"_s, u"LC_TIME=xx_XX.UTF-8"_s};
    QTest::newRow("LANG C, LC_MONETARY C.UTF-8")
        << QStringList{u"LANG=C"_s, u"LC_MONETARY=C.UTF-8"_s};
    QTest::newRow("already UTF-8") << QStringList{u"LANG=C.UTF-8"_s};
}

// Qt's start calls setlocale(LC_ALL, "") and warns unless the characters are UTF-8 then.
void TestUtf8Locale::charactersBecomeUtf8AndTheUsersLocaleStays() {
    QFETCH(QStringList, environment);
    for (const QString& setting : environment) {
        const QStringList parts = setting.split(u'=');
        qputenv(parts.at(0).toLatin1().constData(), parts.at(1).toLatin1());
    }
    // Only the resulting names are compared, so a name may move from one variable to another.
    // LC_CTYPE is not among them and may change.
    const QList<QByteArray> names = QtNames();
    SettleUtf8Locale();
    std::setlocale(LC_ALL, "");
    // A setlocale call that fails leaves the earlier locale in force, so a name that is not
    // installed can show up here.
    QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
    QCOMPARE(QtNames(), names);
}

QTEST_GUILESS_MAIN(TestUtf8Locale)
#include "test_utf8locale.moc"
