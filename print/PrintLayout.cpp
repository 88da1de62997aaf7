/*
 * Turns the print options and the memo store into the rows of a print job. PrintCatalogue walks
 * every row of the memo table through CatalogueColumns and prints each row as an entry, while
 * PrintMemo prints the one memo a window hands over. Both go through RunJob, which begins the
 * canvas document, reports progress, draws the first header, prints, and only then ends the
 * document. JobPosition is shared by the catalogue loop and the job's page callback, so each
 * progress report carries the current memo index and page number.
 */
#include "print/PrintLayout.h"

#include "print/PrintJob.h"
#include "store/Cp932Codec.h"
#include "store/KeywordText.h"
#include "store/MemoDocument.h"
#include "store/QuorvexDataAccessSystem.h"

namespace {
const std::string PreviewCut = " ...";

// The preview font: the general font changed by the text option.
TPrintFont PreviewFont(const TPrintOptions& options)
{
    TPrintFont font = options.GeneralFont;
    // TextFont and EditorFont replace the whole general font, while the bold and italic choices
    // change only that one attribute.
    switch (options.TextOption) {
    case TTextOption::General: break;
    case TTextOption::GeneralBold: font.Bold = true; break;
    case TTextOption::GeneralItalic: font.Italic = true; break;
    case TTextOption::TextFont: font = options.TextFont; break;
    case TTextOption::EditorFont: font = options.EditorFont; break;
    }
    return font;
}

// The first maxLength characters of a UTF-8 text and " ...", or the
// whole text when it has no more characters than that.
std::string CutPreview(const std::string& text, int maxLength)
{
    int chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
        // always falls between characters. With maxLength 2, "abc" becomes "ab ..." and "ab" comes
        // back unchanged.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (chars == maxLength)
            return text.substr(0, i) + PreviewCut;
        ++chars;
    }
    return text;
}

// Where a job is, for its progress report.
struct JobPosition {
    const TPrintProgress& progress;
    int memoCount;
    int memo = 0;

    void Report(const TPrintCanvas& canvas) const
    {
        if (progress)
            progress(memo, memoCount, canvas.PageNumber());
    }
};

// Starts the job, runs print with the first header drawn, and ends the
// job. An exception leaves the job as it is.
template <typename Print>
void RunJob(TPrintCanvas& canvas, const std::string& caption, JobPosition& position, Print print)
{
    canvas.BeginDoc();
    // Later pages are reported from the job's new-page callback; the report below covers page 1,
    // which starts without one.
    TPrintJob job(canvas, caption, [&] { position.Report(canvas); });
    position.Report(canvas);
    job.PrintPageHeader();
    print(job);
    canvas.EndDoc();
}

class CatalogueColumns {
public:
    // Table and column indices are looked up once here, and every read converts the cell from code
    // page 932 to UTF-8.
    explicit CatalogueColumns(const TQuorvexDataAccessSystem& store)
        : m_store(store), m_table(store.TableIndex(MemoLayout::Table)),
          m_title(store.ColIndex(m_table, MemoLayout::Title)), m_keywords(store.ColIndex(m_table, MemoLayout::Keywords)),
          m_text(store.ColIndex(m_table, MemoLayout::Text)), m_update(store.ColIndex(m_table, MemoLayout::Update))
    {
    }

    int Count() const { return m_store.RowCount(m_table); }
    std::string Title(int row) const { return Read(m_title, row); }
    std::string Keywords(int row) const { return Read(m_keywords, row); }
    std::string Text(int row) const { return Read(m_text, row); }
    std::string Update(int row) const { return Read(m_update, row); }

private:
    std::string Read(int col, int row) const { return Cp932ToUtf8(m_store.GetValueAsString(m_table, col, row)); }

    const TQuorvexDataAccessSystem& m_store;
    int m_table, m_title, m_keywords, m_text, m_update;
};

// One memo of the catalogue: its title, keywords, date, the text preview
// when asked for, and a blank row.
void PrintCatalogueEntry(TPrintJob& job, const CatalogueColumns& memos, int row, const TPrintOptions& options,
                         const TPrintFont& preview)
{
    const TPrintFont& general = options.GeneralFont;
    // Indents are multiples of the general font's pixel height: labels sit at 4 and the preview at
    // 8.
    const int unit = general.PixelHeight();
    job.PrintWrapped(memos.Title(row), 0, general);
    job.PrintWrapped("キーワード : " + memos.Keywords(row), 4 * unit, general);
    job.PrintWrapped("更新日 : " + memos.Update(row), 4 * unit, general);
    if (options.IncludeTextPreview) {
        job.PrintWrapped("テキスト :", 4 * unit, general);
        job.PrintWrapped(CutPreview(memos.Text(row), options.MaxLength), 8 * unit, preview);
    }
    // This is a single space rather than an empty string because PrintWrapped prints nothing for
    // an empty text; it leaves one blank row between entries.
    job.PrintWrapped(" ", 0, general);
}

// The memo window's text, after its keywords and date when asked for.
void PrintMemoEntry(TPrintJob& job, const TQuorvexDataAccessSystem& store, const TPrintMemo& memo,
                    const TPrintOptions& options)
{
    const TPrintFont& general = options.GeneralFont;
    const int unit = general.PixelHeight();
    const std::string text = Cp932ToUtf8(memo.Text);
    if (!options.IncludeMemoInfo) {
        job.PrintWrapped(text, 0, general);
        return;
    }
    job.PrintWrapped("キーワード : " + Cp932ToUtf8(EncodeKeywordText(memo.Keywords)), 4 * unit, general);
    // Only a stored memo has a date, and it is read from the update column using the memo's title
    // as the row.
    if (memo.Stored)
        job.PrintWrapped(
            "更新日 : " + Cp932ToUtf8(store.GetValueAsString(MemoLayout::Table, MemoLayout::Update, memo.Title)),
            4 * unit, general);
    job.PrintWrapped("テキスト :", 4 * unit, general);
    job.PrintWrapped(text, 8 * unit, general);
}

}  // namespace

void PrintCatalogue(TPrintCanvas& canvas, const TPrintOptions& options, const TQuorvexDataAccessSystem& store,
                    const std::string& documentFileName, const TPrintProgress& progress)
{
    const CatalogueColumns memos(store);
    const TPrintFont preview = PreviewFont(options);
    JobPosition position{progress, memos.Count()};
    RunJob(canvas, documentFileName, position, [&](TPrintJob& job) {
        // memoCount is read once before the job starts, and each entry is reported before it is
        // printed.
        for (; position.memo < position.memoCount; ++position.memo) {
            position.Report(canvas);
            PrintCatalogueEntry(job, memos, position.memo, options, preview);
        }
    });
}

void PrintMemo(TPrintCanvas& canvas, const TPrintOptions& options, const TQuorvexDataAccessSystem& store,
               const TPrintMemo& memo, const TPrintProgress& progress)
{
    JobPosition position{progress, 1};
    RunJob(canvas, memo.Caption, position, [&](TPrintJob& job) { PrintMemoEntry(job, store, memo, options); });
}
