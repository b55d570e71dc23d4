// Tabulor's run: start-up (one copy, the data folder and its files, the
// settings, the windows), what the windows need from the rest of the
// program, and the saving when the main window closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitor/CommandLine.h"
#include "monitor/DictionaryFile.h"
#include "monitor/KeyPlayer.h"
#include "monitor/PollingLoop.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/ShortFormFile.h"
#include "monitor/TabulorWorksheetHost.h"
#include "monitor/TypingStatistics.h"
#include "monitor/WorksheetCommands.h"
#include "worksheet/DisplayMode.h"

namespace platform {
class Desktop;
}

namespace monitor {

class frmKLDisp;
class frmKLHelp;
class frmKeyloom;
class SingleInstance;

// Makes the desktop the program works on; throws std::exception with a
// reason when there is none.
using DesktopFactory = std::function<std::unique_ptr<platform::Desktop>()>;

class TabulorProgram : public QObject {
    Q_OBJECT

  public:
    // The arguments as the program got them (the first is the program);
    // the shipped defaults are the files a new data folder is filled from.
    TabulorProgram(const QStringList& arguments, DesktopFactory makeDesktop,
                   std::filesystem::path shippedDefaults);
    ~TabulorProgram() override;

    // Starts the program: nothing when it runs on (the main window is
    // shown), else the exit code (1 on an error the user has been told of,
    // 0 when another copy runs and has been asked to show itself).
    std::optional<int> Start();

    // Runs the keyboard loop until the main window has closed; the exit code.
    int Run();
    // One pass of that loop (tests drive the program with it); false once
    // the main window has closed.
    bool Pass();

    // Writes TBClips.dta once it has been read, ignoring failure (the
    // desktop is going away).
    void SaveClipsIfPossible() noexcept;

    frmKeyloom* MainWindow() const { return main_.get(); }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

  private:
    bool PrepareFolder();
    void LoadDictionary();
    void LoadShortForms();
    void LoadClips();
    void CreateWindows();
    void WireWorksheet();
    void CreatePollingLoop();
    void CopyWindow();
    void OpenTipOfDay();
    void ShowMainWindow();
    bool CloseRequested();
    void SaveShortFormsNow(bool withSettings);
    std::u32string StatisticsLog() const;

    std::vector<std::string> arguments_;
    DesktopFactory makeDesktop_;
    std::filesystem::path shippedDefaults_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<SingleInstance> singleInstance_;
    std::unique_ptr<platform::Desktop> desktop_;

    CommandLine commandLine_;
    Settings settings_;
    Session session_;
    DictionaryFile dictionary_;
    bool dictionaryAvailable_ = false;
    // The settings record as read, or as last written.
    std::u32string recordAsRead_;
    ShortFormGroups groups_;
    // False when KShForms.dta could not be used: it is then never written.
    bool shortFormFileUsable_ = true;
    std::vector<std::u32string> clips_;
    bool clipsLoaded_ = false;
    KeyPlayerState player_;
    std::unique_ptr<KeyPlayer> keyPlayer_;
    worksheet::DisplayModeState displayMode_;
    std::unique_ptr<TabulorWorksheetHost> worksheetHost_;
    std::unique_ptr<WorksheetCommands> worksheetCommands_;
    PollingState pollingState_;
    IdleExpander expander_;
    std::unique_ptr<PollingLoop> loop_;
    // The main window has closed and everything is saved.
    bool closed_ = false;
    TypingStatistics statistics_;

    std::unique_ptr<frmKLDisp> panel_;
    std::unique_ptr<frmKeyloom> main_;
    // The tip window while it is open (it deletes itself on closing).
    QPointer<frmKLHelp> tip_;
};

}  // namespace monitor
