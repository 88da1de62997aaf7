#include "controls/DockTitleBar.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

TDockTitleBar::TDockTitleBar(QDockWidget& dock) : QWidget(&dock), m_dock(dock)
{
    setObjectName(QStringLiteral("DockTitleBar"));
    m_caption = new QLabel(dock.windowTitle(), this);
    // Mouse events on the caption belong to the dock widget's drag.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setMinimumWidth(0);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_float = AddButton(QStyle::SP_TitleBarNormalButton, QStringLiteral("ドッキングの切り替え"));
    m_close = AddButton(QStyle::SP_TitleBarCloseButton, QStringLiteral("閉じる"));

    auto* layout = new QHBoxLayout(this);
    const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, &dock);
    layout->setContentsMargins(margin + 2, margin, margin, margin);
    layout->setSpacing(2);
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_float);
    layout->addWidget(m_close);

    connect(m_float, &QToolButton::clicked, &dock, [this] { m_dock.setFloating(!m_dock.isFloating()); });
    connect(m_close, &QToolButton::clicked, &dock, &QDockWidget::close);
    connect(&dock, &QDockWidget::windowTitleChanged, m_caption, &QLabel::setText);
    connect(&dock, &QDockWidget::featuresChanged, this, &TDockTitleBar::FollowFeatures);
    FollowFeatures();
    dock.setTitleBarWidget(this);
}

QToolButton* TDockTitleBar::AddButton(QStyle::StandardPixmap icon, const QString& name)
{
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(icon, nullptr, &m_dock));
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &m_dock);
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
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
