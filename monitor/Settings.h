// Tabulor's options as the settings record (the first line of KShForms.dta)
// holds them, and what the program keeps about them during a run.
// Positions and sizes are in twips; colours are RGB with red in the low byte.
#pragma once

#include <cstdint>
#include <string>

namespace monitor {

inline constexpr std::int32_t kDefaultMainWindowColour = 16748688;  // FF9090
inline constexpr std::int32_t kDefaultPickListColour = 11073791;    // A8F8FF
inline constexpr std::int32_t kDefaultPanelColour = 3986939;        // 3CD5FB

inline constexpr std::int32_t kDefaultWindowTop = 440;
inline constexpr std::int32_t kDefaultWindowHeight = 6930;
inline constexpr std::int32_t kDefaultWindowWidth = 4065;

// The main window's place and size in twips.
struct WindowLayout {
    std::int32_t top = kDefaultWindowTop;
    std::int32_t left = 0;
    std::int32_t height = kDefaultWindowHeight;
    std::int32_t width = kDefaultWindowWidth;

    bool operator==(const WindowLayout&) const = default;
};

// The default layout: the right edge of a screen of the given width.
inline WindowLayout DefaultWindowLayout(std::int32_t screenWidthTwips) {
    return {kDefaultWindowTop, screenWidthTwips - kDefaultWindowWidth, kDefaultWindowHeight,
            kDefaultWindowWidth};
}

// Everything after field 23 of the record, kept as read and written back.
struct SettingsTail {
    // The tail exactly as read, from the space before field 24 to the end of
    // the line; empty when the record has none.
    std::u32string text;
    // "--": the original short-form database is in use; any other pair a
    // custom one.
    std::u32string databaseTypeToken = U"--";
    // Whether the tail ends in the format marker.
    bool hasMarker = false;
};

struct Settings {
    // Field 1.
    bool reservedBit = false;
    bool useWorksheetOnly = false;
    // Field 2.
    bool lookAhead = false;
    std::int32_t fontSize = 8;  // points: 8, 10 or 12
    // Field 3.
    bool allLowerCase = false;
    bool protectedMode = false;
    // Fields 4 to 9.
    std::int32_t mainWindowColour = kDefaultMainWindowColour;
    WindowLayout window;
    std::int32_t pickListColour = kDefaultPickListColour;
    // Fields 10 and 11.
    bool startWithCapital = true;
    bool copyToMultiPaste = false;
    // Fields 12 and 13.
    std::int32_t panelTop = 0;
    std::int32_t panelLeft = 0;
    // Field 14.
    bool showTipOfDay = false;
    bool activateUsedForms = true;
    // Field 15.
    bool statsWhileTyping = false;
    bool showOnlyActiveForms = true;
    // Field 16.
    bool statsAtClose = false;
    std::int32_t vocabularyLevel = 0;  // 0, 1 to 7, or 9
    // Fields 17 and 18: spaces typed by Ctrl+" and Ctrl+Space, 0 = off.
    std::int32_t ctrlQuoteSpaces = 0;
    std::int32_t ctrlSpaceSpaces = 0;
    // Field 19.
    bool panelOnlyWhenNeeded = false;
    bool displayInPlace = true;
    // Field 20.
    bool startInPickListMode = false;
    bool useDisplayPanel = false;
    // Field 21.
    std::int32_t panelColour = kDefaultPanelColour;
    // Field 22: the permanent worksheet number format ("$", "f" or decimals).
    std::string worksheetNumberFormat = "$";
    // Field 23.
    bool expanderEnabled = false;
    // Field 24 and the rest of the line.
    SettingsTail tail;
};

}  // namespace monitor
