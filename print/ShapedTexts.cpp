/*
 * Caches up to four one-line layouts. Layout returns the one whose text matches, or shapes the
 * text into the slot filled longest ago. Width rounds that layout's advance. Reset empties every
 * slot for a new font and device.
 */
#include "print/ShapedTexts.h"

#include <cmath>

void TShapedTexts::Reset(const QFont& font, const QPaintDevice* device)
{
    m_font = font;
    m_device = device;
    for (Entry& entry : m_entries)
        entry = {};
}

const QTextLayout& TShapedTexts::Layout(std::string_view text)
{
    for (const Entry& entry : m_entries)
        if (entry.layout && entry.text == text)
            return *entry.layout;
    Entry& entry = m_entries[m_next];
    // Hits do not move m_next, so slots are refilled in the order they were filled.
    m_next = (m_next + 1) % m_entries.size();
    entry.text = text;
    entry.layout = std::make_unique<QTextLayout>(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), m_font, m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    entry.layout->setTextOption(option);
    entry.layout->setCacheEnabled(true);
    entry.layout->beginLayout();
    entry.layout->createLine();
    entry.layout->endLayout();
    return *entry.layout;
}

int TShapedTexts::Width(std::string_view text)
{
    return static_cast<int>(std::lround(Layout(text).lineAt(0).horizontalAdvance()));
}
