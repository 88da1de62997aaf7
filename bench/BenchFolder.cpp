/*
 * Keeps one temporary folder per run, whose path lives in Made and is shared by Path and Remove.
 * Path makes the folder with mkdtemp when none exists and registers Remove to run at exit. Remove
 * deletes the folder recursively and clears the path, so the next Path makes a new folder.
 */
#include "bench/BenchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string& Made()
{
    static std::string path;
    return path;
}

}  // namespace

const std::string& BenchFolder::Path()
{
    std::string& path = Made();
    if (path.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellora-bench-XXXXXX").string();
        // mkdtemp replaces XXXXXX in the buffer itself, which is why the path is taken from
        // pattern afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the benchmark's files in " + pattern);
        path = pattern;
        // A benchmark that ends the program early (a failed check) leaves nothing either.
        static const bool registered = std::atexit([] { Remove(); }) == 0;
        (void)registered;
    }
    return path;
}

std::string BenchFolder::File(const std::string& name) { return (std::filesystem::path(Path()) / name).string(); }

void BenchFolder::Remove() noexcept
{
    std::string& path = Made();
    if (path.empty())
        return;
    std::error_code error;
    // The error_code overload reports failures instead of throwing, which keeps Remove noexcept;
    // failures are ignored.
    std::filesystem::remove_all(path, error);
    path.clear();
}
