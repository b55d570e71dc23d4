// The access-code window for Protected Mode and Pick List 5. With no code
// stored yet it asks for a new one twice and stores it; otherwise it checks
// the code typed.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace monitor {

class QtAccessCode;

class frmPassword : public QDialog {
    Q_OBJECT

  public:
    enum class Outcome { kCancelled, kRight, kWrong, kNewCodeSet };

    explicit frmPassword(QtAccessCode& accessCode, QWidget* parent = nullptr);

    Outcome Result() const { return outcome_; }
    // Whether the window asks for a new code.
    bool SettingNewCode() const { return settingNewCode_; }

  private:
    void Ok();

    QtAccessCode& accessCode_;
    bool settingNewCode_ = false;
    Outcome outcome_ = Outcome::kCancelled;
    QLabel* lblPrompt_ = nullptr;
    QLineEdit* txtCode_ = nullptr;
    QLineEdit* txtRepeat_ = nullptr;
};

}  // namespace monitor
