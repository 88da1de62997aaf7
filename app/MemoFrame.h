#pragma once
// What the command controllers reach of the main window: its memo windows,
// the file manager and the title that shows the document's name. The main
// window implements it; a controller never sees the main window's class.

#include <QList>
#include <QString>

class TfrmManager;
class TfrmMemo;

class TMemoFrame {
public:
    virtual ~TMemoFrame() = default;

    // The file manager; null until it is made and after it is gone.
    virtual TfrmManager* Manager() const = 0;
    // The memo windows in the frame's order, and the active one.
    virtual QList<TfrmMemo*> MemoWindows() const = 0;
    virtual TfrmMemo* ActiveMemo() const = 0;
    virtual TfrmMemo* NewMemoWindow(const QString& caption, bool withEditorFont) = 0;
    // Counts one more untitled memo window and gives its number.
    virtual int NextUntitledNumber() = 0;
    // Names the document and shows the name in the window's title.
    virtual void SetDocumentFileName(const QString& fileName) = 0;
};
