/*
 * Keeps a record of watched dock widgets and of the strip size they give one edge of a main
 * window. Watch routes each client's events and dock signals into Update. Update refreshes every
 * record through State, enforces the minimum thickness on docked clients, applies a thickness that
 * SetSize left pending and stores the union of the on-screen clients' geometry. SetSize resizes
 * through resizeDocks at once or, with nothing on screen, keeps the thickness pending. Records are
 * read through Window and Alive, which turn null during destruction so the last record stays.
 */
#include "controls/RsizDock.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QRect>

TResizeDockSite::TResizeDockSite(QMainWindow* window, Qt::DockWidgetArea area, int tag, QObject* owner)
    : QObject(owner), m_window(window), m_area(area), m_tag(tag)
{
}

int TResizeDockSite::Tag() const
{
    return m_tag;
}

Qt::DockWidgetArea TResizeDockSite::Align() const
{
    return m_area;
}

void TResizeDockSite::SetAlign(Qt::DockWidgetArea area)
{
    const bool isEdge = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea
                        || area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    if (!isEdge || area == m_area)
        return;
    // Collected before m_area changes: DockedClients compares each client's area with m_area, so
    // afterwards it would find none.
    const QList<QDockWidget*> docked = DockedClients();
    m_area = area;
    for (QDockWidget* client : docked)
        Window()->addDockWidget(area, client);
    Update();
}

int TResizeDockSite::MinSize() const
{
    return m_minSize;
}

void TResizeDockSite::SetMinSize(int size)
{
    m_minSize = qMax(0, size);
    Update();
}

void TResizeDockSite::Watch(QDockWidget* client)
{
    // Null and already watched clients are ignored, so the filter and the three connections are
    // made once per client.
    if (!client || IsWatched(client))
        return;
    m_clients.append(TClient{client});
    client->installEventFilter(this);
    connect(client, &QDockWidget::dockLocationChanged, this, &TResizeDockSite::Update);
    connect(client, &QDockWidget::topLevelChanged, this, &TResizeDockSite::Update);
    connect(client, &QDockWidget::visibilityChanged, this, &TResizeDockSite::Update);
    Update();
}

void TResizeDockSite::Dock(QDockWidget* client)
{
    Watch(client);
    Window()->addDockWidget(m_area, client);
    client->setFloating(false); // addDockWidget leaves a floating client floating
    Update();
}

int TResizeDockSite::DockClientCount() const
{
    int count = 0;
    for (const TClient& client : m_clients)
        count += State(client).docked ? 1 : 0;
    return count;
}

bool TResizeDockSite::IsEmpty() const
{
    for (const TClient& client : m_clients) {
        const TClient state = State(client);
        if (state.docked && state.shown)
            return false;
    }
    return true;
}

int TResizeDockSite::Width() const
{
    return Size().width();
}

int TResizeDockSite::Height() const
{
    return Size().height();
}

void TResizeDockSite::SetSize(int width, int height)
{
    // Only the dimension across the edge is used, raised to the minimum: on a left site
    // SetSize(10, 500) with MinSize 30 gives 30, and the 500 is dropped.
    const int thickness = qMax(m_minSize, Thickness(QSize(width, height)));
    const QList<QDockWidget*> onScreen = OnScreenClients();
    // With nothing on screen resizeDocks has no target: the thickness waits for Update, and m_size
    // takes it now so LastSize already reports it.
    if (onScreen.isEmpty()) {
        m_pendingThickness = thickness;
        m_size = WithThickness(m_size, thickness);
        return;
    }
    m_pendingThickness.reset();
    Resize(onScreen, thickness);
}

bool TResizeDockSite::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Resize:
    case QEvent::ParentChange:
        // A client being destroyed is no QDockWidget any more: its record stays as it was.
        if (qobject_cast<QDockWidget*>(watched) && IsWatched(watched))
            Update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TResizeDockSite::IsVertical() const
{
    return m_area == Qt::LeftDockWidgetArea || m_area == Qt::RightDockWidgetArea;
}

