#pragma once

#include "ManualClock.h"
#include "RecordingPrompts.h"
#include "TempHome.h"
#include "TimingFakes.h"
#include "log/LogStore.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"
#include "timing/Launcher.h"
#include "timing/SessionJournal.h"
#include "timing/TimerSession.h"

#include <QStringList>
#include <memory>

// The session with a real tariff engine and log store over fakes of the machine and the user,
// its log in a temporary folder and, when asked for, its journal there too.
struct SessionHarness {
    explicit SessionHarness(const QStringList& services, const QDateTime& now,
                            bool journaled = false, bool counted = false)
        : journaled_(journaled)
        , counted_(counted)
        , clock(now) {
        for (const QString& line : services) {
            serviceDefs.Add(line);
        }
        log.SetLogFileName(home.Path(QStringLiteral("brevolnt.bvl")));
        if (counted_) {
            session.ChooseByteCounters(std::make_unique<ForwardedByteCounters>(counters));
        }
    }

    // Ticks every 500 ms for the given time.
    void TickFor(qint64 ms) {
        for (qint64 done = 0; done < ms; done += 500) {
            clock.Advance(500);
            session.Tick();
        }
    }
    QString Field(int line, int field) const { return TabField(logLines.Get(line), field); }

private:
    bool journaled_;
    bool counted_;

public:
    TempHome home;
    RecordList serviceDefs{RecordList::Order::Sorted};
    RecordList appDefs{RecordList::Order::Sorted};
    ManualClock clock;
    RecordingPrompts prompts;
    FakeCarrier carrier;
    FakeByteCounters counters;
    FakeTimerView view;
    FakeAdditionalData extraData;
    FakePrograms programs;
    TariffEngine tariff{serviceDefs, clock, prompts};
    LogStore log{tariff};
    RecordList& logLines = log.Lines();
    Launcher launcher{appDefs, programs, prompts};
    SessionJournal journal{home.Path(QStringLiteral("brevolnt.session"))};
    TimerSession session{
        serviceDefs, tariff, log, launcher,
        SessionSeams{clock, carrier, prompts, extraData, view, journaled_ ? &journal : nullptr}};
};
