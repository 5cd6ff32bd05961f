/*
 * Pins the conversions between text and numbers: whole numbers, decimals, durations and money.
 * Most tests come in pairs, where a _data function fills a table and the test of the same name
 * runs once for each row and fetches the columns by name. Whole numbers and durations answer
 * unreadable text with ConversionError, while DecimalValue answers it with zero. The tests share
 * no fields, so each can run alone.
 */
#include "records/Errors.h"
#include "tariff/TextConversions.h"

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

// Qt Test finds the tests as private slots and pairs a test with its table by the _data suffix, so
// renaming one means renaming both.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void wholeNumberValue_data();
    void wholeNumberValue();
    void wholeNumberMessageNamesWholeText();

    void decimalValue_data();
    void decimalValue();
    void decimalValueKeepsExtendedPrecision();
    void decimalNumberIsTheNearestReal_data();
    void decimalNumberIsTheNearestReal();

    void durationToSeconds_data();
    void durationToSeconds();
    void durationPiecesConvertSecondsFirst();

    void millisecondsToDuration_data();
    void millisecondsToDuration();
    void secondsToDuration_data();
    void secondsToDuration();

    void moneyText_data();
    void moneyText();
};

// Rows that are not valid carry 0 only to fill the column; the test does not compare it.
void TestNumberText::wholeNumberValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");
    QTest::newRow("digits") << QStringLiteral("42") << true << qint64{42};
    QTest::newRow("leading blanks") << QStringLiteral("   5") << true << qint64{5};
    QTest::newRow("minus") << QStringLiteral("-12") << true << qint64{-12};
    QTest::newRow("plus after blank") << QStringLiteral(" +7") << true << qint64{7};
    QTest::newRow("leading zeros") << QStringLiteral("0099") << true << qint64{99};
    // The accepted range is that of a signed 32-bit number although the column is 64 bits wide:
    // 2147483647 is read and 2147483648 below is refused.
    QTest::newRow("largest") << QStringLiteral("2147483647") << true << qint64{2147483647};
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << true << qint64{-2147483648LL};
    // Blanks may stand before the number but not after it.
    QTest::newRow("trailing blank") << QStringLiteral("5 ") << false << qint64{0};
    QTest::newRow("empty") << QString() << false << qint64{0};
    QTest::newRow("blanks only") << QStringLiteral("  ") << false << qint64{0};
    QTest::newRow("sign only") << QStringLiteral("-") << false << qint64{0};
    QTest::newRow("blank after sign") << QStringLiteral("- 1") << false << qint64{0};
    QTest::newRow("two signs") << QStringLiteral("--1") << false << qint64{0};
    QTest::newRow("letter") << QStringLiteral("1a") << false << qint64{0};
    QTest::newRow("point") << QStringLiteral("1.0") << false << qint64{0};
    // Only the space counts as a leading blank.
    QTest::newRow("tab is no blank") << QStringLiteral("\t1") << false << qint64{0};
    QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648") << false << qint64{0};
    QTest::newRow("far beyond") << QStringLiteral("99999999999999999999") << false << qint64{0};
    // U+0661 is a decimal digit to Unicode, so a check by QChar::isDigit would let it through;
    // only the ASCII digits are accepted.
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661") << false << qint64{0};
}

void TestNumberText::wholeNumberValue() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);
    // The two readers must agree: where ReadWholeNumber returns an empty optional,
    // WholeNumberValue throws.
    QCOMPARE(ReadWholeNumber(text).has_value(), valid);
    if (valid) {
        QCOMPARE(WholeNumberValue(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, WholeNumberValue(text));
    }
}

void TestNumberText::wholeNumberMessageNamesWholeText() {
    try {
        WholeNumberValue(u" 12x");
        // Reached only when the call above did not throw; QFAIL then records the failure and
        // leaves the test.
        QFAIL("no error");
    } catch (const ConversionError& error) {
        // The leading blank, which the reader itself skips, must still appear in the message.
        QCOMPARE(error.Message(), QStringLiteral("' 12x' is not a valid integer value"));
    }
}

