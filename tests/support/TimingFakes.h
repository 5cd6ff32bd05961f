/*
 * Test doubles that stand between the code under test and the carrier, the byte counters, the
 * timer window, the additional data dialog and the program launcher. A test sets public fields as
 * the answers, hands the object over through its interface, and afterwards reads the call counts
 * and last values from the same object. There is no locking, so a test uses them from one thread.
 */
#pragma once

#include "RecordLines.h"
#include "platform/CarrierSource.h"
#include "platform/InterfaceByteCounters.h"
#include "platform/ProgramLauncher.h"
#include "records/RecordFields.h"
#include "timing/AdditionalDataPrompt.h"
#include "timing/TimerView.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

// Test doubles of the timing seams and record lines for the tests of the core and the timer
// window.

class FakeCarrier final : public CarrierSource {
public:
    bool CarrierPresent() override {
        // Counted whatever the answer, so a test can tell how often the carrier was polled.
        ++reads;
        return present;
    }
    QString Problem() const override { return {}; }
    Connection CarrierConnection() const override { return connection; }

    bool present = false;
    int reads = 0;
    Connection connection;
};

// An interface's byte counters as the test sets them; nothing while the interface is gone.
class FakeByteCounters final : public ByteCounterSource {
public:
    std::optional<ByteCount> ReadCounters() override {
        ++reads;
        return counts;
    }

    std::optional<ByteCount> counts;
    int reads = 0;
};

// The counters of another source, for a session that owns what it reads.
class ForwardedByteCounters final : public ByteCounterSource {
public:
    // Holds a reference, not a copy: the source must outlive this object, and the test can go on
    // changing it after the session owns the forwarder.
    explicit ForwardedByteCounters(ByteCounterSource& source)
        : source_(source) {}
    std::optional<ByteCount> ReadCounters() override { return source_.ReadCounters(); }

private:
    ByteCounterSource& source_;
};

class FakeTimerView final : public TimerView {
public:
    void SetTimeInfo(const QString& text) override { timeInfo = text; }
    void SetCostInfo(const QString& text) override { costInfo = text; }
    void SetStartEnabled(bool enabled) override { startEnabled = enabled; }
    void SetStopEnabled(bool enabled) override { stopEnabled = enabled; }
    void SetServiceIds(const QStringList& list, int selectedItem) override {
        ids = list;
        // Stored as given, with no check against the list.
        selected = selectedItem;
    }
    void SelectServiceId(int index) override { selected = index; }
    void UpdateCommandStates() override { ++commandStateUpdates; }
    bool IsTimerVisible() const override { return visible; }
    void CloseTimerWindow() override { ++closes; }
    void ShowCarrierProblem(const QString& problem) override { carrierProblems.append(problem); }
    void ShowCarrierNotice(const QString& notice) override { carrierNotices.append(notice); }

    QString timeInfo;
    QString costInfo;
    bool startEnabled = true;
    bool stopEnabled = false;
    QStringList ids;
    // Stays -1 until the code under test selects something.
    int selected = -1;
    int commandStateUpdates = 0;
    bool visible = true;
    int closes = 0;
    QStringList carrierProblems;
    QStringList carrierNotices;
};

// Answers with its text, and runs whileOpen as if events arrived while the dialog was open.
class FakeAdditionalData final : public AdditionalDataPrompt {
public:
    QString AskAdditionalData() override {
        ++asks;
        if (whileOpen) {
            // Runs after the ask is counted and before text is returned, so the callback can still
            // change the answer.
            whileOpen();
        }
        return text;
    }

    QString text;
    int asks = 0;
    std::function<void()> whileOpen;
};

class FakePrograms final : public ProgramLauncher {
public:
    LaunchResult Start(const QString& startedFile, const QString& startedParameters,
                       const QString& startedFolder) override {
        ++starts;
        file = startedFile;
        parameters = startedParameters;
        folder = startedFolder;
        // Only a positive id counts as a running process; a test sets next.processId to 0 to play
        // a start that leaves none.
        if (next.processId > 0) {
            running.insert(next.processId);
        }
        return next;
    }
    bool IsRunning(qint64 processId) override { return running.contains(processId); }

    LaunchResult next{4242, 0};
    // Start only adds ids, so a test removes one itself to play the program's end.
    QSet<qint64> running;
    int starts = 0;
    QString file;
    QString parameters;
    QString folder;
};

inline QString AppLine(const QString& appId, const QString& command,
                       const QString& startMode = QStringLiteral("0")) {
    // The fields are joined by tabs, with no check for tabs inside them.
    return appId + u'\t' + command + u'\t' + startMode;
}
