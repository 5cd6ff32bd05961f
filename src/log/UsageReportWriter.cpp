#include "log/UsageReportWriter.h"

#include "log/UsageReport.h"
#include "records/LogRecordLine.h"

namespace {

// Written in pieces of about this size, so that a write is not made for every line.
constexpr qsizetype PieceBytes = 1 << 16;

} // namespace

UsageReportWriter::UsageReportWriter(QIODevice& out, const QDateTime& produced,
                                     const TotalsTexts& totals, bool selectionMode)
    : out_(out)
    , totals_(totals) {
    pending_.reserve(PieceBytes + 4096);
    for (const QString& line : UsageReportHead(produced, selectionMode)) {
        Append(line);
        EndLine();
    }
}

// The fields are those TabField gives, joined by single tabs as the report's rows are.
void UsageReportWriter::Add(QStringView logLine) {
    const LogFieldViews fields = SplitLogFields(logLine);
    bool first = true;
    for (const int field : UsageReportRowFields) {
        if (!first) {
            pending_.append('\t');
        }
        first = false;
        Append(fields[static_cast<std::size_t>(field)]);
    }
    EndLine();
}

void UsageReportWriter::Finish() {
    for (const QString& line : UsageReportTail(totals_)) {
        Append(line);
        EndLine();
    }
    Write();
}

// Nearly every record is plain ASCII, which is its own UTF-8.
void UsageReportWriter::Append(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            pending_.append(text.toUtf8());
            return;
        }
    }
    const qsizetype at = pending_.size();
    pending_.resize(at + text.size());
    char* out = pending_.data() + at;
    for (const QChar c : text) {
        *out++ = static_cast<char>(c.unicode());
    }
}

void UsageReportWriter::EndLine() {
    pending_.append('\n');
    if (pending_.size() >= PieceBytes) {
        Write();
    }
}

// A report that cannot be written is lost as the text stream's of the report held whole is:
// the output is a pipe or a terminal, whose reader decides.
void UsageReportWriter::Write() {
    out_.write(pending_);
    pending_.resize(0);
}
