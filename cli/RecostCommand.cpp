#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"
#include "StreamedLog.h"
#include "log/LineRecost.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/UserPrompts.h"
#include "records/Errors.h"
#include "records/RecordFile.h"
#include "tariff/TariffEngine.h"

#include <QStringList>
#include <exception>
#include <vector>

namespace {

int FromPosition(const CliContext& context) {
    const QString text = context.Option(QStringLiteral("--from")).value_or(QStringLiteral("0"));
    bool ok = false;
    const int position = text.toInt(&ok);
    if (!ok || position < 0) {
        throw CliUsageError{QStringLiteral("--from needs a record number from 0, not ") + text};
    }
    return position;
}

// The warnings of the costing, held until the log has been read to its end: a log that cannot
// be read whole fails with nothing else said, as it fails to load before any record is costed.
class HeldPrompts final : public UserPrompts {
public:
    explicit HeldPrompts(UserPrompts& prompts)
        : prompts_(prompts) {}

    void Warning(const QString& text) override { held_.append(text); }
    void Error(const QString& text) override {
        Release();
        prompts_.Error(text);
    }
    bool Confirm(const QString& text) override {
        Release();
        return prompts_.Confirm(text);
    }
    void Beep() override { prompts_.Beep(); }

    void Release() {
        for (const QString& text : std::as_const(held_)) {
            prompts_.Warning(text);
        }
        held_.clear();
    }

private:
    UserPrompts& prompts_;
    QStringList held_;
};

// A record number the log does not hold was mistyped, as a row past the end of --rows is. An
// empty log is recosted from 0 all the same.
void CheckPosition(int position, int records) {
    if (position > 0 && position >= records) {
        throw CliUsageError{QStringLiteral("record ") + QString::number(position) +
                            QStringLiteral(" is past the end of the log (") +
                            QString::number(records) + QStringLiteral(" records)")};
    }
}

// Thrown, with nothing said, as soon as the log is known to need recosting whole.
struct RecostedWhole {};

// Reads the log to its end and hands every line on to put as the recost leaves it. A record that
// cannot be costed ends the costing; its error goes on once the log has been read, so that a log
// that cannot be read fails as it would have failed to load.
void RecostPass(StreamedLog& log, LineRecost& recost, HeldPrompts& prompts, int position,
                const PutLine& put) {
    std::exception_ptr costError;
    const auto add = [&](QStringView line) {
        if (costError) {
            recost.Skip(line);
        } else {
            try {
                put(recost.Add(line));
            } catch (const BrevolantError&) {
                costError = std::current_exception();
            }
        }
        if (!recost.Holds()) {
            throw RecostedWhole{};
        }
    };
    // The lines are costed a batch at a time, apart from the reading of them.
    constexpr qsizetype BatchLines = 512;
    QString batch;
    std::vector<qsizetype> ends;
    const auto costBatch = [&] {
        qsizetype begin = 0;
        for (const qsizetype end : ends) {
            add(QStringView(batch).sliced(begin, end - begin));
            begin = end;
        }
        batch.resize(0);
        ends.clear();
    };
    log.ReadLines([&](QStringView line) {
        batch += line;
        ends.push_back(batch.size());
        if (qsizetype(ends.size()) == BatchLines) {
            costBatch();
        }
    });
    costBatch();
    prompts.Release();
    if (costError) {
        std::rethrow_exception(costError);
    }
    CheckPosition(position, recost.Count());
}

// The recost of a log that a line at a time does not recost as RecostLines does (one out of
// moment order): written once the whole log has been recosted.
void RecostWhole(CliContext& context, int position) {
    CliLog log(context);
    CheckPosition(position, log.Lines().Count());
    log.Store().RecostFrom(position);
    log.Store().SaveLog();
}

// The log is rewritten as it is read, under the lock that every save of it holds, so that
// neither the log nor its new text is ever held whole. A record that cannot be costed, a log
// that cannot be read and a save that fails all leave the file as it was. A log that is not
// there fails as every command's does, before a save could create it. When the lock cannot be
// had the save fails after the costing, as it does for a log loaded whole.
int RunRecost(CliContext& context) {
    const int position = FromPosition(context);
    {
        const FileLock lock(context.LogPath());
        StreamedLog log(context);
        SystemClock clock;
        HeldPrompts prompts(context.Prompts());
        TariffEngine engine(log.ServiceDefs(), clock, prompts);
        LineRecost recost(engine, position);
        try {
            if (!lock.Held()) {
                RecostPass(log, recost, prompts, position, [](QStringView) {});
                throw FileError(QStringLiteral("Cannot create file ") + context.LogPath());
            }
            WriteRecordFile(context.LogPath(), [&](const PutLine& put) {
                RecostPass(log, recost, prompts, position, put);
            });
            return 0;
        } catch (const RecostedWhole&) {
            // The new file is dropped unwritten and the lock let go before the log is loaded.
        }
    }
    RecostWhole(context, position);
    return 0;
}

const CliRegistration Recost{
    {QStringLiteral("recost"),
     QStringLiteral("[--from N]"),
     QStringLiteral("recompute the costs of the log's records from record N (0) on "
                    "and save the log"),
     {QStringLiteral("--from")},
     {},
     RunRecost}};

} // namespace
