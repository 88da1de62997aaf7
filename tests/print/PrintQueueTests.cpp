// A job for a printer queue goes to lp only when whole, against a stub lp
// on PATH that records its arguments and the document it reads.
#include "print/PrintQueue.h"
#include "store/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The temporary folder is put at the front of PATH so the stub lp is found first. TMPDIR points to
// a folder of its own, so the tests can see leftover temporary files. TearDown puts both variables
// back.
class PrintQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QDir(m_folder.path()).mkdir(QStringLiteral("tmp"));
        m_path = qgetenv("PATH");
        m_tmp = qgetenv("TMPDIR");
        qputenv("PATH", m_folder.path().toLocal8Bit() + ':' + m_path);
        qputenv("TMPDIR", Path("tmp").toLocal8Bit());
        StubLp(0);
    }
    void TearDown() override
    {
        qputenv("PATH", m_path);
        qputenv("TMPDIR", m_tmp);
    }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }
    // An lp that records what it was given and ends with status.
    void StubLp(int status) const
    {
        QFile lp(Path("lp"));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        // The script writes each argument on its own line to "args" and stdin to "job.pdf". A
        // nonzero status also writes an lp-style message to stderr. The first arg() call fills %1
        // and %2, and the second fills the lowest one left, %3.
        lp.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > '%1'\n"
                                "cat > '%2'\n"
                                "[ %3 -eq 0 ] || echo 'lp: The printer or class does not exist.' >&2\n"
                                "exit %3\n")
                     .arg(Path("args"), Path("job.pdf"))
                     .arg(status)
                     .toLocal8Bit());
        // Without the owner execute bit, the shell could not run the stub as lp.
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QByteArray Recorded(const char* name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden entries count too, so any temporary file that was left behind is caught.
    bool TemporaryFolderEmpty() const { return QDir(Path("tmp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    static TQueueOptions Options()
    {
        TQueueOptions options;
        options.Printer = QStringLiteral("PDF");
        options.Title = QStringLiteral("Vellora");
        options.Copies = 2;
        options.Sides = QStringLiteral("two-sided-long-edge");
        // A name and value pair, which reaches lp as "-o job-priority=80".
        options.CupsOptions = {QStringLiteral("job-priority"), QStringLiteral("80")};
        return options;
    }
    static void TwoPages(TPrintCanvas& canvas)
    {
        canvas.BeginDoc();
        canvas.TextOut(0, 0, "一頁");
        canvas.NewPage();
        canvas.TextOut(0, 0, "二頁");
        canvas.EndDoc();
    }

    QTemporaryDir m_folder;
    QByteArray m_path;
    QByteArray m_tmp;
};

TEST_F(PrintQueueTest, AWholeJobGoesToLpWithThePrinterCopiesAndOptions)
{
    TPdfJob job;
    job.Pages.Copies = 2;
    PrintToQueue(Options(), job, TwoPages);
    // The expected order is: printer, copies, title, collate=true, sides, then the extra CUPS
    // options, each as its own argument.
    EXPECT_EQ(Recorded("args"), "-d\nPDF\n-n\n2\n-t\nVellora\n-o\ncollate=true\n-o\nsides=two-sided-long-edge\n"
                                "-o\njob-priority=80\n");
    // The queue makes the copies: the document holds each page once.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Path("job.pdf")});
    info.waitForFinished();
    EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           2"));
    // The temporary PDF written for lp is removed after the job.
    EXPECT_TRUE(TemporaryFolderEmpty());
}

TEST_F(PrintQueueTest, AStoppedJobSendsNothingAndLeavesNoFile)
{
    struct Cancelled {};
    EXPECT_THROW(PrintToQueue(Options(), {}, [](TPrintCanvas& canvas) {
                     TwoPages(canvas);
                     throw Cancelled();
                 }),
                 Cancelled);
    // "args" was never written, so lp never ran for the stopped job.
    EXPECT_FALSE(QFile::exists(Path("args")));
    EXPECT_TRUE(TemporaryFolderEmpty());
}

TEST_F(PrintQueueTest, ARefusedJobGivesLpsReason)
{
    StubLp(1);
    try {
        PrintToQueue(Options(), {}, TwoPages);
        ADD_FAILURE() << "lp's refusal went unreported";
    } catch (const Exception& error) {
        // The exception text names the printer and appends lp's stderr message in parentheses.
        EXPECT_EQ(error.Message(),
                  "プリンタ \"PDF\" に印刷データを送れません (lp: The printer or class does not exist.)");
    }
    EXPECT_TRUE(TemporaryFolderEmpty());

    QFile::remove(Path("lp"));
    // With the stub removed and PATH holding only its folder, no lp can be found at all, and that
    // too must end in an Exception.
    qputenv("PATH", m_folder.path().toLocal8Bit());
    EXPECT_THROW(PrintToQueue(Options(), {}, TwoPages), Exception);
}

}  // namespace
