#pragma once
// The files memos are exported to in one folder: "<title>.txt", the title
// made safe as a file name (no path separators, characters other systems
// refuse or controls; at most 200 bytes), numbered "<title> (2).txt",
// "<title> (3).txt"... where the name is taken, by an earlier memo of the
// export or by a file already in the folder, which is never replaced.

#include <filesystem>
#include <set>
#include <string>

class TExportNames {
public:
    explicit TExportNames(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    std::filesystem::path Next(const std::string& titleUtf8);

private:
    bool Taken(const std::string& name) const;

    std::filesystem::path m_folder;
    std::set<std::string> m_used;
};

// The title as a file name's stem: every character a file system refuses,
// or that shows nothing, becomes "_"; the name is cut to at most 200 bytes,
// at a character's boundary.
std::string SafeFileStem(const std::string& titleUtf8);
