#pragma once

// The context numbers of the help topics, as the help index lists them.
namespace HelpContext {
inline constexpr int ModemPort = 1;
inline constexpr int ServiceManagement = 2;
inline constexpr int ApplicationDefinitions = 4;
inline constexpr int Zoom = 5;
inline constexpr int RecordEdit = 6;
inline constexpr int AdditionalData = 66;
inline constexpr int GettingStarted = 77;
inline constexpr int Statistics = 81;
inline constexpr int Budget = 90;
} // namespace HelpContext

// The help viewer as the windows ask for it: by context number (HelpContext), at its contents,
// its keyword search and its help on itself.
class HelpSystem {
public:
    virtual ~HelpSystem() = default;
    virtual void ShowContext(int context) = 0;
    virtual void ShowContents() = 0;
    // The keyword search with an empty keyword.
    virtual void ShowSearch() = 0;
    virtual void ShowHelpOnHelp() = 0;
};
