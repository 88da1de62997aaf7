// The saves of the program's windows on generated heavy documents (100,000
// and 300,000 memos), offscreen, each command run through the main window
// as a click runs it, with the events it leaves: the document's save after
// a memo was changed, and the memo window's save with and without the
// document's file saved along. The memo save with the file is held to the
// document's save: both write the same file, the memo save adds one memo.
// Both are held to a plain write of the document's bytes with a flush, the
// disk's own speed.
// The save runs on a thread of its own while the window waits: the CPU
// column is the whole process's. What a save leaves for later (the file's
// watch, the recovery journal) runs untimed after each; its CPU time is the
// counter laterCpuMs. Last, ファイル → 新規作成 over an open document: the
// time its close takes, and what the process holds after it (residentMiB)
// against what it held before that document was opened (emptyMiB).
#include "app/Application.h"
#include "app/Main.h"
#include "app/Memo.h"
#include "app/MemoText.h"
#include "bench/BenchDocument.h"
#include "bench/BenchFolder.h"
#include "bench/PeakMemory.h"
#include "bench/PlainWrite.h"
#include "bench/RatioReporter.h"
#include "bench/RefusingDialogs.h"
#include "store/MemoDocument.h"
#include "store/FileIO.h"
#include "store/MemoFile.h"
#include "store/TextForms.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <ctime>
#include <memory>

