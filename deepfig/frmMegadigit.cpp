/*
 * Builds the Deepfig window from a layout given in twips, turned into pixels through the logical
 * DPI, and keeps its widgets and the calculator in step. Typing is forwarded to the calculator,
 * and ShowState then copies the whole state back into the boxes. Every click goes through Press,
 * which either asks the calculator directly or, for long computed work, runs Compute on a copy of
 * the state in a worker thread. A single-shot timer turns on the busy cursor and a status line if
 * that work outlasts 100 ms, and FinishLongWork applies the Outcome on the interface thread.
 * Resize events ask the calculator for the new width of the four number boxes.
 */
#include "deepfig/frmMegadigit.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

namespace deepfig {
namespace {

// Design size of the inner area, in twips.
constexpr int kDesignHeight = 5040;
// Pixels divides by this: at 96 dpi, 7725 twips is 7725 * 96 / 1440 = 515 pixels.
constexpr double kTwipsPerInch = 1440.0;
// Long presses show the busy cursor and a progress line after this long.
constexpr int kBusyDelayMs = 100;
// Captions that do not fit their control shrink down to this size.
constexpr double kSmallestPoints = 7.0;
// Long enough for any result the arithmetic can give.
constexpr int kBoxMaxLength = 65535;

const QColor kBackground(192, 192, 255);

// The design's captions and its 136 twips per figure need a narrow sans-serif
// face: Arial's metrics, else a condensed one, else the desktop's own.
QFont SansSerif(double points) {
    // The families are tried in list order, and the style hint lets Qt fall back to any sans-serif
    // face when none of them is installed.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// Shrinks a control's font, a quarter point at a time, until its caption fits
// the room the design gives it.
void FitCaption(QWidget* control, const QString& caption, int room) {
    QFont font = control->font();
    // Starting from the window's 8.25 points this takes at most five steps (8.0, 7.75, 7.5, 7.25,
    // 7.0), and a caption still too wide at 7 points is left overflowing.
    while (QFontMetrics(font).horizontalAdvance(caption) > room &&
           font.pointSizeF() > kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    // The font is set only when it shrank, so a control whose caption already fits keeps following
    // the window's font.
    if (font != control->font()) control->setFont(font);
}

void ShowText(QLineEdit* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // ShowState runs after every keystroke; skipping an unchanged box keeps its cursor and
    // selection where the user is typing, which setText would reset.
    if (box->text() == value) return;
    box->setText(value);
    box->setCursorPosition(0);  // the leading figures matter most
}

}  // namespace

frmMegadigit::frmMegadigit(DeepfigCalculator& calculator, QWidget* parent)
    : QWidget(parent), calculator_(calculator) {
    setObjectName(QStringLiteral("frmMegadigit"));
    setWindowTitle(QStringLiteral("Deepfig"));
    // Set before any control is made, so every control inherits 8.25 points and FitCaption
    // measures from that size.
    setFont(SansSerif(8.25));
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    // Without auto fill the palette's Window colour would not be painted behind the controls.
    setAutoFillBackground(true);

    // The controls in tab order: the numbers first, then the operations.
    txtNum1_ = MakeBox("txtNum1", {480, 120, 7200, 420}, "Number 1");
    txtNum2_ = MakeBox("txtNum2", {480, 960, 7215, 420}, "Number 2");
    txtResult_ = MakeBox("txtResult", {480, 1800, 7215, 420}, "Result");
    // The 12-point font comes after MakeBox, which fits no caption, so nothing has to be measured
    // again.
    for (QLineEdit* box : {txtNum1_, txtNum2_, txtResult_})
        box->setFont(SansSerif(12));
    MakeButton("cmdClr1", "Clear", {0, 150, 495, 375}, Button::kClear1);
    MakeButton("cmdPaste1", "Paste", {0, 530, 520, 300}, Button::kPaste1);
    MakeButton("cmdClr2", "Clear", {0, 990, 495, 375}, Button::kClear2);
    MakeButton("cmdPaste2", "Paste", {0, 1370, 520, 300}, Button::kPaste2);
    MakeButton("cmdClr3", "Clear", {0, 1830, 495, 375}, Button::kClear3);
    MakeButton("cmdPasteRes", "Paste", {0, 2200, 520, 300}, Button::kPasteResult);
    MakeLabel("Label1", " +  -  *  /", {3600, 600, 1215, 255});
    MakeLabel("Label2", "=", {3960, 1440, 1215, 255});
    MakeButton("cmdAdd", "Add", {600, 2400, 975, 495}, Button::kAdd);
    MakeButton("cmdSubtract", "Subtract", {1560, 2400, 855, 495}, Button::kSubtract);
    MakeButton("cmdMultiply", "Multiply", {2400, 2400, 855, 495}, Button::kMultiply);
    MakeButton("cmdDivide", "Divide", {3240, 2400, 975, 495}, Button::kDivide);
    QLabel* label5 = MakeLabel("Label5", "Scientific notation exponent:", {4840, 2340, 2055, 255});
    txtExp_ = MakeBox("txtExp", {6960, 2280, 735, 285}, "Scientific notation exponent");
    label5->setBuddy(txtExp_);
    // Both options have this window as parent, so Qt's auto-exclusive radio buttons form one
    // group; neither is checked until ShowState selects the one for the current mode.
    OptHP_ = MakeOption("OptHP", "High Precision (29 Sig Figs)", {4560, 2610, 2295, 195});
    QLabel* label6 = MakeLabel("Label6", "WSF:", {6880, 2680, 495, 255});
    label6->setToolTip(QStringLiteral("Significant figures that fit into window width"));
    txtWSF_ = MakeBox("txtWSF", {7320, 2640, 375, 285}, "Significant figures that fit");
    txtWSF_->setToolTip(QStringLiteral("Sig figs that fit into the window width"));
    label6->setBuddy(txtWSF_);
    optVHP_ = MakeOption("optVHP", "Very High Precision", {4560, 2830, 1695, 195});
    MakeButton("cmdShift", "Shift Result to 1", {530, 3000, 1335, 375}, Button::kShiftTo1);
    MakeButton("cmdShift2", "Shift Result to 2", {1850, 3000, 1335, 375}, Button::kShiftTo2);
    MakeButton("cmdCopyResult", "Copy Result", {3170, 3000, 1095, 375}, Button::kCopyResult);
    // This label wraps over lines instead of shrinking, so MakeLabel does not apply FitCaption to
    // it.
    QLabel* label3 =
        MakeLabel("Label3", "Significant figures     in VHP (2 - 500):", {4600, 3075, 1400, 375},
                  Wrap::kLines);
    txtSigFigs_ = MakeBox("txtSigFigs", {5940, 3150, 375, 285}, "Significant figures in VHP");
    label3->setBuddy(txtSigFigs_);
    MakeButton("cmdPi", "pi ", {6840, 3120, 480, 375}, Button::kPi);
    MakeButton("cmdMemPlus", "M+", {720, 3600, 495, 375}, Button::kMemPlus);
    MakeButton("cmdMemMinus", "M-", {1200, 3600, 495, 375}, Button::kMemMinus);
    MakeButton("cmdMemRec1", "MR1", {1680, 3600, 495, 375}, Button::kMemRecall1);
    MakeButton("cmdMemRec2", "MR2", {2160, 3600, 495, 375}, Button::kMemRecall2);
    MakeButton("cmdMemClear", "MC", {2640, 3600, 495, 375}, Button::kMemClear);
    MakeButton("cmdCopyMem", "Copy Mem", {3120, 3600, 975, 375}, Button::kCopyMem);
    MakeButton("cmdReciprocal", "1/x ", {4320, 3600, 495, 375}, Button::kReciprocal);
    MakeButton("cmdSqRt", "Sq Rt ", {4800, 3600, 615, 375}, Button::kSqRt);
    MakeButton("cmdPower", "^ Exp", {5400, 3600, 615, 375}, Button::kPower);
    MakeButton("cmdFac", "x ! ", {6015, 3600, 480, 375}, Button::kFactorial);
    QPushButton* cmdMacro =
        MakeButton("cmdMacro", "e-macro", {6480, 3600, 855, 375}, Button::kMacro);
    cmdMacro->setToolTip(
        QStringLiteral("Each click adds one term to the infinite series that calculates e."));
    txtMem_ = MakeBox("txtMem", {240, 4080, 7215, 420}, "Memory");
    txtMem_->setFont(SansSerif(12));
    MakeButton("cmdVisit", "Visit the website of the author of this program",
               {4080, 4660, 3375, 255}, Button::kVisit);
    // Label4_ and lblStatus_ share one rectangle, and only one of them is visible at a time:
    // ShowStatus swaps in the status line and FinishLongWork swaps it back.
    Label4_ = MakeLabel("Label4", "Deepfig " DEEPFIG_VERSION, {280, 4680, 3495, 255});
    lblStatus_ = MakeLabel("lblStatus", "", {280, 4680, 3495, 255});
    lblStatus_->setAccessibleName(QStringLiteral("Status"));
    lblStatus_->hide();

    // Typing reaches the calculator as it happens; the exponent follows the result.
    const auto edits = [this](QLineEdit* box, void (DeepfigCalculator::*edit)(std::string)) {
        // textEdited fires only for user edits, not for setText, so ShowState writing the boxes
        // does not call back into the calculator; it runs after each edit so derived boxes such as
        // the exponent update at once.
        connect(box, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
            (calculator_.*edit)(text.toStdString());
            ShowState();
        });
    };
    edits(txtNum1_, &DeepfigCalculator::EditNum1);
    edits(txtNum2_, &DeepfigCalculator::EditNum2);
    edits(txtResult_, &DeepfigCalculator::EditResult);
    edits(txtMem_, &DeepfigCalculator::EditMem);
    edits(txtSigFigs_, &DeepfigCalculator::EditSigFigs);
    edits(txtExp_, &DeepfigCalculator::EditExponent);
    edits(txtWSF_, &DeepfigCalculator::EditWsf);
    // toggled fires on both the option turned off and the one turned on; acting only on the latter
    // selects the mode once per change, and a setChecked from ShowState just selects the mode
    // already held.
    connect(OptHP_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) calculator_.SelectMode(Mode::kHighPrecision);
    });
    connect(optVHP_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) calculator_.SelectMode(Mode::kVeryHighPrecision);
    });

    // The watcher lives on the interface thread, so FinishLongWork runs there and may touch
    // widgets and the calculator.
    connect(&watcher_, &QFutureWatcher<Outcome>::finished, this, &frmMegadigit::FinishLongWork);
    // Single shot: the busy signs appear only if the work is still running after the delay, and
    // FinishLongWork stops the timer otherwise.
    busyTimer_.setSingleShot(true);
    busyTimer_.setInterval(kBusyDelayMs);
    connect(&busyTimer_, &QTimer::timeout, this, &frmMegadigit::ShowBusy);

    // 1500 twips, which is 100 pixels at 96 dpi.
    setMinimumWidth(Pixels(kMinimumInnerWidth));
    resize(Pixels(kDesignInnerWidth), Pixels(kDesignHeight));
    ShowState();
}

