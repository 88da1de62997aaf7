#pragma once
// A title bar for a dock widget, used in place of the one Qt draws: the
// caption, a float button and a close button. Some platforms give a floating
// dock widget's default title to the window system, whose frame neither
// docks on a drag nor on a double-click; with this bar the window stays
// frameless while it floats, and presses, drags and double-clicks on the bar
// go on to the dock widget, which moves, docks and floats as usual. Where
// the window system places windows itself (Wayland), dragging the floating
// window's bar asks the window system to move it.

#include <QPoint>
#include <QStyle>
#include <optional>
#include <QWidget>

class QDockWidget;
class QLabel;
class QToolButton;

class TDockTitleBar : public QWidget {
    Q_OBJECT
public:
    // Installs itself as dock's title bar.
    explicit TDockTitleBar(QDockWidget& dock);

    QLabel* Caption() const { return m_caption; }
    QToolButton* FloatButton() const { return m_float; }
    QToolButton* CloseButton() const { return m_close; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool MovedByWindowSystem() const;
    QToolButton* AddButton(QStyle::StandardPixmap icon, const QString& name);
    void FollowFeatures();

    QDockWidget& m_dock;
    QLabel* m_caption;
    QToolButton* m_float;
    QToolButton* m_close;
    std::optional<QPoint> m_pressAt;
};
