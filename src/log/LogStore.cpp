#include "log/LogStore.h"

#include "log/AllowanceIndex.h"
#include "log/ChangeTrail.h"
#include "log/KeptTotals.h"
#include "log/LogObserver.h"
#include "log/MomentOrder.h"
#include "log/Recosting.h"
#include "records/Errors.h"
#include "records/LogFileLines.h"
#include "records/RecordFields.h"
#include "records/TabField.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"

#include <algorithm>
#include <optional>
#include <utility>

LogStore::LogStore(TariffEngine& engine)
    : engine_(engine)
    , totals_(std::make_unique<KeptTotals>())
    , order_(std::make_unique<MomentOrder>())
    , trail_(std::make_unique<ChangeTrail>()) {
    trail_->Restart(lines_.Revision());
    engine_.SetAllowanceSource([this](const QString& id, const QString& momentText, int startDay) {
        return AllowanceUsedBefore(id, momentText, startDay);
    });
}

LogStore::~LogStore() {
    engine_.SetAllowanceSource({});
}

// The one-entry cache keeps the live cost of a running session, asked at every tick, from reading
// the log each time; the start day is no part of the entry, and any change of the log leaves it
// stale. On a log in moment order only the rows from the longest billing month before the moment
// are read, as the recost reads them; out of order, every line, as the rule reads them.
qint64 LogStore::AllowanceUsedBefore(const QString& id, const QString& momentText, int startDay) {
    if (cache_.filled && cache_.logRevision == lines_.Revision() && cache_.id == id &&
        cache_.momentText == momentText) {
        return cache_.used;
    }
    const Moment moment = TextToMoment(momentText, engine_.CurrentYear());
    const MomentOrder* keys = order_->KeysHold(lines_) ? order_.get() : nullptr;
    std::optional<AllowanceIndex> allowance;
    if (order_->InOrder(lines_)) {
        const qint64 current = MomentOrder::KeyOf(moment);
        allowance.emplace(lines_, keys,
                          order_->LowerBound(current - MomentOrder::LongestBillingMonth),
                          order_->LowerBound(current));
    } else {
        allowance.emplace(lines_, keys);
    }
    const qint64 used = allowance->UsedBefore(id, moment, startDay);
    cache_ = AllowanceCache{id, momentText, used, lines_.Revision(), true};
    return used;
}

void LogStore::EmptyAllowanceCache() {
    cache_ = AllowanceCache{};
}

TotalsTexts LogStore::WholeLogTotals() {
    return totals_->Texts(lines_);
}

ChangedRows LogStore::RowsChangedSince(quint64 revision) const {
    return trail_->RowsSince(revision, lines_.Revision());
}

bool LogStore::InMomentOrder() {
    return order_->InOrder(lines_);
}

void LogStore::SetLogFileName(const QString& path) {
    const QString name = CutToLineLength(path);
    if (claim_) {
        claim_(name);
    }
    logFileName_ = name;
    lines_.MarkFile(logFileName_);
    volumes_.SetFileName(VolumeFileNameFor(logFileName_));
}

void LogStore::LoadLog() {
    // Given back first, so that the log read takes the memory of the one it replaces.
    lines_.Clear();
    TakeReadLog(ReadLogFile(logFileName_));
}

void LogStore::ExpectReadLog() {
    ClearLog();
    lines_.MarkUnread(logFileName_);
    volumes_.ExpectRead();
}

// A volume file that cannot be read is told only when the log was read, and stays unread, so no
// save replaces it.
void LogStore::TakeReadLog(ReadLog read) {
    lines_ = std::move(read.lines);
    totals_ = std::move(read.totals);
    order_ = std::move(read.order);
    volumes_ = std::move(read.volumes);
    unreadableMomentTold_ = false;
    unsaved_.clear();
    unsavedRecost_.reset();
    if (read.failure) {
        costed_.Forget(0, CostBasis());
        Reset();
        std::rethrow_exception(read.failure);
    }
    costed_.Forget(lines_.Count(), CostBasis());
    Reset();
    if (read.volumeFailure) {
        std::rethrow_exception(read.volumeFailure);
    }
}

