// The worksheet buttons of the main window: copy the selection out of the
// user's editor, calculate it, paste the result over it ("CCPaste"), the same
// on the whole document ("Select All and Calculate"), the switch between
// Working Mode and Display Mode ("Select All and Display"), and the empty
// command typed by "Paste '<>'" and F11.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "monitor/KeyPlayer.h"
#include "platform/Desktop.h"
#include "worksheet/DisplayMode.h"
#include "worksheet/WorksheetHost.h"

namespace monitor {

// What the main window does for the commands. Empty ones do nothing.
struct WorksheetWindow {
    // Hides the auxiliary text box if it shows.
    std::function<void()> hideAuxiliaryBox;
    // Moves the keyboard focus to the information pane.
    std::function<void()> focusInformationPane;
    // The information pane's text, and emptying it.
    std::function<std::u32string()> informationText;
    std::function<void()> clearInformation;
    // Enables or disables "CCPaste" and "Select All and Calculate"; called
    // after every calculation with whether they work (not in Display Mode).
    std::function<void(bool enabled)> setCalculateButtonsEnabled;
};

class WorksheetCommands {
  public:
    // How long the editor may take to put its selection on the clipboard
    // after Ctrl+C.
    static constexpr std::chrono::milliseconds kCopyLimit{1000};

    // The host is the evaluation's (TabulorWorksheetHost); the key player and
    // its state are the program's.
    WorksheetCommands(platform::Desktop& desktop, KeyPlayer& player, KeyPlayerState& playerState,
                      worksheet::WorksheetHost& host, worksheet::DisplayModeState& display,
                      WorksheetWindow window);

    // Every command returns false, doing nothing, when it comes while another
    // one runs: their waits handle window events, so a second click can
    // arrive in the middle of a calculation.

    // Copies the selection, calculates it and pastes the result over it.
    bool CopyCalculatePaste();
    // Selects the whole document, then copies, calculates and pastes.
    bool SelectAllAndCalculate();
    // Selects the whole document and calculates it for Display Mode, or puts
    // the calculated worksheet back when the document shows its display form.
    bool SelectAllAndDisplay();
    // Types "<>" with the caret between the brackets.
    bool PasteAngleBrackets();

    bool Running() const { return running_; }

  private:
    void Cycle();
    void CapsLockOff();
    void FocusInformationPane();
    std::u32string CopySelection();
    std::optional<std::u32string> WaitForCopiedText();
    void SelectAll();

    platform::Desktop& desktop_;
    KeyPlayer& player_;
    KeyPlayerState& playerState_;
    worksheet::WorksheetHost& host_;
    worksheet::DisplayModeState& display_;
    WorksheetWindow window_;
    bool running_ = false;
    // "Select All and Display" runs: the copy step leaves the request alone.
    bool displayRunning_ = false;
};

}  // namespace monitor
