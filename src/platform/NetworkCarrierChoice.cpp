/*
 * Filters the activated connections by the user's choice and takes one of those left, a mapped one
 * before the rest. Nothing is kept between calls, so the order of the input alone decides between
 * equals.
 */
#include "platform/NetworkCarrierChoice.h"

#include <algorithm>

namespace {

bool Admitted(const ActiveNetworkConnection& connection, const NetworkCarrierChoice& choice) {
    const bool metered = connection.metered || NamedAmong(connection, choice.markedMetered);
    if (choice.meteredOnly && !metered) {
        return false;
    }
    if (choice.connection.isEmpty()) {
        return true;
    }
    if (choice.connection == AnyMeteredConnection) {
        return metered;
    }
    return NamedAmong(connection, {choice.connection});
}

} // namespace

bool NamedAmong(const ActiveNetworkConnection& connection, const QStringList& names) {
    return std::any_of(names.begin(), names.end(), [&connection](const QString& name) {
        // The UUID is compared only where there is one, so an empty entry in names cannot match
        // through a missing UUID.
        return name == connection.name || (!connection.uuid.isEmpty() &&
                                           name.compare(connection.uuid, Qt::CaseInsensitive) == 0);
    });
}

std::optional<CarryingConnection>
ChooseCarryingConnection(const std::vector<ActiveNetworkConnection>& up,
                         const NetworkCarrierChoice& choice) {
    std::vector<const ActiveNetworkConnection*> admitted;
    for (const ActiveNetworkConnection& connection : up) {
        if (Admitted(connection, choice)) {
            admitted.push_back(&connection);
        }
    }
    if (admitted.empty()) {
        return std::nullopt;
    }
    const auto mapped =
        std::find_if(admitted.begin(), admitted.end(), [&choice](const auto* connection) {
            return NamedAmong(*connection, choice.mapped);
        });
    const ActiveNetworkConnection* chosen = mapped != admitted.end() ? *mapped : admitted.front();
    // The count leaves out the chosen one: three admitted give 2, a single one gives 0. The empty
    // case has returned above, so it never falls below 0.
    return CarryingConnection{*chosen, static_cast<int>(admitted.size()) - 1};
}
