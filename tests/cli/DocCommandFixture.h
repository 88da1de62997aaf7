/*
 * Helpers for running the vellora-doc command inside the test process, on a document kept in a
 * scratch folder. SetUp resets the current formats, points the document path at memos.vlr and
 * sends backup copies to a second scratch folder. That keeps a test's folder holding only the
 * files it makes. Run feeds text to the command as standard input and captures its status and both
 * outputs. RunInChild does the same in a forked process for tests that change limits or users. Add
 * and AddTo build add command lines.
 */
#pragma once
// A document in a temporary folder and vellora-doc run in this process.

#include "cli/DocCommand.h"
#include "store/BackupCopy.h"
#include "store/LocaleFormats.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
    std::string err;
    // Defaulted equality lets a test compare status and both outputs at once in EXPECT_EQ.
    bool operator==(const Result&) const = default;
};

class DocCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Restores the formats that CurrentFormats() refers to before each test, so a change made
        // by an earlier test cannot alter how this one prints dates.
        CurrentFormats() = LocaleFormats();
        document = (folder / "memos.vlr").string();
        // Backup copies go under the state folder, not beside the document, so tests that count
        // the entries in folder see only their own files.
        TBackupCopy::SetFolder((state.Path() / "backup").string());
    }

    // The default OutputTerminals makes the command act as if writing to a pipe; tests pass
    // terminal flags to see the marked-up form instead.
    Result Run(const std::vector<std::string>& args, const std::string& input = "", OutputTerminals terminals = {})
    {
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = RunDocCommand(args, in, out, err, terminals);
        return {status, out.str(), err.str()};
    }

    // The command in a child process, after prepare (false: exit 9 without
    // running); its status and error output.
    Result RunInChild(const std::function<bool()>& prepare, const std::vector<std::string>& args,
                      const std::string& input = "")
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return {-1, "", "pipe"};
        const pid_t child = ::fork();
        if (child == 0) {
            // The child's standard output is not sent back; only its error text travels through
            // the pipe, and a failed write turns into exit status 8.
            const Result result = prepare() ? Run(args, input) : Result{9, "", ""};
            const ssize_t written = ::write(pipeFds[1], result.err.data(), result.err.size());
            ::_exit(written < 0 ? 8 : result.status);
        }
        ::close(pipeFds[1]);
        std::string err;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = -1;
        // A failed fork, a failed wait or a child killed by a signal all give status -1, keeping
        // whatever error text was read.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return {-1, "", err};
        return {WEXITSTATUS(status), "", err};
    }

    void Add(const std::string& title, const std::vector<std::string>& keywords, const std::string& text)
    {
        AddTo(document, title, keywords, text);
    }
    void AddTo(const std::string& file, const std::string& title, const std::vector<std::string>& keywords,
               const std::string& text)
    {
        std::vector<std::string> args = {"add", file, title};
        for (const std::string& keyword : keywords) {
            args.push_back("--keyword");
            args.push_back(keyword);
        }
        const Result result = Run(args, text);
        // An ASSERT inside a helper returns only from AddTo, so the calling test goes on after a
        // failed add.
        ASSERT_EQ(result.status, 0) << result.err;
    }

    std::string FileBytes(const std::string& path) const
    {
        std::ifstream file(path, std::ios::binary);
        // Binary mode keeps CR bytes as they are; a missing file reads as an empty string.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    TScratchFolder scratch;
    // Must stay declared after scratch, because members are initialised in declaration order and
    // this reads scratch's path.
    const fs::path folder = scratch.Path();
    TScratchFolder state;  // copies of old content taken by saves in place
    std::string document;
};
