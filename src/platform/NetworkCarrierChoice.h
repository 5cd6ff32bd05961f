#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Which of NetworkManager's activated connections carries.
struct NetworkCarrierChoice {
    // A connection's name or UUID, "*metered*" for any metered one, empty for any at all.
    QString connection;
    // Only metered connections carry, by NetworkManager's word or the user's mark.
    bool meteredOnly = false;
    // Names or UUIDs the user counts as metered.
    QStringList markedMetered;
    // Names or UUIDs that are timed under a service id of their own: preferred when several
    // connections could carry.
    QStringList mapped;
    friend bool operator==(const NetworkCarrierChoice&, const NetworkCarrierChoice&) = default;
};

// One activated connection as NetworkManager tells it.
struct ActiveNetworkConnection {
    QString name;
    QString uuid;
    bool metered = false; // by NetworkManager: yes, or guessed yes
    friend bool operator==(const ActiveNetworkConnection&,
                           const ActiveNetworkConnection&) = default;
};

// The connection that carries and how many others could have.
struct CarryingConnection {
    ActiveNetworkConnection connection;
    int othersUp = 0;
};

inline constexpr QStringView AnyMeteredConnection = u"*metered*";

// Whether a connection is the one named (by its name or UUID) in names.
bool NamedAmong(const ActiveNetworkConnection& connection, const QStringList& names);

// Of the connections in the order they came up, the one that carries: among those the choice
// admits, the first that has a service id of its own, else the first; nothing when none does.
std::optional<CarryingConnection>
ChooseCarryingConnection(const std::vector<ActiveNetworkConnection>& up,
                         const NetworkCarrierChoice& choice);
