/*
 * Checks how dates and times are read from and written to text under the current DateFormat, which
 * is shared state that the readers and ShortDateText use without being passed it. Data rows carry
 * a short format key; FormatNamed turns it into a DateFormat, the test makes that current, and
 * then the conversion runs. Rows whose expected date is invalid stand for input that must throw
 * ConversionError. The later tests build formats from bare patterns or from QLocale data and check
 * both the fields and the text they lead to.
 */
#include "TariffLines.h"
#include "records/Errors.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Maps the format key of a data row to a DateFormat. The key "MDY/" has no branch of its own: it
// reaches the final return, and so does a key not listed here. A new key therefore needs its own
// branch, or its rows run under the month-first format.
DateFormat FormatNamed(const QString& name) {
    if (name == u"DMY.") {
        return DayMonthYear(u'.');
    }
    if (name == u"DMY/") {
        return DayMonthYear(u'/');
    }
    if (name == u"YMD-") {
        return YearMonthDay(u'-');
    }
    if (name == u"YMD.") {
        return YearMonthDay(u'.');
    }
    if (name == u"MDY-") {
        DateFormat format = MonthDayYear();
        format.dateSeparator = u'-';
        return format;
    }
    if (name == u"MDY p.m.") {
        DateFormat format = MonthDayYear();
        // With these markers set, the rows expect both "P.M." and the plain "PM" to be read, so
        // the format's own markers add to the plain ones and do not replace them.
        format.amText = QStringLiteral("a.m.");
        format.pmText = QStringLiteral("p.m.");
        return format;
    }
    if (name == u"DMY. time.") {
        DateFormat format = DayMonthYear(u'.');
        // Date and time now share one separator, so in "24.12.96 10.15.30" the point alone cannot
        // tell where the date ends.
        format.timeSeparator = u'.';
        return format;
    }
    return MonthDayYear();
}

// Passed as the year for texts that give only two numbers, so the expected values in the tables do
// not depend on the day the test runs.
constexpr int CurrentYear = 2026;

} // namespace

// QTest runs the private slots as tests, except those ending in _data, which fill the table for
// the slot of the same name, and init.
class TestMomentText : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and before each data row. A format set by one row
    // thus cannot reach the next, and tests that set none can count on month-first order.
    void init() { DateFormat::SetCurrent(MonthDayYear()); }

    void textToMoment_data();
    void textToMoment();
    void textToMomentMessageNamesWholeText();
    void twoNumbersWithoutYearUseTheWallClock();

    void textToDate_data();
    void textToDate();

    void recordMoment();

    void shortDateText_data();
    void shortDateText();
    void clockText();

    void fromLocale_data();
    void fromLocale();
    void currentIsWhatWasSet();
};

