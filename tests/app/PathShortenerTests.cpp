/*
 * Checks that ShortenPath drops leading folders behind "..." until its fit test accepts the text,
 * keeping the root slash while it still fits.
 */
#include "app/PathShortener.h"

#include <gtest/gtest.h>

namespace {
QString ShortenTo(const QString& path, int length)
{
    return ShortenPath(path, [length](const QString& text) { return text.size() <= length; });
}
}  // namespace

TEST(PathShortener, DropsLeadingFoldersKeepingTheRoot)
{
    const QString path = "/home/ann/notes/work.vlr";
    EXPECT_EQ(ShortenTo(path, 100), path);
    // "/.../ann/notes/work.vlr" has 23 characters, so a limit of 23 drops only home; at 12 the
    // root slash goes, and at 3 nothing fits, leaving the bare file name.
    EXPECT_EQ(ShortenTo(path, 23), "/.../ann/notes/work.vlr");
    EXPECT_EQ(ShortenTo(path, 19), "/.../notes/work.vlr");
    EXPECT_EQ(ShortenTo(path, 13), "/.../work.vlr");
    EXPECT_EQ(ShortenTo(path, 12), ".../work.vlr");
    EXPECT_EQ(ShortenTo(path, 3), "work.vlr");
    EXPECT_EQ(ShortenTo("", 0), "");
    EXPECT_EQ(ShortenTo("relative/dir/f.vlr", 12), ".../f.vlr");
}
