/*
 * Translates between the program's virtual key codes and X keysyms, from key position names to
 * keys, and from keysyms to the characters they type. Digits, letters, keypad digits and function
 * keys are computed as ranges. Other keys come from kNamedKeys, which both directions search,
 * while kAliases serve only the keysym-to-key direction. Each lookup gives 0 for what it does not
 * know.
 */
#include "platform/x11/VirtualKeyMap.h"

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/VirtualKeys.h"

namespace platform::x11 {
namespace {

using namespace vk;

// One key and its keysym; tables of these are searched linearly.
struct KeyPair {
    VirtualKey key;
    Keysym keysym;
};

// Every key the program presses or watches, with the keysym it sends.
constexpr KeyPair kNamedKeys[] = {
    {0x08, XK_BackSpace},   {0x09, XK_Tab},         {0x0D, XK_Return},
    {0x10, XK_Shift_L},     {0x11, XK_Control_L},   {0x12, XK_Alt_L},
    {0x13, XK_Pause},       {0x14, XK_Caps_Lock},   {0x1B, XK_Escape},
    {0x20, XK_space},       {0x21, XK_Prior},       {0x22, XK_Next},
    {0x23, XK_End},         {0x24, XK_Home},        {0x25, XK_Left},
    {0x26, XK_Up},          {0x27, XK_Right},       {0x28, XK_Down},
    {0x2C, XK_Print},       {0x2D, XK_Insert},      {0x2E, XK_Delete},
    {0x5B, XK_Super_L},     {0x5C, XK_Super_R},     {0x5D, XK_Menu},
    {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},      {0x6C, XK_KP_Separator},
    {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal},  {0x6F, XK_KP_Divide},
    {0x90, XK_Num_Lock},    {0x91, XK_Scroll_Lock}, {0xA0, XK_Shift_L},
    {0xA1, XK_Shift_R},     {0xA2, XK_Control_L},   {0xA3, XK_Control_R},
    {0xA4, XK_Alt_L},       {0xA5, XK_Alt_R},       {0xBA, XK_semicolon},
    {0xBB, XK_equal},       {0xBC, XK_comma},       {0xBD, XK_minus},
    {0xBE, XK_period},      {0xBF, XK_slash},       {0xC0, XK_grave},
    {0xDB, XK_bracketleft}, {0xDC, XK_backslash},   {0xDD, XK_bracketright},
    {0xDE, XK_apostrophe},  {0xE2, XK_less},
};

// Keysyms that are another name for a key above.
constexpr KeyPair kAliases[] = {
    {0x0D, XK_KP_Enter}, {0x09, XK_ISO_Left_Tab}, {0xA5, XK_ISO_Level3_Shift},
    {0xA4, XK_Meta_L},   {0xA5, XK_Meta_R},
};

// Generic and specific modifiers can share a keysym in kNamedKeys; this test lets the
// keysym-to-key direction skip the generic entries.
bool IsGeneric(VirtualKey key) {
    return key >= kShift && key <= kAlt;
}

// Key names of the main block, row by row, and their keys on a US layout.
struct NamedPosition {
    std::string_view name;
    VirtualKey key;
};
// Searched linearly by name; a name that is not listed gives key 0.
constexpr NamedPosition kPositions[] = {
    {"TLDE", 0xC0}, {"AE01", '1'},  {"AE02", '2'}, {"AE03", '3'},  {"AE04", '4'},  {"AE05", '5'},
    {"AE06", '6'},  {"AE07", '7'},  {"AE08", '8'}, {"AE09", '9'},  {"AE10", '0'},  {"AE11", 0xBD},
    {"AE12", 0xBB}, {"AD01", 'Q'},  {"AD02", 'W'}, {"AD03", 'E'},  {"AD04", 'R'},  {"AD05", 'T'},
    {"AD06", 'Y'},  {"AD07", 'U'},  {"AD08", 'I'}, {"AD09", 'O'},  {"AD10", 'P'},  {"AD11", 0xDB},
    {"AD12", 0xDD}, {"BKSL", 0xDC}, {"AC01", 'A'}, {"AC02", 'S'},  {"AC03", 'D'},  {"AC04", 'F'},
    {"AC05", 'G'},  {"AC06", 'H'},  {"AC07", 'J'}, {"AC08", 'K'},  {"AC09", 'L'},  {"AC10", 0xBA},
    {"AC11", 0xDE}, {"LSGT", 0xE2}, {"AB01", 'Z'}, {"AB02", 'X'},  {"AB03", 'C'},  {"AB04", 'V'},
    {"AB05", 'B'},  {"AB06", 'N'},  {"AB07", 'M'}, {"AB08", 0xBC}, {"AB09", 0xBE}, {"AB10", 0xBF},
};

}  // namespace

Keysym KeysymForVirtualKey(VirtualKey key) {
    if (key >= '0' && key <= '9') return XK_0 + (key - '0');
    // Letter keys give lower-case keysyms, so key 'A' sends XK_a.
    if (key >= 'A' && key <= 'Z') return XK_a + (key - 'A');
    // Keypad and function keys are offsets: key 0x63 gives XK_KP_3, key 0x71 gives XK_F2, and 0x87
    // gives XK_F24.
    if (key >= 0x60 && key <= 0x69) return XK_KP_0 + (key - 0x60u);
    if (key >= 0x70 && key <= 0x87) return XK_F1 + (key - 0x70u);
    const auto* found = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                     [key](const KeyPair& pair) { return pair.key == key; });
    // A key that is in no range and not listed gives 0.
    return found == std::end(kNamedKeys) ? 0 : found->keysym;
}

