// Twips (1/1440 inch) to pixels and back at a widget's logical DPI, and the
// settings' colours as Qt colours.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

#include "monitor/MainWindowLayout.h"

class QWidget;

namespace monitor {

inline constexpr double kTwipsPerInch = 1440.0;

int TwipsToPixels(std::int32_t twips, double dpi);
std::int32_t PixelsToTwips(int pixels, double dpi);

// At the widget's logical horizontal DPI.
int TwipsToPixels(std::int32_t twips, const QWidget& widget);
std::int32_t PixelsToTwips(int pixels, const QWidget& widget);
QRect TwipsToPixels(const TwipRect& twips, const QWidget& widget);

// The primary screen's size in twips (1024 x 768 pixels when there is none).
struct ScreenTwips {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
ScreenTwips PrimaryScreenTwips();

// A colour of the settings record: red in the low byte, then green and blue.
QColor ColourFromRgb(std::int32_t rgb);

}  // namespace monitor
