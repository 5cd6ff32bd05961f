#include "LiteralRules.h"
#include "LogTestLines.h"
#include "log/Totals.h"
#include "records/Errors.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>

// The log store against a literal model of the log's rules. Each sequence starts from a log file
// in any state (costed under today's tariffs, under older ones, by hand, not at all) and applies
// random changes to both: a session logged, a record edited in place or moved, records deleted,
// a tariff added, changed or deleted, the file rewritten or appended to by another program and
// loaded again. The model places a record by the literal scan and recosts every later record
// from where the change began (a deletion from the first record); the store may take any
// shortcut, but after every step both logs hold the same bytes and the same totals.

namespace {

QString Tariff(const QString& name, const QString& id, const QString& telecom,
               const QString& service, const QString& freeTime, const QString& monthStart,
               bool weekdaysOnly = false) {
    std::vector<std::pair<int, QString>> fields{{ServiceField::ServiceName, name},
                                                {ServiceField::Id, id},
                                                {ServiceField::TelecomCost, telecom},
                                                {ServiceField::ServiceCost, service},
                                                {ServiceField::FreeAllowance, QStringLiteral("1")},
                                                {ServiceField::FreeTime, freeTime},
                                                {ServiceField::MonthStart, monthStart}};
    if (weekdaysOnly) {
        fields.push_back({ServiceField::Sat, QStringLiteral("0")});
        fields.push_back({ServiceField::Sun, QStringLiteral("0")});
        fields.push_back({ServiceField::StartTime, QStringLiteral("08:00")});
        fields.push_back({ServiceField::Stoptime, QStringLiteral("19:59")});
    }
    return ServiceLine(fields);
}

QString Price(QRandomGenerator& random) {
    return QStringLiteral("%1.%2")
        .arg(random.bounded(3), 3, 10, QLatin1Char('0'))
        .arg(random.bounded(10000), 4, 10, QLatin1Char('0'));
}

QString FreeTime(QRandomGenerator& random) {
    return QStringLiteral("%1:%2")
        .arg(random.bounded(4), 3, 10, QLatin1Char('0'))
        .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
}

QString MonthStart(QRandomGenerator& random) {
    return QStringLiteral("%1").arg(random.bounded(1, 32), 2, 10, QLatin1Char('0'));
}

const QStringList& Ids() {
    static const QStringList ids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                 QStringLiteral("b")};
    return ids;
}

QString RandomTariff(QRandomGenerator& random) {
    return Tariff(QStringLiteral("T%1").arg(random.bounded(100)), Ids().at(random.bounded(3)),
                  Price(random), Price(random), FreeTime(random), MonthStart(random),
                  random.bounded(3) == 0);
}

QStringList StartingTariffs() {
    return {
        Tariff(QStringLiteral("A day"), QStringLiteral("A"), QStringLiteral("000.1000"),
               QStringLiteral("000.0500"), QStringLiteral("002:00"), QStringLiteral("15"), true),
        Tariff(QStringLiteral("A night"), QStringLiteral("A"), QStringLiteral("000.0200"),
               QStringLiteral("000.0300"), QStringLiteral("001:30"), QStringLiteral("31")),
        Tariff(QStringLiteral("B any"), QStringLiteral("B"), QStringLiteral("000.0500"),
               QStringLiteral("000.1000"), QStringLiteral("000:45"), QStringLiteral("01")),
        Tariff(QStringLiteral("C weekdays"), QStringLiteral("C"), QStringLiteral("000.0100"),
               QStringLiteral("000.0900"), QStringLiteral("003:00"), QStringLiteral("29"), true)};
}

QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

