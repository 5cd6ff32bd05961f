#pragma once

#include "platform/CarrierProblem.h"
#include "platform/CarrierSource.h"
#include "platform/NetworkCarrierChoice.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QDBusServiceWatcher;

// The carrier as a connection that NetworkManager has activated: present while one that the
// choice admits is. NetworkManager tells every change by a signal on the system bus, and only
// then is it asked again, so reading the carrier at a tick costs nothing and nothing is polled.
//
// Where there is no system bus, or one that does not answer, or NetworkManager is not running, or
// the chosen connection is one it does not know, that is the problem, told once; NetworkManager
// starting later is heard as well, and the carrier follows it from then on.
class NetworkManagerCarrierSource final : public QObject, public CarrierSource {
    Q_OBJECT

public:
    NetworkManagerCarrierSource(NetworkCarrierChoice choice, CarrierProblemHandler onProblem);
    ~NetworkManagerCarrierSource() override;
    NetworkManagerCarrierSource(const NetworkManagerCarrierSource&) = delete;
    NetworkManagerCarrierSource& operator=(const NetworkManagerCarrierSource&) = delete;

    bool CarrierPresent() override { return carrying_.has_value(); }
    QString Problem() const override { return problem_.Text(); }
    Connection CarrierConnection() const override;

private slots:
    void Refresh();
    void Appeared();

private:
    void Listen();
    // Keeps the order in which the connections came up: the first that came is the one timed.
    void KeepOrder(const std::vector<ActiveNetworkConnection>& activated, const QStringList& paths);
    // Whether the chosen connection is one NetworkManager knows, or none is chosen by name.
    bool ChosenIsKnown() const;

    NetworkCarrierChoice choice_;
    CarrierProblem problem_;
    QDBusConnection bus_;
    QDBusServiceWatcher* watcher_ = nullptr;
    bool chosenKnown_ = true;
    // The activated connections by their objects, in the order they came up.
    QStringList order_;
    std::vector<ActiveNetworkConnection> up_;
    std::optional<CarryingConnection> carrying_;
};

std::unique_ptr<CarrierSource> MakeNetworkManagerCarrierSource(const NetworkCarrierChoice& choice,
                                                               CarrierProblemHandler onProblem);