// Waits for a running computation so it does not outlast the window and its watcher; the override
// cursor is application-wide, so it must be restored here as well.
frmMegadigit::~frmMegadigit() {
    if (busy_) watcher_.waitForFinished();
    if (busyCursor_) QGuiApplication::restoreOverrideCursor();
}

int frmMegadigit::Pixels(int twips) const {
    // The horizontal DPI serves both axes, and each value is rounded to the nearest pixel.
    return static_cast<int>(std::lround(twips * logicalDpiX() / kTwipsPerInch));
}

// Each coordinate is rounded on its own, so a right edge may land a pixel away from the rounded
// sum of x and width.
void frmMegadigit::Place(QWidget* widget, QRect twips) {
    widget->setGeometry(Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()),
                        Pixels(twips.height()));
}

QLineEdit* frmMegadigit::MakeBox(const char* name, QRect twips, const char* accessibleName) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(QString::fromLatin1(accessibleName));
    // Raised above QLineEdit's default limit of 32767 characters.
    box->setMaxLength(kBoxMaxLength);
    Place(box, twips);
    return box;
}

QPushButton* frmMegadigit::MakeButton(const char* name, const char* caption, QRect twips,
                                      Button button) {
    auto* pushButton = new QPushButton(QString::fromLatin1(caption), this);
    pushButton->setObjectName(QString::fromLatin1(name));
    pushButton->setAutoDefault(false);
    Place(pushButton, twips);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pushButton);
    // The room leaves the frame and one pixel on each side: 495 twips at 96 dpi is 33 pixels, and
    // with a 2-pixel frame 27 pixels remain.
    FitCaption(pushButton, pushButton->text(), pushButton->width() - 2 * (frame + 1));
    // Clicks go through the window's Press, not straight to the calculator, so the busy check
    // covers every button.
    connect(pushButton, &QPushButton::clicked, this, [this, button] { Press(button); });
    return pushButton;
}

