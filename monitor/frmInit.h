// The initial-number window: the next number the sequential print code
// types. A whole number from 0 to 32767 in the box replaces it when the
// window closes (Enter or the close button); Escape leaves it unchanged.
#pragma once

#include <QWidget>
#include <cstdint>

class QLineEdit;

namespace monitor {

class frmInit : public QWidget {
    Q_OBJECT

  public:
    explicit frmInit(std::int16_t& sequenceNumber, QWidget* parent = nullptr);

    // Fills the box with the current number, caret at the end, and shows it.
    void Open();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::int16_t& sequenceNumber_;
    QLineEdit* txtInit_ = nullptr;
    bool discard_ = false;
};

}  // namespace monitor
