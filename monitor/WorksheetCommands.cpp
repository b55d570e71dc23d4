#include "monitor/WorksheetCommands.h"

#include <exception>
#include <utility>

#include "platform/TextCodec.h"
#include "worksheet/Worksheet.h"

namespace monitor {
namespace {

// How long one look at the clipboard waits for events while the editor
// copies.
constexpr std::chrono::milliseconds kCopyPoll{10};

// Marks a command as running for as long as it lasts.
class RunningCommand {
  public:
    explicit RunningCommand(bool& running) : running_(running) { running_ = true; }
    ~RunningCommand() { running_ = false; }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

  private:
    bool& running_;
};

}  // namespace

WorksheetCommands::WorksheetCommands(platform::Desktop& desktop, KeyPlayer& player,
                                     KeyPlayerState& playerState, worksheet::WorksheetHost& host,
                                     worksheet::DisplayModeState& display, WorksheetWindow window)
    : desktop_(desktop),
      player_(player),
      playerState_(playerState),
      host_(host),
      display_(display),
      window_(std::move(window)) {}

bool WorksheetCommands::CopyCalculatePaste() {
    if (running_) return false;
    RunningCommand running(running_);
    Cycle();
    return true;
}

bool WorksheetCommands::SelectAllAndCalculate() {
    if (running_) return false;
    RunningCommand running(running_);
    SelectAll();
    Cycle();
    return true;
}

bool WorksheetCommands::SelectAllAndDisplay() {
    if (running_) return false;
    RunningCommand running(running_);
    SelectAll();
    display_.displayRequested = true;
    displayRunning_ = true;
    Cycle();
    displayRunning_ = false;
    return true;
}

bool WorksheetCommands::PasteAngleBrackets() {
    if (running_) return false;
    RunningCommand running(running_);
    FocusInformationPane();
    player_.ActivateTargetWindow();
    // The "{L1}" must move the caret even when a copy left literal braces on;
    // the flag itself is not this command's to change.
    const bool literalBraces = std::exchange(playerState_.literalBraces, false);
    player_.SendKeySequence(U"<>{L1}");
    playerState_.literalBraces = literalBraces;
    return true;
}

void WorksheetCommands::SelectAll() {
    CapsLockOff();
    FocusInformationPane();
    player_.ActivateTargetWindow();
    player_.SendKeySequence(U"{^a}");
}

void WorksheetCommands::Cycle() {
    CapsLockOff();
    if (window_.hideAuxiliaryBox) window_.hideAuxiliaryBox();
    FocusInformationPane();
    const std::u32string copied = platform::ToCrLf(CopySelection());

    std::u32string result;
    try {
        result = worksheet::CalculateClipboard(copied, host_, display_);
    } catch (const std::exception&) {
        // The engines turn their errors into result text; whatever escapes
        // them still ends in a paste.
        result.clear();
    }
    // Clears the clipboard, puts the result on it, switches literal braces
    // off and pastes it over the selection, which is still there; the
    // clipboard keeps the result.
    player_.PasteViaClipboard(result);

    if (window_.setCalculateButtonsEnabled) {
        window_.setCalculateButtonsEnabled(display_.CalculateButtonsEnabled());
    }
}

void WorksheetCommands::CapsLockOff() {
    if (desktop_.CapsLockOn()) player_.SendKeySequence(U"{14}");
}

void WorksheetCommands::FocusInformationPane() {
    if (window_.focusInformationPane) window_.focusInformationPane();
}

// The selection as the editor copies it; empty when there is none or the
// clipboard fails.
std::u32string WorksheetCommands::CopySelection() {
    playerState_.literalBraces = false;
    if (!displayRunning_) display_.displayRequested = false;
    desktop_.ClearClipboard();
    player_.WaitSeconds(0.01);
    if (window_.informationText && window_.clearInformation &&
        window_.informationText().starts_with(U"The MultiP")) {
        window_.clearInformation();
    }
    player_.ActivateTargetWindow();
    player_.WaitSeconds(0.02);
    player_.SendKeySequence(U"{^c}");
    player_.WaitSeconds(0.02);
    player_.WaitSeconds(0.03);
    std::u32string text = WaitForCopiedText().value_or(std::u32string());
    player_.WaitSeconds(0.01);
    playerState_.literalBraces = true;
    return text;
}

// The editor answers Ctrl+C when it gets to it, and on some desktops only
// after the fixed waits: the clipboard, cleared before, is watched until it
// holds text, at most kCopyLimit.
std::optional<std::u32string> WorksheetCommands::WaitForCopiedText() {
    const std::chrono::microseconds start = desktop_.Now();
    for (;;) {
        std::optional<std::u32string> text = desktop_.ClipboardText();
        if (text && !text->empty()) return text;
        if (desktop_.Now() - start >= kCopyLimit) return std::nullopt;
        desktop_.WaitForEvents(kCopyPoll);
    }
}

}  // namespace monitor
