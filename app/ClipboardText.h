#pragma once
// Whether the clipboard holds text, kept as state that changes only when
// the clipboard does. The enabling of the paste commands runs at every idle
// pass; reading a clipboard another program owns from there would ask that
// program each time, and its answer wakes the loop again: the idle program
// would never rest.

#include <QObject>

class TClipboardText : public QObject {
    Q_OBJECT
public:
    // The one watcher of the application's clipboard, made on first use.
    static TClipboardText& Instance();

    bool HasText() const { return m_hasText; }
    // How often the clipboard has been asked: a test sees idle passes ask nothing.
    int Reads() const { return m_reads; }

private:
    TClipboardText();
    void Update();

    bool m_hasText = false;
    int m_reads = 0;
};
