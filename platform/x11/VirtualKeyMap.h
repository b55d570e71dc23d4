// Windows virtual-key numbers and X keysyms, XKB key names and characters:
// the tables the X11 backend maps keys with. No X connection here.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Desktop.h"

namespace platform::x11 {

using Keysym = std::uint32_t;

// The keysym a virtual key stands for (generic Shift, Ctrl and Alt as their
// left key); 0 when the program has no use for the key.
Keysym KeysymForVirtualKey(VirtualKey key);

// The virtual key of a keysym: left and right modifiers stay apart, lower
// case letters and keypad keys are folded in; 0 when there is none.
VirtualKey VirtualKeyForKeysym(Keysym keysym);

// The virtual key at a position of the main block given by its XKB key name
// ("AD01" is the key of Q on a US layout); 0 for other names.
VirtualKey VirtualKeyForKeyName(std::string_view name);

// The character a keysym types; 0 for keysyms that type none.
char32_t CharacterForKeysym(Keysym keysym);

// The generic Shift, Ctrl or Alt of a left or right one; 0 for other keys.
VirtualKey GenericModifier(VirtualKey key);

}  // namespace platform::x11
