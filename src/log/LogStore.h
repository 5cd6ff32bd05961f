#pragma once

#include "log/ChangeTrail.h"
#include "log/CostedRows.h"
#include "log/ReadLog.h"
#include "log/Recosting.h"
#include "log/Totals.h"
#include "log/VolumeLog.h"
#include "records/RecordList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class KeptTotals;
class LogObserver;
class MomentOrder;
class TariffEngine;

// The usage log in memory and on disk: LogLines in order of their start moments, the file
// LogFileName they are saved to, insertion at the right place and the recosting of every record
// that a change can affect. The store owns LogLines and is the engine's one source of the free
// allowance already used, so every costing reads the log through the same rule.
class LogStore {
public:
    explicit LogStore(TariffEngine& engine);
    ~LogStore();
    LogStore(const LogStore&) = delete;
    LogStore& operator=(const LogStore&) = delete;

    const QString& LogFileName() const { return logFileName_; }
    // Cut to 255 characters. The file as it stands now is the one the next save replaces. The
    // file claim, when set, is asked first and may refuse the file by throwing FileError; the
    // log then stays with the file it had.
    void SetLogFileName(const QString& path);
    // What a change of LogFileName must have first: the program's claim that no other running
    // copy times into that file.
    void SetFileClaim(std::function<void(const QString&)> claim) { claim_ = std::move(claim); }

    // Replaces LogLines with the lines of the file LogFileName, without its empty lines, which
    // carry nothing. Throws FileError "Cannot open file %s" and MemoryError "Not enough memory
    // to load %s"; the log is then empty under that name, and every save reads the file first,
    // failing as the load did while it still cannot be read, so that the records added since
    // never replace the user's log.
    void LoadLog();
    // The same in two halves, for a read on another thread: ExpectReadLog first, so that until
    // the read is taken every save reads the file first, as after a failed load, and nothing made
    // meanwhile replaces the log; then TakeReadLog with the file read (ReadLogFile), which
    // throws what LoadLog throws.
    void ExpectReadLog();
    void TakeReadLog(ReadLog read);
    // Writes every line to LogFileName. When another program (or a batch command) changed the
    // file since it was read, the log is read again first and the changes made since the last
    // save are made again (each inserted, replaced and deleted record, and the recosting that
    // followed them), so that nothing the other program wrote is lost; the rows are then reset
    // to the log as read. Throws FileError "Cannot create file %s"; LogLines keeps the change
    // and the file stays as it was.
    void SaveLog();
    void ClearLog();
    // The log read again after another program wrote its file. Changes not saved yet (their save
    // failed) are not dropped: they are made again on the log as read and saved, as every save
    // does; otherwise the file is loaded. Throws as SaveLog and LoadLog do.
    void ReloadLog();
    // The volume file read again after another program wrote it alone; the rows are repainted.
    // Throws as ReloadLog does.
    void ReloadVolumes();
    bool HasUnsavedChanges() const {
        return !unsaved_.isEmpty() || unsavedRecost_.has_value() || volumes_.HasUnsavedChanges();
    }

    // Places the line after every line whose moment is not later than its own, taking out line
    // replaceIndex first when it is 0 or more, and returns where it now stands. A new record
    // (replaceIndex NoReplacement) appends a row. Neither recosts nor saves. A line on the way
    // whose moment cannot be read (a hand-edited file) counts as not later, so it never keeps a
    // session from being logged; the problem handler is told of the first such line once per loaded
    // log. Throws ConversionError (the new line's moment) and ListIndexError, and changes nothing
    // then.
    static constexpr int NoReplacement = -1;
    int InsertLogRecord(int replaceIndex, const QString& line);
    // Rebuilds the cost fields of every line from position to the end, each with the lines
    // before it already rebuilt. Throws ConversionError and ListIndexError at the record that
    // cannot be costed; the lines before it stay rebuilt.
    void RecostFrom(int position);
    // Recosts the log as the records placed, replaced and deleted since the last recost ask:
    // from the first position they touched, a record moved by a replacement from the earlier of
    // its two places, and from the first record after a deletion. Where every record from there
    // on is known to hold its costs under today's tariffs (CheckCosts), only the records whose
    // free allowance can count a changed record are rebuilt, on a log in moment order, and every
    // line ends as that recost would leave it; otherwise every record from there is recosted.
    // Throws as RecostFrom does.
    void RecostChanges();
    // Compares up to `rows` more records, from the end of the log towards its start, with the
    // costs a recost gives them, so that later changes may recost only what they reach. Returns
    // whether records are left to compare; a change of the tariffs, of the present year or of
    // the date format starts the comparison again from the end.
    bool CheckCosts(int rows);
    // Removes the lines of these rows, given in any order; the caller then recosts from 0 and
    // saves. Throws ListIndexError for a row that does not exist and changes nothing then.
    void DeleteRecords(const QList<int>& rows);

