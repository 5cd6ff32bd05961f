/*
 * Puts random additions, edits, deletions and save-and-load rounds to a log store and to a plain
 * sorted vector, and compares the two after every step. Each record carries a serial number in its
 * data field, and its volume, if it has one, has that number as its received bytes, so a volume on
 * the wrong record shows at once. The comparison also keeps the row numbers of both sides equal,
 * which the next step relies on. At the end a second store reads the saved files.
 */
#include "LogTestLines.h"
#include "RecordLines.h"
#include "TempHome.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TextConversions.h"

#include <QRandomGenerator>
#include <QTest>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A record of the model: its line, and the volume its session has, if any.
struct ModelRecord {
    QString line;
    // Empty means that the session has no volume, which is not the same as a volume of zero bytes.
    std::optional<SessionVolume> volume;
};

// Few starts and ids, so that records of one start and id are common.
QString RandomRecord(QRandomGenerator& random, int serial) {
    // Three dates, two times and two ids make only twelve combinations, so a run of 60 steps soon
    // has several records that only their order tells apart.
    const QString date = QStringLiteral("03/0%1/24").arg(1 + random.bounded(3));
    const QString time = random.bounded(2) == 0 ? u"10:00"_s : u"11:30"_s;
    const QString id = random.bounded(2) == 0 ? u"NET"_s : u"WWW"_s;
    return LogLine(date, time, u"00:01:00"_s, id, QString::number(serial));
}

// Where the log places a line: after every record that does not begin later.
std::size_t PlaceOf(const std::vector<ModelRecord>& model, const QString& line) {
    const Moment moment = RecordMoment(line);
    std::size_t place = 0;
    // With "<=" a new record goes behind those of the same start: among 10:00, 10:00 and 11:30 a
    // further 10:00 gets place 2. Stopping at the first later record needs a sorted model.
    while (place < model.size() && RecordMoment(model[place].line) <= moment) {
        ++place;
    }
    return place;
}

QString Describe(const std::vector<ModelRecord>& model) {
    QStringList rows;
    for (const ModelRecord& record : model) {
        // Gives text such as "3=3 5=-": record 3 has its volume and record 5 has none. The store's
        // version below must use the same form, as the two texts are compared.
        rows << TabField(record.line, LogField::Data) + u'=' +
                    (record.volume ? QString::number(record.volume->received) : u"-"_s);
    }
    return rows.join(u' ');
}

QString Describe(const LogStore& store) {
    QStringList rows;
    for (int row = 0; row < store.Lines().Count(); ++row) {
        const std::optional<SessionVolume> volume = store.VolumeOf(row);
        rows << TabField(store.Lines().Get(row), LogField::Data) + u'=' +
                    (volume ? QString::number(volume->received) : u"-"_s);
    }
    return rows.join(u' ');
}

} // namespace

// Random edits of a log with volumes, made through the store and to a literal model that keeps
// each record's volume with the record: every record must show the model's volume, also after a
// save and a load.
class TestVolumeModel : public QObject {
    Q_OBJECT

private slots:
    void init() { DateFormat::SetCurrent(DateFormat{}); }

    void volumesFollowTheirRecords_data() {
        QTest::addColumn<quint32>("seed");
        // Each seed is a row of its own, so a failure names the seed that repeats the same steps.
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
        }
    }
    void volumesFollowTheirRecords() {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        TempHome home;
        LogFixture log{ServiceLine({}), ServiceLine({{ServiceField::Id, u"WWW"_s}})};
        log.store.SetLogFileName(home.Path(u"brevolnt.bvl"_s));
        std::vector<ModelRecord> model;
        int serial = 0;
        for (int step = 0; step < 60; ++step) {
            const int kind = random.bounded(10);
            // An empty model forces an addition, since there is no row to pick for an edit.
            if (kind < 4 || model.empty()) {
                const QString line = RandomRecord(random, ++serial);
                const std::optional<SessionVolume> volume =
                    random.bounded(4) == 0
                        ? std::nullopt
                        : std::optional<SessionVolume>(SessionVolume{quint64(serial), 1});
                const int row = log.store.InsertLogRecord(LogStore::NoReplacement, line);
                if (volume) {
                    log.store.AddVolume(row, *volume);
                }
                // The model works out the place by itself and does not use the row from the store,
                // so a wrong placement shows in the comparison.
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(PlaceOf(model, line)),
                             {line, volume});
            } else if (kind < 7) {
                const int row = random.bounded(static_cast<int>(model.size()));
                QString line = RandomRecord(random, serial);
                QStringList fields = line.split(u'\t');
                // The edited line gets a new start and id but keeps the old serial number, so that
                // it still matches the volume that must move with it.
                fields[LogField::Data] = TabField(log.store.Lines().Get(row), LogField::Data);
                line = fields.join(u'\t');
                ModelRecord moved = model[static_cast<std::size_t>(row)];
                moved.line = line;
                // The record is taken out before its new place is sought, otherwise it would be
                // counted among those before it.
                model.erase(model.begin() + row);
                log.store.InsertLogRecord(row, line);
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(PlaceOf(model, line)),
                             moved);
            } else if (kind < 9) {
                QList<int> rows;
                // Going from the last row down, an erased record does not shift the rows still to
                // come, so the collected numbers all hold for the store, which has deleted nothing
                // yet.
                for (int row = static_cast<int>(model.size()) - 1; row >= 0; --row) {
                    if (random.bounded(4) == 0) {
                        rows << row;
                        model.erase(model.begin() + row);
                    }
                }
                log.store.DeleteRecords(rows);
            } else {
                log.store.SaveLog();
                log.store.LoadLog();
            }
            QCOMPARE(Describe(log.store), Describe(model));
        }
        // The last steps may not have been saved, and the second store sees only the files.
        log.store.SaveLog();
        LogFixture reread{ServiceLine({}), ServiceLine({{ServiceField::Id, u"WWW"_s}})};
        reread.store.SetLogFileName(home.Path(u"brevolnt.bvl"_s));
        reread.store.LoadLog();
        QCOMPARE(Describe(reread.store), Describe(model));
    }
};

QTEST_GUILESS_MAIN(TestVolumeModel)
#include "test_volume_model.moc"
