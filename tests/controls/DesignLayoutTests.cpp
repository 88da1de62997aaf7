// Design positions at the design font, and grown as one with a font twice
// its size so that a caption still fits.
#include "controls/DesignLayout.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

TEST(DesignLayout, KeepsTheDesignAtTheDesignFontAndGrowsWithALargerOne)
{
    QWidget window;
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);  // 9 points at 96 dpi
    window.setFont(font);
    TDesignLayout layout(window, {538, 223});
    auto* left = new QLabel(QStringLiteral("テキストの印刷オプション(&O):"), &window);
    auto* right = new QLabel(QStringLiteral("OK"), &window);
    layout.Place(left, {6, 2, 161, 14});
    layout.Place(right, {167, 2, 75, 14});
    layout.Fit();
    EXPECT_EQ(window.size(), QSize(538, 223));
    EXPECT_EQ(left->geometry(), QRect(6, 2, 161, 14));

    font.setPixelSize(24);
    window.setFont(font);
    layout.Fit();
    const double scale = layout.Scale();
    EXPECT_NEAR(scale, 2.0, 0.1);
    EXPECT_EQ(window.minimumSize(), QSize(qRound(538 * scale), qRound(223 * scale)));
    EXPECT_EQ(window.maximumSize(), window.minimumSize());
    EXPECT_GE(left->width(), left->sizeHint().width());
    EXPECT_GE(left->height(), left->sizeHint().height());
    EXPECT_EQ(left->geometry().right() + 1, right->x());  // neighbours still touch
}
