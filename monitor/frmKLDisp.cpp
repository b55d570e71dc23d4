/*
 * Draws the floating expansion panel and lets the user drag it by its label. Sizes and the saved
 * place are kept in twips in the settings and converted to this widget's pixels on each call. A
 * press on the label starts the drag and grabs the mouse and keyboard. The panel then follows the
 * pointer until a left-button release keeps the new place, or Escape puts the panel back where it
 * was.
 */
#include "monitor/frmKLDisp.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>

#include "monitor/MainWindowLayout.h"
#include "monitor/QtText.h"
#include "monitor/QtTwips.h"

namespace monitor {
namespace {

constexpr std::int32_t kLabelLeft = 90;
constexpr std::int32_t kPanelHeight = 375;
constexpr double kLabelPoints = 13.5;

}  // namespace

frmKLDisp::frmKLDisp(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      settings_(settings) {
    setObjectName(QStringLiteral("frmKLDisp"));
    setWindowTitle(QStringLiteral("Tabulor display panel"));
    // Together with WindowDoesNotAcceptFocus, this keeps whichever window was active still active
    // when the panel appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);

    lblKLDisp_ = new QLabel(this);
    lblKLDisp_->setObjectName(QStringLiteral("lblKLDisp"));
    lblKLDisp_->setAccessibleName(QStringLiteral("Proposed expansion"));
    lblKLDisp_->setTextFormat(Qt::PlainText);
    lblKLDisp_->setAutoFillBackground(true);
    QFont font = lblKLDisp_->font();
    font.setPointSizeF(kLabelPoints);
    lblKLDisp_->setFont(font);
    lblKLDisp_->installEventFilter(this);

    ApplyColour();
    SetPanelWidth(kDefaultPanelWidth, false);
    MoveToSavedPlace();
}

void frmKLDisp::SetText(std::u32string_view text) {
    lblKLDisp_->setText(ToQt(text));
}

QString frmKLDisp::Text() const {
    return lblKLDisp_->text();
}

void frmKLDisp::SetPanelWidth(std::int32_t widthTwips, bool capsLockOn) {
    const PanelWidths widths = PanelWidthsFor(widthTwips, capsLockOn);
    const int height = TwipsToPixels(kPanelHeight, *this);
    setFixedSize(TwipsToPixels(widths.panel, *this), height);
    lblKLDisp_->setGeometry(TwipsToPixels(kLabelLeft, *this), 0, TwipsToPixels(widths.label, *this),
                            height);
}

void frmKLDisp::ShowPanel() {
    show();
    raise();
}

void frmKLDisp::MoveToSavedPlace() {
    move(TwipsToPixels(settings_.panelLeft, *this), TwipsToPixels(settings_.panelTop, *this));
}

void frmKLDisp::ApplyColour() {
    const QColor colour = ColourFromRgb(settings_.panelColour);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(lblKLDisp_)}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, colour);
        widget->setPalette(palette);
    }
}

bool frmKLDisp::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lblKLDisp_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The press is consumed even when no drag starts, so the label never handles it; a
            // second press during a drag starts nothing new.
            if (isVisible() && !dragging_) {
                // The global position places the window, and the position inside the label becomes
                // the grip offset.
                StartDrag(mouse->globalPosition().toPoint(), mouse->position().toPoint());
            }
            return true;
        }
        case QEvent::MouseMove:
            if (dragging_) {
                FollowPointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Only the left button ends a drag; releasing any other button falls through, and the
            // drag goes on.
            if (dragging_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                FollowPointer(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                EndDrag(true);
                return true;
            }
            break;
        case QEvent::KeyPress:
            // Escape reaches the label here only because StartDrag grabbed the keyboard; the panel
            // itself takes no focus.
            if (dragging_ && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                EndDrag(false);
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmKLDisp::keyPressEvent(QKeyEvent* event) {
    if (dragging_ && event->key() == Qt::Key_Escape) {
        EndDrag(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmKLDisp::StartDrag(QPoint globalPointer, QPoint pressInLabel) {
    dragging_ = true;
    placeBefore_ = pos();
    // Example: a press 10 pixels into a label that sits 6 pixels from the panel's left edge gives
    // an offset of 16. FollowPointer then keeps the panel's left edge 16 pixels left of the
    // pointer.
    pressOffset_ = pressInLabel + lblKLDisp_->pos();
    // The panel never takes the focus, so the drag holds the pointer and the
    // keyboard itself until it ends.
    lblKLDisp_->grabMouse();
    lblKLDisp_->grabKeyboard();
    FollowPointer(globalPointer);
}

void frmKLDisp::FollowPointer(QPoint globalPointer) {
    move(globalPointer - pressOffset_);
}

void frmKLDisp::EndDrag(bool keep) {
    dragging_ = false;
    lblKLDisp_->releaseKeyboard();
    lblKLDisp_->releaseMouse();
    // After Escape the panel returns to where the drag began, and the settings stay untouched.
    if (!keep) {
        move(placeBefore_);
        return;
    }
    // The new place is stored in twips before PlaceSaved tells listeners that the settings now
    // hold it.
    settings_.panelTop = PixelsToTwips(y(), *this);
    settings_.panelLeft = PixelsToTwips(x(), *this);
    emit PlaceSaved();
}

}  // namespace monitor
