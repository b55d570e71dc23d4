// Where the controls of the main window frmKeyloom stand, which of them and
// which menu items show, worked out in twips from the window's inner size and
// the expander and worksheet flags. No Qt: the window only applies the result.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace monitor {

struct TwipRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const TwipRect&) const = default;
};

struct ControlLayout {
    TwipRect rect;
    bool visible = true;

    bool operator==(const ControlLayout&) const = default;
};

// The inner (client) area of the main window below its menu bar, in twips.
struct InnerSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The flags the layouts read.
struct LayoutFlags {
    bool expanderRunning = false;
    bool expanderEnabled = false;
    bool useWorksheetOnly = false;
    bool panelOnlyWhenNeeded = false;
};

// The introduction button is white, or takes the button face in worksheet mode.
enum class IntroFace : std::uint8_t { kWhite, kButtonFace };

inline constexpr int kLetterButtons = 26;

struct MainWindowLayout {
    ControlLayout txtDisplay;
    ControlLayout txtAux;  // laid over txtDisplay; shown by whoever fills it
    std::array<ControlLayout, kLetterButtons> cmdAtoZ;
    ControlLayout cmdIntro;
    std::string introCaption;
    IntroFace introFace = IntroFace::kWhite;
    ControlLayout chkIncWinClip;
    ControlLayout lblchk;
    ControlLayout cmdCopy;
    ControlLayout cmdMPaste;
    ControlLayout cmdCopyScreen;
    ControlLayout cmdCCPaste;
    ControlLayout cmdSelectCalc;
    ControlLayout cmdSelectDisp;
    ControlLayout cmdAngleBr;
    // Whether the display panel frmKLDisp shows.
    bool panelVisible = false;
    // Menu items by name (mnuXxx) and whether they show.
    std::map<std::string, bool, std::less<>> menuVisible;

    bool operator==(const MainWindowLayout&) const = default;
};

// The inner size the design was drawn for.
inline constexpr InnerSize kDesignInnerSize{3945, 6225};
// Below this inner height the rows keep their places.
inline constexpr std::int32_t kSmallestRowsHeight = 1200;

// The design: every control at its drawn place, the not-worksheet rows for
// kDesignInnerSize, the a-z buttons, "Intr" and the check box label showing.
MainWindowLayout DesignLayout();

// On every resize: widths, the rows above the bottom edge, the worksheet
// buttons' extra size in worksheet mode, and whether the panel shows.
void ResizeMainWindow(MainWindowLayout& layout, InnerSize inner, const LayoutFlags& flags);
// The a-z buttons with a narrow "Intr" button; the check box label hidden.
void LayoutExpanding(MainWindowLayout& layout);
// No a-z buttons; a wide "Introduction" button and the check box label.
void LayoutNotExpanding(MainWindowLayout& layout, const LayoutFlags& flags);
// The clip and worksheet buttons in a row, one of the two layouts above, and
// the expander's menu items.
void LayoutButtonsAndMenus(MainWindowLayout& layout, const LayoutFlags& flags);
// Hides (or shows again) what worksheet mode has no use for.
void LayoutWorksheetOnly(MainWindowLayout& layout, const LayoutFlags& flags);

// The whole layout for a window of this size and these flags: the design,
// the buttons and menus, worksheet mode when on, then the resize.
MainWindowLayout LayoutMainWindow(InnerSize inner, const LayoutFlags& flags);

// Whether a menu item shows under these flags; items the layouts do not name
// always show.
bool MenuItemVisible(std::string_view name, const LayoutFlags& flags);

// The display panel frmKLDisp and its label for a text this wide; Caps Lock
// makes the letters wider.
struct PanelWidths {
    std::int32_t panel = 0;
    std::int32_t label = 0;

    bool operator==(const PanelWidths&) const = default;
};
inline constexpr std::int32_t kDefaultPanelWidth = 1935;
PanelWidths PanelWidthsFor(std::int32_t widthTwips, bool capsLockOn);

// Every control with its object name ("cmdAtoZ(0)" to "cmdAtoZ(25)" for the
// letter buttons), in the order the window creates them.
std::vector<std::pair<std::string, const ControlLayout*>> NamedControls(
    const MainWindowLayout& layout);

}  // namespace monitor
