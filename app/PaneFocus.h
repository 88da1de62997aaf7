#pragma once
// F6 and Shift+F6 move the focus between the two panes of the program: the
// active memo window and the file manager, docked or floating. Tab stays
// a character in the memo text.

#include <QObject>

class TfrmMain;

class TPaneFocus : public QObject {
    Q_OBJECT
public:
    // The keys work in the main window and in the floating file manager.
    explicit TPaneFocus(TfrmMain& main);

    // From the file manager to the active memo window (the frame when none
    // is open), from anywhere else to the file manager when it is shown.
    void Switch();

private:
    void FocusMemoWindow();

    TfrmMain& m_main;
};
