// The standard window's commands that follow the log's file and its tariffs.
#include "log/LogStore.h"
#include "platform/UserPrompts.h"
#include "timing/GuardedCall.h"
#include "ui/mainwindow/ListPlace.h"
#include "ui/mainwindow/TMainForm.h"

#include <QApplication>
#include <QListView>
#include <QScopeGuard>

void TMainForm::ReloadLog() {
    const ListPlace place = PlaceOf(*logList_, SelectedRows());
    // The list shows the log as read even when reading it failed part of the way.
    const auto restore = qScopeGuard([this, &place] {
        {
            // The command states follow once, after the whole selection is back.
            const QSignalBlocker quiet(logList_->selectionModel());
            RestorePlace(*logList_, place);
        }
        logList_->viewport()->update();
        GuardedCall(prompts_, [this] { UpdateCommandStates(); });
    });
    store_.ReloadLog();
}

void TMainForm::RecostLogClick() {
    if (!prompts_.Confirm(QStringLiteral(
            "Recost every record of the log with the tariffs as they now stand?\r\n"
            "The costs stored with each record are replaced, and the log is saved."))) {
        return;
    }
    const auto refresh =
        qScopeGuard([this] { GuardedCall(prompts_, [this] { UpdateCommandStates(); }); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    store_.RecostFrom(0);
    store_.SaveLog();
}

void TMainForm::LogFileChosen() {
    if (links_.logFileChosen) {
        links_.logFileChosen();
    }
}
