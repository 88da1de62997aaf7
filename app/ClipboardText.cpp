/*
 * Keeps one application-wide flag that says whether the clipboard holds non-empty text, and counts
 * each refresh in m_reads.
 */
#include "app/ClipboardText.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

TClipboardText& TClipboardText::Instance()
{
    static TClipboardText* instance = new TClipboardText;  // lives as long as the application
    return *instance;
}

TClipboardText::TClipboardText() : QObject(qApp)
{
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TClipboardText::Update);
    Update();
}

void TClipboardText::Update()
{
    ++m_reads;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    m_hasText = data && data->hasText() && !data->text().isEmpty();
}
