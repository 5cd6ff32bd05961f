// The Statistics window's comparison with another tariff file, counted away from the event loop.
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "tariff/TextConversions.h"
#include "timing/GuardedCall.h"
#include "ui/common/FileDialogs.h"
#include "ui/stats/ComparisonCount.h"
#include "ui/stats/MonthChartView.h"
#include "ui/stats/TStatsForm.h"

#include <QFileInfo>
#include <QLabel>
#include <exception>

using namespace Qt::StringLiterals;

void TStatsForm::CompareClick() {
    FileDialogRequest request;
    request.title = u"Compare with Tariff File"_s;
    request.filter = u"Brevolant Service Files (*.sdf)"_s;
    request.existingFile = true;
    const QString path = files_.ChooseOpenFile(request);
    if (path.isEmpty()) {
        return;
    }
    OtherTariffs other;
    other.name = QFileInfo(path).fileName();
    other.serviceDefs.LoadLines(path);
    other_ = std::move(other);
    Refresh();
}

bool TStatsForm::Counting() const {
    return count_->Running();
}

// Every record of the log is costed under the other file, since a record's allowance depends on
// the earlier ones, and the counted ones summed by the months shown. The figures shown stay until
// the count's come.
void TStatsForm::StartComparison() {
    count_->Start([this](ComparisonInput& input) {
        input.logLines = sources_.store.Lines();
        input.counted = counted_;
        input.otherServiceDefs = other_->serviceDefs;
        input.months = shown_;
        input.now = sources_.clock.Now();
        input.tick = sources_.clock.TickCount();
    });
}

void TStatsForm::ComparisonCounted(const ComparisonResult& result) {
    if (other_) {
        // A costing that throws leaves the figures as they were, after its message.
        if (result.error) {
            GuardedCall(prompts_, [&result] { std::rethrow_exception(result.error); });
        } else {
            other_->missingIds = result.missingIds;
            other_->noTariffAtTime = result.noTariffAtTime;
            other_->months = result.months;
            other_->counted = true;
        }
        ShowChart();
        FillTable();
        ShowNote();
    }
    emit CountFinished();
}

bool TStatsForm::ComparisonShown() const {
    return other_ && other_->counted && other_->months.size() == shown_.size();
}

std::optional<ChartComparison> TStatsForm::Comparison() const {
    if (!ComparisonShown()) {
        return std::nullopt;
    }
    ChartComparison comparison{other_->name, {}};
    for (const MonthComparison& month : other_->months) {
        comparison.totals.push_back(month.other);
    }
    return comparison;
}

// "Under other.sdf these months would have cost 12.40 less.", and the records it cannot cost,
// summed up by id; while a count runs, a word that the figures are on their way.
QString TStatsForm::ComparisonNote() const {
    if (!ComparisonShown()) {
        return Counting() ? u"Counting under %1..."_s.arg(other_->name) : QString();
    }
    qint64 difference = 0;
    for (const MonthComparison& month : other_->months) {
        difference += month.other - month.logged;
    }
    QString note = u"Under %1 these months would have cost "_s.arg(other_->name);
    note += difference == 0  ? u"the same."_s
            : difference < 0 ? MoneyText(-difference) + u" less."_s
                             : MoneyText(difference) + u" more."_s;
    for (const auto& [id, records] : other_->missingIds) {
        note += u" %1 has no tariff of %2: %3 left out of the comparison."_s.arg(other_->name, id)
                    .arg(records == 1 ? u"1 entry"_s : u"%1 entries"_s.arg(records));
    }
    for (const auto& [id, records] : other_->noTariffAtTime) {
        note += u' ' + NoTariffAtTimeSummary(id, records) + u'.';
    }
    if (Counting()) {
        note += u" Counting..."_s;
    }
    return note;
}
