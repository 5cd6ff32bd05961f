// Costing a running session with a free allowance over a large log: the first costing of a
// session reads the used time in one pass over the log, every later tick finds it in the cache.

#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Records begin about 3156 s apart: the 315,615,600 s that Log() spans, divided by this count.
// Sessions last up to three hours, so they overlap.
constexpr int LogRecords = 100000;
// An odd count, so that the element in the middle of the sorted times is the true median.
constexpr int FirstCostings = 25;
constexpr int Ticks = 200000;

// Both the tariffs and the log take their ids from here. The first one must stay the NET that main
// looks up, because the printed used time is read for Ids.at(0).
const QStringList Ids{QStringLiteral("NET"), QStringLiteral("WEB"), QStringLiteral("BBS"),
                      QStringLiteral("FTP")};

// One tariff per id: 0.05 a minute for the call, 1.80 an hour for the service after ten free
// hours a month, the month starting on the 15th.
RecordList Services() {
    RecordList services(RecordList::Order::Sorted);
    for (const QString& id : Ids) {
        services.Add(QStringList{id + QStringLiteral(" tariff"),
                                 QStringLiteral("000.0500"),
                                 QStringLiteral("001.8000"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QStringLiteral("X"),
                                 id,
                                 QStringLiteral(" 5"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("1"),
                                 QStringLiteral("00:00"),
                                 QStringLiteral("23:59"),
                                 QStringLiteral("1"),
                                 QStringLiteral("010:00"),
                                 QStringLiteral("0"),
                                 QStringLiteral("1"),
                                 QStringLiteral("000.00"),
                                 QStringLiteral("000.00"),
                                 QStringLiteral("0"),
                                 QStringLiteral("15"),
                                 QStringLiteral("   .    ")}
                         .join(u'\t'));
    }
    return services;
}

// Sessions of the four ids in moment order over ten years, 2016 to 2025.
RecordList Log() {
    RecordList log;
    // The fixed seed makes every run with the same standard library cost the same log. The braces
    // of the QStringList below evaluate left to right, so each record draws its duration first and
    // its id second.
    std::mt19937 random(1996);
    std::uniform_int_distribution<int> seconds(60, 3 * 3600);
    std::uniform_int_distribution<int> id(0, static_cast<int>(Ids.size()) - 1);
    const QDateTime first(QDate(2016, 1, 1), QTime(0, 0));
    const qint64 span = first.secsTo(QDateTime(QDate(2025, 12, 31), QTime(23, 0)));
    for (int i = 0; i < LogRecords; ++i) {
        // Multiplying before dividing spreads the rounding over the whole span instead of losing a
        // fraction at every step. The product is 64 bits wide and reaches about 3.2e13, far below
        // overflow. The last record begins near 22:07 on the last day.
        const QDateTime began = first.addSecs(span * i / LogRecords);
        log.Add(QStringList{ShortDateText(began.date()), ClockText(began.time()),
                            QStringLiteral("tariff"), SecondsToDuration(seconds(random)),
                            QStringLiteral("00.00"), QStringLiteral("00.00"),
                            QStringLiteral("00.00"), QString(), Ids.at(id(random))}
                    .join(u'\t'));
    }
    return log;
}

} // namespace

int main() {
    // Comes before any date is written or read, because the moment costed below is a fixed text in
    // month/day/year order.
    DateFormat::SetCurrent(DateFormat{});
    const RecordList services = Services();
    SystemClock clock;
    QuietPrompts prompts;
    // The services, clock and prompts are declared before the engine, and the engine before the
    // store, so destruction in reverse order ends each user before what it was given.
    TariffEngine engine(services, clock, prompts);
    LogStore store(engine);
    store.Lines() = Log();
    // Later than the beginning of every generated record, so the whole log lies before the session
    // being costed. Its month began on 12/15, which leaves about 460 records in it, roughly a
    // quarter of them for NET.
    const QString moment = QStringLiteral("12/31/25 23:30");
    // Looked up once, outside both timed parts, so the figures hold costing alone.
    const int index = engine.FindValidService(QStringLiteral("NET"), moment);

    std::vector<double> firstMs;
    QString costs;
    for (int i = 0; i < FirstCostings; ++i) {
        // Without this only the first run would pass over the log, and the other 24 would measure
        // cache hits. It stands before the timer starts, so emptying is not counted.
        store.EmptyAllowanceCache();
        QElapsedTimer timer;
        timer.start();
        costs = engine.RecordCosts(index, QStringLiteral("01:00:00"), moment);
        firstMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    // Once sorted, the front is the minimum, the back the maximum and element 25 / 2 = 12, the
    // thirteenth, the median.
    std::sort(firstMs.begin(), firstMs.end());

    // Each tick costs the elapsed time shown so far, so the duration text changes, the moment not.
    QStringList durations;
    // The texts for 0 to 3599 s are made before the clock starts, so the ticks do not pay for
    // formatting them.
    for (int s = 0; s < 3600; ++s) {
        durations.append(SecondsToDuration(s));
    }
    // The last run above left the cache filled for this same id and moment, so even the first tick
    // finds its used time there. One pair of clock readings encloses the whole loop, since a
    // single tick is too short to time well.
    const auto start = std::chrono::steady_clock::now();
    qsizetype length = 0;
    for (int i = 0; i < Ticks; ++i) {
        // 200000 ticks go through the 3600 texts 55 times and then use the first 2000 again. The
        // summed length is printed at the end, so the costing results are really used.
        length += engine.RecordCosts(index, durations.at(i % durations.size()), moment).size();
    }
    const std::chrono::duration<double, std::micro> ticks =
        std::chrono::steady_clock::now() - start;

    std::printf("log of %d records, %lld ids, used time of %s: %lld s\n", LogRecords,
                static_cast<long long>(Ids.size()), qPrintable(Ids.at(0)),
                static_cast<long long>(store.AllowanceUsedBefore(Ids.at(0), moment, 15)));
    std::printf("first costing of a session (one pass over the log): median %.2f ms, min %.2f ms, "
                "max %.2f ms over %d runs (costs %s)\n",
                firstMs[firstMs.size() / 2], firstMs.front(), firstMs.back(), FirstCostings,
                qPrintable(QString(costs).replace(u'\t', u' ')));
    std::printf(
        "costing of later ticks (cache hit): %.3f us each over %d ticks (%lld characters)\n",
        ticks.count() / Ticks, Ticks, static_cast<long long>(length));
    return 0;
}
