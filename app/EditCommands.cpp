/*
 * Binds the edit commands to whichever QLineEdit or QPlainTextEdit has the focus when a command
 * runs or its enabling is asked, so one set of handlers serves every edit field in every window.
 * Most handlers call the field's own slot by name through the meta-object system. Delete removes
 * the selection directly. Enabling is worked out afresh from the focused field each time: its
 * selection, read-only state and undo history, and the clipboard.
 */
#include "app/EditCommands.h"

#include "app/ClipboardText.h"
#include "app/Commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// The edit field that has the focus, when it is one.
QWidget* FocusedEdit()
{
    // Any other focused widget, such as a list or a button, gives null, so the handlers do nothing
    // and every command reports disabled.
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) ? focus : nullptr;
}

bool HasSelection(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return line->hasSelectedText();
    if (auto* text = qobject_cast<QPlainTextEdit*>(edit))
        return text->textCursor().hasSelection();
    return false;
}

// A widget of neither kind counts as read only, so cut, paste and delete stay disabled for it.
bool IsReadOnly(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return line->isReadOnly();
    auto* text = qobject_cast<QPlainTextEdit*>(edit);
    return !text || text->isReadOnly();
}

bool CanUndo(QWidget* edit)
{
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return line->isUndoAvailable();
    auto* text = qobject_cast<QPlainTextEdit*>(edit);
    return text && text->document()->isUndoAvailable();
}

void DeleteSelection(QWidget* edit)
{
    // With no selection QLineEdit::del would delete the character after the cursor, but the
    // enabling below allows delete only when there is a selection.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->del();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(edit))
        text->textCursor().removeSelectedText();
}
}  // namespace

void BindEditCommands(TCommands& commands)
{
    // Both editor classes have undo, cut, copy, paste and selectAll slots, so one name serves
    // both. The slot is found by name at run time, and a name neither class has only makes
    // invokeMethod return false.
    const auto invoke = [](const char* slot) {
        return [slot] {
            // The focus is read when the command runs, not when it is bound.
            if (QWidget* edit = FocusedEdit())
                QMetaObject::invokeMethod(edit, slot);
        };
    };
    commands.SetHandler(Cmd::EditUndo1, invoke("undo"));
    commands.SetHandler(Cmd::EditCut1, invoke("cut"));
    commands.SetHandler(Cmd::EditCopy1, invoke("copy"));
    commands.SetHandler(Cmd::EditPaste1, invoke("paste"));
    commands.SetHandler(Cmd::EditSelectAll1, invoke("selectAll"));
    commands.SetHandler(Cmd::EditDelete1, [] {
        if (QWidget* edit = FocusedEdit())
            DeleteSelection(edit);
    });
    commands.SetEnabling(Cmd::EditUndo1, [] { return FocusedEdit() && CanUndo(FocusedEdit()); });
    commands.SetEnabling(Cmd::EditCut1,
                            [] { return FocusedEdit() && HasSelection(FocusedEdit()) && !IsReadOnly(FocusedEdit()); });
    commands.SetEnabling(Cmd::EditCopy1, [] { return FocusedEdit() && HasSelection(FocusedEdit()); });
    commands.SetEnabling(Cmd::EditPaste1, [] {
        // Paste also needs text on the clipboard.
        return FocusedEdit() && !IsReadOnly(FocusedEdit()) && TClipboardText::Instance().HasText();
    });
    commands.SetEnabling(Cmd::EditDelete1,
                            [] { return FocusedEdit() && HasSelection(FocusedEdit()) && !IsReadOnly(FocusedEdit()); });
    // Select all needs only a focused field, even one that is read only or empty.
    commands.SetEnabling(Cmd::EditSelectAll1, [] { return FocusedEdit() != nullptr; });
}

