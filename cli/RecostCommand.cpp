#include "CliCommand.h"
#include "CliContext.h"
#include "CliLog.h"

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

// A record that cannot be costed ends the command before the save, so the file keeps what it
// held. A log that is not there fails as every command's does, before a save could create it.
int RunRecost(CliContext& context) {
    const int position = FromPosition(context);
    CliLog log(context);
    // As a row past the end of --rows is: a record number the log does not hold was mistyped.
    // An empty log is recosted from 0 all the same.
    const int records = log.Lines().Count();
    if (position > 0 && position >= records) {
        throw CliUsageError{QStringLiteral("record ") + QString::number(position) +
                            QStringLiteral(" is past the end of the log (") +
                            QString::number(records) + QStringLiteral(" records)")};
    }
    log.Store().RecostFrom(position);
    log.Store().SaveLog();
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
