#pragma once
// The view commands (file manager, toolbars, status bar, hints, editor
// font) and the window commands that arrange the memo windows. It keeps
// the editor font, which every memo window and the print dialog use.

#include "controls/CommandName.h"
#include "controls/FontColors.h"

#include <Qt>

class QMdiArea;
class TCommands;
class TControlBar;
class TDialogs;
class THintSwitch;
class TMemoFrame;
class TStatusBar;

// The editor font: the toolkit's font plus the colour it is drawn in.
using TEditorFont = TColoredFont;

class TViewController {
public:
    struct TViews {
        QMdiArea* mdiArea;
        TControlBar* controlBar;
        TStatusBar* statusBar;
        THintSwitch* hints;
    };
    TViewController(TCommands& commands, TDialogs& dialogs, TMemoFrame& frame, const TViews& views);

    const TEditorFont& EditorFont() const { return m_editorFont; }
    TEditorFont& EditorFont() { return m_editorFont; }

private:
    void BindViewCommands();
    void BindWindowCommands();
    bool Checked(TCommandName name) const;
    void ViewManagerExecute();
    void ViewHintExecute();
    void ViewFontExecute();
    void TileWindows(Qt::Orientation orientation);

    TCommands& m_commands;
    TDialogs& m_dialogs;
    TMemoFrame& m_frame;
    TViews m_views;
    // Until the user chooses a colour, the colour scheme's text colour.
    TEditorFont m_editorFont{QFont(), QColor()};
};
