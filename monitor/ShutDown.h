// What closing the main window stores: the window's layout, the MultiPaste
// clips (always), and after asking the settings record and the short-form
// database in KShForms.dta. No windows here; the question is asked through
// a callback.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "monitor/DataFiles.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/ShortFormFile.h"

namespace monitor {

inline constexpr char kShortFormFileName[] = "KShForms.dta";
inline constexpr char kClipFileName[] = "TBClips.dta";

// Edges this close to the saved ones are put back on them.
inline constexpr std::int32_t kSnapTwips = 5;

struct SizeAndPosCheck {
    WindowLayout window;  // where the window is, snapped to the saved edges
    WindowLayout saved;   // the saved layout from now on
    bool settingsChanged = false;
};

// A left or top edge within 5 twips of the saved one snaps to it; then,
// unless the window is where start-up put it or the layout came from the
// command line, its layout becomes the saved one and the settings changed.
SizeAndPosCheck CheckSizeAndPos(const WindowLayout& current, const WindowLayout& saved,
                                const WindowLayout& startup, bool commandLineLayout);

// The user answered No to "Show this display in future?" at close: the
// statistics at close are off from now on, a change to save unless the
// layout came from the command line.
void StopStatisticsAtClose(Settings& settings, Session& session);

// Whether to ask "Save changes to settings made during this session?":
// never in protected mode; otherwise when the settings changed, or the copy
// to MultiPaste or "Use Tabulor Only" differs from the start, or the
// expander was switched from the menu to a state other than the one it
// started in.
bool SaveQuestionNeeded(const Settings& settings, const Session& session);

struct FilesToWrite {
    bool clips = true;  // TBClips.dta, always
    bool shortForms = false;
    bool saveSettings = false;  // KShForms.dta with a rebuilt settings record
};

// Protected mode writes only the clips; otherwise KShForms.dta is written
// when the user said Yes or the letter groups changed, with the settings
// exactly when the answer was Yes.
FilesToWrite FilesToWriteAtClose(const Settings& settings, const Session& session,
                                 bool answeredYes);

// Writes KShForms.dta: the record as read (or last written) when the
// settings are not to be saved or the layout came from the command line,
// otherwise the record rebuilt from the settings, which then becomes the
// record as read; then the letter groups. Only when the file was written
// are ShortFormsChanged and, if the settings were saved, SettingsChanged
// cleared. On failure the old file stays and the error says why.
FileWriteResult SaveShortForms(const std::filesystem::path& folder, const Settings& settings,
                               Session& session, const ShortFormGroups& groups,
                               std::u32string& recordAsRead, bool saveSettings);

// Writes TBClips.dta.
FileWriteResult SaveClips(const std::filesystem::path& folder,
                          const std::vector<std::u32string>& clips);

struct SaveAtCloseResult {
    bool asked = false;               // the save question was asked
    std::vector<std::string> errors;  // one for each file that could not be written
};

// The saving of the close, after the layout check and the statistics:
// the clips (none: TBClips.dta could not be read and is left as it is),
// then the question (askSaveSettings returns true for Yes) when it is
// needed, then KShForms.dta when it is to be written.
SaveAtCloseResult SaveAtClose(const std::filesystem::path& folder, const Settings& settings,
                              Session& session, const ShortFormGroups& groups,
                              std::u32string& recordAsRead,
                              const std::vector<std::u32string>* clips,
                              const std::function<bool()>& askSaveSettings);

}  // namespace monitor
