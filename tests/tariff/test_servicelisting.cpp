/*
 * Checks the text lines that ServiceListingLines makes of service records, and where a record it
 * cannot read stops them. The tests build tab-separated records with ServiceLine; ListLines puts
 * these in a sorted RecordList, collects the lines handed to the callback and keeps the message of
 * a ConversionError instead of letting it escape. Most assertions go by position: two header
 * lines, then ten lines for a record without allowance or additional data, so a second such record
 * starts at index 12. A line added to the block or taken from it shifts these numbers in several
 * tests.
 */
#include "TariffLines.h"
#include "records/Errors.h"
#include "records/RecordList.h"
#include "tariff/ServiceListing.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Goes into the header as it stands, which keeps the expected line the same whatever the time of
// the run.
const QString Produced = u"12/24/26 10:15:30 AM"_s;

// The lines that the listing wrote, and the message of the error that ended it, if one did.
struct Listing {
    QStringList lines;
    QString error;
};

Listing ListLines(const QStringList& serviceLines) {
    RecordList serviceDefs(RecordList::Order::Sorted);
    for (const QString& line : serviceLines) {
        serviceDefs.Add(line);
    }
    // Declared outside the try block, so the lines taken in before a throw survive next to the
    // error message.
    Listing listing;
    try {
        ServiceListingLines(serviceDefs, Produced,
                            [&listing](const QString& line) { listing.lines.append(line); });
    } catch (const ConversionError& error) {
        listing.error = error.Message();
    }
    return listing;
}

// The block of the first record, after the two header lines.
QStringList FirstBlock(const QString& serviceLine) {
    // The error message is dropped here and a stopped listing just gives a shorter block, so the
    // test of failures calls ListLines itself.
    return ListLines({serviceLine}).lines.mid(2);
}

} // namespace

class TestServiceListing : public QObject {
    Q_OBJECT

private slots:
    void emptyServiceDefsGivesHeaderOnly();
    void blockOfFullRecord();
    void weekdayList_data();
    void weekdayList();
    void basisTexts_data();
    void basisTexts();
    void recordsInNameOrder();
    void unreadableBasisEndsListing_data();
    void unreadableBasisEndsListing();
};

void TestServiceListing::emptyServiceDefsGivesHeaderOnly() {
    const Listing listing = ListLines({});
    // Title and spacer come even without records. The spacer is one blank, not an empty string.
    QCOMPARE(
        listing.lines,
        QStringList({u"Brevolant Service Records\t\tProduced 12/24/26 10:15:30 AM"_s, u" "_s}));
    QVERIFY(listing.error.isEmpty());
}

void TestServiceListing::blockOfFullRecord() {
    // The padding in "  2.2500" and "001.5000" and the trailing blank of the delay reach the lines
    // unchanged: these fields are printed as text, not converted and formatted again.
    const QString line = ServiceLine({{ServiceField::ServiceName, u"Net Evening"_s},
                                      {ServiceField::TelecomCost, u"001.5000"_s},
                                      {ServiceField::ServiceCost, u"  2.2500"_s},
                                      {ServiceField::TelecomChargeMinute, u"1"_s},
                                      {ServiceField::NegDelay, u"5 "_s},
                                      {ServiceField::Sat, u"0"_s},
                                      {ServiceField::Sun, u"0"_s},
                                      {ServiceField::StartTime, u"18:00"_s},
                                      {ServiceField::Stoptime, u"23:59"_s},
                                      {ServiceField::FreeAllowance, u"1"_s},
                                      {ServiceField::FreeTime, u"005:30"_s},
                                      {ServiceField::ServiceBasis, u"1"_s},
                                      {ServiceField::MoreData, u"1"_s},
                                      {ServiceField::MonthStart, u"15"_s},
                                      {ServiceField::MinTelCost, u"000.1000"_s}});
    // Thirteen lines: the ten of a plain block, two for the allowance (free hours and billing day)
    // and one for the additional data. The telecom minute flag is set and adds its text in
    // brackets; the service flag keeps its default and adds none.
    QCOMPARE(FirstBlock(line),
             QStringList(
                 {u"Service Name: Net Evening"_s, u"Service Id: NET"_s, u"Negotiation Delay: 5 "_s,
                  u"Valid Days: Mon Tue Wed Thu Fri "_s, u"Valid Times: 18:00 to 23:59"_s,
                  u"Telecom Cost: 001.5000 Per Minute (Charged by the minute)"_s,
                  u"With a minimum call cost of: 000.1000"_s, u"Service Cost:   2.2500 Per Hour"_s,
                  u"With 005:30 hours free"_s, u"Billing Cycle Start Day is 15"_s,
                  u"Recording Additional Data"_s, u"-------"_s, u" "_s}));

    // Without the allowance and the additional data their lines are left out.
    const QStringList plain = FirstBlock(ServiceLine({}));
    // Index 8 held the free hours above; here the dashes follow the service cost directly.
    QCOMPARE(plain.size(), 10);
    QCOMPARE(plain.at(7), u"Service Cost: 000.0000 Per Minute"_s);
    QCOMPARE(plain.at(8), u"-------"_s);
}

