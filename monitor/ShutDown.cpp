/*
 * Decides and carries out what closing the main window stores. CheckSizeAndPos snaps the window's
 * edges and decides whether its layout becomes the saved one. SaveQuestionNeeded and
 * FilesToWriteAtClose turn the settings and the Session flags into which files to write.
 * SaveAtClose then writes the clips, asks the question through its callback, and writes
 * KShForms.dta, in that order, collecting one error for each failed write. The Session flags
 * shortFormsChanged and settingsChanged are cleared only after KShForms.dta has been written.
 */
#include "monitor/ShutDown.h"

#include <cstdlib>

#include "monitor/ClipFile.h"
#include "monitor/SettingsRecord.h"

namespace monitor {

SizeAndPosCheck CheckSizeAndPos(const WindowLayout& current, const WindowLayout& saved,
                                const WindowLayout& startup, bool commandLineLayout) {
    SizeAndPosCheck check{current, saved, false};
    // The edges are widened to 64 bits before subtracting, so extreme coordinates cannot overflow.
    // For example, a current left of 1003 against a saved 1000 differs by 3, which is within
    // kSnapTwips, so left becomes 1000. Only left and top snap.
    if (std::abs(std::int64_t{current.left} - saved.left) <= kSnapTwips)
        check.window.left = saved.left;
    if (std::abs(std::int64_t{current.top} - saved.top) <= kSnapTwips) check.window.top = saved.top;
    // The comparison comes after snapping, so a window that is within 5 twips of a saved layout
    // equal to the start-up one counts as unmoved. A layout from the command line never becomes
    // the saved one.
    if (check.window != startup && !commandLineLayout) {
        check.saved = check.window;
        check.settingsChanged = true;
    }
    return check;
}

bool SaveQuestionNeeded(const Settings& settings, const Session& session) {
    if (settings.protectedMode) return false;
    // A difference in the expander's state counts only when the menu switched it.
    return settings.copyToMultiPaste != session.startCopyToMultiPaste ||
           settings.useWorksheetOnly != session.startUseWorksheetOnly || session.settingsChanged ||
           (session.expanderRunning != session.startExpanderEnabled &&
            session.expanderSwitchedByMenu);
}

FilesToWrite FilesToWriteAtClose(const Settings& settings, const Session& session,
                                 bool answeredYes) {
    FilesToWrite files;
    // Both flags stay false here; clips keeps its default of true.
    if (settings.protectedMode) return files;
    // A No answer still writes changed letter groups, but with the record as read.
    files.shortForms = answeredYes || session.shortFormsChanged;
    files.saveSettings = answeredYes;
    return files;
}

FileWriteResult SaveShortForms(const std::filesystem::path& folder, const Settings& settings,
                               Session& session, const ShortFormGroups& groups,
                               std::u32string& recordAsRead, bool saveSettings) {
    // When the layout came from the command line, even a Yes writes the record as read, yet
    // settingsChanged is still cleared below.
    const bool rebuild = saveSettings && !session.commandLineLayout;
    const std::u32string record = rebuild ? EncodeSettingsRecord(settings) : recordAsRead;
    FileWriteResult result =
        WriteFileAtomically(folder / kShortFormFileName, BuildShortFormFile(record, groups));
    // On a failed write, recordAsRead and both Session flags stay as they were.
    if (!result.ok) return result;
    // Later saves without settings then keep this rebuilt record.
    if (rebuild) recordAsRead = record;
    session.shortFormsChanged = false;
    if (saveSettings) session.settingsChanged = false;
    return result;
}

FileWriteResult SaveClips(const std::filesystem::path& folder,
                          const std::vector<std::u32string>& clips) {
    return WriteFileAtomically(folder / kClipFileName, BuildClipFile(clips));
}

void StopStatisticsAtClose(Settings& settings, Session& session) {
    settings.statsAtClose = false;
    if (!session.commandLineLayout) session.settingsChanged = true;
}

SaveAtCloseResult SaveAtClose(const std::filesystem::path& folder, const Settings& settings,
                              Session& session, const ShortFormGroups& groups,
                              std::u32string& recordAsRead,
                              const std::vector<std::u32string>* clips,
                              const std::function<bool()>& askSaveSettings) {
    SaveAtCloseResult result;
    // Null clips leave TBClips.dta untouched, and a failed clip write does not stop the steps that
    // follow.
    if (clips != nullptr) {
        if (FileWriteResult written = SaveClips(folder, *clips); !written.ok)
            result.errors.push_back(std::move(written.error));
    }
    bool yes = false;
    // The callback runs at most once and only when the question is needed; otherwise the answer
    // counts as No.
    if (SaveQuestionNeeded(settings, session)) {
        result.asked = true;
        yes = askSaveSettings();
    }
    const FilesToWrite files = FilesToWriteAtClose(settings, session, yes);
    if (files.shortForms) {
        FileWriteResult written =
            SaveShortForms(folder, settings, session, groups, recordAsRead, files.saveSettings);
        if (!written.ok) result.errors.push_back(std::move(written.error));
    }
    return result;
}

}  // namespace monitor
