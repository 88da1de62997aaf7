/*
 * Keeps a main window's toolbar bands and their shared visibility, and rebuilds the bands into
 * rows from each band's stored position.
 */
#include "app/ControlBar.h"

#include "app/ToolBand.h"

#include <QMainWindow>
#include <algorithm>

TControlBar::TControlBar(QMainWindow* window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("ControlBar1"));
}

void TControlBar::AddBand(TToolBand* band)
{
    m_bands.append(band);
    m_window->addToolBar(Qt::TopToolBarArea, band);
}

void TControlBar::SetVisible(bool visible)
{
    m_visible = visible;
    for (TToolBand* band : m_bands)
        band->setVisible(visible);
}

void TControlBar::Arrange()
{
    QList<TToolBand*> order = m_bands;
    // Bands whose tops are less than half a band apart share a row.
    const int rowPitch = 12;
    // With a pitch of 12, tops 0 to 11 fall in row 0 and tops 12 to 23 in row 1. Bands with tops 5
    // and 10 therefore share a row and are ordered by Left. The stable sort keeps the order of
    // adding on ties.
    std::stable_sort(order.begin(), order.end(), [rowPitch](const TToolBand* a, const TToolBand* b) {
        const int rowA = a->Top() / rowPitch, rowB = b->Top() / rowPitch;
        return rowA != rowB ? rowA < rowB : a->Left() < b->Left();
    });
    // Every band is removed and added again in sorted order, with a break before each new row.
    for (TToolBand* band : order)
        m_window->removeToolBar(band);
    int row = -1;
    for (TToolBand* band : order) {
        const int bandRow = band->Top() / rowPitch;
        if (row >= 0 && bandRow != row)
            m_window->addToolBarBreak(Qt::TopToolBarArea);
        row = bandRow;
        m_window->addToolBar(Qt::TopToolBarArea, band);
        // QMainWindow::removeToolBar hides a band, so the stored visibility is set again after
        // each band is re-added.
        band->setVisible(m_visible);
    }
}