// Zero is both a real value and the answer to unreadable text, so a row with 0.0 does not tell the
// two apart.
void TestNumberText::decimalValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("blanks") << QStringLiteral("    ") << 0.0;
    QTest::newRow("point among blanks") << QStringLiteral("   .    ") << 0.0;
    QTest::newRow("lone point") << QStringLiteral(".") << 0.0;
    QTest::newRow("signed point") << QStringLiteral("-.") << 0.0;
    // As with whole numbers, one trailing blank makes the whole text unreadable: the result is 0,
    // not 1.5.
    QTest::newRow("trailing blank") << QStringLiteral("1.5 ") << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
    QTest::newRow("blank between digits") << QStringLiteral("0 1.5000") << 0.0;
    QTest::newRow("cost field") << QStringLiteral("001.5000") << 1.5;
    QTest::newRow("leading blank") << QStringLiteral(" 2.5") << 2.5;
    QTest::newRow("negative") << QStringLiteral("-1") << -1.0;
    QTest::newRow("plus") << QStringLiteral("+3") << 3.0;
    QTest::newRow("no integer digits") << QStringLiteral(".25") << 0.25;
    // Digits are needed on one side of the point only; a point with none on either side gives 0,
    // as in the rows above.
    QTest::newRow("no fraction digits") << QStringLiteral("5.") << 5.0;
    QTest::newRow("half-filled mask") << QStringLiteral("  1.5   ") << 0.0;
    QTest::newRow("unit field") << QStringLiteral("008.50") << 8.5;
    QTest::newRow("exponent") << QStringLiteral("1e3") << 1000.0;
    QTest::newRow("signed exponent") << QStringLiteral("25E-2") << 0.25;
    QTest::newRow("exponent after point") << QStringLiteral("2.E+1") << 20.0;
    // An exponent that is begun but has no digits spoils the whole text; the 1 before it is not
    // kept.
    QTest::newRow("exponent without digits") << QStringLiteral("1e") << 0.0;
    QTest::newRow("exponent sign only") << QStringLiteral("1e+") << 0.0;
    QTest::newRow("exponent alone") << QStringLiteral("e5") << 0.0;
    QTest::newRow("comma") << QStringLiteral("1,5") << 0.0;
    // Beyond the range of a long double the answer is 0 and not infinity, so no infinite price can
    // come out of a field.
    QTest::newRow("too large for a real") << QStringLiteral("1e99999") << 0.0;
    // The C library's strtold would take this word and the hexadecimal form below, so the accepted
    // grammar is narrower than the library's.
    QTest::newRow("infinity word") << QStringLiteral("inf") << 0.0;
    QTest::newRow("hexadecimal") << QStringLiteral("0x10") << 0.0;
}

void TestNumberText::decimalValue() {
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small tolerance, so this checks the value only; the exact bits are
    // left to the tests that follow.
    QCOMPARE(static_cast<double>(DecimalValue(text)), value);
}

void TestNumberText::decimalValueKeepsExtendedPrecision() {
    // Nearest with a 64-bit significand, not the nearest double.
    QVERIFY(DecimalValue(u"0.1") == 0.1L);
    // A reader that went through double on its way would return exactly this widened value and
    // fail here.
    QVERIFY(DecimalValue(u"0.1") != static_cast<long double>(0.1));
    QVERIFY(DecimalValue(u"001.2000") == 1.2L);
    QVERIFY(DecimalValue(u"-000.0500") == -0.05L);
}

// These texts aim at the places where rounding can go wrong: many significant digits, long runs of
// zeros, large powers of ten, and exponents at or past both ends of the range.
void TestNumberText::decimalNumberIsTheNearestReal_data() {
    QTest::addColumn<QString>("text");
    const char* const texts[] = {
        "0.1", "00.66", "-0.00", "-0", "+0.", ".5", "  2.5", "2.E+1", "1234567.89",
        // Nineteen significant digits fit 64 bits; twenty do not.
        "9999999999999999999", "-1844674407370955161.5", "18446744073709551615",
        "12345678901234567890.5", ".1234567890123456789", "0.30000000000000000000001",
        "0000000000000000000000000001.5", "0.0000000000000000000000000012",
        // The powers of ten up to 10^27 are exact reals; 10^28 is not.
        "1e27", "7e27", "1e28", "9e-27", "1.5e-27", "3e-28", "1E+0000000000000000000003",
        "1e-99999999999999999999", "1e99999999999999999999", "1e4932", "1e-5000",
        "4.9406564584124654e-4951", "1.18973149535723176502e+4932", "0.6666666666666666666666"};
    for (const char* text : texts) {
        // The text serves as its own row name, so a failure shows the input at once.
        QTest::newRow(text) << QString::fromLatin1(text);
    }
}