    // The core steps of File New, Open and Save As once a path is chosen.
    void NewLogFile(const QString& path);
    // File Open's step: the log is the file's from then on and is to be read (ExpectReadLog), by
    // LoadLog, or by ReadLogFile on another thread and TakeReadLog.
    void OpenLogFile(const QString& path);
    void SaveLogFileAs(const QString& path);

    // The totals of the whole log as UpdateTotals gives them with no rows selected, kept up to
    // date by every change rather than summed anew. Throws ConversionError as UpdateTotals does.
    TotalsTexts WholeLogTotals();
    // The rows that a change since the lines had this revision can have touched: every row when
    // that is not known (the revision is too old, or the lines changed without the store), and
    // a first of NoRow when nothing changed.
    ChangedRows RowsChangedSince(quint64 revision) const;
    // Whether every line's moment reads and none is earlier than the one before.
    bool InMomentOrder();

    // The volumes of the log's sessions, kept in step with its records and saved and loaded
    // with it.
    const VolumeLog& Volumes() const { return volumes_; }
    // The volume of the record at the row; nothing when its session's bytes were not counted.
    std::optional<SessionVolume> VolumeOf(int row) const;
    // The session's volume, once its record has been placed at the row.
    void AddVolume(int row, const SessionVolume& volume);

    // Changed behind the store's back (by a test, or a load into it), the lines are read again
    // where the store's shortcuts need them.
    RecordList& Lines() { return lines_; }
    const RecordList& Lines() const { return lines_; }

    // Seconds of id used before the moment (a moment text) in its billing month, as the free
    // allowance of a record at that moment counts them; through a one-entry cache. Throws
    // ConversionError.
    qint64 AllowanceUsedBefore(const QString& id, const QString& momentText, int startDay);
    // Every change of the lines empties the cache by itself; this empties it without one.
    void EmptyAllowanceCache();

    // nullptr detaches the observer.
    void SetObserver(LogObserver* observer) { observer_ = observer; }
    // Told of a problem that the store works around; nobody is told without one.
    void SetProblemHandler(std::function<void(const QString&)> handler) {
        onProblem_ = std::move(handler);
    }

private:
    // A change made since the last save: the line it inserted (empty for a deletion) and the
    // lines it took out.
    struct UnsavedChange {
        QString inserted;
        QStringList removed;
    };

    int InsertPosition(const QString& line, int skipIndex);
    void ReapplyUnsaved();
    void NoteOrderBeforeChange();
    void NoteChange(int position, const QString& line);
    void Reset();
    void Changed();
    CostedRows::Basis CostBasis() const;

    RecordList lines_;
    VolumeLog volumes_;
    TariffEngine& engine_;
    QString logFileName_;
    LogObserver* observer_ = nullptr;
    std::function<void(const QString&)> claim_;
    std::function<void(const QString&)> onProblem_;
    // Whether an unreadable moment has been told since the log was loaded.
    bool unreadableMomentTold_ = false;
    QList<UnsavedChange> unsaved_;
    // The first position recosted since the last save.
    std::optional<int> unsavedRecost_;
    std::unique_ptr<KeptTotals> totals_;
    std::unique_ptr<MomentOrder> order_;
    std::unique_ptr<ChangeTrail> trail_;
    LogChanges changes_;
    CostedRows costed_;
    struct AllowanceCache {
        QString id;
        QString momentText;
        qint64 used = 0;
        quint64 logRevision = 0;
        bool filled = false;
    } cache_;
};
