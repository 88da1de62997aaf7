#pragma once
// A complete copy of a file's content in a per-user folder, taken before
// the file is written over in place, with the path it is the content of
// recorded beside it. Removed once the new content is on disk; a save that
// never ended (a crash, a kill, a restore that failed too) leaves it, and
// LeftBehind finds it at the next start.
//
// In the folder, for each copy: "<id>.origin" holds the original's path and
// stays locked by its writer while at work; "<id>-<name>" is the copy, which
// gets its name only when complete and flushed to disk.

#include "store/FileDescriptor.h"

#include <string>
#include <vector>

class TFileSink;

class TBackupCopy {
public:
    // The folder for the copies: by default $XDG_STATE_HOME/vellora/backup,
    // else ~/.local/state/vellora/backup; a program with a state folder of
    // its own sets it before it writes anything.
    static void SetFolder(const std::string& folder);
    static std::string Folder();

    // Copies all of the file open as fd, which originalPath names, into the
    // folder (made, readable by its owner only, when missing). Raises
    // EFCreateError for messageName saying why it could not.
    TBackupCopy(const std::string& messageName, const std::string& originalPath, int fd);
    // The copy stays unless removed.
    ~TBackupCopy() = default;
    TBackupCopy(const TBackupCopy&) = delete;
    TBackupCopy& operator=(const TBackupCopy&) = delete;

    const std::string& Path() const { return m_copyPath; }
    // Writes the copy's bytes to sink, in order.
    void WriteTo(TFileSink& sink) const;
    // Removes the copy and its record.
    void Remove();

    // A copy a save left behind, and the file it holds the old content of.
    struct TLeft {
        std::string originalPath;
        std::string copyPath;
    };
    // The copies in the folder no writer is at work on; records whose copy
    // was never made are removed.
    static std::vector<TLeft> LeftBehind();

private:
    void MakeRecord(const std::string& originalPath);
    void MakeCopy(int fd);

    std::string m_folderPath;
    TFileDescriptor m_folder;
    TFileDescriptor m_record{-1};
    std::string m_recordName;
    std::string m_copyName;
    std::string m_copyPath;
};
