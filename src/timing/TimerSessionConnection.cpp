#include "records/RecordFields.h"
#include "records/RecordList.h"
#include "records/TabField.h"
#include "tariff/TariffEngine.h"
#include "timing/TimerSession.h"
#include "timing/TimerView.h"

#include <utility>

// The connection that carries may name the service id it is timed under (NetworkManager's
// connections, by the settings' Connections): it is selected for the session, and on the bar,
// in place of the user's choice, which comes back when that carrier goes.

bool TimerSession::SelectCarrierServiceId(const CarrierSource::Connection& connection) {
    if (connection.othersUp == 0) {
        severalConnectionsTold_ = false;
    } else if (!severalConnectionsTold_) {
        severalConnectionsTold_ = true;
        seams_.view.ShowCarrierNotice(
            QStringLiteral("Several connections are up: timing ") + connection.name +
            (connection.serviceId.isEmpty() ? QString() : u" as " + connection.serviceId));
    }
    if (connection.serviceId.isEmpty()) {
        return true;
    }
    if (!barChoice_) {
        barChoice_ =
            BarChoice{static_cast<int>(serviceIds_.indexOf(SelectedId())), state_.selectedIndex};
    }
    seams_.view.SelectServiceId(static_cast<int>(serviceIds_.indexOf(connection.serviceId)));
    // Any line of the id: the start finds the one valid now.
    for (int at = 0; at < serviceDefs_.Count(); ++at) {
        if (TabField(serviceDefs_.View(at), ServiceField::Id) == connection.serviceId) {
            Select(at);
            return true;
        }
    }
    Select(tariff_.FindValidService(connection.serviceId, QString()));
    return false;
}

void TimerSession::RestoreBarChoice() {
    if (const std::optional<BarChoice> choice = std::exchange(barChoice_, std::nullopt)) {
        seams_.view.SelectServiceId(choice->item);
        Select(choice->serviceIndex);
    }
}
