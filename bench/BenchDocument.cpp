/*
 * Builds memo documents for benchmarks that are identical on every run, since all their text comes
 * from a fixed-seed mt19937 and fixed word lists. BenchDocumentFile saves each (count, profile)
 * document once into the benchmark folder. LoadedBenchDocument loads that file once and keeps it
 * until exit. AddDocumentArgs registers the arguments that ProfileArg and MemoCountArg read back.
 */
#include "bench/BenchDocument.h"

#include "bench/BenchFolder.h"

#include "store/Cp932Codec.h"
#include "store/MemoDocument.h"

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

const std::vector<std::string>& Words()
{
    // Converted to CP932 once, on the first call, and kept for the run.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        for (const char* w : {"会議", "予定", "買い物", "仕事", "読書", "旅行", "料理", "健康", "家計", "メモ",
                              "プロジェクト", "連絡先", "アイデア", "日記", "映画", "音楽", "勉強", "ToDo", "重要",
                              "保留"})
            out.push_back(Utf8ToCp932(w));
        return out;
    }();
    return words;
}

std::string Sentence(std::mt19937& random)
{
    static const std::vector<std::string> pieces = [] {
        std::vector<std::string> out;
        for (const char* p : {"今日は朝から雨が降っていた。", "午後の打ち合わせで次の段取りを決めた。",
                              "駅前の店で新しいノートを買った。", "来週までに資料をまとめること。",
                              "夕食は野菜を多めにした。", "読みかけの本を最後まで読んだ。"})
            out.push_back(Utf8ToCp932(p));
        return out;
    }();
    return pieces[random() % pieces.size()];
}

// Light texts just pass 300 bytes; heavy ones stop before 2,000 bytes at a
// length drawn from 200 to 2,100, which averages about 1,150.
std::string MemoText(std::mt19937& random, BenchProfile profile)
{
    std::string text;
    if (profile == BenchProfile::Light) {
        // Whole sentences are added until the text reaches 300 bytes, so it ends at or just past
        // 300.
        while (text.size() < 300)
            text += Sentence(random) + "\r\n";
        return text;
    }
    // 200 + (0 to 1900) gives a target from 200 to 2,100 bytes.
    const std::size_t length = 200 + random() % 1901;
    while (text.size() < length) {
        const std::string next = Sentence(random) + "\r\n";
        // Past 200 bytes no sentence may cross 2,000. For example, at 1,980 bytes a 40-byte
        // sentence would reach 2,020, so the text stops at 1,980 even if the target was 2,100.
        if (text.size() >= 200 && text.size() + next.size() > 2000)
            break;
        text += next;
    }
    return text;
}

std::string Key(int memoCount, BenchProfile profile)
{
    // For example (100000, Heavy) gives "heavy-100000", and (100000, Light) gives "100000".
    return (profile == BenchProfile::Heavy ? "heavy-" : "") + std::to_string(memoCount);
}

}  // namespace

void FillBenchDocument(TQuorvexDataAccessSystem& store, int memoCount, BenchProfile profile)
{
    // Memo i depends only on the memos before it, so documents of one profile share their first
    // memos whatever their count.
    std::mt19937 random(20261207);
    CreateMemoLayout(store);
    const auto& words = Words();
    for (int i = 0; i < memoCount; ++i) {
        MemoRecord memo;
        memo.Title = Utf8ToCp932("メモ ") + std::to_string(i);
        // 3 + (0 to 2) keywords, that is 3 to 5.
        const int keywordCount = 3 + static_cast<int>(random() % 3);
        for (int k = 0; k < keywordCount; ++k)
            memo.Keywords.push_back(words[random() % words.size()]);
        memo.Text = MemoText(random, profile);
        // The row is added under the memo's title before WriteMemo fills it. The last argument
        // cycles every 1,000 memos: memo 1234 gives 45234.
        AddMemoRow(store, memo.Title);
        WriteMemo(store, memo, 45000.0 + i % 1000);
    }
}

const std::string& BenchDocumentFile(int memoCount, BenchProfile profile)
{
    // std::map nodes never move, so returned references stay valid across later inserts.
    static std::map<std::string, std::string> files;
    const std::string key = Key(memoCount, profile);
    auto found = files.find(key);
    if (found != files.end())
        return found->second;
    const std::string name = BenchFolder::File("document-" + key + ".vlr");
    TQuorvexDataAccessSystem store;
    FillBenchDocument(store, memoCount, profile);
    store.SaveToFile(name, DocumentKey);
    return files.emplace(key, name).first->second;
}

const TQuorvexDataAccessSystem& LoadedBenchDocument(int memoCount, BenchProfile profile)
{
    static std::map<std::string, std::unique_ptr<TQuorvexDataAccessSystem>> stores;
    // operator[] makes an empty slot on the first request, which is filled below; the store then
    // lives until exit.
    auto& store = stores[Key(memoCount, profile)];
    if (!store) {
        store = std::make_unique<TQuorvexDataAccessSystem>();
        store->LoadFromFile(BenchDocumentFile(memoCount, profile), DocumentKey);
    }
    return *store;
}

BenchProfile ProfileArg(const benchmark::State& state, int at)
{
    // 0 is Light and any other value is Heavy.
    return state.range(at) == 0 ? BenchProfile::Light : BenchProfile::Heavy;
}

int MemoCountArg(const benchmark::State& state, int at) { return static_cast<int>(state.range(at)); }

void AddDocumentArgs(benchmark::internal::Benchmark* b, std::initializer_list<int> light,
                     std::initializer_list<int> heavy, std::vector<int> before)
{
    // Each registration is before..., profile, size. For example, before {2} and light {10000}
    // give {2, 0, 10000}, so the profile and count are always the last two.
    for (const auto& [profile, sizes] : {std::pair{0, light}, std::pair{1, heavy}})
        for (int size : sizes) {
            std::vector<int64_t> args(before.begin(), before.end());
            args.push_back(profile);
            args.push_back(size);
            b->Args(args);
        }
    b->Unit(benchmark::kMillisecond);
}
