/*
 * Tests for laying out catalogues, single memos and wrapped text on a TRecordingCanvas with fixed
 * metrics. The fixture resets the locale formats and builds an empty memo store. AddMemo converts
 * UTF-8 into CP932 before storing, with a fixed update date. Each test checks the drawn texts,
 * their x indents, their y positions counted from HeaderEnd in steps of Step, and the pages they
 * land on. The wrapping test compares PrintWrapped with a naive reference and also caps how often
 * it measures. The cancel and error tests check that BeginDoc ran but EndDoc did not.
 */
#include "print/PrintJob.h"
#include "print/PrintLayout.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/LocaleFormats.h"
#include "store/MemoDocument.h"
#include "tests/print/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Texts = std::vector<std::string>;

// Fixed metrics: 9 points give "X" 90 units high, so the header ends at
// 270 and a row of the general font steps 117; the indent unit is 12.
constexpr int HeaderEnd = 270;
// LineStep(90) is 117, which is 90 × 1.3. The tests below show the factor 1.3 with halves rounded
// to even.
constexpr int Step = 117;

// Returns n copies of s; a zero or negative n gives an empty string.
std::string Repeat(const std::string& s, int n)
{
    std::string result;
    for (int i = 0; i < n; ++i)
        result += s;
    return result;
}

class PrintLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting the formats keeps the date printing as 2024/01/02 whatever an earlier test
        // set.
        CurrentFormats() = LocaleFormats();
        CreateMemoLayout(store);
    }

    void AddMemo(const std::string& title, const std::vector<std::string>& keywords, const std::string& text)
    {
        // The store holds CP932, and the converted title serves both as the new row's name and as
        // the memo's title.
        const std::string cpTitle = Utf8ToCp932(title);
        AddMemoRow(store, cpTitle);
        std::vector<std::string> cpKeywords;
        for (const std::string& k : keywords)
            cpKeywords.push_back(Utf8ToCp932(k));
        WriteMemo(store, {cpTitle, cpKeywords, Utf8ToCp932(text)}, 45293);  // 2024/01/02
    }

    // The file name goes into each page header as "name - page".
    Texts Catalogue(TRecordingCanvas& canvas, const std::string& fileName = "/d/memos.vlr")
    {
        PrintCatalogue(canvas, options, store, fileName);
        return canvas.Texts();
    }

    TQuorvexDataAccessSystem store;
    TPrintOptions options;
};

TEST_F(PrintLayoutTest, EmptyDocumentPrintsOneHeaderOnlyAndAnUntitledOneHasNoName)
{
    TRecordingCanvas canvas(2000, 3000);
    // With no memos, only the page 1 header is drawn, in the bold header font, with one BeginDoc
    // and one EndDoc.
    EXPECT_EQ(Catalogue(canvas), Texts{"/d/memos.vlr - 1"});
    EXPECT_EQ(canvas.drawn[0].font, TPrintJob::HeaderFont());
    EXPECT_TRUE(canvas.drawn[0].font.Bold);
    EXPECT_EQ(canvas.begun, 1);
    EXPECT_EQ(canvas.ended, 1);

    TRecordingCanvas untitled(2000, 3000);
    // An empty file name leaves just " - page" in the header.
    EXPECT_EQ(Catalogue(untitled, ""), Texts{" - 1"});
}

