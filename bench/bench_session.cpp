// The timer window's tick: idle, where it reads one byte of the modem status register from a
// file, and while a session with a free allowance runs against a large log, where it finds the
// valid tariff and costs the session so far.

#include "LogGenerator.h"
#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/ProgramLauncher.h"
#include "platform/RegisterCarrierSource.h"
#include "records/RecordList.h"
#include "tariff/DateFormat.h"
#include "tariff/TariffEngine.h"
#include "timing/AdditionalDataPrompt.h"
#include "timing/Launcher.h"
#include "timing/TimerSession.h"
#include "timing/TimerView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int LogRecords = 100000;
constexpr int IdleTicks = 200000;
constexpr int RunningTicks = 20000;
constexpr quint16 ModemStatusRegister = 766;

class SteppingClock final : public Clock {
public:
    quint32 TickCount() override { return tick_; }
    QDateTime Now() override { return now_; }
    void Step() {
        tick_ += 500;
        now_ = now_.addMSecs(500);
    }

private:
    quint32 tick_ = 0;
    QDateTime now_{QDate(2024, 12, 20), QTime(10, 0)};
};

class NoView final : public TimerView, public AdditionalDataPrompt {
public:
    void SetTimeInfo(const QString&) override {}
    void SetCostInfo(const QString& text) override { cost = text; }
    void SetStartEnabled(bool) override {}
    void SetStopEnabled(bool) override {}
    void SetServiceIds(const QStringList&, int) override {}
    void SelectServiceId(int) override {}
    void UpdateCommandStates() override {}
    bool IsTimerVisible() const override { return true; }
    void CloseTimerWindow() override {}
    QString AskAdditionalData() override { return {}; }
    QString cost;
};

class NoPrograms final : public ProgramLauncher {
public:
    LaunchResult Start(const QString&, const QString&, const QString&) override { return {}; }
    bool IsRunning(qint64) override { return false; }
};

void SetCarrier(const QString& path, char status) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite) && file.seek(ModemStatusRegister)) {
        file.write(&status, 1);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    DateFormat::SetCurrent(DateFormat{});
    QTemporaryDir dir;
    const QString servicesPath = dir.filePath(QStringLiteral("bench.sdf"));
    const QString logPath = dir.filePath(QStringLiteral("bench.bvl"));
    const QString registers = dir.filePath(QStringLiteral("ports"));
    WriteBenchFiles(servicesPath, logPath, LogRecords, 8, 7);
    SetCarrier(registers, '\x30');

    RecordList services(RecordList::Order::Sorted);
    RecordList apps(RecordList::Order::Sorted);
    RecordList lines;
    services.LoadLines(servicesPath);
    SteppingClock clock;
    QuietPrompts prompts;
    NoView view;
    NoPrograms programs;
    RegisterCarrierSource carrier(registers, ModemStatusRegister);
    TariffEngine engine(services, lines, clock, prompts);
    LogStore log(lines, engine);
    log.SetLogFileName(logPath);
    log.LoadLog();
    Launcher launcher(apps, programs, prompts);
    TimerSession session(services, engine, log, launcher,
                         SessionSeams{clock, carrier, prompts, view, view});
    session.ServiceNameChange(QStringLiteral("NET"));

    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < IdleTicks; ++i) {
        clock.Step();
        session.Tick();
    }
    const double idleUs = static_cast<double>(timer.nsecsElapsed()) / IdleTicks / 1000.0;
    // Two ticks a second: the share of one core that idling costs.
    const double idleShare = idleUs * 2 / 1e6 * 100;

    SetCarrier(registers, '\xB0');
    timer.restart();
    clock.Step();
    session.Tick(); // starts the session
    clock.Step();
    session.Tick(); // the first costing: one pass over the log for the allowance used
    const double firstMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    for (int i = 0; i < RunningTicks; ++i) {
        clock.Step();
        session.Tick();
    }
    const double runningUs = static_cast<double>(timer.nsecsElapsed()) / RunningTicks / 1000.0;

    std::printf("log of %d records, %d tariffs\n", lines.Count(), services.Count());
    std::printf("idle tick (one register byte read): %.2f us, %.5f %% of a core\n", idleUs,
                idleShare);
    std::printf("session start and first costing:     %.2f ms\n", firstMs);
    std::printf("running tick after the first:        %.2f us (cost shown %s)\n", runningUs,
                qPrintable(view.cost));
    return session.Running() ? 0 : 1;
}