// Every decimal text reads as the C library reads it in the C locale, the real nearest to it
// with an exact half to even, to the last bit and the sign of a zero.
void TestNumberText::decimalNumberIsTheNearestReal() {
    QFETCH(QString, text);
    // Made once and kept for the later rows. The C locale fixes the point as the decimal sign
    // whatever locale the test runs under.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
    const long double nearest = strtold_l(text.toLatin1().constData(), nullptr, c);
    const std::optional<long double> read = ReadDecimalNumber(text);
    // Even 1e99999999999999999999 must give a value here, the infinity strtold_l returns, whereas
    // DecimalValue answers 0 for a number too large.
    QVERIFY(read);
    // The x87 extended format fills 10 bytes and the rest of a long double is padding with no
    // defined content, so only 10 are compared. Comparing bytes also tells -0 from 0, which ==
    // does not; the -0.00 row depends on it.
    QVERIFY(std::memcmp(&*read, &nearest, 10) == 0);
}

void TestNumberText::durationToSeconds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("zero") << QStringLiteral("00:00:00") << true << qint64{0};
    QTest::newRow("01:02:03") << QStringLiteral("01:02:03") << true << qint64{3723};
    QTest::newRow("ten hours") << QStringLiteral("10:00:00") << true << qint64{36000};
    // Nine characters mean three digits for the hours, eight mean two.
    QTest::newRow("hundred hours") << QStringLiteral("100:00:00") << true << qint64{360000};
    QTest::newRow("largest") << QStringLiteral("999:59:59") << true << qint64{3599999};
    // Minutes and seconds have no upper limit: 90 minutes are simply 90 * 60 = 5400 seconds.
    QTest::newRow("minutes past 59") << QStringLiteral("00:90:00") << true << qint64{5400};
    // Each piece follows the whole-number rule, so a blank may lead but not trail; compare the row
    // with a blank after the digit.
    QTest::newRow("blank before digit") << QStringLiteral(" 1:05:00") << true << qint64{3900};
    // The characters between the pieces are skipped by position and not checked.
    QTest::newRow("other separators") << QStringLiteral("01.02.03") << true << qint64{3723};
    // 123 * 3600 + 45 * 60 + 67 = 445567.
    QTest::newRow("three-digit layout") << QStringLiteral("123:45:67") << true << qint64{445567};
    QTest::newRow("text after ninth")
        << QStringLiteral("123:45:67 and more") << true << qint64{445567};
    // The ninth character switches to three-digit hours, so the hours piece becomes '12:' and is
    // no number.
    QTest::newRow("two-digit hours in long text")
        << QStringLiteral("12:34:56x") << false << qint64{0};
    // Pieces are cut at fixed positions, not at the colons: the hours would be '1:'.
    QTest::newRow("one hour digit") << QStringLiteral("1:00:00") << false << qint64{0};
    QTest::newRow("blanks for hours") << QStringLiteral("  :05:00") << false << qint64{0};
    QTest::newRow("blank after digit") << QStringLiteral("1 :05:00") << false << qint64{0};
    QTest::newRow("empty") << QString() << false << qint64{0};
    // The text ends before the seconds, and an empty piece is no number.
    QTest::newRow("hours and minutes only") << QStringLiteral("01:02") << false << qint64{0};
    // The last piece may be cut short as long as a digit is left, so this reads as 3 seconds.
    QTest::newRow("short seconds piece") << QStringLiteral("01:02:3") << true << qint64{3723};
    // Widened arithmetic: far beyond a 16-bit number of seconds.
    QTest::newRow("over 32767 seconds") << QStringLiteral("09:06:08") << true << qint64{32768};
}

void TestNumberText::durationToSeconds() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qint64, seconds);
    if (valid) {
        QCOMPARE(DurationToSeconds(text), seconds);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, DurationToSeconds(text));
    }
}

