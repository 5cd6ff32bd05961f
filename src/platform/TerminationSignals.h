#pragma once

#include <QObject>

class QSocketNotifier;

// The requests of the system to end the process (SIGTERM, SIGINT, SIGHUP) as a signal of the
// event loop. The handler only writes the signal's number to one end of a socket pair; the
// event loop reads the other end, so the program ends with its own steps and not from inside a
// signal handler. One instance per process; its end restores the default handling.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void Received(int signalNumber);

private:
    void ReadSignals();

    QSocketNotifier* notifier_ = nullptr;
};
