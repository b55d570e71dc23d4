/*
 * Converts twips to pixels and back by scaling with the DPI over 1440 and rounding to the nearest
 * whole number. The widget overloads use the widget's horizontal logical DPI for both axes. A
 * rectangle converts each of its four numbers separately, so its right edge can differ by a pixel
 * from converting left plus width in twips.
 */
#include "monitor/QtTwips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace monitor {

int TwipsToPixels(std::int32_t twips, double dpi) {
    // Example: 1440 twips at 96 DPI gives 1440 * 96 / 1440 = 96 pixels; std::lround rounds halves
    // away from zero.
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

std::int32_t PixelsToTwips(int pixels, double dpi) {
    return static_cast<std::int32_t>(std::lround(pixels * kTwipsPerInch / dpi));
}

int TwipsToPixels(std::int32_t twips, const QWidget& widget) {
    return TwipsToPixels(twips, static_cast<double>(widget.logicalDpiX()));
}

std::int32_t PixelsToTwips(int pixels, const QWidget& widget) {
    return PixelsToTwips(pixels, static_cast<double>(widget.logicalDpiX()));
}

QRect TwipsToPixels(const TwipRect& twips, const QWidget& widget) {
    return {TwipsToPixels(twips.left, widget), TwipsToPixels(twips.top, widget),
            TwipsToPixels(twips.width, widget), TwipsToPixels(twips.height, widget)};
}

ScreenTwips PrimaryScreenTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, a 1024 x 768 screen at 96 DPI is assumed, which is 15360 x 11520 twips.
    if (screen == nullptr) return {PixelsToTwips(1024, 96.0), PixelsToTwips(768, 96.0)};
    const double dpi = screen->logicalDotsPerInchX();
    return {PixelsToTwips(screen->geometry().width(), dpi),
            PixelsToTwips(screen->geometry().height(), dpi)};
}

QColor ColourFromRgb(std::int32_t rgb) {
    // Example: rgb 0x0000FF gives pure red, and 0xFF0000 gives pure blue.
    return {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF};
}

}  // namespace monitor
