#pragma once

#include "log/MonthSummaries.h"
#include "log/VolumeLine.h"
#include "records/RecordList.h"
#include "tariff/Moment.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>
#include <map>
#include <optional>

// The bytes of the volume file beside the log summed by the months that the month summaries
// list: a session's bytes count in the month in which its volume line says it began, its start
// read as a log record's start is read. Calendar months hold the sessions of every id or of the
// one asked; billing months those of their own id, from its tariff's start day. A line whose
// start or counts do not read counts nothing, and so does one in a month that the summaries do
// not list. The file is given a line at a time and the sums are kept by month, so neither the
// file nor the log is ever held for them.
class MonthVolumes {
public:
    // Calendar months, of every id or of the one given.
    explicit MonthVolumes(const QString& id);
    // Billing months by the tariffs, which must outlive the sums.
    MonthVolumes(const QString& id, const RecordList& serviceDefs);

    // Only the sessions of the rows that a selection counts (CountedRows) add their bytes, as
    // only those add to the months' sessions; without it every line counts, as every row does.
    void CountOnlyRows(const RecordList& logLines, const QList<int>& selectedRows);

    // The next line of the volume file.
    void Add(QStringView volumeLine);
    // Gives each month of the summaries the bytes of its sessions.
    void AddTo(MonthSummaries& summaries) const;

private:
    struct Group {
        int startDay = 1;
        std::map<QDate, SessionVolume> months;
    };
    Group& GroupOf(QStringView id);
    QDate MonthOf(const Moment& began, int startDay);

    QString id_;
    const RecordList* serviceDefs_ = nullptr; // billing months when there are tariffs
    std::map<QString, Group, std::less<>> groups_;
    std::optional<QSet<QString>> counted_;
    // The month last found, as the lines of one day share it.
    qint64 lastDay_ = -1;
    int lastStartDay_ = 0;
    QDate lastMonth_;
};
