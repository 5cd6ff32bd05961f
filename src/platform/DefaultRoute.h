#pragma once

#include <QString>

// The interface of the default route in routeFile (the kernel's /proc/net/route): the first
// route up whose destination and mask are both 0, of the lowest metric; empty when there is
// none or the file cannot be read.
QString DefaultRouteInterface(const QString& routeFile);
