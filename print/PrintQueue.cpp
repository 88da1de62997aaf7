/*
 * Hands a finished print job to a CUPS queue through the lp command. PrintToQueue draws the job as
 * a PDF into a TDraftFile, an unnamed temporary file. RunLp then feeds that file to lp with the
 * arguments TQueueOptions builds from the printer's setup. A failure to write the draft, and any
 * lp failure, becomes an Exception whose message names the folder or the printer and the cause.
 */
#include "print/PrintQueue.h"

#include "store/Exceptions.h"
#include "store/FileDescriptor.h"
#include "store/FileIO.h"

#include <QDir>
#include <QPrintEngine>
#include <QPrinter>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Where Qt's CUPS support keeps the options of the printer properties
// dialog (job priority, banners, pages per sheet, ...) as name/value pairs.
const auto CupsOptionsProperty = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);

// How long lp may take to hand the job to the scheduler.
constexpr int LpTimeoutMilliseconds = 120 * 1000;

QString SidesOf(QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide: return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide: return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto: break;
    }
    // DuplexAuto follows the page orientation: portrait pages turn on the long edge and landscape
    // pages on the short edge.
    return printer.pageLayout().orientation() == QPageLayout::Portrait ? QStringLiteral("two-sided-long-edge")
                                                                       : QStringLiteral("two-sided-short-edge");
}

// The job's draft: a file in the temporary folder that has no name, so that
// nothing is left behind whatever happens to the program.
class TDraftFile : public TFileSink {
public:
    TDraftFile() : m_folder(QDir::tempPath().toStdString()), m_fd(Open(m_folder)) {}

    int Fd() const { return m_fd.Get(); }
    void Write(std::string_view bytes) override
    {
        if (const int error = WriteAllBytes(m_fd.Get(), bytes, m_written))
            Fail(error);
        m_written += bytes.size();
    }
    void Rewind() override
    {
        // Truncating and seeking back to the start lets the draft be written again from an empty
        // file.
        if (::ftruncate(m_fd.Get(), 0) != 0 || ::lseek(m_fd.Get(), 0, SEEK_SET) != 0)
            Fail(errno);
        m_written = 0;
    }

private:
    static int Open(const std::string& folder)
    {
        // O_TMPFILE makes a file with no name in the folder, which goes away when the descriptor
        // is closed.
        int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        // A file system without unnamed files: a named one, unnamed at once.
        std::string name = folder + "/vellora-print-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            throw Exception(Message(folder, errno));
        ::unlink(name.c_str());
        return fd;
    }
    static std::string Message(const std::string& folder, int error)
    {
        return "印刷データを一時フォルダー " + folder + " に書き込めません (" + FileErrorCause(error) + ")";
    }
    [[noreturn]] void Fail(int error) const { throw Exception(Message(m_folder, error)); }

    std::string m_folder;
    TFileDescriptor m_fd;
    std::size_t m_written = 0;
};

QString Trimmed(const QByteArray& output)
{
    return QString::fromLocal8Bit(output).trimmed();
}

void RunLp(const TQueueOptions& options, const TDraftFile& draft)
{
    QProcess lp;
    // The draft has no name; lp reads it again through the descriptor.
    lp.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(draft.Fd()));
    lp.start(QStringLiteral("lp"), options.LpArguments());
    const QString queue = QStringLiteral("プリンタ \"%1\" に印刷データを送れません").arg(options.Printer);
    if (!lp.waitForStarted())
        throw Exception((queue + QStringLiteral(" (lp コマンドを実行できません)")).toStdString());
    if (!lp.waitForFinished(LpTimeoutMilliseconds)) {
        // After the two-minute wait, lp is killed and then waited for again so that it is reaped
        // before the exception is thrown.
        lp.kill();
        lp.waitForFinished();
        throw Exception((queue + QStringLiteral(" (lp が応答しません)")).toStdString());
    }
    // A crash or a nonzero exit code reports lp's trimmed standard error, or a generic cause when
    // lp wrote nothing there.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString cause = Trimmed(lp.readAllStandardError());
        throw Exception((queue + QStringLiteral(" (%1)").arg(cause.isEmpty() ? QStringLiteral("lp が失敗しました") : cause))
                            .toStdString());
    }
}

}  // namespace

TQueueOptions TQueueOptions::FromPrinter(QPrinter& printer)
{
    TQueueOptions options;
    options.Printer = printer.printerName();
    options.Title = printer.docName();
    options.Copies = printer.copyCount();
    options.Collate = printer.collateCopies();
    options.Sides = SidesOf(printer);
    options.GrayScale = printer.colorMode() == QPrinter::GrayScale;
    const QStringList cups = printer.printEngine()->property(CupsOptionsProperty).toStringList();
    // The property holds name/value pairs, and a trailing name without a value is skipped. From
    // page-ranges 1-3 and job-priority 50, only job-priority 50 is kept.
    for (qsizetype i = 0; i + 1 < cups.size(); i += 2) {
        // The draft holds only the pages of the range already.
        if (cups[i] != QLatin1String("page-ranges"))
            options.CupsOptions << cups[i] << cups[i + 1];
    }
    return options;
}

QStringList TQueueOptions::LpArguments() const
{
    // Copies 2, Collate false, Sides one-sided and no title give -d, the printer, -n 2, -o
    // collate=false and -o sides=one-sided, with the CUPS options added last.
    QStringList args{QStringLiteral("-d"), Printer, QStringLiteral("-n"), QString::number(Copies)};
    if (!Title.isEmpty())
        args << QStringLiteral("-t") << Title;
    const auto option = [&args](const QString& name, const QString& value) {
        args << QStringLiteral("-o") << name + QLatin1Char('=') + value;
    };
    // Collation only matters with more than one copy, so a single copy sends no collate option.
    if (Copies > 1)
        option(QStringLiteral("collate"), Collate ? QStringLiteral("true") : QStringLiteral("false"));
    if (!Sides.isEmpty())
        option(QStringLiteral("sides"), Sides);
    if (GrayScale)
        option(QStringLiteral("print-color-mode"), QStringLiteral("monochrome"));
    for (qsizetype i = 0; i + 1 < CupsOptions.size(); i += 2)
        option(CupsOptions[i], CupsOptions[i + 1]);
    return args;
}

void PrintToQueue(const TQueueOptions& options, TPdfJob job, const TPrintRun& print)
{
    // The queue makes the copies.
    job.Pages.Copies = 1;
    // The draft lives until the function returns. If drawing throws, lp is never run and nothing
    // reaches the queue.
    TDraftFile draft;
    PrintPdf(draft, job, print);
    RunLp(options, draft);
}
