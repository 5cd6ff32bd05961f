#pragma once

#include "platform/HelpSystem.h"

#include <QList>

// Records what a window asked of the help system: the topics by context number and how often
// the contents, the search and the help on help were opened.
class HelpRecorder final : public HelpSystem {
public:
    void ShowContext(int context) override { contexts.append(context); }
    void ShowContents() override { ++contents; }
    void ShowSearch() override { ++searches; }
    void ShowHelpOnHelp() override { ++helpOnHelp; }
    QList<int> contexts;
    int contents = 0;
    int searches = 0;
    int helpOnHelp = 0;
};