namespace {

constexpr int SettleMs = 1500;
constexpr int Saves = 5;

void Sizes(benchmark::internal::Benchmark* b)
{
    AddDocumentArgs(b, {}, {100000, 300000});
    // Each iteration waits for what its save left for later: a few are enough.
    b->MeasureProcessCPUTime()->UseRealTime()->Iterations(Saves);
}

// The program's windows on a settings file of their own; main makes them
// and ends them before the application object goes.
class TBenchProgram {
public:
    TBenchProgram()
        : m_app(std::make_unique<TApplication>(m_dialogs, m_settings.filePath(QStringLiteral("vellora.ini"))))
    {
        m_app->Start();
        QCoreApplication::processEvents();
    }
    TApplication& App() const { return *m_app; }

private:
    QTemporaryDir m_settings;
    TRefusingDialogs m_dialogs;
    std::unique_ptr<TApplication> m_app;
};

TBenchProgram* program = nullptr;

TApplication& Program() { return program->App(); }

// The document of the benchmark's size open in the main window, and its
// middle memo, the one each save changes.
std::string OpenDocument(const benchmark::State& state)
{
    TApplication& program = Program();
    const std::string& file = BenchDocumentFile(MemoCountArg(state, 1), ProfileArg(state, 0));
    if (program.Document().FileName() != file) {
        program.Main().OpenDocument(QString::fromStdString(file));
        // Untimed: the first writes of a run pay for fresh page-cache memory.
        program.Main().RunCommand(QStringLiteral("FileSave1"));
    }
    QCoreApplication::processEvents();
    const TQuorvexDataAccessSystem& store = program.Document().Store();
    return store.GetRowName(MemoLayout::Table, MemoCount(store) / 2);
}

// A memo window on the memo, as the memo's open command makes it.
TfrmMemo& OpenMemo(const std::string& rowName)
{
    TfrmMain& main = Program().Main();
    const MemoRecord memo = ReadMemo(Program().Document().Store(), rowName);
    TfrmMemo* window = main.NewMemoWindow(FromDocument(rowName), true);
    window->SetTitle(FromDocument(rowName), rowName);
    window->SetKeywords(FromDocument(memo.Keywords));
    window->SetText(EditorText(memo.Text));
    window->SetStored(true);
    return *window;
}

void CloseMemo()
{
    Program().Main().RunCommand(QStringLiteral("MemoClose"));
    QCoreApplication::processEvents();
}

// Runs a command and the events it posted, as the event loop would next.
void Run(const QString& command)
{
    Program().Main().RunCommand(command);
    QCoreApplication::processEvents();
}

double ProcessCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Untimed: the event loop runs until the work a save leaves for later (the
// file's watch waits 0.7 s for quiet, the journal 1 s) has run; returns the
// process's CPU time meanwhile.
double Settle(benchmark::State& state)
{
    state.PauseTiming();
    const double before = ProcessCpuMs();
    QEventLoop loop;
    QTimer::singleShot(SettleMs, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = ProcessCpuMs() - before;
    state.ResumeTiming();
    return used;
}

void ReportLater(benchmark::State& state, double laterCpuMs)
{
    state.counters["laterCpuMs"] = benchmark::Counter(laterCpuMs, benchmark::Counter::kAvgIterations);
}

void SetFileAlong(bool along)
{
    Program().Main().Command(QStringLiteral("MemoWithFileSave"))->setChecked(along);
}

// One line more in the memo's window each time: every save has a change.
void EditMemo(TfrmMemo& window, int edit)
{
    window.Editor()->appendPlainText(QStringLiteral("追記 %1").arg(edit));
}

void MemoSave(benchmark::State& state, bool fileAlong)
{
    TfrmMemo& window = OpenMemo(OpenDocument(state));
    SetFileAlong(fileAlong);
    int edit = 0;
    double later = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditMemo(window, ++edit);
        state.ResumeTiming();
        Run(QStringLiteral("MemoSave"));
        later += Settle(state);
    }
    ReportLater(state, later);
    SetFileAlong(false);
    if (!fileAlong)
        Run(QStringLiteral("FileSave1"));
    CloseMemo();
}

void BM_MemoSaveWithFile(benchmark::State& state) { MemoSave(state, true); }

void BM_MemoSaveOnly(benchmark::State& state) { MemoSave(state, false); }

// The memo changed as its window's save would, then the document saved.
void BM_FileSave(benchmark::State& state)
{
    const std::string rowName = OpenDocument(state);
    TMemoFile& document = Program().Document();
    int edit = 0;
    double later = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TMemoOperation write;
        write.kind = TMemoOperation::Kind::Write;
        write.memo = ReadMemo(document.Store(), rowName);
        write.memo.Text += "\r\nadded " + std::to_string(++edit);
        write.updateSerial = TodaySerial();
        document.Apply(std::move(write));
        state.ResumeTiming();
        Run(QStringLiteral("FileSave1"));
        later += Settle(state);
    }
    ReportLater(state, later);
}

// The bytes of the document as saved, written in the plain way.
void BM_PlainWrite(benchmark::State& state)
{
    OpenDocument(state);
    const std::string bytes = ReadWholeFile(Program().Document().FileName());
    const std::string file = BenchFolder::File("plain.vlr");
    for (auto _ : state)
        PlainWrite(file, bytes);
}

// The close is timed; the open before it is not.
void BM_FileNew(benchmark::State& state)
{
    BenchDocumentFile(MemoCountArg(state, 1), ProfileArg(state, 0));
    Run(QStringLiteral("FileNew1"));
    PeakMemory::Reset();  // the generator's freed memory, before the program holds anything
    const double emptyMiB = PeakMemory::ResidentMiB();
    for (auto _ : state) {
        state.PauseTiming();
        OpenDocument(state);
        state.ResumeTiming();
        Run(QStringLiteral("FileNew1"));
    }
    state.counters["emptyMiB"] = emptyMiB;
    state.counters["residentMiB"] = PeakMemory::ResidentMiB();
}

BENCHMARK(BM_PlainWrite)->Apply(Sizes);
BENCHMARK(BM_FileSave)->Apply(Sizes);
BENCHMARK(BM_MemoSaveOnly)->Apply(Sizes);
BENCHMARK(BM_MemoSaveWithFile)->Apply(Sizes);
BENCHMARK(BM_FileNew)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    int qtArgc = 3;
    char name[] = "memo_save_bench", option[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {name, option, platform, nullptr};
    QApplication app(qtArgc, qtArgv);
    auto windows = std::make_unique<TBenchProgram>();
    program = windows.get();
    return RunWithRatios(argc, argv, {{"BM_FileSave", "BM_PlainWrite"},
                          {"BM_MemoSaveWithFile", "BM_PlainWrite"},
                          {"BM_MemoSaveWithFile", "BM_FileSave"},
                          {"BM_MemoSaveOnly", "BM_FileSave"}});
}
