#pragma once
// A fresh, empty folder of one test's own, removed with all it holds when
// the test ends. Its name is made by mkdtemp, so that parallel runs of the
// suites never share one.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class TScratchFolder {
public:
    TScratchFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "vellora-test-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("no scratch folder could be made in " + name);
        m_path = name;
    }
    ~TScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
