#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <utility>

// Logs of every kind a command reading the log a line at a time must give the same bytes for as
// the log loaded whole: records that do not read, records out of moment order, a session split
// at midnight, two ids with billing months from different days, text in both encodings, line
// ends of every kind and an end mark, no records at all, and more records than are read ahead
// at once.
namespace VariedLogs {

// NET has a free hour in each billing month from the 15th; OLD is charged from the 1st.
inline const QByteArray Services =
    "Net\t000.1000\t000.6000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t001:00\t0\t0\t000.00\t000.00\t0\t15\t   .    \r\n"
    "Old\t000.1000\t000.0000\t0\t0\tX\tOLD\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t000:00\t0\t0\t000.00\t000.00\t0\t01\t   .    \r\n";

// Other offers to compare with: NET by the hour with a free half hour in each month from the
// 20th, and no tariff of OLD; and NET on weekdays alone, so that a weekend record has no tariff
// at its time.
inline const QByteArray Hourly =
    "Net\t001.8000\t000.6000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t1\t000:30\t1\t0\t000.00\t000.00\t0\t20\t   .    \r\n";
inline const QByteArray Weekdays =
    "Net\t001.8000\t000.0000\t0\t0\tX\tNET\t "
    "0\t1\t1\t1\t1\t1\t0\t0\t00:00\t23:59\t0\t000:00\t1\t0\t000.00\t000.00\t0\t01\t   .    \r\n"
    "Old\t000.2000\t000.0000\t0\t0\tX\tOLD\t "
    "0\t1\t1\t1\t1\t1\t1\t1\t00:00\t23:59\t0\t000:00\t0\t0\t000.00\t000.00\t0\t01\t   .    \r\n";

inline QByteArray Record(const char* date, const char* time, const char* duration,
                         const char* telecom, const char* service, const QByteArray& name = "Net",
                         const QByteArray& data = "", const QByteArray& id = "NET") {
    return QByteArray(date) + '\t' + time + '\t' + name + '\t' + duration + '\t' + telecom + '\t' +
           service + "\t00.00\t" + data + '\t' + id;
}

inline QByteArray Joined(const QList<QByteArray>& records, const QByteArray& end = "\r\n") {
    QByteArray text;
    for (const QByteArray& record : records) {
        text += record + end;
    }
    return text;
}

inline const QByteArray First = Record("02/14/24", "10:00", "00:30:00", "03.00", "00.00");
inline const QByteArray Second = Record("02/20/24", "10:00", "00:40:00", "04.10", "01.25");
inline const QByteArray Third =
    Record("03/10/24", "10:00", "01:30:05", "12.35", "06.00", "Other", "note");
inline const QByteArray Old =
    Record("03/11/24", "09:30", "00:30:00", "03.00", "00.00", "Old", "", "OLD");
inline const QByteArray BadDuration = Record("02/25/24", "10:00", "00:4x:00", "01.00", "00.00");
inline const QByteArray BadDate = Record("13/45/24", "10:00", "00:10:00", "01.00", "00.00");
inline const QByteArray BadAmount = Record("02/26/24", "10:00", "00:10:00", "1,0x", "00.00");
// An amount that takes a sum beyond what a total holds.
inline const QByteArray Beyond =
    Record("02/26/24", "12:00", "00:10:00", "46116860183800000", "00.00");
// The two halves of a session over midnight, the first marked as the log marks it.
inline const QByteArray SplitBefore =
    Record("02/27/24", "23:40", "00:20:00", "02.00", "00.00", "Net", "Split Record");
inline const QByteArray SplitAfter = Record("02/28/24", "00:00", "00:15:00", "01.50", "00.00");

// A volume file for the records above: lines of records of both ids and of both halves of the
// split session, a start and a count that do not read, and sessions the log does not hold, in a
// month it holds and in one it does not.
inline const QByteArray Volumes = "02/14/24\t10:00\tNET\t1000\t200\r\n"
                                  "02/15/24\t08:00\tOLD\t5\t5\r\n"
                                  "02/20/24\t10:00\tNET\t2048\t300\r\n"
                                  "13/45/24\t10:00\tNET\t7\t7\r\n"
                                  "02/22/24\t10:00\tNET\t1x\t1\r\n"
                                  "02/27/24\t23:40\tNET\t90000\t9000\r\n"
                                  "02/28/24\t00:00\tNET\t80000\t8000\r\n"
                                  "02/29/24\t10:00\tNET\t11\t11\r\n"
                                  "03/10/24\t10:00\tNET\t3145728\t20480\r\n"
                                  "03/11/24\t09:30\tOLD\t1048576\t6\r\n"
                                  "07/01/24\t10:00\tNET\t13\t13\r\n";

// The logs by name.
inline QList<std::pair<const char*, QByteArray>> Logs() {
    const QByteArray encodings =
        Record("02/22/24", "10:00", "00:01:00", "00.10", "00.00", "caf\xc3\xa9", "\xc3\xbc") +
        "\r\n" + Record("02/23/24", "10:00", "00:01:00", "00.10", "00.00", "caf\xe9", "\x80");
    // More lines than a command reads ahead in one batch, so that the batches meet: a session
    // every five hours over two years, each of its own length and cost, and now and then one
    // that does not read.
    QList<QByteArray> many;
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    for (int k = 0; k < 4000; ++k) {
        const QDateTime began = start.addSecs(k * 5 * 3600);
        const QByteArray date = began.toString(u"MM/dd/yy").toLatin1();
        const QByteArray time = began.toString(u"hh:mm").toLatin1();
        const QByteArray duration =
            QTime(0, 0).addSecs(60 + k % 3600).toString(u"hh:mm:ss").toLatin1();
        const QByteArray telecom =
            QByteArray::number(k % 97 / 100.0, 'f', 2).rightJustified(5, '0');
        many << Record(date.constData(), time.constData(),
                       k % 101 == 0 ? "00:0x:00" : duration.constData(), telecom.constData(),
                       "00.10", k % 3 == 0 ? "Old" : "Net", "", k % 3 == 0 ? "OLD" : "NET");
    }
    return {
        {"in order", Joined({First, Second, Third, Old})},
        {"many batches", Joined(many)},
        {"many batches, text after the end mark", Joined(many) + "\x1a" + Third},
        {"empty log", QByteArray()},
        {"only empty lines", "\r\n\r\n\n"},
        {"lf and lone cr", First + "\n" + Second + "\r" + Third + "\n\n" + Old},
        {"leading mark, no last line end", "\xef\xbb\xbf" + Joined({First, Second}) + Old},
        {"ctrl-z ends the log", Joined({First, Second}) + "\x1a\r\n\x1a"},
        {"text after the end mark", Joined({First, Second}) + "\x1a" + Third},
        {"out of moment order", Joined({Third, First, Old, Second})},
        {"out of moment order in one month",
         Joined({Record("02/22/24", "10:00", "00:20:00", "02.00", "00.00"),
                 Record("02/21/24", "10:00", "00:40:00", "04.00", "00.00"),
                 Record("02/23/24", "10:00", "00:30:00", "03.00", "00.00"), Second})},
        {"split session", Joined({First, SplitBefore, SplitAfter, Third})},
        {"two ids interleaved",
         Joined({First, Record("02/15/24", "08:00", "01:00:00", "06.00", "00.00", "Old", "", "OLD"),
                 Second, Old, Third})},
        {"bad duration", Joined({First, BadDuration, Second, Third})},
        {"bad date", Joined({First, BadDate, Second, Old})},
        {"bad amount", Joined({First, BadAmount, Second})},
        {"sum beyond a total", Joined({First, Beyond, Beyond, Second, BadDate})},
        {"sum beyond a total, text after the end mark",
         Joined({First, Beyond, Beyond}) + "\x1a" + Second},
        {"short line", Joined({First, "02/21/24\t10:00\tNet", Second})},
        {"utf-8 and windows-1252", encodings + "\r\n" + Joined({Second, Third})},
        {"long line cut", Joined({First, Record("02/15/24", "10:00", "00:01:00", "1.00", "0.50",
                                                QByteArray(300, 'N'))})},
    };
}

} // namespace VariedLogs