void TestMomentText::textToMoment_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment");
    // A default QDateTime is invalid, which textToMoment takes as the sign that the text must be
    // refused.
    const QDateTime invalid;
    // The time parts default to zero, so a row with a date alone expects midnight.
    auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    };
    QTest::newRow("mdy date and time")
        << u"MDY/"_s << u"12/24/96 10:15"_s << at(1996, 12, 24, 10, 15);
    QTest::newRow("mdy seconds") << u"MDY/"_s << u"12/24/26 10:15:30"_s
                                 << at(2026, 12, 24, 10, 15, 30);
    QTest::newRow("mdy date alone") << u"MDY/"_s << u"12/24/1996"_s << at(1996, 12, 24);
    QTest::newRow("mdy one-digit parts") << u"MDY/"_s << u"3/5/26 9:05"_s << at(2026, 3, 5, 9, 5);
    // This is the shape ShortDateText gives for the pattern M/d/yy, with the month padded and the
    // day not, so written dates must read back.
    QTest::newRow("padded short date") << u"MDY/"_s << u"03/5/26 09:05"_s << at(2026, 3, 5, 9, 5);
    QTest::newRow("blanks everywhere")
        << u"MDY/"_s << u"  12 / 24 / 26   10 : 15 : 30  "_s << at(2026, 12, 24, 10, 15, 30);
    QTest::newRow("mdy dash") << u"MDY-"_s << u"12-24-26 10:15"_s << at(2026, 12, 24, 10, 15);
    QTest::newRow("dmy point") << u"DMY."_s << u"24.12.96 10:15"_s << at(1996, 12, 24, 10, 15);
    QTest::newRow("dmy slash") << u"DMY/"_s << u"24/12/96 10:15"_s << at(1996, 12, 24, 10, 15);
    QTest::newRow("ymd dash") << u"YMD-"_s << u"1996-12-24 10:15"_s << at(1996, 12, 24, 10, 15);
    QTest::newRow("ymd two-digit year") << u"YMD-"_s << u"96-12-24"_s << at(1996, 12, 24);
    // A closing separator is accepted after three numbers, here with blanks in between; after two
    // numbers, as in "12/24/" below, it is an error.
    QTest::newRow("ymd trailing separator") << u"YMD."_s << u"2024. 03. 10."_s << at(2024, 3, 10);
    QTest::newRow("dmy time separator point")
        << u"DMY. time."_s << u"24.12.96 10.15.30"_s << at(1996, 12, 24, 10, 15, 30);
    QTest::newRow("two numbers mdy")
        << u"MDY/"_s << u"12/24 10:15"_s << at(CurrentYear, 12, 24, 10, 15);
    QTest::newRow("two numbers dmy") << u"DMY."_s << u"24.12"_s << at(CurrentYear, 12, 24);
    // With the year left out, year-first order still puts the month before the day, so 12-24 is 24
    // December of CurrentYear.
    QTest::newRow("two numbers ymd are month and day")
        << u"YMD-"_s << u"12-24"_s << at(CurrentYear, 12, 24);
    // The next rows fix the turn of the century for two-digit years: 79 becomes 2079 and 80
    // becomes 1980.
    QTest::newRow("year 79 is 2079") << u"MDY/"_s << u"1/1/79"_s << at(2079, 1, 1);
    QTest::newRow("year 80 is 1980") << u"MDY/"_s << u"1/1/80"_s << at(1980, 1, 1);
    QTest::newRow("year 99 is 1999") << u"MDY/"_s << u"12/31/99"_s << at(1999, 12, 31);
    QTest::newRow("year 00 is 2000") << u"MDY/"_s << u"2/29/00"_s << at(2000, 2, 29);
    QTest::newRow("one-digit year") << u"MDY/"_s << u"1/1/5"_s << at(2005, 1, 1);
    // The number of digits decides, not the value: "99" is 1999, but "099" is the year 99.
    QTest::newRow("three-digit year is literal") << u"MDY/"_s << u"1/1/099"_s << at(99, 1, 1);
    QTest::newRow("four-digit year") << u"MDY/"_s << u"1/1/2079"_s << at(2079, 1, 1);
    QTest::newRow("am") << u"MDY/"_s << u"12/24/26 10:15 AM"_s << at(2026, 12, 24, 10, 15);
    QTest::newRow("pm lower case")
        << u"MDY/"_s << u"12/24/26 10:15 pm"_s << at(2026, 12, 24, 22, 15);
    // On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12, while other PM hours gain 12, so
    // 1:02:03 PM is 13:02:03.
    QTest::newRow("12 am is midnight")
        << u"MDY/"_s << u"12/24/26 12:00 Am"_s << at(2026, 12, 24, 0, 0);
    QTest::newRow("12 pm is noon")
        << u"MDY/"_s << u"12/24/26 12:30PM"_s << at(2026, 12, 24, 12, 30);
    QTest::newRow("pm with seconds")
        << u"MDY/"_s << u"12/24/26 1:02:03 PM"_s << at(2026, 12, 24, 13, 2, 3);
    QTest::newRow("system pm marker")
        << u"MDY p.m."_s << u"12/24/26 10:15 P.M."_s << at(2026, 12, 24, 22, 15);
    QTest::newRow("plain pm beside system markers")
        << u"MDY p.m."_s << u"12/24/26 10:15 PM"_s << at(2026, 12, 24, 22, 15);
    QTest::newRow("last second") << u"MDY/"_s << u"12/31/26 23:59:59"_s
                                 << at(2026, 12, 31, 23, 59, 59);
    QTest::newRow("leap day") << u"MDY/"_s << u"2/29/24"_s << at(2024, 2, 29);

    // From here on the texts must be refused. This one differs from the accepted leap day only in
    // its year, so the day has to be checked against the month and the year together.
    QTest::newRow("no leap day") << u"MDY/"_s << u"2/29/23"_s << invalid;
    QTest::newRow("day 31 of april") << u"MDY/"_s << u"4/31/26"_s << invalid;
    QTest::newRow("month 13") << u"MDY/"_s << u"13/1/26"_s << invalid;
    QTest::newRow("day 0") << u"MDY/"_s << u"1/0/26"_s << invalid;
    // Four digits are taken literally, and QDate has no year 0; the two-digit "00" above is 2000
    // instead.
    QTest::newRow("year 0000") << u"MDY/"_s << u"1/1/0000"_s << invalid;
    QTest::newRow("five digits") << u"MDY/"_s << u"12/24/19960"_s << invalid;
    QTest::newRow("one number") << u"MDY/"_s << u"12"_s << invalid;
    QTest::newRow("empty") << u"MDY/"_s << u""_s << invalid;
    QTest::newRow("blanks") << u"MDY/"_s << u"   "_s << invalid;
    QTest::newRow("wrong separator") << u"MDY/"_s << u"12.24.26"_s << invalid;
    QTest::newRow("dangling separator after two") << u"MDY/"_s << u"12/24/"_s << invalid;
    QTest::newRow("hour 24") << u"MDY/"_s << u"12/24/26 24:00"_s << invalid;
    QTest::newRow("minute 60") << u"MDY/"_s << u"12/24/26 10:60"_s << invalid;
    QTest::newRow("second 60") << u"MDY/"_s << u"12/24/26 10:15:60"_s << invalid;
    // An hour needs its minutes; a bare 10 is not read as 10:00.
    QTest::newRow("hours alone") << u"MDY/"_s << u"12/24/26 10"_s << invalid;
    QTest::newRow("dangling time separator") << u"MDY/"_s << u"12/24/26 10:15:"_s << invalid;
    // With a marker the hour must lie from 1 to 12, so 13 PM and 0 AM fail although 13:00 and 0:30
    // are hours of the 24-hour clock.
    QTest::newRow("13 pm") << u"MDY/"_s << u"12/24/26 13:00 PM"_s << invalid;
    QTest::newRow("0 am") << u"MDY/"_s << u"12/24/26 0:30 AM"_s << invalid;
    QTest::newRow("unknown marker") << u"MDY/"_s << u"12/24/26 10:15 XM"_s << invalid;
    QTest::newRow("text after time") << u"MDY/"_s << u"12/24/26 10:15 x"_s << invalid;
    QTest::newRow("text after date") << u"MDY/"_s << u"12/24/26x"_s << invalid;
    QTest::newRow("signed number") << u"MDY/"_s << u"-12/24/26"_s << invalid;
}

