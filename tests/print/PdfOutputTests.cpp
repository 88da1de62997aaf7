// PDF output streamed into a sink: the page range and the copies, the file
// replaced only by a whole job, a full disk named.
#include "print/PdfOutput.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/StringSink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// pdftotext's text of a PDF, pages separated by form feeds.
QString PdfText(const QByteArray& pdf)
{
    // Runs pdftotext with "-" for both input and output, writes the PDF to its stdin and reads its
    // stdout. simplified() turns the form feeds and line breaks into single spaces, which gives
    // "頁1 頁2" for two pages.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-"),
                                             QStringLiteral("-")});
    text.write(pdf);
    text.closeWriteChannel();
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

// A job of `pages` pages, each with its number: "頁1", "頁2", ...
TPrintRun Pages(int pages)
{
    // Starts a new page before every page except the first, and prints canvas.PageNumber() rather
    // than the loop counter, so each text shows the number the canvas reports for that page.
    return [pages](TPrintCanvas& canvas) {
        canvas.BeginDoc();
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                canvas.NewPage();
            canvas.TextOut(0, 0, "頁" + std::to_string(canvas.PageNumber()));
        }
        canvas.EndDoc();
    };
}

// Prints into an in-memory TStringSink and returns its bytes, so no file is involved.
QByteArray Printed(const TPdfJob& job, const TPrintRun& print)
{
    TStringSink sink;
    PrintPdf(sink, job, print);
    return QByteArray::fromStdString(sink.Take());
}

TEST(PdfOutput, PrintsTheSelectedPagesOncePerCopyWithTheirOwnNumbers)
{
    // A default job prints every page once.
    EXPECT_EQ(PdfText(Printed({}, Pages(3))), "頁1 頁2 頁3");
    TPdfJob job;
    // With pages 2 to 3 and two copies, the whole range is printed once and then again.
    job.Pages = {{{2, 3}}, 2};
    EXPECT_EQ(PdfText(Printed(job, Pages(4))), "頁2 頁3 頁2 頁3");
    // With the third value false, each page is repeated for all three copies before the next page
    // starts.
    job.Pages = {{{2, 3}}, 3, false};
    EXPECT_EQ(PdfText(Printed(job, Pages(4))), "頁2 頁2 頁2 頁3 頁3 頁3");
    // Two separate ranges print only their own pages, in order.
    job.Pages = {{{2, 2}, {4, 4}}, 1};
    EXPECT_EQ(PdfText(Printed(job, Pages(4))), "頁2 頁4");

    // A range that starts past the last of the four pages fails with this message instead of
    // producing an empty PDF.
    job.Pages = {{{5, 9}}, 1};
    try {
        Printed(job, Pages(4));
        ADD_FAILURE() << "a range past the last page printed";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "印刷範囲に印刷するページがありません。");
    }
}

TEST(PdfOutput, AnUncollatedCopyOfAPageLooksLikeThePage)
{
    TPdfJob job;
    // An empty page selection with two copies and the third value false prints the single page
    // twice. The PNG comparison below is byte for byte, so the second copy must start again in the
    // bold red font and then switch to the default font.
    job.Pages = {{}, 2, false};
    const QByteArray pdf = Printed(job, [](TPrintCanvas& canvas) {
        canvas.BeginDoc();
        TPrintFont font;
        font.Bold = true;
        font.Color = 0xFF0000;
        canvas.SetFont(font);
        canvas.TextOut(0, 0, "見出し");
        canvas.SetFont({});
        canvas.TextOut(0, 400, "本文");
        canvas.EndDoc();
    });
    QTemporaryDir folder;
    QProcess render;
    render.setWorkingDirectory(folder.path());
    // pdftoppm reads the PDF from stdin and writes p-1.png, p-2.png and so on into the temporary
    // folder at 30 dots per inch.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                                              QStringLiteral("-"), QStringLiteral("p")});
    render.write(pdf);
    render.closeWriteChannel();
    ASSERT_TRUE(render.waitForFinished());
    const auto image = [&folder](const char* name) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        // A missing file reads as empty, so the non-empty check on p-1.png catches a render that
        // failed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_FALSE(image("p-1.png").isEmpty());
    EXPECT_EQ(image("p-1.png"), image("p-2.png"));
}

TEST(PdfOutput, TheDefaultPageIsA4WithTheMarginsOfTheCommand)
{
    const QPageLayout layout = DefaultPdfLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
}

class PdfFileTest : public ::testing::Test {
protected:
    // The write-fault hook is process-wide, so it is reset after each test to keep it from
    // affecting later tests.
    void TearDown() override { FileWriteFaultsForTesting() = {}; }
    QString Target() const { return m_folder.filePath(QStringLiteral("out.pdf")); }
    // Hidden files are listed too, so a leftover temporary file next to the target would make the
    // list differ.
    QStringList Files() const { return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden); }
    void WriteOld() const
    {
        QFile old(Target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QByteArray Content() const
    {
        QFile file(Target());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
};

TEST_F(PdfFileTest, AWholeJobReplacesTheFileAndAStoppedOneLeavesItAlone)
{
    WriteOld();
    // A local exception type thrown after two full pages reaches the caller unchanged, the old
    // content stays, and no other file is left in the folder.
    struct Stopped {};
    EXPECT_THROW(WritePdf(Target().toStdString(), {}, [](TPrintCanvas& canvas) {
                     Pages(2)(canvas);
                     throw Stopped();
                 }),
                 Stopped);
    EXPECT_EQ(Content(), "old");
    EXPECT_EQ(Files(), QStringList{QStringLiteral("out.pdf")});

    WritePdf(Target().toStdString(), {}, Pages(2));
    EXPECT_EQ(PdfText(Content()), "頁1 頁2");
}

TEST_F(PdfFileTest, AFullDiskNamesTheCauseAndKeepsTheOldFile)
{
    WriteOld();
    // Every write now fails with ENOSPC. WritePdf must then throw EFCreateError with the cause
    // text for ENOSPC in its message, and leave "old" untouched.
    FileWriteFaultsForTesting().beforeWrite = [](std::size_t) { return ENOSPC; };
    try {
        WritePdf(Target().toStdString(), {}, Pages(3));
        ADD_FAILURE() << "the job went through a full disk";
    } catch (const EFCreateError& error) {
        EXPECT_NE(error.Message().find(FileErrorCause(ENOSPC)), std::string::npos) << error.Message();
    }
    EXPECT_EQ(Content(), "old");
    EXPECT_EQ(Files(), QStringList{QStringLiteral("out.pdf")});
}

}  // namespace
