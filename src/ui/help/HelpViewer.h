#pragma once

#include "platform/HelpSystem.h"
#include "ui/help/HelpLocation.h"

#include <memory>

class HelpWindow;

// The program's help system over the topics that ship with it: one help window, made when help
// is first asked for, brought to the front at the topic of a context number, the contents, the
// keyword index or help on help. A context number without a topic opens the contents.
class HelpViewer final : public HelpSystem {
public:
    explicit HelpViewer(HelpLocation location);
    ~HelpViewer() override;

    void ShowContext(int context) override;
    void ShowContents() override;
    void ShowSearch() override;
    void ShowHelpOnHelp() override;

    // nullptr until help is first shown.
    HelpWindow* Window() const { return window_.get(); }

private:
    HelpWindow& Present();

    HelpLocation location_;
    std::unique_ptr<HelpWindow> window_;
};
