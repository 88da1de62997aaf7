#pragma once
// The document commands: new, open, save and save as. The save behind the
// busy notice asks about another writer's lock and about a file changed on
// disk between tries, holding no lock while it asks.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class EDocumentBusy;
class QString;
class TCommands;
class TDialogs;
class TFileDialog;
class TMemoFile;
class TMemoFrame;
class TStatusBar;

class TDocumentController {
public:
    // The two document file dialogs are made as children of owner, where
    // the settings find them by name.
    TDocumentController(TCommands& commands, TDialogs& dialogs, TMemoFile& document, TMemoFrame& frame,
                        TStatusBar& statusBar, QObject* owner);

    // Saves to the document's file, asking for a name when untitled; true
    // when it was written. Failures raise.
    bool Save();
    bool SaveAs();
    // Opens the file as the open command does when the user chose it: the
    // save questions first. Failures raise.
    void OpenFile(const QString& path);

    // The message after a merge that kept their versions under these titles.
    static QString ConflictMessage(const std::vector<std::string>& titles);

    TFileDialog* OpenDialog() const { return m_openDialog1; }
    TFileDialog* SaveDialog() const { return m_saveDialog1; }

private:
    void Bind();
    void FileNew1Execute();
    void FileOpen1Execute();
    // Closes the document with its questions, then opens what `choose`
    // gives (nothing: the document stays empty and untitled).
    void OpenAfterClosing(const std::function<QString()>& choose);
    void OpenChosen(const QString& path);
    // False when the file changed on disk and the user chose not to write
    // over it, or another writer held the document and the user gave up.
    bool WriteDocument(const QString& fileName);
    void ShowMerge();
    bool AskOverwriteChangedFile(const QString& fileName);
    bool AskRetryBusyDocument(const EDocumentBusy& busy);

    TCommands& m_commands;
    TDialogs& m_dialogs;
    TMemoFile& m_document;
    TMemoFrame& m_frame;
    TStatusBar& m_statusBar;
    TFileDialog* m_openDialog1 = nullptr;
    TFileDialog* m_saveDialog1 = nullptr;
};
