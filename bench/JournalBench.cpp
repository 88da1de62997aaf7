// The recovery journal of one memo edit in large documents (heavy profile,
// 100,000 and 300,000 memos): taking the snapshot on the window's thread,
// and encoding and writing it through the checked writer on the journal's
// thread. Baselines: the same bytes through the checked writer, and the
// document's own save, which the journal must never cost. Reports the
// journal's size in bytes.
#include "bench/BenchDocument.h"
#include "bench/BenchFolder.h"
#include "bench/RatioReporter.h"
#include "store/FileIO.h"
#include "store/MemoDocument.h"
#include "store/MemoFile.h"
#include "store/RecoveryJournal.h"

#include <map>
#include <memory>

namespace {

void Sizes(benchmark::internal::Benchmark* b)
{
    AddDocumentArgs(b, {}, {100000, 300000});
}

std::string OutputFile(const char* name) { return BenchFolder::File(name); }

// The document with one memo edited since it was opened; made once per size.
TMemoFile& EditedDocument(const benchmark::State& state)
{
    static std::map<int, std::unique_ptr<TMemoFile>> documents;
    const int count = MemoCountArg(state, 1);
    std::unique_ptr<TMemoFile>& document = documents[count];
    if (!document) {
        document = std::make_unique<TMemoFile>();
        document->Open(BenchDocumentFile(count, ProfileArg(state, 0)));
        TMemoOperation edit;
        edit.kind = TMemoOperation::Kind::Write;
        edit.memo = ReadMemo(document->Store(), document->Store().GetRowName(MemoLayout::Table, count / 2));
        edit.memo.Text += "\r\n追記した一行";
        edit.updateSerial = 46000;
        document->Apply(std::move(edit));
    }
    return *document;
}

TRecoveryJournal Snapshot(const TMemoFile& document)
{
    TRecoveryJournal journal;
    journal.documentFile = document.FileName();
    journal.identity = document.Identity();
    journal.documentModified = document.Modified();
    journal.operations = document.UnsavedOperations();
    return journal;
}

void BM_JournalSnapshot(benchmark::State& state)
{
    const TMemoFile& document = EditedDocument(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(Snapshot(document));
}

void BM_JournalWrite(benchmark::State& state)
{
    const TMemoFile& document = EditedDocument(state);
    const std::string file = OutputFile("edit.journal");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string encoded = Snapshot(document).Encode();
        bytes = encoded.size();
        WriteFileAtomically(file, encoded);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SameBytesAtomicWrite(benchmark::State& state)
{
    const std::string bytes(Snapshot(EditedDocument(state)).Encode().size(), 'x');
    const std::string file = OutputFile("bytes.journal");
    for (auto _ : state)
        WriteFileAtomically(file, bytes);
}

void BM_DocumentSave(benchmark::State& state)
{
    const TMemoFile& document = EditedDocument(state);
    const std::string file = OutputFile("save.vlr");
    for (auto _ : state)
        document.Store().SaveToFile(file, DocumentKey);
}

BENCHMARK(BM_JournalSnapshot)->Apply(Sizes);
BENCHMARK(BM_JournalWrite)->Apply(Sizes)->MinWarmUpTime(1.0);
BENCHMARK(BM_SameBytesAtomicWrite)->Apply(Sizes)->MinWarmUpTime(1.0);
BENCHMARK(BM_DocumentSave)->Apply(Sizes)->MinWarmUpTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    return RunWithRatios(argc, argv,
                         {{"BM_JournalWrite", "BM_SameBytesAtomicWrite"}, {"BM_JournalWrite", "BM_DocumentSave"}});
}