TEST_F(PrintLayoutTest, CatalogueRowsAtTheirIndentsAndFonts)
{
    AddMemo("買い物", {"家", "a b"}, "牛乳\r\nパン");
    AddMemo("空", {}, "");
    options.IncludeTextPreview = true;
    options.TextOption = TTextOption::GeneralBold;
    TRecordingCanvas canvas(2000, 5000);
    // Keywords are joined with commas and one containing a space is quoted. Each text line gets
    // its own row, a " " row ends each memo, and a memo with no keywords still gets its label.
    EXPECT_EQ(Catalogue(canvas), (Texts{"/d/memos.vlr - 1", "買い物", "キーワード : 家,\"a b\"", "更新日 : 2024/01/02",
                                        "テキスト :", "牛乳", "パン", " ", "空", "キーワード : ",
                                        "更新日 : 2024/01/02", "テキスト :", " "}));
    // Titles and the closing " " row sit at 0, the info rows at 48 (four indent units of 12), and
    // the text rows at 96. Row i sits at 270 + 117 × (i − 1), so the title is at 270 and the first
    // keyword row at 387.
    const std::vector<int> xs = {0, 0, 48, 48, 48, 96, 96, 0};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(canvas.drawn[i].x, xs[i]) << i;
        if (i > 0) {
            EXPECT_EQ(canvas.drawn[i].y, HeaderEnd + Step * static_cast<int>(i - 1)) << i;
        }
    }
    // The "テキスト :" label stays in the regular font, and only the preview text takes the bold font
    // from GeneralBold.
    EXPECT_FALSE(canvas.drawn[4].font.Bold);
    EXPECT_TRUE(canvas.drawn[5].font.Bold);
}

TEST_F(PrintLayoutTest, PreviewCutAfterMaxLengthCharacters)
{
    const std::string hundred = Repeat("あ", 100);
    AddMemo("100", {}, hundred);
    AddMemo("101", {}, hundred + "い");
    options.IncludeTextPreview = true;
    TRecordingCanvas canvas(5000, 100000);
    // Each memo takes rows in this order: title, keywords, date, label, preview, spacer. After the
    // header at index 0, the previews land at indices 5 and 11.
    const Texts texts = Catalogue(canvas);
    EXPECT_EQ(texts[5], hundred);
    EXPECT_EQ(texts[11], hundred + " ...");

    options.MaxLength = 0;
    TRecordingCanvas zero(5000, 100000);
    // A MaxLength of 0 keeps no characters at all and prints only the " ..." marker.
    EXPECT_EQ(Catalogue(zero)[5], " ...");
}

TEST_F(PrintLayoutTest, RowsHoldWhatFitsAndAtLeastOneCharacter)
{
    TRecordingCanvas canvas(30, 100000);
    TPrintJob job(canvas, "");
    // A width of 30 fits three characters of 10 units each. "■" is 1000 wide, so it goes on a row
    // of its own, and "ab" (5 + 5) fits on one row.
    job.PrintWrapped("あいうえおか", 0, {});    // 30 units: three characters each
    job.PrintWrapped("■あ", 0, {});            // wider than the page: alone on its row
    job.PrintWrapped("あ■ab", 0, {});
    job.PrintWrapped("ab", 40, {});            // an indent past the page still prints
    EXPECT_EQ(canvas.Texts(), (Texts{"あいう", "えおか", "■", "あ", "あ", "■", "ab", "a", "b"}));
}

TEST_F(PrintLayoutTest, LineBreaks)
{
    TRecordingCanvas canvas(1000, 100000);
    TPrintJob job(canvas, "");
    // "\r\n" counts as a single break, because "a\r\n\r\nb" gives only one empty row; lone "\n"
    // and lone "\r" each break as well.
    job.PrintWrapped("a\r\n\r\nb", 0, {});
    job.PrintWrapped("c\n\nd\r\re\n", 0, {});
    job.PrintWrapped("", 0, {});
    job.PrintWrapped("\r\n", 0, {});
    EXPECT_EQ(canvas.Texts(), (Texts{"a", "", "b", "c", "", "d", "", "e", ""}));
}

// Rows as a row grows a character at a time, measured whole each time.
Texts NaiveRows(TRecordingCanvas& canvas, const std::u32string& line, int width)
{
    // Encodes only the three characters the random test uses: ASCII stays as it is, "■" stays "■",
    // and anything else becomes "あ".
    auto utf8 = [](const std::u32string& s) {
        std::string out;
        for (char32_t c : s)
            out += c < 0x80 ? std::string(1, char(c)) : c == U'■' ? std::string("■") : std::string("あ");
        return out;
    };
    Texts rows;
    std::size_t pos = 0;
    // Each row starts with one character and then grows for as long as the next character still
    // fits, so a row always holds at least one character.
    while (pos < line.size()) {
        std::size_t n = 1;
        while (pos + n < line.size() && width - canvas.TextWidth(utf8(line.substr(pos, n + 1))) >= 0)
            ++n;
        rows.push_back(utf8(line.substr(pos, n)));
        pos += n;
    }
    return rows;
}

