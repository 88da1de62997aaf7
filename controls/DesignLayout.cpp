#include "controls/DesignLayout.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The design font's metrics: IPAPGothic 9 pt at 96 dpi, which stands in for
// the design font on this platform (the design font itself is smaller).
constexpr double DesignLineHeight = 12.90625;
const QString Sample = QStringLiteral("漢字とかなの文 (Latin text)");
constexpr double DesignSampleWidth = 143.265625;

int ScaledEdge(int edge, double scale)
{
    return static_cast<int>(std::lround(edge * scale));
}

} // namespace

TDesignLayout::TDesignLayout(QWidget& window, QSize designSize) : m_window(window), m_designSize(designSize) {}

void TDesignLayout::Place(QWidget* widget, QRect design)
{
    m_placements.push_back({widget, design});
    widget->setGeometry(Scaled(design));
}

double TDesignLayout::Scale() const
{
    const QFontMetricsF metrics(m_window.font(), &m_window);
    return std::max({1.0, metrics.height() / DesignLineHeight,
                     metrics.horizontalAdvance(Sample) / DesignSampleWidth});
}

void TDesignLayout::Fit()
{
    m_scale = Scale();
    m_window.setFixedSize(Scaled(QRect(QPoint(), m_designSize)).size());
    for (const TPlacement& placement : m_placements)
        placement.widget->setGeometry(Scaled(placement.design));
}

// Edges are scaled, not sizes, so that neighbours stay as far apart as
// designed and rounding opens no gaps between them.
QRect TDesignLayout::Scaled(QRect design) const
{
    const int left = ScaledEdge(design.left(), m_scale);
    const int top = ScaledEdge(design.top(), m_scale);
    const int right = ScaledEdge(design.left() + design.width(), m_scale);
    const int bottom = ScaledEdge(design.top() + design.height(), m_scale);
    return {left, top, right - left, bottom - top};
}
