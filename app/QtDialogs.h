/*
 * Implements the TDialogs seam with Qt's dialogs.
 */
#pragma once
// The dialogs seam over Qt's own dialogs, parented to the main window.

#include "controls/Dialogs.h"

#include <QPointer>

class QWidget;

class TQtDialogs : public TDialogs {
public:
    // Can be called after construction, so the dialogs object can exist before the main window it
    // is parented to.
    void SetParent(QWidget* parent) { m_parent = parent; }

    TMsgButton MessageBox(const QString& caption, const QString& text, TMsgIcon icon, TMsgButtons buttons) override;
    QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& text) override;
    QStringList OpenFiles(const TFileDialogRequest& request) override;
    QString SaveFile(const TFileDialogRequest& request) override;
    bool ChooseFont(QFont& font, QColor& color) override;
    bool PrinterSetup(QPrinter& printer) override;
    void ShowError(const QString& message) override;

private:
    // A QPointer goes null when the widget is destroyed, so later dialogs open without a parent
    // instead of using a dangling one.
    QPointer<QWidget> m_parent;
};
