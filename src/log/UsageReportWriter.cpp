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

// The fields are those TabField gives, joined by single tabs as the report's rows are. A row of
// plain ASCII, as nearly every record is, is its own UTF-8 and is narrowed in one piece of room;
// any other is written again as UTF-8, field by field.
void UsageReportWriter::Add(QStringView logLine) {
    const LogFieldViews fields = SplitLogFields(logLine);
    qsizetype size = static_cast<qsizetype>(UsageReportRowFields.size());
    for (const int field : UsageReportRowFields) {
        size += fields[static_cast<std::size_t>(field)].size();
    }
    const qsizetype at = pending_.size();
    pending_.resize(at + size);
    char* out = pending_.data() + at;
    char16_t high = 0;
    for (const int field : UsageReportRowFields) {
        const QStringView text = fields[static_cast<std::size_t>(field)];
        const char16_t* chars = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i) {
            high |= chars[i];
            out[i] = static_cast<char>(chars[i]);
        }
        out += text.size();
        *out++ = '\t';
    }
    out[-1] = '\n';
    if (high >= 0x80) {
        pending_.resize(at);
        bool first = true;
        for (const int field : UsageReportRowFields) {
            if (!first) {
                pending_.append('\t');
            }
            first = false;
            Append(fields[static_cast<std::size_t>(field)]);
        }
        pending_.append('\n');
    }
    if (pending_.size() >= PieceBytes) {
        Write();
    }
}

void UsageReportWriter::Finish() {
    for (const QString& line : UsageReportTail(totals_)) {
        Append(line);
        EndLine();
    }
    Write();
}

// Nearly every record is plain ASCII, which is its own UTF-8: narrowed as it stands, and written
// again as UTF-8 when a character was not.
void UsageReportWriter::Append(QStringView text) {
    const qsizetype at = pending_.size();
    pending_.resize(at + text.size());
    char* out = pending_.data() + at;
    const char16_t* chars = text.utf16();
    char16_t high = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        high |= chars[i];
        out[i] = static_cast<char>(chars[i]);
    }
    if (high >= 0x80) {
        pending_.resize(at);
        pending_.append(text.toUtf8());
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