QLabel* frmMegadigit::MakeLabel(const char* name, const char* caption, QRect twips, Wrap wrap) {
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setObjectName(QString::fromLatin1(name));
    // Captions are shown as written, never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, twips);
    if (wrap == Wrap::kLines) {
        label->setWordWrap(true);
    } else {
        // A one-line label gets its whole width, since it has no frame to leave room for.
        FitCaption(label, label->text(), label->width());
    }
    return label;
}

QRadioButton* frmMegadigit::MakeOption(const char* name, const char* caption, QRect twips) {
    auto* option = new QRadioButton(QString::fromLatin1(caption), this);
    option->setObjectName(QString::fromLatin1(name));
    Place(option, twips);
    const int indicator =
        style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
        style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option);
    // The indicator and its spacing to the text are subtracted from the room.
    FitCaption(option, option->text(), option->width() - indicator);
    return option;
}

void frmMegadigit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const double twipsPerPixel = kTwipsPerInch / logicalDpiX();
    // The pixel width goes back to twips for the calculator: 515 pixels at 96 dpi is 7725 twips.
    // The calculator also updates the WSF figure, which ShowState then shows.
    const int width = calculator_.Resize(event->size().width() * twipsPerPixel, twipsPerPixel);
    for (QLineEdit* box : {txtNum1_, txtNum2_, txtResult_, txtMem_}) {
        // Only the width changes; the boxes keep their height and position.
        box->resize(width, box->height());
    }
    ShowState();
}

