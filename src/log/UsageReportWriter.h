#pragma once

#include "log/Totals.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QStringView>

// The usage report's lines (UsageReport::Lines) written as UTF-8, each ended by a line feed, as
// the log is read a line at a time, so that neither the log nor the report is ever held whole.
// The totals and whether a selection narrows the rows are known before the first row is
// written: a log read for them first, and again for its rows.
class UsageReportWriter {
public:
    // Writes the opening lines and the heading.
    UsageReportWriter(QIODevice& out, const QDateTime& produced, const TotalsTexts& totals,
                      bool selectionMode);
    UsageReportWriter(const UsageReportWriter&) = delete;
    UsageReportWriter& operator=(const UsageReportWriter&) = delete;

    // The row of the next counted record.
    void Add(QStringView logLine);
    // Writes the totals and everything not yet written.
    void Finish();

private:
    void Append(QStringView text);
    void EndLine();
    void Write();

    QIODevice& out_;
    TotalsTexts totals_;
    QByteArray pending_;
};