void TestServiceListing::weekdayList_data() {
    QTest::addColumn<QString>("flags"); // Mon to Sun
    QTest::addColumn<QString>("listed");
    QTest::newRow("every day") << u"1111111"_s << u"Valid Days: Mon Tue Wed Thu Fri Sat Sun "_s;
    // Each day name brings its own trailing blank, so the line ends in a blank with or without
    // days.
    QTest::newRow("no day") << u"0000000"_s << u"Valid Days: "_s;
    QTest::newRow("weekend") << u"0000011"_s << u"Valid Days: Sat Sun "_s;
    // Monday to Sunday get 1, x, blank, 0, blank, 0 and 1, which leaves the first and the last
    // day.
    QTest::newRow("only the text 1 counts") << u"1x 0 01"_s << u"Valid Days: Mon Sun "_s;
}

void TestServiceListing::weekdayList() {
    QFETCH(QString, flags);
    QFETCH(QString, listed);
    QStringList fields = ServiceLine({}).split(u'\t');
    for (int day = 0; day < 7; ++day) {
        // Counts on the seven day fields lying side by side from Monday on: day 5 puts the sixth
        // character of the flags into the Saturday field.
        fields[ServiceField::Mon + day] = flags.mid(day, 1);
    }
    const QString line = fields.join(u'\t');
    // Index 3 comes after name, id and negotiation delay.
    QCOMPARE(FirstBlock(line).at(3), listed);
}

void TestServiceListing::basisTexts_data() {
    QTest::addColumn<QString>("telecomBasis");
    QTest::addColumn<QString>("serviceBasis");
    QTest::addColumn<QString>("chargeMinute"); // fields 3 and 4
    QTest::addColumn<QString>("telecomLine");
    QTest::addColumn<QString>("serviceLine");
    QTest::newRow("per minute exact")
        << u"0"_s << u"0"_s << u"0"_s << u"Telecom Cost: 000.0000 Per Minute"_s
        << u"Service Cost: 000.0000 Per Minute"_s;
    QTest::newRow("per hour by the minute")
        << u"1"_s << u"1"_s << u"1"_s
        << u"Telecom Cost: 000.0000 Per Hour (Charged by the minute)"_s
        << u"Service Cost: 000.0000 Per Hour (Charged by the minute)"_s;
    // For basis 2 the unit length follows as written, and the flag adds nothing although it is 1.
    QTest::newRow("per unit ignores the minute flag")
        << u"2"_s << u"2"_s << u"1"_s << u"Telecom Cost: 000.0000 Per Unit of 060.00 seconds"_s
        << u"Service Cost: 000.0000 Per Unit of 001.20 seconds"_s;
    // The two costs differ at basis 3: telecom has a text for it, while the service line ends
    // after the price.
    QTest::newRow("flat rate, no service text for 3")
        << u"3"_s << u"3"_s << u"1"_s << u"Telecom Cost: 000.0000 Flat Rate"_s
        << u"Service Cost: 000.0000"_s;
    // Both texts are readable integers, the first in spite of its leading blank, so they give a
    // line without a basis text and no error.
    QTest::newRow("other numbers have no text")
        << u" 7"_s << u"-1"_s << u"0"_s << u"Telecom Cost: 000.0000"_s
        << u"Service Cost: 000.0000"_s;
}

