// The four paste submenus of the Edit menu, built from their table.
#pragma once

#include <functional>

#include "worksheet/PasteMenus.h"

class QMenu;

namespace monitor {

// Called with the item the user chose: its kind tells whether its text is
// key-sequence text to type or a sample file to paste.
using PasteChosen = std::function<void(const worksheet::PasteMenuItem&)>;

// Adds the submenus to the menu, in order. Submenus and items are named
// for tests and accessibility ("mnuPasteConstants", "mnuConstantsPiPi31416");
// headings show greyed out, separators as lines.
void AddPasteMenus(QMenu& menu, const PasteChosen& chosen);

}  // namespace monitor
