#pragma once

// The help viewer as the windows ask for it: by context number, at its contents, its keyword
// search and its help on itself. The help topics' context numbers are 1 (modem port), 2 (service
// management), 4 (application definitions), 5 (zoom), 6 (record edit), 66 (additional data),
// 77 (getting started) and 81 (statistics).
class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    virtual void ShowContext(int context) = 0;
    virtual void ShowContents() = 0;
    // The keyword search with an empty keyword.
    virtual void ShowSearch() = 0;
    virtual void ShowHelpOnHelp() = 0;
};
