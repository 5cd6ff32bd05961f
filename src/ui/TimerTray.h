#pragma once

#include "ui/tray/SessionTray.h"

#include <memory>

class TTimerForm;

// The tray over the timer bar: it shows the bar's service, time and cost and the states of its
// Start and Stop buttons, refreshed at each change of them, and its commands work the bar's
// buttons. The links' running, month total and window commands are the caller's.
std::unique_ptr<SessionTray> TrayOverTimer(TTimerForm& timer, SessionTrayLinks links);