void TestServiceListing::basisTexts() {
    QFETCH(QString, telecomBasis);
    QFETCH(QString, serviceBasis);
    QFETCH(QString, chargeMinute);
    QFETCH(QString, telecomLine);
    QFETCH(QString, serviceLine);
    const QStringList block =
        FirstBlock(ServiceLine({{ServiceField::TelecomBasis, telecomBasis},
                                {ServiceField::ServiceBasis, serviceBasis},
                                {ServiceField::TelecomChargeMinute, chargeMinute},
                                {ServiceField::ServiceChargeMinute, chargeMinute},
                                {ServiceField::TUnitSecs, u"060.00"_s},
                                {ServiceField::SUnitSecs, u"001.20"_s}}));
    // The line with the minimum call cost stands between these two, at index 6.
    QCOMPARE(block.at(5), telecomLine);
    QCOMPARE(block.at(7), serviceLine);
}

void TestServiceListing::recordsInNameOrder() {
    // Added in reverse, so the expected order can only come from the sorting.
    const Listing listing = ListLines({ServiceLine({{ServiceField::ServiceName, u"zeta"_s}}),
                                       ServiceLine({{ServiceField::ServiceName, u"Alpha"_s}})});
    QCOMPARE(listing.lines.size(), 2 + 10 + 10);
    QCOMPARE(listing.lines.at(2), u"Service Name: Alpha"_s);
    QCOMPARE(listing.lines.at(12), u"Service Name: zeta"_s);
    QCOMPARE(listing.lines.at(13), u"Service Id: NET"_s);
}

void TestServiceListing::unreadableBasisEndsListing_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("linesOfBlock");
    QTest::addColumn<QString>("error");
    // The cast gives the value the type of the column, which QtTest checks as the row is filled.
    QTest::newRow("telecom basis missing") << int(ServiceField::TelecomBasis) << QString() << 5
                                           << u"'' is not a valid integer value"_s;
    // A trailing blank makes the number unreadable, unlike the leading blank that basisTexts
    // accepts.
    QTest::newRow("telecom basis trailing blank") << int(ServiceField::TelecomBasis) << u"2 "_s << 5
                                                  << u"'2 ' is not a valid integer value"_s;
    QTest::newRow("service basis letter")
        << int(ServiceField::ServiceBasis) << u"x"_s << 7 << u"'x' is not a valid integer value"_s;
}

void TestServiceListing::unreadableBasisEndsListing() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, linesOfBlock);
    QFETCH(QString, error);
    const QString good = ServiceLine({{ServiceField::ServiceName, u"Alpha"_s}});
    const QString bad = ServiceLine({{ServiceField::ServiceName, u"Beta"_s}, {field, text}});
    const QString after = ServiceLine({{ServiceField::ServiceName, u"Gamma"_s}});
    // The good record shows that finished blocks are kept, and the one after the bad record must
    // add nothing: 2 + 10 + 5 = 17 lines for a telecom basis, 2 + 10 + 7 = 19 for a service basis.
    const Listing listing = ListLines({good, bad, after});
    QCOMPARE(listing.error, error);
    QCOMPARE(listing.lines.size(), 2 + 10 + linesOfBlock);
    QCOMPARE(listing.lines.at(12), u"Service Name: Beta"_s);
    // A basis is converted only when its cost line is due, so the last line written is the one
    // just before that cost.
    QVERIFY(listing.lines.last().startsWith(
        linesOfBlock == 5 ? u"Valid Times: "_s : u"With a minimum call cost of: "_s));
}

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included below it for its
// meta-object code to be compiled.
QTEST_GUILESS_MAIN(TestServiceListing)
#include "test_servicelisting.moc"
