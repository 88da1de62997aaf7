/*
 * The worker thread and its callers share m_pending (at most one job, the newest), m_busy (a write
 * is running on some thread) and m_stop. All three are guarded by m_mutex, and m_changed is
 * notified after every change. Post replaces the job. Run writes with the mutex released. Flush
 * and Cancel first wait until no write runs, then take the job.
 */
#include "app/JournalWriter.h"

#include "store/Exceptions.h"
#include "store/FileIO.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

// m_thread is the last member declared, so the thread starts only after the mutex, the condition
// variable and the flags are set up.
TJournalWriter::TJournalWriter(TErrorHandler onError) : m_onError(std::move(onError)), m_thread([this] { Run(); }) {}

TJournalWriter::~TJournalWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        // Dropping the job means a journal not yet written is lost. A write already running
        // finishes before join returns.
        m_pending.reset();
    }
    m_changed.notify_all();
    m_thread.join();
}

void TJournalWriter::Post(std::string path, TRecoveryJournal journal)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = TJob{std::move(path), std::move(journal)};
    }
    m_changed.notify_all();
}

std::optional<TJournalWriter::TJob> TJournalWriter::TakeWhenIdle(std::unique_lock<std::mutex>& lock)
{
    // Waiting for !m_busy keeps a write that is already running from landing after what the caller
    // writes next.
    m_changed.wait(lock, [this] { return !m_busy; });
    std::optional<TJob> job = std::move(m_pending);
    m_pending.reset();
    return job;
}

void TJournalWriter::Flush()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::optional<TJob> job = TakeWhenIdle(lock);
    if (!job)
        return;
    // Busy while the caller writes, so that the thread does not write an
    // older journal after it.
    m_busy = true;
    lock.unlock();
    Write(*job);
    lock.lock();
    m_busy = false;
    m_changed.notify_all();
}

void TJournalWriter::Cancel()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    TakeWhenIdle(lock);
}

void TJournalWriter::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The wait ends on stop, or when a job is waiting and no Flush is writing.
        m_changed.wait(lock, [this] { return m_stop || (m_pending && !m_busy); });
        if (m_stop)
            return;
        TJob job = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        Write(job);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void TJournalWriter::Write(const TJob& job)
{
    try {
        // An empty journal removes its file; a file that is already missing (ENOENT) is not an
        // error.
        if (job.journal.Empty()) {
            if (::unlink(job.path.c_str()) != 0 && errno != ENOENT)
                throw Exception("復元データ " + job.path + " を削除できません: " + std::strerror(errno));
            return;
        }
        WriteFileAtomically(job.path, job.journal.Encode());
    } catch (const std::exception& error) {
        m_onError(error.what());
    }
}
