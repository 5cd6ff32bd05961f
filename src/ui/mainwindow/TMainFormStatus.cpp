// What the standard window tells on its status line: where Export and Print wrote, how many
// records a deletion took, the session being timed, and the data volume of the rows counted.
#include "log/CountedRows.h"
#include "log/LogRowModel.h"
#include "log/LogStore.h"
#include "log/RowsVolume.h"
#include "platform/Clock.h"
#include "tariff/TariffEngine.h"
#include "ui/mainwindow/LogExport.h"
#include "ui/mainwindow/TMainForm.h"
#include "ui/mainwindow/TotalsBar.h"
#include "ui/mainwindow/UsageReportPrinting.h"

#include <QLabel>
#include <QPrinter>
#include <QStatusBar>

void TMainForm::BuildStatusLine() {
    sessionStatus_ = new QLabel(statusBar());
    sessionStatus_->setObjectName(QStringLiteral("SessionStatus"));
    statusBar()->addPermanentWidget(sessionStatus_);
    sessionStatus_->hide();
    volumeStatus_ = new QLabel(statusBar());
    volumeStatus_->setObjectName(QStringLiteral("VolumeStatus"));
    statusBar()->addPermanentWidget(volumeStatus_);
    volumeStatus_->hide();
    // A volume file read again alone changes the volumes under rows that stay as they were.
    connect(rows_, &QAbstractItemModel::dataChanged, this, [this] {
        const QList<int> rows = SelectedRows();
        ShowVolumeStatus(rows, CountedRows(store_.Lines().Count(), rows).SelectionMode());
    });
}

QString TMainForm::VolumeStatus() const {
    return volumeStatus_->isHidden() ? QString() : volumeStatus_->text();
}

// The selection's volume is summed over its rows as its totals are; the whole log's is kept by
// the volumes themselves, so that neither a change nor moving through the list costs a pass.
void TMainForm::ShowVolumeStatus(const QList<int>& rows, bool selection) {
    const std::optional<SessionVolume> volume =
        selection ? VolumeOfRows(store_.Lines(), rows, store_.Volumes())
                  : VolumeOfLog(store_.Volumes());
    if (!volume) {
        volumeStatus_->clear();
        volumeStatus_->setToolTip(QString());
        volumeStatus_->hide();
        return;
    }
    volumeStatus_->setText(ReceivedSentText(*volume));
    volumeStatus_->setToolTip(QString::number(volume->received) +
                              QStringLiteral(" bytes received, ") + QString::number(volume->sent) +
                              QStringLiteral(" bytes sent"));
    volumeStatus_->show();
}

QString TMainForm::StatusMessage() const {
    return statusBar()->currentMessage();
}

QString TMainForm::SessionStatus() const {
    return sessionStatus_->isHidden() ? QString() : sessionStatus_->text();
}

void TMainForm::ShowSessionStatus(bool running, const QString& id, const QString& time,
                                  const QString& cost) {
    if (!running) {
        sessionStatus_->clear();
        sessionStatus_->hide();
        return;
    }
    sessionStatus_->setText(u"Session " + id + u"  " + time + u"  " + cost);
    sessionStatus_->show();
}

TotalsTexts TMainForm::TotalsShown() const {
    TotalsTexts shown;
    for (int section = 0; section < TotalsTexts::SectionCount; ++section) {
        shown.sections[section] = totals_->SectionText(section);
    }
    return shown;
}

void TMainForm::Export1Click() {
    const QString path =
        ExportLog(store_.Lines(), SelectedRows(), store_.LogFileName(), dialogs_.files);
    if (!path.isEmpty()) {
        statusBar()->showMessage(u"Exported to " + path);
    }
}

void TMainForm::FilePrint() {
    QPrinter& printer = Printer();
    if (PrintUsageReport(printer, dialogs_.printing, store_.Lines(), SelectedRows(), TotalsShown(),
                         engine_.SystemClock().Now(), prompts_)) {
        statusBar()->showMessage(printer.outputFileName().isEmpty()
                                     ? u"Report printed on " + printer.printerName()
                                     : u"Report written to " + printer.outputFileName());
    }
}

void TMainForm::TellDeleted(int count) {
    statusBar()->showMessage(count == 1 ? QStringLiteral("1 record deleted")
                                        : QString::number(count) + u" records deleted");
}