// With several bad pieces the message shows which one was converted first. The first text proves
// seconds come before the others, the second that minutes come before hours; reordering the
// conversions would change what the user reads.
void TestNumberText::durationPiecesConvertSecondsFirst() {
    try {
        DurationToSeconds(u"ab:cd:ef");
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'ef' is not a valid integer value"));
    }
    try {
        DurationToSeconds(u"ab:cd:00");
        QFAIL("no error");
    } catch (const ConversionError& error) {
        QCOMPARE(error.Message(), QStringLiteral("'cd' is not a valid integer value"));
    }
}

void TestNumberText::millisecondsToDuration_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("below a second") << qint64{999} << QStringLiteral("00:00:00");
    // Cut, not rounded: 61999 ms are 61 whole seconds.
    QTest::newRow("fraction dropped") << qint64{61999} << QStringLiteral("00:01:01");
    QTest::newRow("one hour") << qint64{3600000} << QStringLiteral("01:00:00");
    QTest::newRow("hundred hours") << qint64{360000000} << QStringLiteral("100:00:00");
    // 36000000000 / 3600000 = 10000 hours; the hours grow past two digits as needed.
    QTest::newRow("beyond 32 bits") << qint64{36000000000} << QStringLiteral("10000:00:00");
    // The cut goes toward zero: -65500 ms become -65 seconds, not -66.
    QTest::newRow("negative") << qint64{-65500} << QStringLiteral("-00:01:05");
    // The sign belongs to the whole seconds, so a value cut to zero must not show a minus.
    QTest::newRow("negative below a second") << qint64{-999} << QStringLiteral("00:00:00");
}

void TestNumberText::millisecondsToDuration() {
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(MillisecondsToDuration(ms), text);
}

void TestNumberText::secondsToDuration_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("a day") << qint64{86400} << QStringLiteral("24:00:00");
    // 2147483 seconds are the last whole second whose milliseconds fit a signed 32-bit number; the
    // next row, 2147484000 ms, does not fit.
    QTest::newRow("last of the old range") << qint64{2147483} << QStringLiteral("596:31:23");
    QTest::newRow("past the old range") << qint64{2147484} << QStringLiteral("596:31:24");
    QTest::newRow("a thousand hours") << qint64{3600000} << QStringLiteral("1000:00:00");
    // The same pair as the largest row of durationToSeconds, so the two conversions undo each
    // other there.
    QTest::newRow("reads back") << qint64{3599999} << QStringLiteral("999:59:59");
}

void TestNumberText::secondsToDuration() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(SecondsToDuration(seconds), text);
}

// Amounts are whole hundredths. MoneyText pads the units to at least two digits and PlainMoneyText
// to one, so the columns differ only below ten units.
void TestNumberText::moneyText_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain"); // as a number is written
    QTest::newRow("zero") << qint64{0} << QStringLiteral("00.00") << QStringLiteral("0.00");
    QTest::newRow("five hundredths")
        << qint64{5} << QStringLiteral("00.05") << QStringLiteral("0.05");
    QTest::newRow("99") << qint64{99} << QStringLiteral("00.99") << QStringLiteral("0.99");
    QTest::newRow("one unit") << qint64{100} << QStringLiteral("01.00") << QStringLiteral("1.00");
    QTest::newRow("1234") << qint64{1234} << QStringLiteral("12.34") << QStringLiteral("12.34");
    QTest::newRow("12345") << qint64{12345} << QStringLiteral("123.45") << QStringLiteral("123.45");
    QTest::newRow("beyond 16 bits")
        << qint64{3276800} << QStringLiteral("32768.00") << QStringLiteral("32768.00");
    QTest::newRow("negative") << qint64{-150} << QStringLiteral("-01.50")
                              << QStringLiteral("-1.50");
    // Dividing -5 by 100 gives 0 and loses the sign, so the minus has to come from the amount
    // itself.
    QTest::newRow("negative hundredths")
        << qint64{-5} << QStringLiteral("-00.05") << QStringLiteral("-0.05");
    // The smallest qint64 has no positive counterpart in the type, so simply negating it to get
    // its digits would overflow.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                              << QStringLiteral("-92233720368547758.08")
                              << QStringLiteral("-92233720368547758.08");
}

void TestNumberText::moneyText() {
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(MoneyText(amount), text);
    QCOMPARE(PlainMoneyText(amount), plain);
}

// The conversions need no window system, so the main function creates a QCoreApplication only. The
// moc file follows because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestNumberText)
#include "test_number_text.moc"
