// The tip of the day window: one tip of TBTips.txt with buttons to step
// through the others, and the check box that stops the tips at start-up.
// Closing it writes the tips file back so that the next start shows the next
// tip.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

#include "monitor/Session.h"
#include "monitor/Settings.h"
#include "monitor/TipsFile.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace monitor {

class frmKLHelp : public QWidget {
    Q_OBJECT

  public:
    // Reads the tips file of the data folder and shows the tip it names.
    frmKLHelp(std::filesystem::path dataFolder, Settings& settings, Session& session,
              QWidget* parent = nullptr);

    // Places the window centred on 0.45 of the screen's width and 0.4 of its
    // height and shows it.
    void Open();

    // Runs after the window has closed and the file has been written (the
    // main window comes to the front unless the Pick List is in use).
    void SetAfterClose(std::function<void()> afterClose) { afterClose_ = std::move(afterClose); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowTip(const Tip& tip);
    void DontShowTipsToggled(bool checked);

    std::filesystem::path dataFolder_;
    Settings& settings_;
    Session& session_;
    TipsFile tips_;
    bool written_ = false;
    std::function<void()> afterClose_;

    QPlainTextEdit* txtKLHelp_ = nullptr;
    QLabel* lblTipNum_ = nullptr;
    QPushButton* cmdPrevious_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QCheckBox* chkNoTips_ = nullptr;
};

}  // namespace monitor
