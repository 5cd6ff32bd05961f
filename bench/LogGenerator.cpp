/*
 * Generates the benchmarks' tariff, log and volume files. The ids in one shared table go into both
 * the tariffs and the log records, so that each record finds a tariff. WriteBenchFiles first
 * writes the table's tariffs, then an uncosted log, lets the program's own log store cost it, and
 * last writes the tariff file again at the size asked for. WriteBenchVolumes reads a finished log
 * and must come after it.
 */
#include "LogGenerator.h"

#include "BenchLogStore.h"
#include "log/VolumeLine.h"
#include "records/LogFileLines.h"
#include "records/RecordFields.h"
#include "records/RecordFile.h"
#include "records/RecordList.h"
#include "tariff/TextConversions.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

namespace {

struct IdTariff {
    QString id;
    QString monthStart;
    QString freeTime;
};

// Both the tariffs and the log draw on this list: a change here alters the number of tariffs
// always written and, for a given seed, the ids of the log's records.
const QList<IdTariff> Ids{{QStringLiteral("NET"), QStringLiteral("01"), QStringLiteral("010:00")},
                          {QStringLiteral("WEB"), QStringLiteral("15"), QStringLiteral("005:00")},
                          {QStringLiteral("BBS"), QStringLiteral("31"), QStringLiteral("002:30")},
                          {QStringLiteral("FTP"), QStringLiteral("  "), QStringLiteral("020:00")}};

QString Tariff(const IdTariff& tariff, const QString& name, bool peak) {
    // All fields exist from the start, so one left unset stays empty and the others keep their
    // places between the tabs.
    QStringList fields(ServiceField::Count);
    fields[ServiceField::ServiceName] = tariff.id + name;
    fields[ServiceField::TelecomCost] =
        peak ? QStringLiteral("000.0800") : QStringLiteral("000.0300");
    fields[ServiceField::ServiceCost] = QStringLiteral("001.8000");
    fields[ServiceField::TelecomChargeMinute] = QStringLiteral("1");
    fields[ServiceField::ServiceChargeMinute] = QStringLiteral("0");
    fields[ServiceField::Marker] = QStringLiteral("X");
    fields[ServiceField::Id] = tariff.id;
    fields[ServiceField::NegDelay] = QStringLiteral(" 5");
    for (int day = ServiceField::Mon; day <= ServiceField::Sun; ++day) {
        // A peak tariff leaves out Saturday and Sunday; the off-peak one holds on every day and at
        // all hours, so no session is left without a tariff.
        fields[day] =
            (peak && day >= ServiceField::Sat) ? QStringLiteral("0") : QStringLiteral("1");
    }
    fields[ServiceField::StartTime] = peak ? QStringLiteral("08:00") : QStringLiteral("00:00");
    fields[ServiceField::Stoptime] = peak ? QStringLiteral("17:59") : QStringLiteral("23:59");
    fields[ServiceField::FreeAllowance] = QStringLiteral("1");
    fields[ServiceField::FreeTime] = tariff.freeTime;
    fields[ServiceField::TelecomBasis] = QStringLiteral("0");
    fields[ServiceField::ServiceBasis] = QStringLiteral("1");
    fields[ServiceField::TUnitSecs] = QStringLiteral("000.00");
    fields[ServiceField::SUnitSecs] = QStringLiteral("000.00");
    fields[ServiceField::MoreData] = QStringLiteral("0");
    fields[ServiceField::MonthStart] = tariff.monthStart;
    fields[ServiceField::MinTelCost] = QStringLiteral("000.0500");
    return fields.join(u'\t');
}

// The ids of the further tariffs run from "A000" to "Z999" in steps, so that they sort before,
// between and after the four named ones.
QString FurtherId(int index, int count) {
    // With 92 further tariffs the step is 282, and index 4 gives 1128, which is "B128". The index
    // stays below the count, so the number stays below 26000 and the letter never passes Z.
    const int step = 26000 / std::max(count, 1);
    const int number = index * step;
    return QChar(u'A' + number / 1000) +
           QStringLiteral("%1").arg(number % 1000, 3, 10, QChar(u'0'));
}

void WriteBenchLog(const QString& logPath, int records, quint32 seed) {
    // A seed gives the same log again only while the draws below keep their order: gap, id,
    // length.
    QRandomGenerator random(seed);
    const QDateTime first(QDate(2015, 1, 1), QTime(0, 0));
    const qint64 span = first.secsTo(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    const qint64 meanGap = span / records;
    QDateTime moment = first;
    RecordList log;
    for (int i = 0; i < records; ++i) {
        // Gaps are whole minutes from none to about twice the mean, so the moments never run
        // backwards and the log fills roughly the ten years. For 100000 records the mean is 3156 s
        // and the gaps are 0 to 104 minutes.
        moment = moment.addSecs(60 * random.bounded(static_cast<int>(2 * meanGap / 60)));
        const IdTariff& tariff = Ids.at(random.bounded(static_cast<int>(Ids.size())));
        const qint64 seconds = random.bounded(30, 5400);
        // The zero amounts hold the places of the costs until CostBenchLog fills them in. The
        // first record and every fiftieth after it are marked as split.
        log.Add(QStringList{ShortDateText(moment.date()), ClockText(moment.time()),
                            tariff.id + QStringLiteral(" tariff"), SecondsToDuration(seconds),
                            QStringLiteral("00.00"), QStringLiteral("00.00"),
                            QStringLiteral("00.00"),
                            i % 50 == 0 ? QStringLiteral("Split Record") : QString(), tariff.id}
                    .join(u'\t'));
    }
    log.SaveLines(logPath);
}

void CostBenchLog(const QString& servicesPath, const QString& logPath) {
    // The tariffs are read as the store is built, so their file must be there already.
    BenchLogStore bench(servicesPath, logPath);
    bench.store.LoadLog();
    bench.store.RecostFrom(0);
    bench.store.SaveLog();
}

} // namespace

void WriteBenchTariffs(const QString& servicesPath, int tariffs) {
    RecordList services(RecordList::Order::Sorted);
    for (const IdTariff& tariff : Ids) {
        // "1 peak" sorts before "2 off-peak", so the peak tariff wins in its hours.
        services.Add(Tariff(tariff, QStringLiteral(" 1 peak"), true));
        services.Add(Tariff(tariff, QStringLiteral(" 2 off-peak"), false));
    }
    // Zero or negative when no more than the named tariffs are asked for; the loop then adds
    // nothing, and the named ones are written all the same.
    const int further = tariffs - services.Count();
    for (int index = 0; index < further; ++index) {
        const IdTariff other{FurtherId(index, further), QStringLiteral("01"),
                             QStringLiteral("010:00")};
        services.Add(Tariff(other, QStringLiteral(" other"), index % 2 == 0));
    }
    services.SaveLines(servicesPath);
}

void WriteBenchFiles(const QString& servicesPath, const QString& logPath, int records, int tariffs,
                     quint32 seed) {
    // The further tariffs never apply to the log, so the costs are those of the eight alone.
    WriteBenchTariffs(servicesPath, 0);
    // The log has to exist before it is costed, and is costed before the tariff file is replaced
    // below.
    WriteBenchLog(logPath, records, seed);
    CostBenchLog(servicesPath, logPath);
    WriteBenchTariffs(servicesPath, tariffs);
}

void WriteBenchVolumes(const QString& logPath, const QString& volumePath) {
    RecordFileReader log(logPath);
    WriteRecordFile(volumePath, [&log](const PutLine& put) {
        quint64 row = 0;
        ReadLogFileLines(log, [&](QStringView line) {
            // A fixed spread of counts, the same at every run.
            const quint64 received = 4096 + (row * 2654435761U) % (8U << 20);
            // Row 0 gives 4096 and 341 bytes, row 1 gives 3639729 and 303311. The multiplier is
            // odd and the modulus a power of two, so no received count comes twice within 8388608
            // rows.
            put(VolumeLineText(VolumeKeyOfRecord(line), {received, received / 12 + row % 997}));
            ++row;
        });
    });
}
