#include "manager/ManagerDocking.h"

#include "controls/RsizDock.h"
#include "manager/ManagerHost.h"
#include "saveprop/CustomSaveProps.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QTimer>
#include <utility>

namespace {
// Design values, used for keys a first run does not find.
constexpr int DesignLeft = 354;
constexpr int DesignTop = 273;
constexpr int DesignWidth = 340;
constexpr int DesignHeight = 249;
}  // namespace

TManagerDocking::TManagerDocking(QDockWidget& window, TManagerHost& host, TCustomSaveProps& settings,
                                 QString section)
    : QObject(&window), m_window(window), m_host(host), m_settings(settings), m_section(std::move(section))
{
}

int TManagerDocking::Read(const QString& key)
{
    return m_settings.ReadInteger(m_section, key);
}

int TManagerDocking::ReadOr(const QString& key, int missing)
{
    return m_settings.ReadIntegerOr(m_section, key, missing);
}

void TManagerDocking::Write(const QString& key, int value)
{
    m_settings.WriteInteger(m_section, key, value);
}

void TManagerDocking::RestoreDocking()
{
    const int tag = Read(QStringLiteral("DockStatus"));
    TResizeDockSite* site = nullptr;
    for (TResizeDockSite* s : m_host.DockSites()) {
        s->Watch(&m_window);
        if (s->Tag() == tag)
            site = s;
    }
    if (site) {
        site->Dock(&m_window);
        m_pendingSite = site;
        m_pendingSiteWidth = Read(QStringLiteral("SiteWidth"));
        m_pendingSiteHeight = Read(QStringLiteral("SiteHeight"));
        m_pendingSiteResize = true;
    } else {
        FloatAtDesign();
    }
}

void TManagerDocking::FloatAtDesign()
{
    if (auto* main = qobject_cast<QMainWindow*>(m_window.parentWidget())) {
        main->addDockWidget(Qt::LeftDockWidgetArea, &m_window);
        // Floating would show the window at once; the main window's first
        // showing shows it when the settings say so, its layout restored.
        m_window.hide();
        m_window.setFloating(true);
    }
}

void TManagerDocking::RestoreBounds()
{
    const QRect bounds(ReadOr(QStringLiteral("Left"), DesignLeft), ReadOr(QStringLiteral("Top"), DesignTop),
                       ReadOr(QStringLiteral("Width"), DesignWidth), ReadOr(QStringLiteral("Height"), DesignHeight));
    m_undockSize = QSize(Read(QStringLiteral("UndockWidth")), Read(QStringLiteral("UndockHeight")));
    if (m_window.isFloating())
        m_window.setGeometry(bounds);
    else if (m_undockSize.isEmpty())
        m_undockSize = bounds.size();
    m_floatingSized = m_window.isFloating();
    connect(&m_window, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        if (floating && !m_undockSize.isEmpty())
            m_window.resize(m_undockSize);
        m_floatingSized = floating;
    });
}

void TManagerDocking::WriteBounds()
{
    const QRect bounds = m_window.geometry();
    const QSize undock = m_window.isFloating() || m_undockSize.isEmpty() ? bounds.size() : m_undockSize;
    Write(QStringLiteral("Left"), bounds.left());
    Write(QStringLiteral("Top"), bounds.top());
    Write(QStringLiteral("Width"), bounds.width());
    Write(QStringLiteral("Height"), bounds.height());
    Write(QStringLiteral("UndockWidth"), undock.width());
    Write(QStringLiteral("UndockHeight"), undock.height());
}

void TManagerDocking::Resized()
{
    // The floating window comes back at the last size the user gave it.
    // Dropping it on an edge shapes it to the strip while it still floats,
    // just before it docks: a size counts only once it has lasted a moment
    // with the window still floating.
    if (!m_floatingSized || !m_window.isFloating())
        return;
    const QSize size = m_window.size();
    QTimer::singleShot(kSizeSettles, this, [this, size] {
        if (m_floatingSized && m_window.isFloating() && m_window.size() == size)
            m_undockSize = size;
    });
}

void TManagerDocking::Shown()
{
    // The site takes its saved size once the window docked in it shows.
    if (!m_pendingSiteResize)
        return;
    if (m_pendingSite && !m_window.isFloating())
        m_pendingSite->SetSize(m_pendingSiteWidth, m_pendingSiteHeight);
    m_pendingSiteResize = false;
    m_pendingSite = nullptr;
}

void TManagerDocking::Hidden(bool spontaneous)
{
    // A hide by the system (the main window minimised) is not the user's,
    // and docking hides the window for a moment: look again once the
    // event has been handled.
    if (spontaneous)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_window.isHidden()) {
                if (QAction* view = m_host.Command(Cmd::ViewManager))
                    view->setChecked(false);
            }
        },
        Qt::QueuedConnection);
}
