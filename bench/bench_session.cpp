// The timer window's tick: idle, where it reads one byte of the modem status register from a
// file or the state of a network interface, and while a session with a free allowance runs
// against a large log, where it finds the valid tariff and costs the session so far.

#include "LogGenerator.h"
#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/InterfaceCarrierSource.h"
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
#include <QDir>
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

// The source the session reads, switched between the kinds measured.
class ChosenCarrier final : public CarrierSource {
public:
    bool CarrierPresent() override { return source->CarrierPresent(); }
    QString Problem() const override { return source->Problem(); }
    CarrierSource* source = nullptr;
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
    RegisterCarrierSource registerSource(registers, ModemStatusRegister);
    ChosenCarrier carrier;
    carrier.source = &registerSource;
    TariffEngine engine(services, lines, clock, prompts);
    LogStore log(lines, engine);
    log.SetLogFileName(logPath);
    log.LoadLog();
    Launcher launcher(apps, programs, prompts);
    TimerSession session(services, engine, log, launcher,
                         SessionSeams{clock, carrier, prompts, view, view});
    session.ServiceNameChange(QStringLiteral("NET"));

    QElapsedTimer timer;
    auto idleTickUs = [&](CarrierSource& source) {
        carrier.source = &source;
        timer.restart();
        for (int i = 0; i < IdleTicks; ++i) {
            clock.Step();
            session.Tick();
        }
        return static_cast<double>(timer.nsecsElapsed()) / IdleTicks / 1000.0;
    };
    // ppp0 while offline: the kernel's sysfs has no such interface. An interface that is up
    // without a carrier costs the most: both of its files are read.
    InterfaceCarrierSource offline(QStringLiteral("/sys"), QStringLiteral("ppp0"));
    QDir(dir.path()).mkpath(QStringLiteral("class/net/wwan0"));
    QFile flags(dir.filePath(QStringLiteral("class/net/wwan0/flags")));
    QFile state(dir.filePath(QStringLiteral("class/net/wwan0/operstate")));
    if (!flags.open(QIODevice::WriteOnly) || flags.write("0x1003\n") != 7 ||
        !state.open(QIODevice::WriteOnly) || state.write("down\n") != 5) {
        return 1;
    }
    flags.close();
    state.close();
    InterfaceCarrierSource noCarrier(dir.path(), QStringLiteral("wwan0"));
    const double offlineUs = idleTickUs(offline);
    const double noCarrierUs = idleTickUs(noCarrier);
    const double idleUs = idleTickUs(registerSource);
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
    std::printf("idle tick, ppp0 missing:             %.2f us\n", offlineUs);
    std::printf("idle tick, interface up, no carrier: %.2f us\n", noCarrierUs);
    std::printf("session start and first costing:     %.2f ms\n", firstMs);
    std::printf("running tick after the first:        %.2f us (cost shown %s)\n", runningUs,
                qPrintable(view.cost));
    return session.Running() ? 0 : 1;
}