TEST_F(PrintLayoutTest, WrappingMatchesGrowingTheRowAndMeasuresLittle)
{
    // The fixed seed makes all 300 rounds the same on every run.
    std::mt19937 random(13);
    const std::u32string alphabet = U"aあ■";
    for (int round = 0; round < 300; ++round) {
        std::u32string line;
        const int length = 1 + static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            const unsigned r = random() % 100;
            // About 40% of the characters are "a", 58% are "あ" and 2% are "■", on lines of 1 to
            // 400 characters and widths of 0 to 1199.
            line += alphabet[r < 40 ? 0 : r < 98 ? 1 : 2];
        }
        const int width = static_cast<int>(random() % 1200);
        // A page height of 1 << 30 keeps page breaks out of the comparison.
        TRecordingCanvas reference(width, 1 << 30);
        const Texts expected = NaiveRows(reference, line, width);
        std::string text;
        for (const std::string& row : expected)
            text += row;
        TRecordingCanvas canvas(width, 1 << 30);
        // The reference rows are joined back into one line, so PrintWrapped has to split it at
        // exactly the same points.
        TPrintJob(canvas, "").PrintWrapped(text, 0, {});
        ASSERT_EQ(canvas.Texts(), expected) << "width " << width;
    }

    TRecordingCanvas canvas(1000, 1 << 30);
    TPrintJob(canvas, "").PrintWrapped(Repeat("あいうえおかきくけこa", 1000), 0, {});
    // 11,000 characters may take at most three TextWidth calls per drawn row, which rules out
    // measuring each character as it is added.
    EXPECT_LE(canvas.measured, 3 * static_cast<int>(canvas.drawn.size()));
}

TEST_F(PrintLayoutTest, LineStepRoundsAHalfToEven)
{
    EXPECT_EQ(TPrintJob::LineStep(5), 6);    // 6.5
    EXPECT_EQ(TPrintJob::LineStep(15), 20);  // 19.5
    EXPECT_EQ(TPrintJob::LineStep(11), 14);  // 14.3
    EXPECT_EQ(TPrintJob::LineStep(12), 16);  // 15.6
    EXPECT_EQ(TPrintJob::LineStep(90), Step);
}

TEST_F(PrintLayoutTest, ARowEndingAtThePageHeightStaysOnThePage)
{
    // A memo titled "メモ" with no keywords, the text "a\nb", and not marked as stored.
    TPrintMemo memo{"メモ", {}, Utf8ToCp932("a\nb"), "", false};
    TRecordingCanvas exact(1000, HeaderEnd + 2 * Step);
    PrintMemo(exact, options, store, memo);
    // "b" ends exactly at the page height and stays on page 1; as the texts show, a further header
    // for page 2 still follows.
    EXPECT_EQ(exact.Texts(), (Texts{"メモ - 1", "a", "b", "メモ - 2"}));
    EXPECT_EQ(exact.drawn[2].page, 1);

    TRecordingCanvas over(1000, HeaderEnd + 2 * Step - 1);
    PrintMemo(over, options, store, memo);
    // One unit less pushes "b" to the top of page 2 at HeaderEnd, and a page 3 header follows it.
    EXPECT_EQ(over.Texts(), (Texts{"メモ - 1", "a", "メモ - 2", "b", "メモ - 3"}));
    EXPECT_EQ(over.drawn[3].page, 2);
    EXPECT_EQ(over.drawn[3].y, HeaderEnd);
}

