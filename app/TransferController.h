#pragma once
// Export of the document to a CSV file and of a memo to a text file, and
// import of text files as new memos.

class QObject;
class QString;
class TCommands;
class TDialogs;
class TFileDialog;
class TMemoFile;
class TMemoFrame;

class TTransferController {
public:
    // The import and export file dialogs are made as children of owner.
    TTransferController(TCommands& commands, TDialogs& dialogs, TMemoFile& document, TMemoFrame& frame,
                        QObject* owner);

private:
    void FileExportToCSVFileExecute();
    void MemoExportToTextFileExecute();
    void MemoImportFromTextFileExecute();
    // SaveDialog2 set up for one export; the chosen path, empty when cancelled.
    QString ChooseExportFile(const QString& filter, const QString& title, const QString& defaultExt);
    void CheckExportTarget(const QString& path) const;
    void ImportTextFile(const QString& path);

    TDialogs& m_dialogs;
    TMemoFile& m_document;
    TMemoFrame& m_frame;
    TFileDialog* m_openDialog2 = nullptr;
    TFileDialog* m_saveDialog2 = nullptr;
};
