#pragma once

#include "platform/HelpSystem.h"

#include <QList>

// Records the help topics asked for by context number.
class HelpRecorder final : public HelpSystem {
public:
    void ShowContext(int context) override { contexts.append(context); }
    void ShowContents() override {}
    void ShowSearch() override {}
    void ShowHelpOnHelp() override {}
    QList<int> contexts;
};
