/*
 * Builds the replacement title bar and keeps it in step with its dock widget. The caption follows
 * the window title, and the two buttons follow the dock's features and act on it. Mouse presses
 * are ignored, so they travel on to the dock widget, except a left press on a floating dock under
 * Wayland. There the press point is remembered, and a move past the drag distance hands the move
 * to the window system. A release or a double-click drops the remembered point.
 */
#include "controls/DockTitleBar.h"

#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

TDockTitleBar::TDockTitleBar(QDockWidget& dock) : QWidget(&dock), m_dock(dock)
{
    setObjectName(QStringLiteral("DockTitleBar"));
    m_caption = new QLabel(dock.windowTitle(), this);
    // Mouse events on the caption belong to the dock widget's drag.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A zero minimum width and the Ignored width policy let the caption shrink to nothing rather
    // than widen the bar, so the buttons keep their room when the dock is narrow.
    m_caption->setMinimumWidth(0);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_float = AddButton(QStyle::SP_TitleBarNormalButton, QStringLiteral("ドッキングの切り替え"));
    m_close = AddButton(QStyle::SP_TitleBarCloseButton, QStringLiteral("閉じる"));

    auto* layout = new QHBoxLayout(this);
    // The margins come from the style's dock title metric, queried for this dock, with two pixels
    // more on the left ahead of the caption.
    const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, &dock);
    layout->setContentsMargins(margin + 2, margin, margin, margin);
    layout->setSpacing(2);
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_float);
    layout->addWidget(m_close);

    // These connections use the dock as their context object, so they end when the dock is
    // destroyed.
    connect(m_float, &QToolButton::clicked, &dock, [this] { m_dock.setFloating(!m_dock.isFloating()); });
    connect(m_close, &QToolButton::clicked, &dock, &QDockWidget::close);
    connect(&dock, &QDockWidget::windowTitleChanged, m_caption, &QLabel::setText);
    connect(&dock, &QDockWidget::featuresChanged, this, &TDockTitleBar::FollowFeatures);
    // Called once here because featuresChanged only reports later changes.
    FollowFeatures();
    dock.setTitleBarWidget(this);
}

QToolButton* TDockTitleBar::AddButton(QStyle::StandardPixmap icon, const QString& name)
{
    auto* button = new QToolButton(this);
    // The icon and icon size are asked of the style with the dock as the widget, so they follow
    // the dock's style.
    button->setIcon(style()->standardIcon(icon, nullptr, &m_dock));
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &m_dock);
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    // Without focus, a click acts without taking the keyboard focus from the dock's contents. The
    // same name serves as accessible name and tool tip.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

void TDockTitleBar::FollowFeatures()
{
    m_float->setVisible(m_dock.features().testFlag(QDockWidget::DockWidgetFloatable));
    m_close->setVisible(m_dock.features().testFlag(QDockWidget::DockWidgetClosable));
}

bool TDockTitleBar::MovedByWindowSystem() const
{
    // A Wayland client cannot place its own windows: the dock widget's drag
    // would not move the floating window.
    return m_dock.isFloating() && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TDockTitleBar::mousePressEvent(QMouseEvent* event)
{
    // Any earlier press is forgotten first, so a release that never arrived cannot leave a stale
    // point behind.
    m_pressAt.reset();
    // An ignored press propagates to the dock widget, which starts its own drag or docking.
    if (event->button() != Qt::LeftButton || !MovedByWindowSystem())
        return event->ignore();
    m_pressAt = event->position().toPoint();
}

void TDockTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt)
        return event->ignore();
    // Within the drag distance the move is consumed but nothing happens yet. For example, with a
    // start distance of 10, a move of 4 right and 5 down (length 9) still waits.
    if ((event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // The point is cleared before asking the window system, so later moves of this press are
    // ignored and go on to the dock.
    m_pressAt.reset();
    // windowHandle is null until the native window exists, and then nothing moves.
    if (QWindow* window = m_dock.windowHandle())
        window->startSystemMove();
}

void TDockTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no remembered press is passed on to the dock widget.
    if (!m_pressAt)
        return event->ignore();
    m_pressAt.reset();
}

void TDockTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The dock widget docks or floats on a double-click on its title.
    m_pressAt.reset();
    event->ignore();
}