// A session between November and April (a turn of the year, a 29 February), not yet costed, or
// now and then one whose duration a hand edit left unreadable.
QString RandomRecord(QRandomGenerator& random, double unreadable) {
    const QDateTime start(QDate(2023, 11, 1), QTime(0, 0));
    const QDateTime moment = start.addSecs(60 * random.bounded(180 * 24 * 60));
    const QString date = TwoDigits(moment.date().month()) + u'/' + TwoDigits(moment.date().day()) +
                         u'/' + TwoDigits(moment.date().year() % 100);
    const QString time = TwoDigits(moment.time().hour()) + u':' + TwoDigits(moment.time().minute());
    const int seconds = random.bounded(5400);
    const QString duration = random.generateDouble() < unreadable
                                 ? QStringLiteral("00:1x:00")
                                 : TwoDigits(seconds / 3600) + u':' + TwoDigits(seconds / 60 % 60) +
                                       u':' + TwoDigits(seconds % 60);
    return LogLine(date, time, duration, Ids().at(random.bounded(Ids().size())));
}

QString Money(QRandomGenerator& random) {
    return TwoDigits(random.bounded(100)) + u'.' + TwoDigits(random.bounded(100));
}

// The line with cost fields that no tariff of today need give it.
QString Stale(QRandomGenerator& random, const QString& line) {
    QStringList fields = line.split(u'\t');
    while (fields.size() < 9) {
        fields.append(QString());
    }
    fields[LogField::TelecomAmount] = Money(random);
    fields[LogField::ServiceAmount] = Money(random);
    fields[LogField::TotalAmount] = Money(random);
    return fields.join(u'\t');
}

// A log file as the user may have it: in moment order or nearly, costed under the tariffs of
// today by a full recost, then some of its records given other costs.
QStringList StartingLog(QRandomGenerator& random, double unreadable) {
    QStringList lines;
    for (int n = random.bounded(20, 70); n > 0; --n) {
        lines << RandomRecord(random, unreadable);
    }
    std::sort(lines.begin(), lines.end(),
              [](const QString& a, const QString& b) { return RecordMoment(a) < RecordMoment(b); });
    if (random.bounded(6) == 0) {
        lines.swapItemsAt(random.bounded(lines.size()), random.bounded(lines.size()));
    }
    LogFixture costing;
    for (const QString& tariff : StartingTariffs()) {
        costing.services.Add(tariff);
    }
    for (const QString& line : std::as_const(lines)) {
        costing.lines.Add(line);
    }
    try {
        LiteralRecostFrom(costing.lines, costing.engine, costing.clock, 0);
    } catch (const BrevolantError&) {
    }
    lines = LinesOf(costing.lines);
    // Stale everywhere, in a few records, or nowhere.
    const double stale = std::array{0.0, 0.05, 0.5, 1.0}[random.bounded(4)];
    for (QString& line : lines) {
        if (random.generateDouble() < stale) {
            line = Stale(random, line);
        }
    }
    return lines;
}

QString TotalsOf(const TotalsTexts& totals) {
    return QStringList(totals.sections.cbegin(), totals.sections.cend()).join(u' ');
}

// What one side of the comparison did: the error that ended the step, if any.
QString ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const BrevolantError& error) {
        return error.Message();
    }
    return QString();
}

