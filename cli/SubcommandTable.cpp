/*
 * Holds the table of subcommands, built on the first call to Subcommands and returned by
 * reference, so pointers from FindSubcommand stay valid for the rest of the program. Each entry
 * pairs the texts shown for a subcommand with bounds on its positional arguments, its sets of
 * flags and of value options, and the function that runs it. The pdf entry exists only when
 * VELLORA_DOC_PDF is defined.
 */
#include "cli/SubcommandTable.h"

#include "cli/DocSubcommands.h"
#include "cli/MemoCommands.h"
#include "cli/TransferCommands.h"
#ifdef VELLORA_DOC_PDF
#include "cli/PdfCommand.h"
#endif

namespace {

// The largest size_t as maxArgs, for subcommands taking any number of trailing arguments, such as
// search with one or more keywords or import with one or more paths.
constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

}  // namespace

const std::vector<Subcommand>& Subcommands()
{
    // A function-local static is initialized once, on first use, and thread-safely in C++11 and
    // later. Every name in the table is distinct, so FindSubcommand's first match is the only one.
    static const std::vector<Subcommand> table = {
        {"list", "list FILE [--json]",
         "メモのタイトルを行の順に 1 行ずつ表示します (--json ではメモごとに 1 行の JSON オブジェクト: "
         "\"title\", \"keywords\", \"updated\")",
         1, 1, {"--json"}, {}, ListCommand},
        {"show", "show FILE TITLE [--keywords | --json]",
         "メモの本文を表示します (--keywords ではキーワードを 1 行ずつ、--json では \"text\" も含む "
         "JSON オブジェクトを表示します)。メモがなければ終了コード 3 です",
         2, 2, {"--keywords", "--json"}, {}, ShowCommand},
        {"search", "search FILE KEYWORD... [--json]",
         "すべてのキーワードを持つメモのタイトル (--json では JSON オブジェクト) を行の順に表示します。"
         "見つからなければ終了コード 3 です",
         2, kUnlimited, {"--json"}, {}, SearchCommand},
        {"csv", "csv FILE [OUT]",
         "メモを CSV ファイル (シフト JIS) として OUT に書き出します (OUT がないか - なら標準出力)", 1, 2, {}, {},
         CsvCommand},
        {"add", "add FILE TITLE [--keyword K]... < TEXT",
         "標準入力の本文でメモを追加するか、同じタイトルのメモを置き換えます (更新日は今日; FILE がなければ作成します)",
         2, 2, {}, {"--keyword"}, AddCommand},
        {"delete", "delete FILE TITLE", "メモを削除します。メモがなければ終了コード 3 です", 2, 2, {}, {},
         DeleteCommand},
        {"rename", "rename FILE OLD NEW",
         "メモのタイトルを OLD から NEW に変更します。NEW のメモが既にあれば変更しません。"
         "OLD のメモがなければ終了コード 3 です",
         3, 3, {}, {}, RenameCommand},
        {"keywords", "keywords FILE TITLE [--add K]... [--remove K]...",
         "メモのキーワードを 1 行ずつ表示するか、--remove のキーワードを除き --add のキーワードを加えます "
         "(更新日は今日)。メモがなければ終了コード 3 です",
         2, 2, {}, {"--add", "--remove"}, KeywordsCommand},
        {"export", "export FILE DIR [--utf8]",
         "メモごとに本文を DIR/タイトル.txt (シフト JIS; --utf8 では UTF-8) に書き出し、そのパスを表示します。"
         "ファイル名にできない文字は _ にし、既にある名前には (2), (3)... を付けます",
         2, 2, {"--utf8"}, {}, ExportCommand},
        {"import", "import FILE PATH... [--replace]",
         "テキストファイル (UTF-8 またはシフト JIS) を拡張子を除いたファイル名のタイトルでメモとして追加します。"
         "同じタイトルのメモがあれば --replace でのみ本文を置き換えます (キーワードは残ります)",
         2, kUnlimited, {"--replace"}, {}, ImportCommand},
        {"check", "check FILE", "文書を読み込み、表ごとに行数と列数を表示します", 1, 1, {}, {}, CheckCommand},
        {"merge", "merge OURS THEIRS [--base BASE] [-o OUT]",
         "2 つの文書をメモごとにマージし、OUT (既定は OURS) に書き出します。BASE (両方の元の文書) があれば"
         "それぞれの変更を合わせ、なければ同じタイトルで内容の違うメモは更新日の新しい方がタイトルを保ちます"
         " (同じ日なら OURS)。競合したもう一方のメモは「タイトル (競合 N)」として残し、そのタイトルを"
         "標準エラー出力に 1 行ずつ表示します",
         2, 2, {}, {"--base", "-o"}, MergeCommand},
#ifdef VELLORA_DOC_PDF
        {"pdf", "pdf FILE OUT [--preview N] [--memo TITLE [--info]] [--font FAMILY[:POINTS]]",
         "メモの一覧 (--preview では本文の先頭 N 文字も) または --memo のメモ (--info ではその情報も) を"
         "印刷と同じ体裁で PDF ファイル OUT (- なら標準出力) に書き出します (A4 縦; 既定のフォントは "
         "ＭＳ Ｐゴシック 9 pt; ないフォントは代わりに使うフォントを標準エラー出力に表示します)",
         2, 2, {"--info"}, {"--preview", "--memo", "--font"}, PdfCommand},
#endif
    };
    return table;
}

const Subcommand* FindSubcommand(const std::string& name)
{
    // A linear scan with exact comparison: case matters, and an abbreviation such as "del" finds
    // nothing.
    for (const Subcommand& subcommand : Subcommands())
        if (name == subcommand.name)
            return &subcommand;
    return nullptr;
}
