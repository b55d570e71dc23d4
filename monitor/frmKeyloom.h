// Tabulor's main window: the information pane, the worksheet and clip
// buttons, the a-z list buttons and the menus through which the options are
// switched. Placement and the option rules come from MainWindowLayout and
// OptionsMenu; what the window cannot know comes from the application's hooks.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "monitor/MainWindowLayout.h"
#include "monitor/OptionsMenu.h"
#include "monitor/QtAccessCode.h"
#include "monitor/Session.h"
#include "monitor/Settings.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace monitor {

class frmCustomize;
class frmInit;
class frmKLDisp;

// What the application gives the main window. Empty hooks do nothing.
struct KeyloomHooks {
    // The introduction for the current mode (lines end in CR LF).
    std::function<std::u32string(bool useWorksheetOnly)> introduction;
    // The text of the "Tabulor Log" box of the statistics item.
    std::function<std::u32string()> statisticsLog;
    std::function<void()> openTipOfDay;
    // Called when the window is asked to close; false keeps it open. The
    // application does the saving here.
    std::function<bool()> closeRequested;
    // Saves the short forms, with the settings when true (after an access
    // code was entered right).
    std::function<void(bool withSettings)> saveShortForms;
    // Forgets pending presses of the letter keys.
    std::function<void()> forgetLetterPresses;
    std::function<void()> hidePickList;
    // Shows the short-form list on show again with the new options.
    std::function<void()> refreshShortFormList;
};

class frmKeyloom : public QMainWindow {
    Q_OBJECT

  public:
    frmKeyloom(Settings& settings, Session& session, frmKLDisp& panel, std::int16_t& sequenceNumber,
               std::filesystem::path dataFolder, KeyloomHooks hooks, QWidget* parent = nullptr);
    ~frmKeyloom() override;

    // Lays every control and menu item out for the current size and flags.
    void Relayout();
    // Appends the introduction for the current mode to the information pane.
    void AppendIntroduction();
    // The introduction button: shows the introduction, or empties the pane
    // when it begins with "This suit".
    void ToggleIntroduction();
    // The font size of the settings on the information and message panes.
    void ApplyFontSize();
    // The main window colour of the settings on the information pane.
    void ApplyColour();
    // Places the window (top, left, height and width in twips).
    void ApplyWindowLayout(const WindowLayout& layout);
    WindowLayout CurrentWindowLayout() const;
    // Runs an option of the "&Set" menu and carries out what it asks for.
    void ChooseOption(OptionItem item);
    // Captions, check marks and visibility of "&Set" as the settings are now.
    void RefreshOptionsMenu();

    QPlainTextEdit* Display() const { return txtDisplay_; }
    QMenu* OptionsMenu() const { return mnuSet_; }

  signals:
    void CCPasteClicked();
    void SelectCalcClicked();
    void SelectDispClicked();
    void AngleBrClicked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* MakeButton(const char* name, const QString& caption, const char* toolTip,
                            bool enabled);
    void BuildMenus();
    void BuildOptionsMenu();
    void AskAccessCode(OptionItem item);
    void ShowStatistics();
    void StartPrecisionCalculator();
    void OpenHelpFile(const char* name);
    void About();

    Settings& settings_;
    Session& session_;
    frmKLDisp& panel_;
    std::int16_t& sequenceNumber_;
    std::filesystem::path dataFolder_;
    KeyloomHooks hooks_;
    QtAccessCode accessCode_;

    QWidget* inner_ = nullptr;
    QPlainTextEdit* txtDisplay_ = nullptr;
    QPlainTextEdit* txtAux_ = nullptr;
    std::map<std::string, QWidget*> controls_;  // by object name
    QPushButton* cmdIntro_ = nullptr;
    QCheckBox* chkIncWinClip_ = nullptr;
    QMenu* mnuSet_ = nullptr;
    std::map<OptionItem, QAction*> optionActions_;
    std::map<std::string, QMenu*> optionSubmenus_;
    frmCustomize* customize_ = nullptr;
    frmInit* init_ = nullptr;
};

}  // namespace monitor