class Comparison {
public:
    Comparison(const QString& folder, const QStringList& log)
        : path_(folder + QStringLiteral("/model.bvl")) {
        store_.clock.SetNow(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        model_.clock.SetNow(store_.clock.Now());
        for (const QString& tariff : StartingTariffs()) {
            store_.services.Add(tariff);
            model_.services.Add(tariff);
        }
        store_.store.SetLogFileName(path_);
        WriteFile(log);
    }

    // Another program wrote the file; both sides read it again.
    void WriteFile(const QStringList& log) {
        RecordList file;
        for (const QString& line : log) {
            file.Add(line);
        }
        file.SaveLines(path_);
        storeError_ = ErrorOf([&] { store_.store.LoadLog(); });
        modelError_ = ErrorOf([&] {
            model_.lines.LoadLines(path_);
            model_.lines.DropEmptyLines();
        });
    }

    // A session logged, or a record typed in the record edit dialog: placed by its moment and
    // recosted from where it now stands, or from where it stood when that was earlier.
    void Place(int replaceIndex, const QString& line) {
        storeError_ = ErrorOf([&] {
            store_.store.InsertLogRecord(replaceIndex, line);
            store_.store.RecostChanges();
        });
        modelError_ = ErrorOf([&] {
            const int position = LiteralInsertLogRecord(model_.lines, replaceIndex, line);
            LiteralRecostFrom(model_.lines, model_.engine, model_.clock,
                              replaceIndex >= 0 ? std::min(replaceIndex, position) : position);
        });
    }

    void Delete(const QList<int>& rows) {
        storeError_ = ErrorOf([&] {
            store_.store.DeleteRecords(rows);
            store_.store.RecostChanges();
        });
        modelError_ = ErrorOf([&] {
            QList<int> descending = rows;
            std::sort(descending.begin(), descending.end(), std::greater<>());
            descending.erase(std::unique(descending.begin(), descending.end()), descending.end());
            for (const int row : descending) {
                model_.lines.Delete(row);
            }
            LiteralRecostFrom(model_.lines, model_.engine, model_.clock, 0);
        });
    }

    // The service dialog changes the definitions in place; the next recost uses them.
    void ChangeTariffs(const std::function<void(RecordList&)>& change) {
        change(store_.services);
        change(model_.services);
        storeError_.clear();
        modelError_.clear();
    }

    // The comparison of stored and computed costs that runs behind the windows, in parts.
    void CheckCosts(int rows) { store_.store.CheckCosts(rows); }

    const RecordList& Lines() const { return model_.lines; }
    const RecordList& Tariffs() const { return model_.services; }

    // Both logs, line by line, and their totals; the first difference, or nothing.
    QString Difference() {
        if (storeError_ != modelError_) {
            return QStringLiteral("error: store '%1', model '%2'").arg(storeError_, modelError_);
        }
        const QStringList store = LinesOf(store_.lines);
        const QStringList model = LinesOf(model_.lines);
        if (store.size() != model.size()) {
            return QStringLiteral("%1 lines against %2").arg(store.size()).arg(model.size());
        }
        for (qsizetype i = 0; i < model.size(); ++i) {
            if (store.at(i) != model.at(i)) {
                return QStringLiteral("line %1: store '%2', model '%3'")
                    .arg(i)
                    .arg(store.at(i), model.at(i));
            }
        }
        QString kept;
        const QString keptError = ErrorOf([&] { kept = TotalsOf(store_.store.WholeLogTotals()); });
        QString summed;
        const QString summedError =
            ErrorOf([&] { summed = TotalsOf(UpdateTotals(model_.lines, {})); });
        if (kept != summed || keptError != summedError) {
            return QStringLiteral("totals: store '%1%2', model '%3%4'")
                .arg(kept, keptError, summed, summedError);
        }
        return QString();
    }

private:
    QString path_;
    LogFixture store_;
    LogFixture model_;
    QString storeError_;
    QString modelError_;
};

QList<int> RandomRows(QRandomGenerator& random, int count) {
    QList<int> rows;
    for (int n = random.bounded(10) == 0 ? count / 2 + 1 : random.bounded(1, 4); n > 0; --n) {
        rows << random.bounded(count);
    }
    return rows;
}

// One random step on both sides; returns what it did, for the message of a failure.
QString RandomStep(QRandomGenerator& random, Comparison& comparison, double unreadable) {
    const RecordList& lines = comparison.Lines();
    const int count = lines.Count();
    const int kind = count == 0 ? 0 : random.bounded(9);
    switch (kind) {
    case 0:
        comparison.Place(-1, RandomRecord(random, unreadable));
        return QStringLiteral("session logged");
    case 1: {
        // Confirmed with no change, or with another duration or id.
        const int row = random.bounded(count);
        const QString line = lines.Get(row);
        const QString other = RandomRecord(random, unreadable);
        const QString changed =
            random.bounded(3) == 0
                ? line
                : LogLine(TabField(line, LogField::Date), TabField(line, LogField::Time),
                          TabField(other, LogField::Duration), TabField(other, LogField::Id));
        comparison.Place(row, changed);
        return QStringLiteral("row %1 edited in place").arg(row);
    }
    case 2: {
        const int row = random.bounded(count);
        comparison.Place(row, RandomRecord(random, unreadable));
        return QStringLiteral("row %1 moved").arg(row);
    }
    case 3:
    case 4: {
        const QList<int> rows = RandomRows(random, count);
        comparison.Delete(rows);
        return QStringLiteral("%1 rows deleted").arg(rows.size());
    }
    case 5: {
        const QString tariff = RandomTariff(random);
        comparison.ChangeTariffs([&](RecordList& tariffs) { tariffs.Add(tariff); });
        return QStringLiteral("tariff added");
    }
    case 6: {
        const int index = random.bounded(comparison.Tariffs().Count());
        const QString tariff = RandomTariff(random);
        const bool replaced = comparison.Tariffs().Count() == 1 || random.bounded(2) == 0;
        comparison.ChangeTariffs([&](RecordList& tariffs) {
            tariffs.Delete(index);
            if (replaced) {
                tariffs.Add(tariff);
            }
        });
        return QStringLiteral("tariff %1 changed or deleted").arg(index);
    }
    case 7: {
        QStringList log = LinesOf(lines);
        for (int n = random.bounded(1, 4); n > 0; --n) {
            log << Stale(random, RandomRecord(random, unreadable));
        }
        comparison.WriteFile(log);
        return QStringLiteral("appended by another program");
    }
    default: {
        QStringList log = LinesOf(lines);
        for (QString& line : log) {
            if (random.bounded(4) == 0) {
                line = Stale(random, line);
            }
        }
        comparison.WriteFile(log);
        return QStringLiteral("rewritten by another program");
    }
    }
}

} // namespace

