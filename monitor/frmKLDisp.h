// The display panel: a borderless strip, always on top and never focused,
// that shows the proposed expansion while the user types. A press on its
// label drags it; the place where it is let go becomes the saved one.
#pragma once

#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "monitor/Settings.h"

class QLabel;

namespace monitor {

class frmKLDisp : public QWidget {
    Q_OBJECT

  public:
    explicit frmKLDisp(Settings& settings, QWidget* parent = nullptr);

    void SetText(std::u32string_view text);
    QString Text() const;
    // The panel becomes width + 60 twips wide and its label width wide;
    // Caps Lock widens both by a fifth.
    void SetPanelWidth(std::int32_t widthTwips, bool capsLockOn);
    // Shows the panel on top without taking the focus from anyone.
    void ShowPanel();
    // The saved place (settings panelTop and panelLeft, twips).
    void MoveToSavedPlace();
    // The panel colour of the settings on the panel and its label.
    void ApplyColour();
    bool IsDragging() const { return dragging_; }

  signals:
    // A drag ended with the button released: the new place is saved.
    void PlaceSaved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void StartDrag(QPoint globalPointer, QPoint pressInLabel);
    void FollowPointer(QPoint globalPointer);
    void EndDrag(bool keep);

    Settings& settings_;
    QLabel* lblKLDisp_ = nullptr;
    bool dragging_ = false;
    QPoint pressOffset_;  // the press in the panel's own pixels
    QPoint placeBefore_;
};

}  // namespace monitor