void frmMegadigit::Press(Button button) {
    // While a computation runs, every button is refused, including Copy, Paste and Visit.
    if (busy_) {
        ShowStatus(QStringLiteral("Still calculating - please wait for the result"));
        return;
    }
    // IsComputed is checked first, so IsLongWork is asked only for computed buttons; everything
    // else is handled at once.
    if (DeepfigCalculator::IsComputed(button) && calculator_.IsLongWork(button)) {
        StartLongWork(button);
        return;
    }
    const Focus focus = calculator_.Press(button);
    ShowState();
    ApplyFocus(focus);
}

void frmMegadigit::StartLongWork(Button button) {
    busy_ = true;
    watcher_.setFuture(
        QtConcurrent::run([button, state = calculator_.State(), hook = beforeLongWork_] {
            if (hook) hook();
            return DeepfigCalculator::Compute(button, state);
        }));
    // If the work ends before the delay, FinishLongWork stops this timer first.
    busyTimer_.start();
}

void frmMegadigit::FinishLongWork() {
    // Stopping the timer first keeps ShowBusy from switching the busy signs back on after they are
    // cleared.
    busyTimer_.stop();
    if (busyCursor_) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
    lblStatus_->hide();
    Label4_->show();
    // Cleared before the result is applied and the signal is sent, so listeners already see the
    // window as idle.
    busy_ = false;
    const Focus focus = calculator_.Apply(watcher_.result());
    ShowState();
    ApplyFocus(focus);
    emit LongWorkFinished();
}

void frmMegadigit::ShowBusy() {
    // Covers a timeout delivered after the work has ended.
    if (!busy_) return;
    if (!busyCursor_) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    }
    // A "Still calculating" message from an earlier refused press is left in place rather than
    // replaced.
    if (lblStatus_->isHidden()) ShowStatus(QStringLiteral("Calculating..."));
}

void frmMegadigit::ShowStatus(const QString& text) {
    lblStatus_->setText(text);
    Label4_->hide();
    lblStatus_->show();
}

void frmMegadigit::ShowState() {
    const CalculatorState& state = calculator_.State();
    ShowText(txtNum1_, state.num1);
    ShowText(txtNum2_, state.num2);
    ShowText(txtResult_, state.result);
    ShowText(txtMem_, state.mem);
    ShowText(txtSigFigs_, state.sigFigs);
    ShowText(txtExp_, state.exponent);
    ShowText(txtWSF_, state.wsf);
    const bool vhp = state.mode == Mode::kVeryHighPrecision;
    // Checking one option unchecks the other, so only the option that should be on is set, and
    // only when the display differs from the mode.
    if (optVHP_->isChecked() != vhp) (vhp ? optVHP_ : OptHP_)->setChecked(true);
}

void frmMegadigit::ApplyFocus(Focus focus) {
    switch (focus) {
        case Focus::kNum1:
            txtNum1_->setFocus();
            break;
        case Focus::kNum2:
            txtNum2_->setFocus();
            break;
        case Focus::kResult:
            txtResult_->setFocus();
            break;
        // The focus stays where it is.
        case Focus::kUnchanged:
            break;
    }
}

}  // namespace deepfig
