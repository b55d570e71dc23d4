/*
 * Checks the table that links the program's virtual key codes to X keysyms and characters. Every
 * key in UsedKeys must map to a keysym and back to itself. Other cases cover the generic
 * modifiers, keysym aliases that fold onto one key, keysyms and codes with no mapping, four-letter
 * key names for layout positions, the characters keysyms stand for, and the reduction of a left or
 * right modifier to its generic code.
 */
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/VirtualKeyMap.h"

namespace platform::x11 {
namespace {

// Digits and letters use their ASCII codes. The block from 0x60 to 0x6F includes keypad keys such
// as 0x60 for keypad 0, and 0x70 to 0x87 are F1 to F24.
std::vector<VirtualKey> UsedKeys() {
    std::vector<VirtualKey> keys = {
        0x08, 0x09, 0x0D, 0x13, 0x14, 0x1B, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
        0x28, 0x2C, 0x2D, 0x2E, 0x5B, 0x5C, 0x5D, 0x90, 0x91, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4,
        0xA5, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE, 0xE2};
    for (int key = '0'; key <= '9'; ++key)
        keys.push_back(static_cast<VirtualKey>(key));
    for (int key = 'A'; key <= 'Z'; ++key)
        keys.push_back(static_cast<VirtualKey>(key));
    for (int key = 0x60; key <= 0x6F; ++key)
        keys.push_back(static_cast<VirtualKey>(key));
    for (int key = 0x70; key <= 0x87; ++key)
        keys.push_back(static_cast<VirtualKey>(key));
    return keys;
}

// The round trip fails if two keys share a keysym. So the generic modifiers 0x10 to 0x12 stay out
// of the list, because their keysyms map back to side-specific codes (Shift_L gives 0xA0).
TEST(VirtualKeyMapTest, EveryUsedKeyRoundTripsThroughItsKeysym) {
    for (const VirtualKey key : UsedKeys()) {
        const Keysym keysym = KeysymForVirtualKey(key);
        EXPECT_NE(keysym, 0u) << "key " << int{key};
        EXPECT_EQ(VirtualKeyForKeysym(keysym), key) << "key " << int{key};
    }
}

TEST(VirtualKeyMapTest, KnownKeysyms) {
    struct Case {
        VirtualKey key;
        Keysym keysym;
    };
    const Case cases[] = {
        {'A', XK_a},        {'0', XK_0},           {0x70, XK_F1},    {0x87, XK_F24},
        {0x2C, XK_Print},   {0x21, XK_Prior},      {0x22, XK_Next},  {0x60, XK_KP_0},
        {0x69, XK_KP_9},    {0x6E, XK_KP_Decimal}, {0x5D, XK_Menu},  {0xA1, XK_Shift_R},
        {0xA5, XK_Alt_R},   {0xBA, XK_semicolon},  {0xC0, XK_grave}, {0xDE, XK_apostrophe},
        {0x10, XK_Shift_L}, {0x11, XK_Control_L},  {0x12, XK_Alt_L},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeysymForVirtualKey(c.key), c.keysym) << int{c.key};
}

TEST(VirtualKeyMapTest, SidesAliasesAndUnknownKeys) {
    struct Case {
        Keysym keysym;
        VirtualKey key;
    };
    const Case cases[] = {
        {XK_Shift_L, 0xA0},
        {XK_Control_R, 0xA3},
        {XK_A, 'A'},
        {XK_z, 'Z'},
        {XK_KP_Enter, 0x0D},
        {XK_ISO_Level3_Shift, 0xA5},
        {XK_ISO_Left_Tab, 0x09},
        {XK_KP_End, 0},
        {XK_exclam, 0},
        {XK_eacute, 0},
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyForKeysym(c.keysym), c.key) << c.keysym;
    EXPECT_EQ(KeysymForVirtualKey(0x07), 0u);
    EXPECT_EQ(KeysymForVirtualKey(0xFF), 0u);
}

// Positions come from four-letter key names; a name not in the table, or one of another length,
// gives 0.
TEST(VirtualKeyMapTest, KeyNamesGiveUsPositions) {
    struct Case {
        const char* name;
        VirtualKey key;
    };
    const Case cases[] = {{"AD01", 'Q'},  {"AE10", '0'},  {"AC11", 0xDE}, {"AB10", 0xBF},
                          {"TLDE", 0xC0}, {"LSGT", 0xE2}, {"RTRN", 0},    {"AD1", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyForKeyName(c.name), c.key) << c.name;
}

// Latin-1 keysyms give their own code, keysyms of the form 0x01000000 plus a code point give that
// code point, and Tab and Return give control characters. Modifiers, function and keypad keys,
// 0x7F, surrogates and values past the Unicode range give 0.
TEST(VirtualKeyMapTest, CharactersOfKeysyms) {
    struct Case {
        Keysym keysym;
        char32_t character;
    };
    const Case cases[] = {
        {XK_a, U'a'},        {XK_exclam, U'!'},     {XK_asciitilde, U'~'},
        {XK_eacute, U'é'},   {XK_ydiaeresis, U'ÿ'}, {0x010020AC, U'€'},
        {XK_EuroSign, U'€'}, {0x01000430, U'а'},    {XK_Tab, U'\t'},
        {XK_Return, U'\r'},  {XK_Shift_L, 0},       {XK_F1, 0},
        {0x7F, 0},           {0x0100D800, 0},       {0x01110000, 0},
        {XK_KP_1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterForKeysym(c.keysym), c.character) << std::hex << c.keysym;
}

TEST(VirtualKeyMapTest, GenericModifiers) {
    const std::pair<VirtualKey, VirtualKey> cases[] = {{0xA0, 0x10}, {0xA1, 0x10}, {0xA2, 0x11},
                                                       {0xA3, 0x11}, {0xA4, 0x12}, {0xA5, 0x12},
                                                       {0x10, 0},    {0x9F, 0},    {0xA6, 0}};
    for (const auto& [key, generic] : cases)
        EXPECT_EQ(GenericModifier(key), generic) << int{key};
}

}  // namespace
}  // namespace platform::x11