std::optional<SessionVolume> LogStore::VolumeOf(int row) const {
    return volumes_.OfRecord(lines_, row);
}

void LogStore::AddVolume(int row, const SessionVolume& volume) {
    volumes_.Add(VolumeKeyOfRecord(lines_.View(row)), KeyOccurrenceAt(lines_, row), volume);
}

void LogStore::SaveLog() {
    bool readAgain = false;
    try {
        lines_.SaveLines(logFileName_, [this, &readAgain](RecordList&) {
            readAgain = true;
            ReapplyUnsaved();
        });
    } catch (const BrevolantError&) {
        // The log read again stays, with the changes made again as far as they went.
        if (readAgain) {
            Reset();
        }
        throw;
    }
    unsaved_.clear();
    unsavedRecost_.reset();
    if (readAgain) {
        Reset();
    }
    volumes_.Save();
}

// Each change is made as the command made it: an inserted line at its place by its moment, a
// removed line where the log read again still holds it; then the log is recosted from the first
// place a change reached.
void LogStore::ReapplyUnsaved() {
    lines_.DropEmptyLines();
    int from = unsavedRecost_.value_or(lines_.Count());
    for (const UnsavedChange& change : std::as_const(unsaved_)) {
        for (const QString& removed : change.removed) {
            const int index = lines_.IndexOf(removed);
            if (index >= 0) {
                lines_.Delete(index);
                from = std::min(from, index);
            }
        }
        if (!change.inserted.isEmpty()) {
            const int position = InsertPosition(change.inserted, NoReplacement);
            lines_.Insert(position, change.inserted);
            from = std::min(from, position);
        }
    }
    EmptyAllowanceCache();
    // Nothing is known of the records read again but what the recost rebuilds.
    costed_.Forget(lines_.Count(), CostBasis());
    if (from < lines_.Count()) {
        RecostLines(lines_, engine_, LogFacts{*totals_, *order_}, std::max(from, 0));
        costed_.Recosted(std::max(from, 0), lines_.Count(), CostBasis());
    }
}

void LogStore::ReloadLog() {
    if (HasUnsavedChanges()) {
        SaveLog();
        return;
    }
    LoadLog();
}

void LogStore::ReloadVolumes() {
    volumes_.Reload();
    if (observer_ != nullptr) {
        observer_->LinesChanged();
    }
}

void LogStore::ClearLog() {
    lines_.Clear();
    volumes_.Clear();
    unreadableMomentTold_ = false;
    unsaved_.clear();
    unsavedRecost_.reset();
    costed_.Forget(0, CostBasis());
    Reset();
}

int LogStore::InsertPosition(const QString& line, int skipIndex) {
    const Moment moment = RecordMoment(line);
    if (order_->InOrder(lines_)) {
        const int later = order_->UpperBound(MomentOrder::KeyOf(moment));
        return skipIndex >= 0 && skipIndex < later ? later - 1 : later;
    }
    int position = 0;
    std::optional<QString> unreadable;
    for (int i = 0; i < lines_.Count(); ++i) {
        if (i == skipIndex) {
            continue;
        }
        try {
            if (RecordMoment(lines_.View(i)) > moment) {
                break;
            }
        } catch (const ConversionError& error) {
            if (!unreadable) {
                unreadable = error.Message();
            }
        }
        ++position;
    }
    if (unreadable && !std::exchange(unreadableMomentTold_, true) && onProblem_) {
        onProblem_(QStringLiteral("The log %1 holds a record whose start cannot be read:\r\n%2\r\n"
                                  "New records are placed as if it began before them.")
                       .arg(logFileName_, *unreadable));
    }
    return position;
}

