// Export of the document to a CSV file and of a memo to a text file, and
// import of text files as new memos.
#include "app/TransferController.h"

#include "app/Commands.h"
#include "app/FileDialog.h"
#include "app/Memo.h"
#include "app/MemoFrame.h"
#include "app/MemoText.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/InputFile.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <optional>

namespace {
const QString CsvFilter = QStringLiteral("CSV ファイル|*.csv|すべてのファイル (*.*)|*.*");
const QString TextFilter = QStringLiteral("テキストファイル (*.txt)|*.txt|すべてのファイル (*.*)|*.*");

TFileDialogRequest ImportDialogDesign()
{
    TFileDialogRequest design;
    design.title = QStringLiteral("テキストファイルをインポート");
    design.filter = CsvFilter;
    design.multiSelect = true;
    return design;
}

std::string FileName(const QString& path)
{
    return QFileInfo(path).absoluteFilePath().toStdString();
}
}  // namespace

TTransferController::TTransferController(TCommands& commands, TDialogs& dialogs, TMemoFile& document,
                                         TMemoFrame& frame, QObject* owner)
    : m_dialogs(dialogs), m_document(document), m_frame(frame),
      m_openDialog2(new TFileDialog(QStringLiteral("OpenDialog2"), ImportDialogDesign(), owner)),
      m_saveDialog2(new TFileDialog(QStringLiteral("SaveDialog2"), TFileDialogRequest(), owner))
{
    commands.SetHandler(Cmd::FileExportToCSVFile, [this] { FileExportToCSVFileExecute(); });
    commands.SetHandler(Cmd::MemoExportToTextFile, [this] { MemoExportToTextFileExecute(); });
    commands.SetHandler(Cmd::MemoImportFromTextFile, [this] { MemoImportFromTextFileExecute(); });
}

QString TTransferController::ChooseExportFile(const QString& filter, const QString& title, const QString& defaultExt)
{
    TFileDialogRequest& request = m_saveDialog2->Request();
    request.filter = filter;
    request.title = title;
    request.defaultExt = defaultExt;
    const QString path = m_saveDialog2->Save(m_dialogs);
    // The next export proposes the file chosen last.
    if (!path.isEmpty())
        request.fileName = path;
    return path;
}

// An export never replaces the open document's own file: the overwrite
// question names only the file, and the memos would be gone with it.
void TTransferController::CheckExportTarget(const QString& path) const
{
    if (m_document.IsDocumentFile(FileName(path)))
        throw Exception("ファイル " + FileName(path) + " は開いている文書です。 書き出し先には使えません");
}

// The file replaces the old one only when complete: a failure leaves no
// half-written file and reaches the error box.
void TTransferController::FileExportToCSVFileExecute()
{
    const QString path = ChooseExportFile(CsvFilter, QStringLiteral("CSV ファイルにエクスポート"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    CheckExportTarget(path);
    ExportMemosCsvFile(m_document.Store(), FileName(path));
}

void TTransferController::MemoExportToTextFileExecute()
{
    TfrmMemo* memo = m_frame.ActiveMemo();
    const QString path = ChooseExportFile(TextFilter, QStringLiteral("テキストファイルにエクスポート"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    // Converted before the file is touched: an unmappable character writes nothing.
    const std::string bytes = DocumentText(memo->Editor()->toPlainText());
    CheckExportTarget(path);
    WriteFileAtomically(FileName(path), bytes);
}

void TTransferController::MemoImportFromTextFileExecute()
{
    for (const QString& path : m_openDialog2->Open(m_dialogs))
        ImportTextFile(path);
}

// The window is made first: a file that cannot be read, or does not read as
// text, leaves it empty, captioned with that file, and the error ends the
// import there.
void TTransferController::ImportTextFile(const QString& path)
{
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const QString caption = QStringLiteral("無題 - %1 (%2)").arg(m_frame.NextUntitledNumber()).arg(fullPath);
    TfrmMemo* memo = m_frame.NewMemoWindow(caption, false);
    // Regular files only: a pipe would stop the program until written, a
    // device would be read without end.
    const std::string bytes = TInputFile(fullPath.toStdString(), TInputFile::Kinds::RegularOnly).ReadAll();
    const std::optional<std::string> text = TextFileToUtf8(bytes);
    if (!text)
        throw Exception("ファイル " + fullPath.toStdString() +
                        " はテキストファイルとして読めません (UTF-8 でもシフト JIS でもない内容です)。 インポートしません");
    memo->SetText(EditorLines(QString::fromStdString(*text)));
}
