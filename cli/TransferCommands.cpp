/*
 * Implements export and import between a document's memos and text files. Export opens the
 * document, creates the target folder, and for each row asks TExportNames for a path built from
 * the decoded title before writing that memo's text there. Import reads and converts every file
 * first and checks that their titles are distinct. Only then does it edit the document through
 * EditDocument, creating the document when missing, so a failing file leaves the document
 * untouched.
 */
#include "cli/TransferCommands.h"

#include "cli/DocumentEdit.h"
#include "cli/ExportNames.h"
#include "cli/LineBreaks.h"
#include "cli/MemoArguments.h"
#include "cli/MemoDecoder.h"
#include "store/Cp932Codec.h"
#include "store/Exceptions.h"
#include "store/FileIO.h"
#include "store/InputFile.h"
#include "store/MemoDocument.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

void MakeFolder(const std::string& folder)
{
    std::error_code error;
    // create_directories reports no error for a folder that already exists, so exporting into an
    // existing folder is allowed.
    fs::create_directories(folder, error);
    if (error)
        throw EFCreateError(folder, error.value());
}

struct ImportedFile {
    std::string path;
    MemoRecord memo;
};

// Any failure names the file.
ImportedFile ReadTextFile(const std::string& path)
{
    const std::string bytes = TInputFile(path, TInputFile::Kinds::RegularOnly).ReadAll();
    // Only conversion and title errors are rewrapped with the file's name below; errors from
    // reading the file propagate as TInputFile raises them.
    try {
        const std::optional<std::string> text = TextFileToUtf8(bytes);
        if (!text)
            throw Exception("UTF-8 でもシフト JIS でもない内容です");
        ImportedFile file{path, {}};
        // stem drops only the last extension, so notes.old.txt gives the title notes.old, which
        // TitleArgument then checks.
        file.memo.Title = TitleArgument(fs::path(path).stem().string());
        file.memo.Text = ToCrLf(Utf8ToCp932(*text));
        return file;
    } catch (const Exception& error) {
        throw Exception("ファイル " + path + " はインポートできません (" + error.what() + ")");
    }
}

void RequireDistinctTitles(const std::vector<ImportedFile>& files)
{
    std::set<std::string> titles;
    for (const ImportedFile& file : files)
        if (!titles.insert(file.memo.Title).second)
            throw Exception("ファイル " + file.path + " のタイトル \"" + Cp932ToUtf8(file.memo.Title) +
                            "\" は他のファイルと同じです");
}

}  // namespace

void ExportCommand(const ArgumentList& args, CommandIo& io)
{
    const bool utf8 = args.HasFlag("--utf8");
    TMemoFile document;
    document.Open(args.Positional(0));
    const TQuorvexDataAccessSystem& store = document.Store();
    MakeFolder(args.Positional(1));
    TExportNames names(args.Positional(1));
    TMemoDecoder decoder(store, io);
    for (int row = 0; row < MemoCount(store); ++row) {
        // Never an existing file, so never the document.
        const std::string path = names.Next(decoder.Title(row)).string();
        // Without --utf8, the stored code page 932 bytes are written unchanged; with it, the
        // decoded text is written, still with CR LF line ends.
        WriteFileAtomically(path, utf8 ? decoder.Text(row)
                                       : store.GetValueAsString(MemoLayout::Table, MemoLayout::Text, row));
        io.PrintLine(path);
    }
}

void ImportCommand(const ArgumentList& args, CommandIo&)
{
    const std::vector<std::string>& positional = args.Positional();
    std::vector<ImportedFile> files;
    // The first positional argument is the document; the rest are the text files.
    for (auto path = positional.begin() + 1; path != positional.end(); ++path)
        files.push_back(ReadTextFile(*path));
    RequireDistinctTitles(files);
    const bool replace = args.HasFlag("--replace");
    EditDocument(positional[0], IfMissing::Create, [&](TMemoFile& document) {
        for (ImportedFile& file : files) {
            if (FindMemoRow(document.Store(), file.memo.Title) >= 0) {
                if (!replace)
                    throw Exception(TitleTakenMessage(Cp932ToUtf8(file.memo.Title)));
                // A replaced memo keeps its stored keywords, since the record read from the file
                // has none.
                file.memo.Keywords = ReadMemo(document.Store(), file.memo.Title).Keywords;
            }
            StoreMemo(document, std::move(file.memo));
        }
    });
}
