/*
 * Binds handlers for the view and window commands to the shared command table when it is
 * constructed. The view handlers read the checkable action's state and apply it to the control
 * bar, the status bar, the hint switch and, when there is one, the manager window. The font
 * handler edits a copy of the editor font and applies it to every memo window only when the dialog
 * is accepted. The window handlers lay out the MDI area's subwindows: they cascade them, tile the
 * ones that are not minimised in creation order, minimise all of them, or line the minimised ones
 * up along the bottom.
 */
#include "app/ViewController.h"

#include "app/Commands.h"
#include "app/ControlBar.h"
#include "app/Memo.h"
#include "app/MemoFrame.h"
#include "app/StatusBar.h"
#include "controls/Dialogs.h"
#include "controls/HintSwitch.h"
#include "manager/Manager.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// Minimised windows line up along the bottom of the frame from the left,
// a full row going on in a new row above it.
void ArrangeIcons(QMdiArea* area)
{
    const QRect frame = area->viewport()->rect();
    // next.y() is the bottom edge of the row being filled, and each window is placed with its own
    // bottom there.
    QPoint next(0, frame.bottom() + 1);  // left edge and bottom of the next place
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // A window that would pass the right edge opens a row above, raised by that window's
        // height. For example, with a frame 300 wide and windows 160 wide, the first goes at x 0
        // and the second would end at 320, so it starts the row above at x 0. The next.x() > 0
        // test keeps a window wider than the frame in the current row instead of opening an empty
        // row for it.
        if (next.x() > 0 && next.x() + size.width() > frame.width())
            next = QPoint(0, next.y() - size.height());
        sub->move(next.x(), next.y() - size.height());
        next.rx() += size.width();
    }
}
}  // namespace

TViewController::TViewController(TCommands& commands, TDialogs& dialogs, TMemoFrame& frame, const TViews& views)
    : m_commands(commands), m_dialogs(dialogs), m_frame(frame), m_views(views)
{
    BindViewCommands();
    BindWindowCommands();
}

void TViewController::BindViewCommands()
{
    m_commands.SetHandler(Cmd::ViewManager, [this] { ViewManagerExecute(); });
    m_commands.SetHandler(Cmd::ViewToolBar,
                          [this] { m_views.controlBar->SetVisible(Checked(Cmd::ViewToolBar)); });
    m_commands.SetHandler(Cmd::ViewStatusBar,
                          [this] { m_views.statusBar->SetVisible(Checked(Cmd::ViewStatusBar)); });
    m_commands.SetHandler(Cmd::ViewHint, [this] { ViewHintExecute(); });
    m_commands.SetHandler(Cmd::ViewFont, [this] { ViewFontExecute(); });
}

// The view commands are checkable: their check has been toggled already
// when the handler runs.
bool TViewController::Checked(TCommandName name) const
{
    return m_commands.Action(name)->isChecked();
}

void TViewController::ViewManagerExecute()
{
    // When the frame has no manager window, the command changes only its own check.
    if (TfrmManager* manager = m_frame.Manager())
        manager->setVisible(Checked(Cmd::ViewManager));
}

void TViewController::ViewHintExecute()
{
    const bool on = Checked(Cmd::ViewHint);
    // The hint setting goes both to the main hint switch and to the manager, which keeps a setting
    // of its own.
    m_views.hints->SetShowHints(on);
    if (TfrmManager* manager = m_frame.Manager())
        manager->SetShowHints(on);
}

void TViewController::ViewFontExecute()
{
    // The dialog works on a copy, so cancelling leaves m_editorFont and the open memo windows
    // unchanged.
    TEditorFont chosen = m_editorFont;
    if (!m_dialogs.ChooseFont(chosen.font, chosen.color))
        return;
    m_editorFont = chosen;
    for (TfrmMemo* memo : m_frame.MemoWindows())
        memo->SetEditorFont(m_editorFont.font, m_editorFont.color);
}

void TViewController::BindWindowCommands()
{
    // The lambdas capture the area pointer that was set at construction.
    QMdiArea* area = m_views.mdiArea;
    m_commands.SetHandler(Cmd::WindowCascade1, [area] { area->cascadeSubWindows(); });
    // The horizontal tile command stacks the windows as horizontal strips one above another, which
    // TileWindows does for Qt::Vertical; the vertical command puts them side by side.
    m_commands.SetHandler(Cmd::WindowTileHorizontal1, [this] { TileWindows(Qt::Vertical); });
    m_commands.SetHandler(Cmd::WindowTileVertical1, [this] { TileWindows(Qt::Horizontal); });
    m_commands.SetHandler(Cmd::WindowMinimizeAll1, [area] {
        for (QMdiSubWindow* sub : area->subWindowList())
            sub->showMinimized();
    });
    m_commands.SetHandler(Cmd::WindowArrangeAll1, [area] { ArrangeIcons(area); });
}

// Horizontal: side by side; vertical: one above another.
void TViewController::TileWindows(Qt::Orientation orientation)
{
    QList<QMdiSubWindow*> windows;
    // Minimised windows keep their icon places and are left out of the tiling.
    for (QMdiSubWindow* sub : m_views.mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            windows << sub;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_views.mdiArea->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = windows[i];
        // A maximised window is restored first, so the geometry set below applies to it as a
        // normal window.
        if (sub->isMaximized())
            sub->showNormal();
        if (orientation == Qt::Horizontal) {
            // Each edge comes from i/n of the width rather than from a fixed strip width, so the
            // rounding remainder is spread out and the strips meet exactly. For example, width 100
            // with n 3 gives edges 0, 33, 66 and 100, and strips 33, 33 and 34 wide.
            const int left = area.width() * i / n, right = area.width() * (i + 1) / n;
            sub->setGeometry(left, 0, right - left, area.height());
        } else {
            const int top = area.height() * i / n, bottom = area.height() * (i + 1) / n;
            sub->setGeometry(0, top, area.width(), bottom - top);
        }
    }
}