TEST_F(PrintLayoutTest, PageBreakUsesTheStepOfTheFontJustPrinted)
{
    TPrintFont large;
    large.Points = 20;  // step 260
    // At 20 points the text is 200 high, which gives a step of 260, and the page holds HeaderEnd
    // plus two such steps.
    TRecordingCanvas canvas(1000, HeaderEnd + 2 * 260);
    canvas.BeginDoc();
    TPrintJob job(canvas, "");
    job.PrintPageHeader();
    job.PrintWrapped("a", 0, large);
    job.PrintWrapped("b", 0, {});  // would overflow by the small step, but not by the large one
    EXPECT_EQ(canvas.Texts(), (Texts{" - 1", "a", "b"}));
    // "b" lands 260 below "a", which is the step of the font just printed, not the 117 of its own
    // font.
    EXPECT_EQ(canvas.drawn[2].y, HeaderEnd + 260);
}

TEST_F(PrintLayoutTest, ACancelledJobStopsAndIsNotEnded)
{
    AddMemo("a", {}, "");
    AddMemo("b", {}, "");
    TRecordingCanvas canvas(1000, 100000);
    struct Cancelled {};
    // The callback receives the index of the memo about to be printed. Throwing at index 1 stops
    // the job after the first memo.
    const TPrintProgress cancelAtSecond = [](int memo, int, int) {
        if (memo == 1)
            throw Cancelled();
    };
    EXPECT_THROW(PrintCatalogue(canvas, options, store, "", cancelAtSecond), Cancelled);
    // The header plus the first memo's title, keywords, date and " " row make five texts, because
    // the preview is off.
    EXPECT_EQ(canvas.Texts().size(), 5u);  // the header and the first memo only
    EXPECT_EQ(canvas.ended, 0);
}

TEST_F(PrintLayoutTest, ErrorsPassOnAndLeaveTheJobUnended)
{
    // The memo is marked as stored under a name that is not in the store. With IncludeMemoInfo on,
    // looking it up throws EUnregisteredName after BeginDoc.
    TPrintMemo memo{"メモ", {}, "", Utf8ToCp932("消えたメモ"), true};
    options.IncludeMemoInfo = true;
    TRecordingCanvas canvas(1000, 100000);
    EXPECT_THROW(PrintMemo(canvas, options, store, memo), EUnregisteredName);
    EXPECT_EQ(canvas.begun, 1);
    EXPECT_EQ(canvas.ended, 0);
}

TEST_F(PrintLayoutTest, MemoWithAndWithoutItsInformation)
{
    AddMemo("予定", {}, "old");
    TPrintMemo memo{"予定 *", {Utf8ToCp932("仕事"), Utf8ToCp932("a,b")}, Utf8ToCp932("一行目\r\n二行目"),
                    Utf8ToCp932("予定"), true};
    TRecordingCanvas plain(1000, 100000);
    PrintMemo(plain, options, store, memo);
    EXPECT_EQ(plain.Texts(), (Texts{"予定 * - 1", "一行目", "二行目"}));
    EXPECT_EQ(plain.drawn[1].x, 0);

    options.IncludeMemoInfo = true;
    options.TextOption = TTextOption::GeneralBold;  // the preview font is not used for a memo
    TRecordingCanvas stored(1000, 100000);
    PrintMemo(stored, options, store, memo);
    EXPECT_EQ(stored.Texts(), (Texts{"予定 * - 1", "キーワード : 仕事,\"a,b\"", "更新日 : 2024/01/02", "テキスト :",
                                     "一行目", "二行目"}));
    // The memo text sits at indent 96 in the regular font, even with GeneralBold set.
    EXPECT_EQ(stored.drawn[4].x, 96);
    EXPECT_FALSE(stored.drawn[4].font.Bold);

    memo.Stored = false;
    TRecordingCanvas unsaved(1000, 100000);
    PrintMemo(unsaved, options, store, memo);
    // For a memo that is not stored, the date row is left out, so the label comes right after the
    // keywords.
    EXPECT_EQ(unsaved.Texts()[2], "テキスト :");
}

}  // namespace
