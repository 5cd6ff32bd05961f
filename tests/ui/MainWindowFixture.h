#pragma once

#include "HelpRecorder.h"
#include "ManualClock.h"
#include "RecordLines.h"
#include "RecordingPrompts.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "log/LogStore.h"
#include "platform/DataLocations.h"
#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "tariff/TextConversions.h"
#include "timing/Settings.h"
#include "ui/mainwindow/TMainForm.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A ServiceRecord valid every day from 00:00 to 23:59 with the given name, id and per-minute
// telecom and service prices; further fields replace the defaults.
inline QString ServiceLine(const QString& name, const QString& id, const QString& telecomPerMinute,
                           const QString& servicePerMinute,
                           std::initializer_list<std::pair<int, QString>> fields = {}) {
    std::vector<std::pair<int, QString>> all{{ServiceField::ServiceName, name},
                                             {ServiceField::Id, id},
                                             {ServiceField::TelecomCost, telecomPerMinute},
                                             {ServiceField::ServiceCost, servicePerMinute}};
    all.insert(all.end(), fields.begin(), fields.end());
    return ServiceLine(all);
}

// A LogRecord with the given costs as stored (not recomputed); its total is their sum.
inline QString LogLine(const QString& date, const QString& time, const QString& name,
                       const QString& duration, const QString& telecom, const QString& service,
                       const QString& data, const QString& id) {
    const QString total = MoneyText(
        qRound64(static_cast<double>(DecimalValue(telecom) + DecimalValue(service)) * 100));
    return QStringList{date, time, name, duration, telecom, service, total, data, id}.join(u'\t');
}

// The parts of the program that the standard window works with, over a temporary folder that
// holds the settings and the log, with every dialog and prompt scripted.
struct MainWindowFixture {
    TempHome home;
    DataLocations locations = DataLocations::InFolder(home.Path(QString()));
    Settings settings{locations};
    RecordList services{RecordList::Order::Sorted};
    ManualClock clock;
    RecordingPrompts prompts;
    TariffEngine engine{services, clock, prompts};
    LogStore store{engine};
    RecordList& lines = store.Lines();
    HelpRecorder help;
    ScriptedFileDialogs files;
    ScriptedPrintSeam printing;

    bool running = false;
    bool confirmClose = true;
    int closeQuestions = 0;
    int timerShown = 0;
    int timerClosed = 0;
    int serviceDialogs = 0;
    int statisticsShown = 0;

    MainWindowFixture() {
        DateFormat::SetCurrent(DateFormat{});
        store.SetLogFileName(home.Path(QStringLiteral("brevolnt.bvl")));
    }

    // Writes the lines as the log file and names it as the store's log.
    void WriteLog(const QStringList& logLines) {
        RecordList file;
        for (const QString& line : logLines) {
            file.Add(line);
        }
        file.SaveLines(store.LogFileName());
    }

    // The window as the program makes it: over the log its file holds, read before.
    std::unique_ptr<TMainForm> MakeForm() {
        MainFormLinks links;
        links.running = [this] {
            return running;
        };
        links.confirmCloseWhileRunning = [this] {
            ++closeQuestions;
            if (confirmClose) {
                running = false;
            }
            return confirmClose;
        };
        links.showTimerWindow = [this] {
            ++timerShown;
        };
        links.closeTimerWindow = [this] {
            ++timerClosed;
        };
        links.showServiceDialog = [this] {
            ++serviceDialogs;
        };
        links.showStatistics = [this] {
            ++statisticsShown;
        };
        if (QFileInfo::exists(store.LogFileName())) {
            store.LoadLog();
        }
        auto form = std::make_unique<TMainForm>(store, engine, settings, prompts, help,
                                                DialogSeams{files, printing}, std::move(links));
        form->FormCreate();
        form->UpdateCommandStates();
        return form;
    }
};
