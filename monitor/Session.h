// What Tabulor keeps about the current run besides its settings: the flags
// that decide what is saved at shut-down and the values remembered at start.
#pragma once

#include "monitor/Settings.h"

namespace monitor {

struct Session {
    // The settings record or the letter groups differ from the file.
    bool settingsChanged = false;
    bool shortFormsChanged = false;
    // The expander was switched from the option menu during this run.
    bool expanderSwitchedByMenu = false;
    // The expander is switched on and not suspended (F9).
    bool expanderRunning = false;
    // The window layout came from the command line: it is neither applied
    // from nor saved to the settings record.
    bool commandLineLayout = false;
    // Pick List 5 asks for the access code (on at every start, not saved).
    bool requirePasswordOnPickList5 = true;
    // The arrow keys move the mouse pointer while the expander does not run
    // (the option menu's check mark; not saved).
    bool arrowKeysMoveMouse = false;

    // As they were at start-up.
    bool startExpanderEnabled = false;
    bool startCopyToMultiPaste = false;
    bool startUseWorksheetOnly = false;
    WindowLayout startupLayout;
};

}  // namespace monitor