void TestMomentText::textToMoment() {
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    // The format must be current before the text is read, because TextToMoment has no parameter
    // for it.
    DateFormat::SetCurrent(FormatNamed(format));
    if (!moment.isValid()) {
        QVERIFY_THROWS_EXCEPTION(ConversionError, TextToMoment(text, CurrentYear));
        return;
    }
    const Moment read = TextToMoment(text, CurrentYear);
    QCOMPARE(read.date, moment.date());
    QCOMPARE(read.time, moment.time());
}

// Hour 25 is the faulty part, yet the message must quote the whole input, including its leading
// blank.
void TestMomentText::textToMomentMessageNamesWholeText() {
    try {
        TextToMoment(u" 12/24/26 25:00");
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), QStringLiteral("' 12/24/26 25:00' is not a valid date and time"));
    }
}

void TestMomentText::twoNumbersWithoutYearUseTheWallClock() {
    // The year is taken before and after the call, since New Year may fall in between: if before
    // is 2026 and the text is read in 2027, the second comparison still holds.
    const int before = QDate::currentDate().year();
    const Moment read = TextToMoment(u"6/15 12:00");
    QVERIFY(read.date.year() == before || read.date.year() == QDate::currentDate().year());
    QCOMPARE(read.date.month(), 6);
    QCOMPARE(read.date.day(), 15);
}

void TestMomentText::textToDate_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("mdy") << u"MDY/"_s << u"12/24/96"_s << QDate(1996, 12, 24);
    QTest::newRow("dmy two numbers") << u"DMY."_s << u" 24.12 "_s << QDate(CurrentYear, 12, 24);
    QTest::newRow("ymd") << u"YMD-"_s << u"2026-02-28"_s << QDate(2026, 2, 28);
    // TextToDate refuses a time after the date, though TextToMoment accepts the same text.
    QTest::newRow("time not taken") << u"MDY/"_s << u"12/24/96 10:15"_s << QDate();
    QTest::newRow("no date") << u"MDY/"_s << u"2/30/96"_s << QDate();
}