VirtualKey VirtualKeyForKeysym(Keysym keysym) {
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<VirtualKey>('0' + (keysym - XK_0));
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<VirtualKey>('A' + (keysym - XK_a));
    // Both cases of a letter give the same key.
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<VirtualKey>('A' + (keysym - XK_A));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<VirtualKey>(0x60 + (keysym - XK_KP_0));
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<VirtualKey>(0x70 + (keysym - XK_F1));
    // A keysym listed for both a generic and a specific key gives the specific key.
    for (const KeyPair& pair : kNamedKeys)
        if (pair.keysym == keysym && !IsGeneric(pair.key)) return pair.key;
    // Aliases are tried only after the named keys, and only in this direction.
    for (const KeyPair& pair : kAliases)
        if (pair.keysym == keysym) return pair.key;
    return 0;
}

VirtualKey VirtualKeyForKeyName(std::string_view name) {
    for (const NamedPosition& position : kPositions)
        if (position.name == name) return position.key;
    return 0;
}

char32_t CharacterForKeysym(Keysym keysym) {
    // Latin-1 keysyms are their code points; others are 0x01000000 + code point.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
    // Unicode keysyms carry the code point plus 0x01000000: keysym 0x01000101 gives U+0101;
    // surrogate code points give 0.
    if (keysym >= 0x01000100 && keysym <= 0x0110FFFF) {
        const char32_t character = keysym - 0x01000000;
        if (character >= 0xD800 && character <= 0xDFFF) return 0;
        return character;
    }
    // A few keysyms outside those ranges map to control characters or the euro sign; anything else
    // gives 0.
    switch (keysym) {
        case XK_Tab:
            return U'\t';
        case XK_Return:
            return U'\r';
        case XK_BackSpace:
            return U'\b';
        case XK_Escape:
            return 0x1B;
        case XK_EuroSign:
            return U'\u20AC';
        default:
            return 0;
    }
}

VirtualKey GenericModifier(VirtualKey key) {
    // kLeftShift + 2n and the right key after it both give kShift + n; keys outside the left-Shift
    // to right-Alt range give 0.
    if (key < kLeftShift || key > kRightAlt) return 0;
    return static_cast<VirtualKey>(kShift + (key - kLeftShift) / 2);
}

}  // namespace platform::x11
