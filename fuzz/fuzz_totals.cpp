// The totals of any log text: they end in a conversion error or give money texts in which the
// grand total is the sum of the two cost totals, whatever amounts the cost fields hold; the
// totals of every row selected are the totals of the whole log; and the totals summed a line at
// a time, of the whole log and of a selection, are those of the log held whole, error and all.

#include "FuzzSupport.h"
#include "log/Totals.h"
#include "records/Errors.h"
#include "records/RecordFile.h"

#include <functional>

namespace {

// The hundredths that MoneyText shows: the digits around the point, the sign in front.
qint64 Hundredths(const QString& money) {
    bool read = false;
    const qint64 value = QString(money).remove(u'.').toLongLong(&read);
    Require(read, "a total is money text");
    return value;
}

// The sections, or the error that ends them.
QStringList Outcome(const std::function<TotalsTexts()>& totals) {
    try {
        const TotalsTexts texts = totals();
        return QStringList{texts.sections.begin(), texts.sections.end()};
    } catch (const ConversionError& error) {
        return QStringList{error.Message()};
    }
}

// Summed a line at a time, the rows of odd length selected when the selection is asked for.
void RequireLineTotalsAsHeld(const RecordList& lines, bool oddSelected) {
    QList<int> selected;
    LineTotals byLine;
    for (int row = 0; row < lines.Count(); ++row) {
        const bool odd = oddSelected && lines.Get(row).size() % 2 == 1;
        if (odd) {
            selected.append(row);
        }
        byLine.Add(lines.Get(row), odd);
    }
    Require(Outcome([&] { return byLine.Texts(); }) ==
                Outcome([&] { return UpdateTotals(lines, selected); }),
            "totals summed a line at a time are those of the log held whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RecordList lines;
    for (const QString& line : SplitRecordText(bytes)) {
        lines.Add(line);
    }
    RequireLineTotalsAsHeld(lines, false);
    RequireLineTotalsAsHeld(lines, true);
    TotalsTexts totals;
    try {
        totals = UpdateTotals(lines, {});
    } catch (const ConversionError&) {
        return 0;
    }
    Require(Hundredths(totals.GrandTotal()) ==
                Hundredths(totals.TelecomTotal()) + Hundredths(totals.ServiceTotal()),
            "the grand total is the sum of the cost totals");
    if (lines.Count() > 1) {
        QList<int> every;
        for (int row = 0; row < lines.Count(); ++row) {
            every.append(row);
        }
        const TotalsTexts selected = UpdateTotals(lines, every);
        Require(std::equal(selected.sections.begin() + 2, selected.sections.end(),
                           totals.sections.begin() + 2),
                "every row selected sums as the whole log");
    }
    return 0;
}
