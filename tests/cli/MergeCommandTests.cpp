// vellora-doc merge on two copies of a document, with and without the
// copy both started from.
#include "tests/cli/DocCommandFixture.h"

#include <gtest/gtest.h>

namespace {

// The base document holds memos a, b and c, each with text "0". ours and theirs are byte copies of
// it made after the base SetUp has fixed the document path.
class MergeCommandTest : public DocCommandTest {
protected:
    // base: memos a, b, c; ours and theirs start as copies of it.
    void SetUp() override
    {
        DocCommandTest::SetUp();
        for (const char* title : {"a", "b", "c"})
            Add(title, {}, "0");
        for (const std::string& copy : {ours, theirs})
            fs::copy_file(document, copy);
    }

    std::string Text(const std::string& file, const std::string& title) { return Run({"show", file, title}).out; }

    const std::string ours = (folder / "ours.vlr").string();
    const std::string theirs = (folder / "theirs.vlr").string();
};

TEST_F(MergeCommandTest, WithABaseEachSidesChangesAreKeptOverOurs)
{
    AddTo(ours, "a", {}, "ours");
    AddTo(ours, "c", {}, "ours");
    AddTo(ours, "n", {}, "new");
    AddTo(theirs, "b", {}, "theirs");
    AddTo(theirs, "c", {}, "theirs");

    // Three-way merge into ours: a (changed only in ours) stays ours, b (changed only in theirs)
    // takes theirs. c, changed on both sides, keeps ours' text under its title and adds theirs
    // under a numbered title, which is reported on error output.
    EXPECT_EQ(Run({"merge", ours, theirs, "--base", document}), (Result{0, "", "c (競合 2)\n"}));
    // The new conflict title sorts among the existing memos, and n, added only in ours, stays.
    EXPECT_EQ(Run({"list", ours}).out, "a\nb\nc\nc (競合 2)\nn\n");
    EXPECT_EQ(Text(ours, "a"), "ours");
    EXPECT_EQ(Text(ours, "b"), "theirs");
    EXPECT_EQ(Text(ours, "c"), "ours");
    EXPECT_EQ(Text(ours, "c (競合 2)"), "theirs");
}

TEST_F(MergeCommandTest, WithoutABaseEveryMemoIsKeptInOut)
{
    AddTo(ours, "a", {}, "ours");
    AddTo(theirs, "a", {}, "theirs");
    AddTo(theirs, "t", {}, "new");
    const std::string oursBefore = FileBytes(ours);
    const std::string theirsBefore = FileBytes(theirs);
    const std::string out = (folder / "out.vlr").string();

    // The same date on both sides: ours keeps the title.
    EXPECT_EQ(Run({"merge", ours, theirs, "-o", out}), (Result{0, "", "a (競合 2)\n"}));
    // The order in out is ours' memos, then memos only in theirs, then the conflict copies.
    EXPECT_EQ(Run({"list", out}).out, "a\nb\nc\nt\na (競合 2)\n");
    EXPECT_EQ(Text(out, "a"), "ours");
    EXPECT_EQ(Text(out, "a (競合 2)"), "theirs");
    EXPECT_EQ(FileBytes(ours), oursBefore);
    EXPECT_EQ(FileBytes(theirs), theirsBefore);
}

TEST_F(MergeCommandTest, ADamagedCopyWritesNothing)
{
    const std::string bytes = FileBytes(theirs);
    std::ofstream(theirs, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 3);
    const std::string oursBefore = FileBytes(ours);
    const std::string out = (folder / "out.vlr").string();
    // The damaged file is refused whether it is given as theirs or as the base; the error names
    // it, ours is untouched and -o's file is never created.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"merge", ours, theirs}, {"merge", document, ours, "--base", theirs, "-o", out}}) {
        const Result result = Run(args);
        EXPECT_EQ(result.status, 1) << args.size();
        EXPECT_EQ(result.err.rfind("vellora-doc: ファイル " + theirs, 0), 0u) << result.err;
    }
    EXPECT_EQ(FileBytes(ours), oursBefore);
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
