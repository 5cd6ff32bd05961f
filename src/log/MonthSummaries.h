#pragma once

#include "log/ChangeTrail.h"
#include "log/Totals.h"
#include "log/VolumeLine.h"
#include "records/Errors.h"
#include "records/RecordList.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What one month of the log holds: a calendar month of every id (or of one), or a billing month
// of one id, which begins on its tariff's start day as the free allowance counts it.
struct MonthSummary {
    bool billing = false;
    QString id;  // the id of a billing month, or the one id a calendar summary was asked for
    QDate first; // the month's first day
    QDate end;   // the day after its last
    int sessions = 0;
    TotalsSum sum; // the counted records' durations and costs by the totals bar's rule

    // For the billing month of an id with a free allowance: the allowance, and the connect
    // time that every record of the id in the month used of it, counted or not, as a costing
    // counts it.
    std::optional<qint64> allowanceSeconds;
    qint64 usedSeconds = 0;
    qint64 FreeUsed() const;
    qint64 FreeLeft() const;

    // The bytes of the counted sessions by the volume file beside the log, when asked, or those
    // of the month's volume lines read a line at a time (MonthVolumes).
    SessionVolume volume;
    // Every record of the month lies in these rows (endRow after the last), which hold others
    // too when the log is out of moment order; none for a month without records.
    int firstRow = 0;
    int endRow = 0;

    // "yyyy-MM" for a calendar month, the first day as "yyyy-MM-dd" for a billing month.
    QString Label() const;
};

struct MonthSummaries {
    // Calendar months in order; billing months in order of their first days, then of their ids.
    std::vector<MonthSummary> months;
    // Counted rows whose Date, Time or Duration does not read: they are in no month.
    QList<int> unreadableRows;
};

struct MonthQuery {
    // The counted rows, by the totals' rule (CountedRows).
    QList<int> selectedRows;
    // Only records of this id, compared as the log writes it; empty for every id.
    QString id;
    // When valid, the months of every listed id run on to the one that holds this day, and the
    // asked id (or, for calendar months, the log) is listed even without a counted session.
    // Between an id's first and last month every month is listed, one without a session too.
    QDate through;
};

// The day that the months up to now run through (MonthQuery::through): today, or the day of the
// log's last record when the log ended before this month, so that the last months of an older
// log are its own and not the empty ones since. The log stands in moment order, so its last
// record is read and no other; one whose moment does not read leaves today.
QDate PeriodEnd(const RecordList& logLines, const QDate& today);

// The last count months of the list, or all of them when it holds fewer.
std::vector<MonthSummary> LastMonths(const std::vector<MonthSummary>& months, int count);

class CountedRows;
struct IdBilling;
class VolumeLog;

// The month summaries of one query kept from one count to the next, so that a change of the
// log costs only the months it can reach. changed holds the rows that a change since the last
// count can have touched; on a log in moment order, with no selection, each group's months that
// hold such a row, before or after the change, are summed again whole and the rest stand as they
// were. Otherwise, and whenever the query or the tariffs differ from the last count's, the whole
// log is summed. The results are those of SummarizeCalendarMonths and SummarizeBillingMonths.
//
// Given the volumes, each month also sums its counted sessions' bytes. A session's volume changes
// with its record (it is added once the record is placed, and follows its edits), so the changed
// rows tell which months it reaches; volumes read again from their file or cleared, or changed
// while the lines did not, are summed anew over the whole log.
class KeptMonthSummaries {
public:
    KeptMonthSummaries();
    ~KeptMonthSummaries();
    KeptMonthSummaries(const KeptMonthSummaries&) = delete;
    KeptMonthSummaries& operator=(const KeptMonthSummaries&) = delete;

    MonthSummaries Calendar(const RecordList& logLines, const MonthQuery& query,
                            const ChangedRows& changed, bool inOrder,
                            const VolumeLog* volumes = nullptr);
    MonthSummaries Billing(const RecordList& logLines, const RecordList& serviceDefs,
                           const MonthQuery& query, const ChangedRows& changed, bool inOrder,
                           const VolumeLog* volumes = nullptr);

private:
    friend class MonthLineSummaries;
    struct Sums;
    using BillingOfFn = std::function<IdBilling(const QString& id)>;

    static std::unique_ptr<Sums> NewSums(const MonthQuery& query, bool billing,
                                         quint64 serviceDefsRevision, const BillingOfFn& billingOf);
    static MonthSummaries Listed(const Sums& sums, const MonthQuery& query);
    // Adds one row's record; false when its moment or Duration does not read. Throws the
    // ConversionError of an amount that takes a sum beyond what a total holds.
    static bool AddRow(int row, QStringView line, bool counts, const BillingOfFn& billingOf,
                       Sums& sums);

    MonthSummaries Summarize(const RecordList& logLines, const MonthQuery& query, bool billing,
                             quint64 serviceDefsRevision, const BillingOfFn& billingOf,
                             const ChangedRows& changed, bool inOrder, const VolumeLog* volumes);
    struct RowSpan {
        int from = 0;
        int end = 0; // after the last
    };
    // Drops the months that the changed rows can reach, moves the others' rows with the change,
    // and gives the rows that the dropped months hold now.
    static RowSpan KeepUnchanged(const RecordList& logLines, const ChangedRows& changed,
                                 RowSpan changedRows, Sums& sums);
    static void AddRows(const RecordList& logLines, const CountedRows& counted,
                        const BillingOfFn& billingOf, RowSpan rows, RowSpan changedRows,
                        Sums& sums);

    std::unique_ptr<Sums> sums_;
};

// The month summaries of a whole log given a line at a time in row order, with no selection, for
// a log that is never held whole: what SummarizeCalendarMonths and SummarizeBillingMonths give
// over the same lines for a query of the id alone. A line whose sum fails stops no reading; its
// error waits until the summaries are asked for.
class MonthLineSummaries {
public:
    // Calendar months, of every id or of the one given.
    explicit MonthLineSummaries(const QString& id);
    // Billing months by the tariffs.
    MonthLineSummaries(const QString& id, const RecordList& serviceDefs);
    ~MonthLineSummaries();
    MonthLineSummaries(const MonthLineSummaries&) = delete;
    MonthLineSummaries& operator=(const MonthLineSummaries&) = delete;

    // The line of the next row.
    void Add(QStringView line);
    // Throws the ConversionError that the summaries of the log loaded whole throw.
    MonthSummaries Summaries() const;

private:
    MonthLineSummaries(const QString& id, bool billing, quint64 serviceDefsRevision,
                       KeptMonthSummaries::BillingOfFn billingOf);

    KeptMonthSummaries::BillingOfFn billingOf_;
    MonthQuery query_;
    std::unique_ptr<KeptMonthSummaries::Sums> sums_;
    int rows_ = 0;
    std::optional<ConversionError> error_;
};

// A session lies in the month in which it began, however long it lasted, as it does for the
// free allowance. One pass over the log.
MonthSummaries SummarizeCalendarMonths(const RecordList& logLines, const MonthQuery& query,
                                       const VolumeLog* volumes = nullptr);
// Each id's billing months (BillingOfId), from its first month on.
MonthSummaries SummarizeBillingMonths(const RecordList& logLines, const RecordList& serviceDefs,
                                      const MonthQuery& query, const VolumeLog* volumes = nullptr);
