// The commands with their captions, shortcuts, hints and images, in the
// order of the main menu. Memo and keyword commands have images of their
// own (a yellow note, a tag), so that they are not taken for the document
// commands beside them.
#include "app/Commands.h"

// Builds the table on the first call and returns the same vector each time after that. TCommands
// makes one action per entry in this order, which is also the order of its Actions list.
const std::vector<TCommandEntry>& CommandTable()
{
    // Each row holds the name, caption, shortcut, hint, checkable flag and icon name. The & in a
    // caption marks the menu mnemonic. An empty shortcut leaves the action with none, and any
    // other shortcut text is read by QKeySequence. No two rows share a shortcut, which matters
    // because CommandOfKey returns the first match. MemoDelete's Ctrl+Del is the key a text field
    // keeps for itself. Five rows are checkable: MemoWithFileSave and the manager, toolbar, status
    // bar and hint views. Some captions repeat, such as the two text-file rows, so only the name
    // tells those commands apart.
    static const std::vector<TCommandEntry> table = {
        {Cmd::FileNew1, "新規作成(&N)", "Ctrl+Alt+N", "新規ファイルの作成", false, "document-new"},
        {Cmd::FileOpen1, "開く(&O)...", "Ctrl+Alt+O", "ファイルを開く", false, "document-open"},
        {Cmd::FileSave1, "上書き保存(&S)", "Ctrl+Alt+S", "現在のファイルを保存", false, "document-save"},
        {Cmd::FileSaveAs1, "名前をつけて保存(&A)...", "", "ファイルに別名をつけて保存", false, "document-save-as"},
        {Cmd::FilePrint, "印刷(&P)...", "Ctrl+P", "ファイル、及びメモの情報、内容を印刷", false, "document-print"},
        {Cmd::FileExportToCSVFile, "CSVファイル(&C)", "", ".vlrファイルをCSVファイルとして出力", false, "x-office-spreadsheet"},
        {Cmd::FileExit1, "終了(&X)", "", "アプリケーションの終了", false, "application-exit"},
        {Cmd::MemoNew, "新規メモ(&N)", "Ctrl+N", "新規メモの作成", false, "memo-new"},
        {Cmd::MemoOpen, "メモを開く(&O)", "Ctrl+O", "選択されているメモを開く", false, "memo-open"},
        {Cmd::MemoClose, "閉じる(&C)", "", "メモを閉じる", false, "memo-close"},
        {Cmd::MemoSave, "上書き保存(&S)", "Ctrl+S", "メモをファイルに保存", false, "memo-save"},
        {Cmd::MemoSaveAs, "名前を付けて保存(&A)...", "", "メモを別名でファイルに保存", false, "memo-save-as"},
        {Cmd::MemoDelete, "メモを削除(&D)", "Ctrl+Del", "選択されているメモを削除", false, "memo-delete"},
        {Cmd::MemoRename, "タイトル変更(&R)...", "", "メモのタイトルを変更", false, "memo-rename"},
        {Cmd::MemoWithFileSave, "保存の同期(&W)", "", "メモの保存と同時にファイルも保存", true, "memo-sync-save"},
        {Cmd::MemoImportFromTextFile, "テキストファイル(&T)...", "", "テキストファイルをメモとして開く", false, "memo-import"},
        {Cmd::MemoExportToTextFile, "テキストファイル(&T)...", "", "メモのテキストをテキストファイルとして出力", false, "memo-export"},
        {Cmd::KeywordNew, "新規キーワード(&N)", "Ctrl+W", "メモに新たなキーワードを登録", false, "keyword-new"},
        {Cmd::KeywordPaste, "キーワードに貼り付け(&P)", "Ctrl+E", "クリップボードからキーワードを登録", false, "keyword-paste"},
        {Cmd::KeywordDelete, "削除(&D)", "Shift+Del", "選択されたキーワードを削除", false, "keyword-delete"},
        {Cmd::EditSendKeyWord, "選択範囲をキーワードに追加(&K)", "Ctrl+K", "選択範囲をキーワードに追加", false, "keyword-from-selection"},
        {Cmd::EditUndo1, "元に戻す(&U)", "Ctrl+Z", "元に戻す", false, "edit-undo"},
        {Cmd::EditCut1, "切り取り(&T)", "Ctrl+X", "切り取り", false, "edit-cut"},
        {Cmd::EditCopy1, "コピー(&C)", "Ctrl+C", "コピー", false, "edit-copy"},
        {Cmd::EditPaste1, "貼り付け(&P)", "Ctrl+V", "貼り付け", false, "edit-paste"},
        {Cmd::EditDelete1, "削除(&D)", "Del", "削除", false, "edit-delete"},
        {Cmd::EditSelectAll1, "すべて選択(&A)", "Ctrl+A", "すべて選択", false, "edit-select-all"},
        {Cmd::ViewManager, "ファイルマネージャ(&M)", "Ctrl+M", "ファイルマネージャの表示", true, "view-manager"},
        {Cmd::ViewToolBar, "ツールバー(&T)", "", "ツールボタンの表示", true, "view-toolbar"},
        {Cmd::ViewStatusBar, "ステータスバー(&S)", "", "ステータスバーの表示", true, "view-statusbar"},
        {Cmd::ViewHint, "ヒント(&H)", "", "ヒントの表示", true, "view-hint"},
        {Cmd::ViewFont, "エディタのフォント(&F)...", "", "エディタのフォントを設定", false, "preferences-desktop-font"},
        {Cmd::WindowCascade1, "重ねて表示(&C)", "", "重ねて表示", false, "window-cascade"},
        {Cmd::WindowTileHorizontal1, "上下に並べて表示(&H)", "", "上下に並べて表示", false, "window-tile-horizontal"},
        {Cmd::WindowTileVertical1, "左右に並べて表示(&V)", "", "左右に並べて表示", false, "window-tile-vertical"},
        {Cmd::WindowMinimizeAll1, "すべてを最小化(&M)", "", "すべてを最小化", false, "window-minimize-all"},
        {Cmd::WindowArrangeAll1, "アイコンの整列(&A)", "", "アイコンの整列", false, "window-arrange-icons"},
        {Cmd::HelpHelp, "ヘルプ(&H)", "F1", "ヘルプを表示", false, "help-contents"},
        {Cmd::HelpAbout1, "バージョン情報(&A)...", "", "バージョン情報|バージョンなど固有情報を表示", false, "help-about"},
    };
    // A function-local static is built once, even when first calls come at the same time, and the
    // reference stays valid for the program's life.
    return table;
}
