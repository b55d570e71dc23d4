// The four paste submenus of the main window's Edit menu as data: the
// catalogue of worksheet commands, functions, physics constants and sample
// worksheets. The window builds its menus from this; nothing here knows Qt.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace worksheet {

enum class PasteItemKind : std::uint8_t {
    kHeading,    // a title inside the submenu; does nothing
    kSeparator,  // a dividing line; does nothing
    kType,       // types its key-sequence text into the target window
    kSample,     // pastes a sample worksheet file
};

struct PasteMenuItem {
    // UTF-8; "&" marks the access key and "&&" is a plain "&".
    std::string_view caption;
    PasteItemKind kind = PasteItemKind::kHeading;
    // kType: the key-sequence text ("{N1}" Enter, "{T3}" three Tabs, "{L1}"
    // one place left). kSample: the file name, inside the sample folder.
    std::string_view text;

    bool HasAction() const {
        return kind == PasteItemKind::kType || kind == PasteItemKind::kSample;
    }
};

struct PasteSubmenu {
    std::string_view name;  // mnuPasteXxx
    std::string_view caption;
    std::span<const PasteMenuItem> items;
};

// The sample worksheets live in this folder of the data folder.
inline constexpr std::string_view kSampleFolder = "samples";

// The four submenus in menu order: constants and conversion factors,
// formulas, physics constants, sample worksheets.
std::span<const PasteSubmenu> PasteSubmenus();

// The object name of an item: the submenu's name without "mnuPaste", after
// "mnu", followed by the letters and digits of the caption, each run of them
// starting with an upper-case letter ("mnuConstantsPiPi31416"). Separators
// are numbered within their submenu ("mnuPhysicsSeparator2").
std::string PasteItemName(const PasteSubmenu& submenu, std::size_t index);

}  // namespace worksheet