class TestLogModel : public QObject {
    Q_OBJECT

private slots:
    void init() { DateFormat::SetCurrent(DateFormat{}); }
    void storeMatchesTheLiteralRules_data();
    void storeMatchesTheLiteralRules();
};

void TestLogModel::storeMatchesTheLiteralRules_data() {
    QTest::addColumn<int>("sequences");
    QTest::addColumn<double>("unreadable");
    QTest::newRow("readable logs") << 300 << 0.0;
    QTest::newRow("logs with unreadable durations") << 100 << 0.01;
}

void TestLogModel::storeMatchesTheLiteralRules() {
    QFETCH(int, sequences);
    QFETCH(double, unreadable);
    // BREVOLNT_MODEL_SEED replays one sequence; BREVOLNT_MODEL_SEQUENCES runs more of them.
    const quint32 first = qEnvironmentVariableIntValue("BREVOLNT_MODEL_SEED");
    if (const int more = qEnvironmentVariableIntValue("BREVOLNT_MODEL_SEQUENCES"); more > 0) {
        sequences = more;
    }
    const quint32 last = first > 0 ? first : static_cast<quint32>(sequences);
    for (quint32 seed = first > 0 ? first : 1; seed <= last; ++seed) {
        QTemporaryDir folder;
        QRandomGenerator random(seed);
        Comparison comparison(folder.path(), StartingLog(random, unreadable));
        QStringList steps{QStringLiteral("loaded")};
        for (int n = 0;; ++n) {
            const QString difference = comparison.Difference();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("seed %1, step %2 (%3): %4")
                                    .arg(seed)
                                    .arg(n)
                                    .arg(steps.join(QStringLiteral(", ")), difference)));
            if (n == 12) {
                break;
            }
            // Between steps the comparison of costs has run to its end, in part, or not at all.
            for (int parts = random.bounded(4); parts > 0; --parts) {
                const int rows = random.bounded(2) == 0 ? std::numeric_limits<int>::max()
                                                        : random.bounded(1, 30);
                comparison.CheckCosts(rows);
                steps << QStringLiteral("checked %1").arg(rows);
            }
            steps << RandomStep(random, comparison, unreadable);
        }
    }
}

QTEST_GUILESS_MAIN(TestLogModel)
#include "test_log_model.moc"