void TestMomentText::textToDate() {
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    DateFormat::SetCurrent(FormatNamed(format));
    if (date.isValid()) {
        QCOMPARE(TextToDate(text, CurrentYear), date);
        return;
    }
    try {
        TextToDate(text, CurrentYear);
        QFAIL("no error");
    } catch (const ConversionError& error) {
        // The expected message is built from the untrimmed row text and ends in "date", where
        // TextToMoment says "date and time".
        QCOMPARE(error.Message(), u'\'' + text + QStringLiteral("' is not a valid date"));
    }
}

void TestMomentText::recordMoment() {
    // The third value of the line must not move the result: adding 00:10:00 to 23:59 would give
    // 00:09 on 25 December, but 24 December 23:59 is expected.
    const Moment last = RecordMoment(
        LogLine(QStringLiteral("12/24/26"), QStringLiteral("23:59"), QStringLiteral("00:10:00")));
    QCOMPARE(last.date, QDate(2026, 12, 24));
    QCOMPARE(last.time, QTime(23, 59, 0));
    // RecordMoment also follows the current format, so the day-first text below needs this call.
    DateFormat::SetCurrent(DayMonthYear());
    const Moment dmy = RecordMoment(
        LogLine(QStringLiteral("24.12.96"), QStringLiteral("10:15"), QStringLiteral("00:10:00")));
    QCOMPARE(dmy.date, QDate(1996, 12, 24));
    QCOMPARE(dmy.time, QTime(10, 15));
    try {
        // The time holds a letter O in place of a zero. The expected message shows date and time
        // joined by one blank, as a single text.
        RecordMoment(LogLine(QStringLiteral("24.12.96"), QStringLiteral("1O:15"),
                             QStringLiteral("00:10:00")));
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'24.12.96 1O:15' is not a valid date and time"));
    }
}

void TestMomentText::shortDateText_data() {
    QTest::addColumn<QString>("shortDateFormat");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The slash rows pad a one-digit month in first place even though the pattern has a single M,
    // and leave the day alone: 5 March becomes 03/5/26. Before a point a one-digit first part
    // stays as it is, as in 5.3.2026.
    QTest::newRow("one-digit month padded") << u"M/d/yy"_s << QDate(2026, 3, 5) << u"03/5/26"_s;
    QTest::newRow("two-digit month as is") << u"M/d/yy"_s << QDate(2026, 12, 24) << u"12/24/26"_s;
    QTest::newRow("day first with points") << u"dd.MM.yy"_s << QDate(2026, 3, 5) << u"05.03.26"_s;
    QTest::newRow("one-digit day with points")
        << u"d.M.yyyy"_s << QDate(2026, 3, 5) << u"5.3.2026"_s;
    QTest::newRow("year first") << u"yyyy-MM-dd"_s << QDate(2026, 3, 5) << u"2026-03-05"_s;
    // The full pattern would give "05/03/2026 xyz" with 14 characters; the text ends after the
    // twelfth, the x.
    QTest::newRow("cut to twelve")
        << u"dd/MM/yyyy 'xyz'"_s << QDate(2026, 3, 5) << u"05/03/2026 x"_s;
}

void TestMomentText::shortDateText() {
    QFETCH(QString, shortDateFormat);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // Only the pattern is filled in, so the expected text must follow from shortDateFormat without
    // an order or separator set here.
    DateFormat format;
    format.shortDateFormat = shortDateFormat;
    DateFormat::SetCurrent(format);
    QCOMPARE(ShortDateText(date), text);
}

void TestMomentText::clockText() {
    // Seconds are dropped, not rounded: 09:05:59 stays 09:05.
    QCOMPARE(ClockText(QTime(9, 5, 59)), QStringLiteral("09:05"));
    QCOMPARE(ClockText(QTime(23, 59)), QStringLiteral("23:59"));
    QCOMPARE(ClockText(QTime(0, 0)), QStringLiteral("00:00"));
}

