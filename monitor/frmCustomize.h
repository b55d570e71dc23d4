// The customising window: how many spaces Ctrl+Space and Ctrl+" type.
#pragma once

#include <QWidget>

#include "monitor/Session.h"
#include "monitor/Settings.h"

class QLineEdit;

namespace monitor {

class frmCustomize : public QWidget {
    Q_OBJECT

  public:
    frmCustomize(Settings& settings, Session& session, QWidget* parent = nullptr);

    // Fills the boxes from the settings, shows the window and puts the caret
    // at the end of the first box.
    void Open();

  private:
    void Ok();

    Settings& settings_;
    Session& session_;
    QLineEdit* txtCtrlSpace_ = nullptr;
    QLineEdit* txtCtrlQuote_ = nullptr;
};

}  // namespace monitor
