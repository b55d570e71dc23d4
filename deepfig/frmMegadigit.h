// The Deepfig window: number boxes, operation buttons and the two modes. It
// only wires its widgets to a DeepfigCalculator; long presses are worked out
// on a worker thread while the window stays responsive.
#pragma once

#include <QFutureWatcher>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "deepfig/DeepfigCalculator.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace deepfig {

class frmMegadigit : public QWidget {
    Q_OBJECT

  public:
    explicit frmMegadigit(DeepfigCalculator& calculator, QWidget* parent = nullptr);
    ~frmMegadigit() override;

    // Whether a long press is being worked out.
    bool IsBusy() const { return busy_; }
    // Runs on the worker thread before each long computation (tests hold the
    // work there to look at the window meanwhile).
    void SetBeforeLongWork(std::function<void()> hook) { beforeLongWork_ = std::move(hook); }

  signals:
    // A long press has been worked out and its result shown.
    void LongWorkFinished();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QLineEdit* MakeBox(const char* name, QRect twips, const char* accessibleName);
    QPushButton* MakeButton(const char* name, const char* caption, QRect twips, Button button);
    enum class Wrap { kOneLine, kLines };
    QLabel* MakeLabel(const char* name, const char* caption, QRect twips,
                      Wrap wrap = Wrap::kOneLine);
    QRadioButton* MakeOption(const char* name, const char* caption, QRect twips);
    void Place(QWidget* widget, QRect twips);
    int Pixels(int twips) const;

    void Press(Button button);
    void StartLongWork(Button button);
    void FinishLongWork();
    void ShowBusy();
    void ShowStatus(const QString& text);
    void ShowState();
    void ApplyFocus(Focus focus);

    DeepfigCalculator& calculator_;

    QLineEdit* txtNum1_ = nullptr;
    QLineEdit* txtNum2_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QLineEdit* txtMem_ = nullptr;
    QLineEdit* txtExp_ = nullptr;
    QLineEdit* txtWSF_ = nullptr;
    QLineEdit* txtSigFigs_ = nullptr;
    QRadioButton* OptHP_ = nullptr;
    QRadioButton* optVHP_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* lblStatus_ = nullptr;

    bool busy_ = false;
    bool busyCursor_ = false;
    std::function<void()> beforeLongWork_;
    QFutureWatcher<Outcome> watcher_;
    QTimer busyTimer_;
};

}  // namespace deepfig
