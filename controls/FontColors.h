#pragma once
// The sixteen colours a font can be given in the font dialog, and a font
// together with the colour it is drawn in.
//
// A font's colour may also be the system's text colour, which follows the
// colour scheme (dark or light): an invalid QColor. In the settings it is
// the platform's system colour value for window text.

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

struct TFontColor {
    QRgb rgb;
    const char* name;       // as font descriptions give it: "Black", "Maroon", …
    const char* localName;  // as the font dialog offers it
};

const std::array<TFontColor, 16>& FontColors();
// The entry of a colour, or nullptr when it is none of the sixteen.
const TFontColor* FindFontColor(const QColor& color);

// The colour as the settings keep it: 0xRRGGBB for a chosen colour, the
// system value of window text (negative) for the system's text colour; and
// back, every negative (system) value reading as the system's text colour.
constexpr int SystemWindowTextValue = static_cast<int>(0xFF000008u);
int ColorValue(const QColor& color);
QColor ColorFromValue(int value);

struct TColoredFont {
    QFont font;
    QColor color = Qt::black;
};