void TestMomentText::fromLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("shortDate");
    QTest::addColumn<QChar>("dateSeparator");
    QTest::addColumn<QChar>("timeSeparator");
    QTest::addColumn<QString>("pmText");
    // The order travels through the table as an int, which QCOMPARE can print by value when a row
    // fails.
    const int mdy = static_cast<int>(DateFormat::Order::MonthDayYear);
    const int dmy = static_cast<int>(DateFormat::Order::DayMonthYear);
    const int ymd = static_cast<int>(DateFormat::Order::YearMonthDay);
    // The expected values rest on the locale data that comes with Qt, so a Qt upgrade can change
    // them without any change in DateFormat.
    QTest::newRow("en_US") << u"en_US"_s << mdy << u"03/5/26"_s << QChar(u'/') << QChar(u':')
                           << u"PM"_s;
    QTest::newRow("en_GB") << u"en_GB"_s << dmy << u"05/03/2026"_s << QChar(u'/') << QChar(u':')
                           << u"pm"_s;
    QTest::newRow("de_DE") << u"de_DE"_s << dmy << u"05.03.26"_s << QChar(u'.') << QChar(u':')
                           << u"PM"_s;
    QTest::newRow("sv_SE") << u"sv_SE"_s << ymd << u"2026-03-05"_s << QChar(u'-') << QChar(u':')
                           << u"em"_s;
    QTest::newRow("fi_FI time with point")
        << u"fi_FI"_s << dmy << u"5.3.2026"_s << QChar(u'.') << QChar(u'.') << u"ip."_s;
    QTest::newRow("ko_KR marker before time") << u"ko_KR"_s << ymd << u"26. 3. 5."_s << QChar(u'.')
                                              << QChar(u':') << QStringLiteral("\uc624\ud6c4");
    // Direction marks in the locale's patterns must neither stay in the short date nor be taken
    // for a separator.
    QTest::newRow("ar_SA without bidi marks") << u"ar_SA"_s << dmy << u"05/3/2026"_s << QChar(u'/')
                                              << QChar(u':') << QStringLiteral("\u0645");
    QTest::newRow("bg_BG blank in the date")
        << u"bg_BG"_s << dmy << QStringLiteral("5.03.26 \u0433.") << QChar(u'.') << QChar(u':')
        << QStringLiteral("\u0441\u043b.\u043e\u0431.");
    // The C locale is expected to end up with the same values as en_US.
    QTest::newRow("C is not numeric")
        << u"C"_s << mdy << u"03/5/26"_s << QChar(u'/') << QChar(u':') << u"PM"_s;
}

void TestMomentText::fromLocale() {
    QFETCH(QString, locale);
    QFETCH(int, order);
    QFETCH(QString, shortDate);
    QFETCH(QChar, dateSeparator);
    QFETCH(QChar, timeSeparator);
    QFETCH(QString, pmText);
    const DateFormat format =
        DateFormat::FromLocale(locale == u"C" ? QLocale::c() : QLocale(locale));
    QCOMPARE(static_cast<int>(format.order), order);
    // ShortDateText works from the current format, so the one just built has to be set first; the
    // field checks below look at the local copy.
    DateFormat::SetCurrent(format);
    QCOMPARE(ShortDateText(QDate(2026, 3, 5)), shortDate);
    QCOMPARE(format.dateSeparator, dateSeparator);
    QCOMPARE(format.timeSeparator, timeSeparator);
    QCOMPARE(format.pmText, pmText);
    // In Qt time patterns a t stands for the time zone, which must be gone for each locale in the
    // table.
    QVERIFY(!format.longTimeFormat.contains(u't'));
}

void TestMomentText::currentIsWhatWasSet() {
    DateFormat::SetCurrent(DayMonthYear(u'-'));
    QCOMPARE(DateFormat::Current().dateSeparator, QChar(u'-'));
    QCOMPARE(TextToMoment(u"24-12-96", CurrentYear).date, QDate(1996, 12, 24));
    const DateFormat us = DateFormat::FromLocale(QLocale(QStringLiteral("en_US")));
    QCOMPARE(us.currencySymbol, QStringLiteral("$"));
    DateFormat::SetCurrent(us);
    QCOMPARE(ShortDateText(QDate(2026, 3, 5)), QStringLiteral("03/5/26"));
    // Writes a date and reads it back under the same format: "03/5/26 9:05 PM" gives 21:05.
    // QString() makes a real string of the sum, which matters where + yields a QStringBuilder
    // expression.
    QCOMPARE(TextToMoment(QString(ShortDateText(QDate(2026, 3, 5)) + u" 9:05 PM")).time,
             QTime(21, 5));
}

QTEST_GUILESS_MAIN(TestMomentText)
#include "test_moment_text.moc"
