// The timer window's tick: idle, where it reads the carrier by each method (a byte of the modem
// status register from a file, a serial port's modem lines, the state of a network interface),
// and while a session with a free allowance runs against a large log, where it finds the valid
// tariff and costs the session so far.

#include "LogGenerator.h"
#include "Medians.h"
#include "QuietPrompts.h"
#include "log/LogStore.h"
#include "platform/Clock.h"
#include "platform/DriverCarrierSource.h"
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
constexpr int Runs = 15;
constexpr int IdleTicks = 10000;
constexpr int Reads = 10000;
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

// The source the session reads, switched between the kinds measured. While the idle tick is
// measured, a carrier that is read is not passed on, so that no session starts.
class ChosenCarrier final : public CarrierSource {
public:
    bool CarrierPresent() override { return source->CarrierPresent() && !keepIdle; }
    QString Problem() const override { return source->Problem(); }
    CarrierSource* source = nullptr;
    bool keepIdle = true;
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
    services.LoadLines(servicesPath);
    SteppingClock clock;
    QuietPrompts prompts;
    NoView view;
    NoPrograms programs;
    RegisterCarrierSource registerSource(registers, ModemStatusRegister);
    ChosenCarrier carrier;
    carrier.source = &registerSource;
    TariffEngine engine(services, clock, prompts);
    LogStore log(engine);
    const RecordList& lines = log.Lines();
    log.SetLogFileName(logPath);
    log.LoadLog();
    Launcher launcher(apps, programs, prompts);
    TimerSession session(services, engine, log, launcher,
                         SessionSeams{clock, carrier, prompts, view, view});
    session.ServiceNameChange(QStringLiteral("NET"));

    // Each kind is measured in turns with the others, so that the load of the shared machine
    // weighs on all of them alike; the median of the runs is what a user's tick costs.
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
    auto readUs = [&](CarrierSource& source) {
        timer.restart();
        for (int i = 0; i < Reads; ++i) {
            source.CarrierPresent();
        }
        return static_cast<double>(timer.nsecsElapsed()) / Reads / 1000.0;
    };
    // ppp0 while offline: the kernel's sysfs has no such interface. An interface in a stand-in
    // tree that is up without a carrier, and the loopback interface, which is up and running
    // as a connected ppp0 would be.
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
    InterfaceCarrierSource loopback(QStringLiteral("/sys"), QStringLiteral("lo"));
    // A serial port's modem lines through its driver, when the machine has one that answers.
    const QString devicePath =
        app.arguments().size() > 1 ? app.arguments().at(1) : QStringLiteral("/dev/ttyS0");
    DriverCarrierSource device(devicePath);
    device.CarrierPresent();
    const bool deviceAnswers = device.Problem().isEmpty();

    struct Kind {
        const char* name;
        CarrierSource* source;
        std::vector<double> tickUs;
        std::vector<double> readUs;
    };
    std::vector<Kind> kinds{{"register byte (a file)", &registerSource, {}, {}},
                            {"device (modem lines)", &device, {}, {}},
                            {"interface ppp0 missing", &offline, {}, {}},
                            {"interface up, no carrier", &noCarrier, {}, {}},
                            {"interface lo, carrier", &loopback, {}, {}}};
    for (int run = 0; run < Runs; ++run) {
        for (Kind& kind : kinds) {
            if (kind.source == &device && !deviceAnswers) {
                continue;
            }
            kind.tickUs.push_back(idleTickUs(*kind.source));
            kind.readUs.push_back(readUs(*kind.source));
        }
    }
    carrier.source = &registerSource;
    carrier.keepIdle = false;
    const double idleShare = Median(kinds.front().tickUs) * 2 / 1e6 * 100;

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

    std::printf("log of %d records, %d tariffs; medians of %d runs\n", lines.Count(),
                services.Count(), Runs);
    std::printf("%-28s %10s %10s\n", "carrier", "idle tick", "read alone");
    for (const Kind& kind : kinds) {
        if (kind.readUs.empty()) {
            std::printf("%-28s %s cannot be read\n", kind.name, qPrintable(devicePath));
            continue;
        }
        std::printf("%-28s %7.2f us %7.2f us\n", kind.name, Median(kind.tickUs),
                    Median(kind.readUs));
    }
    std::printf("idling on the register: %.5f %% of a core\n", idleShare);
    std::printf("session start and first costing:     %.2f ms\n", firstMs);
    std::printf("running tick after the first:        %.2f us (cost shown %s)\n", runningUs,
                qPrintable(view.cost));
    return session.Running() ? 0 : 1;
}
