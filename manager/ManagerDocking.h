#pragma once
// Where the file manager window stands: the dock site it docks into or its
// place as a floating window, kept in the settings section given. It docks
// the window as the settings say, sizes the site once the window shows,
// keeps the size the window takes when it floats again, and unchecks the
// view command when the user hides the window.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QDockWidget;
class TCustomSaveProps;
class TManagerHost;
class TResizeDockSite;

class TManagerDocking : public QObject {
    Q_OBJECT
public:
    // A child of `window`, which it places.
    TManagerDocking(QDockWidget& window, TManagerHost& host, TCustomSaveProps& settings, QString section);

    // Docks the window into the site the settings name, or floats it at the
    // design's place when they name none.
    void RestoreDocking();
    // The design's place: floating, undocked.
    void FloatAtDesign();
    // The floating window's bounds and the size it floats again at.
    void RestoreBounds();
    void WriteBounds();

    // The window's resize, show and hide events, after its own handling.
    void Resized();
    void Shown();
    void Hidden(bool spontaneous);

private:
    int Read(const QString& key);
    int ReadOr(const QString& key, int missing);
    void Write(const QString& key, int value);

    QDockWidget& m_window;
    TManagerHost& m_host;
    TCustomSaveProps& m_settings;
    const QString m_section;
    bool m_pendingSiteResize = false;
    QPointer<TResizeDockSite> m_pendingSite;
    int m_pendingSiteWidth = 0;
    int m_pendingSiteHeight = 0;
    // The size the window takes when it floats again; follows the user's
    // resizing once the floating window has taken it.
    QSize m_undockSize;
    static constexpr int kSizeSettles = 300;  // ms
    bool m_floatingSized = false;
};
