#pragma once
// A window whose controls sit at fixed design positions, in pixels of the
// design font (9 points at 96 dpi). A larger font (a higher font dpi, a
// taller or wider family in its place) grows the window and every control
// by one scale, so that no caption is clipped; the design font and smaller
// ones keep the design geometry exactly.

#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

class TDesignLayout {
public:
    // The window gets a fixed size: designSize at the design font.
    TDesignLayout(QWidget& window, QSize designSize);

    // Puts widget, a descendant of the window, at its design place.
    void Place(QWidget* widget, QRect design);
    // Sizes the window and places its controls for the window's font: once
    // all are placed, and again whenever the font changes.
    void Fit();
    // How much larger than the design font the window's font is; at least 1.
    double Scale() const;

private:
    struct TPlacement {
        QWidget* widget;
        QRect design;
    };

    QRect Scaled(QRect design) const;

    QWidget& m_window;
    QSize m_designSize;
    std::vector<TPlacement> m_placements;
    double m_scale = 1.0;
};