int LogStore::InsertLogRecord(int replaceIndex, const QString& line) {
    if (replaceIndex >= lines_.Count()) {
        throw ListIndexError();
    }
    // Every line is read before any is moved, so an unreadable moment leaves the log as it was.
    const int position = InsertPosition(line, replaceIndex);
    NoteOrderBeforeChange();
    UnsavedChange change{CutToLineLength(line), {}};
    // A record that keeps its place is rewritten where it stands, and no row moves.
    const bool inPlace = replaceIndex >= 0 && position == replaceIndex;
    // Where the replaced record stood among those of its start and id, for its volume.
    const bool volumes = replaceIndex >= 0 && volumes_.Lines().Count() > 0;
    const QString oldKey = volumes ? VolumeKeyOfRecord(lines_.View(replaceIndex)) : QString();
    const int oldOccurrence = volumes ? KeyOccurrenceAt(lines_, replaceIndex) : 0;
    if (replaceIndex >= 0) {
        const QString old = lines_.Get(replaceIndex);
        change.removed.append(old);
        const quint64 revision = lines_.Revision();
        if (inPlace) {
            trail_->Touch(revision, position, position, 0);
            lines_.Put(position, line);
            totals_->Replaced(revision, lines_, position);
            order_->Replaced(revision, lines_, position);
        } else {
            trail_->Touch(revision, replaceIndex, replaceIndex - 1, -1);
            lines_.Delete(replaceIndex);
            totals_->Removed(revision, lines_, replaceIndex);
            order_->Removed(revision, lines_, replaceIndex);
        }
        NoteChange(replaceIndex, old);
    }
    if (!inPlace) {
        const quint64 revision = lines_.Revision();
        trail_->Touch(revision, position, position, 1);
        lines_.Insert(position, line);
        totals_->Inserted(revision, lines_, position);
        order_->Inserted(revision, lines_, position);
    }
    NoteChange(position, lines_.Get(position));
    if (volumes) {
        volumes_.Moved(oldKey, oldOccurrence, VolumeKeyOfRecord(lines_.View(position)),
                       KeyOccurrenceAt(lines_, position));
    }
    unsaved_.append(change);
    if (observer_ != nullptr && replaceIndex < 0) {
        observer_->RowsAppended(1);
    }
    Changed();
    return position;
}

void LogStore::RecostFrom(int position) {
    if (position >= lines_.Count()) {
        return;
    }
    if (position < 0) {
        throw ListIndexError();
    }
    if (position <= changes_.from) {
        changes_ = {};
    }
    EmptyAllowanceCache();
    unsavedRecost_ = std::min(unsavedRecost_.value_or(position), position);
    trail_->Touch(lines_.Revision(), position);
    try {
        RecostLines(lines_, engine_, LogFacts{*totals_, *order_}, position);
    } catch (const BrevolantError&) {
        // The lines before the failing record stay rebuilt, and the rows must show them; the
        // records after it still count the change as it was before.
        costed_.Forget(lines_.Count(), CostBasis());
        Changed();
        throw;
    }
    costed_.Recosted(position, lines_.Count(), CostBasis());
    Changed();
}

CostedRows::Basis LogStore::CostBasis() const {
    return {engine_.ServiceDefs().Revision(), engine_.CurrentYear()(), DateFormat::Generation()};
}

bool LogStore::CheckCosts(int rows) {
    const CostedRows::Basis basis = CostBasis();
    costed_.Keep(lines_.Count(), basis);
    if (!costed_.Checking()) {
        return false;
    }
    const int end = costed_.From(lines_.Count(), basis);
    // Out of order, the allowance of any record may count a record anywhere before it.
    const int begin = order_->InOrder(lines_) ? std::max(0, end - std::max(rows, 1)) : 0;
    const int first = FirstCostedRow(lines_, engine_, *order_, begin, end);
    costed_.Checked(first, first > begin);
    return costed_.Checking();
}

namespace {
constexpr std::size_t MostChangesReached = 64;
}

