#pragma once
// A print canvas with fixed metrics that records what is drawn. A
// character is 10 units wide (an ASCII one 5, "■" 1000); the height of a
// text is the font's points times 10.

#include "print/PrintCanvas.h"

#include <string>
#include <vector>

struct DrawnText {
    int page;
    int x;
    int y;
    std::string text;
    TPrintFont font;
};

class TRecordingCanvas : public TPrintCanvas {
public:
    TRecordingCanvas(int width, int height) : m_width(width), m_height(height) {}

    void BeginDoc() override;
    void EndDoc() override { ++ended; }
    void NewPage() override { ++m_page; }
    int PageNumber() const override { return m_page; }
    int PageWidth() const override { return m_width; }
    int PageHeight() const override { return m_height; }
    const TPrintFont& Font() const override { return m_font; }
    void SetFont(const TPrintFont& font) override { m_font = font; }
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view) override { return m_font.Points * 10; }

    static int CharWidth(char32_t c);

    // The texts drawn, and only them.
    std::vector<std::string> Texts() const;
    int begun = 0;
    int ended = 0;
    int measured = 0;  // TextWidth calls
    std::vector<DrawnText> drawn;

private:
    int m_width;
    int m_height;
    int m_page = 0;
    TPrintFont m_font;
};
