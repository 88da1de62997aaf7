#pragma once
// Writes recovery journals on a thread of its own, so that typing never
// waits for the disk: the window hands over a snapshot and goes on; a newer
// snapshot replaces one not written yet. Each write replaces the journal
// whole (the checked writer's temporary file and rename); an empty journal
// removes the file.

#include "store/RecoveryJournal.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class TJournalWriter {
public:
    // Called on the writer's thread with the reason a write failed.
    using TErrorHandler = std::function<void(const std::string& message)>;

    explicit TJournalWriter(TErrorHandler onError);
    // Drops what is not written yet and waits for a write in progress.
    ~TJournalWriter();
    TJournalWriter(const TJournalWriter&) = delete;
    TJournalWriter& operator=(const TJournalWriter&) = delete;

    void Post(std::string path, TRecoveryJournal journal);
    // Writes what is waiting now, on the caller's thread, after a write in
    // progress has ended: on return the journal on disk is the last one posted.
    void Flush();
    // Drops what is waiting and waits for a write in progress.
    void Cancel();

private:
    struct TJob {
        std::string path;
        TRecoveryJournal journal;
    };
    void Run();
    void Write(const TJob& job);
    std::optional<TJob> TakeWhenIdle(std::unique_lock<std::mutex>& lock);

    TErrorHandler m_onError;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<TJob> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
