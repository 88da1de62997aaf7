#pragma once
// The folder of one benchmark run: every document, output and temporary
// file a benchmark writes goes in it, and it goes, with all it holds, when
// the run ends (normally or by exit), so that runs do not fill $TMPDIR.

#include <string>

class BenchFolder {
public:
    // A new folder under the system's temporary folder, made at the first call.
    static const std::string& Path();
    // path/name.
    static std::string File(const std::string& name);
    // Removes the folder and everything in it; a later Path makes a new one.
    static void Remove() noexcept;
};