void LogStore::RecostChanges() {
    const LogChanges changes = std::exchange(changes_, {});
    // Where the rule begins the recost; the records before that are left as they are either way.
    const int ruleFrom = changes.deleted ? 0 : changes.from;
    if (changes.IsEmpty() || ruleFrom >= lines_.Count()) {
        return;
    }
    // A record from there on that may not hold its costs of today is recosted, so the whole rule
    // runs.
    if (ruleFrom < costed_.From(lines_.Count(), CostBasis())) {
        RecostFrom(ruleFrom);
        return;
    }
    if (changes.from >= lines_.Count()) {
        return;
    }
    const bool unreadable =
        std::any_of(changes.records.cbegin(), changes.records.cend(),
                    [](const auto& record) { return record.moment == MomentOrder::Unreadable; });
    // Out of order, the allowance of a record before the changes may count a changed record
    // that lies after it, so the rule is followed from where it begins.
    if (unreadable || !changes.inOrderBefore || !order_->InOrder(lines_)) {
        RecostFrom(ruleFrom);
        return;
    }
    // Each record reached is compared with every change, so a deletion of many records at once
    // is recosted from its first place to the end.
    if (changes.records.size() > MostChangesReached) {
        RecostFrom(changes.from);
        return;
    }
    EmptyAllowanceCache();
    unsavedRecost_ = std::min(unsavedRecost_.value_or(changes.from), changes.from);
    // Only the rows the recost rebuilt are changed, unless it stopped at a record it could not
    // cost.
    const quint64 revision = lines_.Revision();
    try {
        const int last = RecostReachable(lines_, engine_, LogFacts{*totals_, *order_}, changes);
        trail_->Touch(revision, changes.from, last, 0);
    } catch (const BrevolantError&) {
        trail_->Touch(revision, changes.from);
        costed_.Forget(lines_.Count(), CostBasis());
        Changed();
        throw;
    }
    Changed();
}

// Out of moment order, the allowance of a record may stop at a later record before it, which a
// change can take out of its place: then records that lie before every changed moment cost
// otherwise, so only a log in order before its changes as well as after them is recosted in part.
void LogStore::NoteOrderBeforeChange() {
    if (changes_.IsEmpty()) {
        changes_.inOrderBefore = order_->InOrder(lines_);
    }
}

void LogStore::NoteChange(int position, const QString& line) {
    changes_.from = std::min(changes_.from, position);
    if (changes_.records.size() <= MostChangesReached) {
        changes_.records.push_back({TabField(line, LogField::Id), MomentOrder::KeyOfLine(line)});
    }
}

void LogStore::DeleteRecords(const QList<int>& rows) {
    QList<int> descending = rows;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    descending.erase(std::unique(descending.begin(), descending.end()), descending.end());
    if (!descending.isEmpty() && (descending.first() >= lines_.Count() || descending.last() < 0)) {
        throw ListIndexError();
    }
    NoteOrderBeforeChange();
    changes_.deleted = changes_.deleted || !descending.isEmpty();
    UnsavedChange change;
    for (const int row : descending) {
        if (volumes_.Lines().Count() > 0) {
            volumes_.Removed(VolumeKeyOfRecord(lines_.View(row)), KeyOccurrenceAt(lines_, row));
        }
        const QString old = lines_.Get(row);
        change.removed.append(old);
        const quint64 revision = lines_.Revision();
        trail_->Touch(revision, row, row - 1, -1);
        lines_.Delete(row);
        totals_->Removed(revision, lines_, row);
        order_->Removed(revision, lines_, row);
        NoteChange(row, old);
    }
    unsaved_.append(change);
    if (observer_ != nullptr && !descending.isEmpty()) {
        observer_->RowsRemoved(descending);
    }
    Changed();
}

void LogStore::NewLogFile(const QString& path) {
    if (!logFileName_.isEmpty()) {
        SaveLog();
    }
    SetLogFileName(path);
    ClearLog();
}

void LogStore::OpenLogFile(const QString& path) {
    SetLogFileName(path);
    ExpectReadLog();
}

void LogStore::SaveLogFileAs(const QString& path) {
    SetLogFileName(path);
    volumes_.ReplaceFileAtNextSave();
    SaveLog();
}

void LogStore::Reset() {
    changes_ = {};
    trail_->Restart(lines_.Revision());
    EmptyAllowanceCache();
    if (observer_ != nullptr) {
        observer_->RowsReset();
    }
}

void LogStore::Changed() {
    trail_->Settle(lines_.Revision());
    EmptyAllowanceCache();
    if (observer_ != nullptr) {
        observer_->LinesChanged();
    }
}