QDockWidget* TResizeDockSite::Alive(const TClient& client)
{
    // Null once the client is destroyed, and while its destructor runs.
    return qobject_cast<QDockWidget*>(client.widget.data());
}

QMainWindow* TResizeDockSite::Window() const
{
    // Null while the window is being destroyed: its base destructor hides
    // the clients, and the record must stay as it was.
    return qobject_cast<QMainWindow*>(m_window.data());
}

bool TResizeDockSite::IsWatched(const QObject* object) const
{
    for (const TClient& client : m_clients) {
        if (client.widget == object)
            return true;
    }
    return false;
}

TResizeDockSite::TClient TResizeDockSite::State(const TClient& client) const
{
    QDockWidget* widget = Alive(client);
    QMainWindow* window = Window();
    // A destroyed client or a window being destroyed leaves the last record as it is.
    if (!widget || !window)
        return client;
    const bool docked = !widget->isFloating() && window->dockWidgetArea(widget) == m_area;
    // Visible to the window, so that closing the whole window leaves it shown.
    return TClient{client.widget, docked, widget->isVisibleTo(window)};
}

QList<QDockWidget*> TResizeDockSite::DockedClients() const
{
    QList<QDockWidget*> docked;
    if (!Window())
        return docked;
    for (const TClient& client : m_clients) {
        if (Alive(client) && State(client).docked)
            docked.append(Alive(client));
    }
    return docked;
}

QList<QDockWidget*> TResizeDockSite::OnScreenClients() const
{
    QList<QDockWidget*> onScreen = DockedClients();
    // isVisible, unlike the recorded shown flag, is false while the window itself is hidden, so a
    // window not shown yet has no on-screen clients.
    onScreen.removeIf([](const QDockWidget* client) { return !client->isVisible(); });
    return onScreen;
}

void TResizeDockSite::Update()
{
    if (!Window())
        return;
    for (TClient& client : m_clients) {
        client = State(client);
        if (QDockWidget* widget = Alive(client); widget && client.docked)
            ApplyMinSize(widget);
    }
    const QList<QDockWidget*> onScreen = OnScreenClients();
    // A thickness left by SetSize while nothing was on screen is applied once a docked client
    // becomes visible, then cleared so it is applied only once.
    if (m_pendingThickness && !onScreen.isEmpty()) {
        const int thickness = *m_pendingThickness;
        m_pendingThickness.reset();
        Resize(onScreen, thickness);
    }
    // Runs after any resize, so the recorded size already holds the new thickness; with nothing on
    // screen RecordSize keeps the last size.
    RecordSize(onScreen);
}

void TResizeDockSite::RecordSize(const QList<QDockWidget*>& onScreen)
{
    if (onScreen.isEmpty())
        return;
    QRect strip;
    for (const QDockWidget* client : onScreen)
        strip |= client->geometry();
    m_size = strip.size();
}

void TResizeDockSite::Resize(const QList<QDockWidget*>& clients, int thickness)
{
    QMainWindow* window = Window();
    // One equal size per client along the axis across the edge: Qt::Horizontal sets the widths of
    // left and right clients.
    window->resizeDocks(clients, QList<int>(clients.size(), thickness),
                        IsVertical() ? Qt::Horizontal : Qt::Vertical);
    // Lay out now, so that the new size is recorded at once.
    window->layout()->activate();
}

void TResizeDockSite::ApplyMinSize(QDockWidget* client) const
{
    if (IsVertical())
        client->setMinimumWidth(m_minSize);
    else
        client->setMinimumHeight(m_minSize);
}

QSize TResizeDockSite::Size() const
{
    // An empty site reports thickness 0 but keeps its last length, so 200x550 on a left site
    // becomes 0x550.
    return IsEmpty() ? WithThickness(m_size, 0) : m_size;
}

int TResizeDockSite::Thickness(QSize size) const
{
    return IsVertical() ? size.width() : size.height();
}

QSize TResizeDockSite::WithThickness(QSize size, int thickness) const
{
    if (IsVertical())
        size.setWidth(thickness);
    else
        size.setHeight(thickness);
    return size;
}
