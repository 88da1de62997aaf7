/*
 * Puts a writer thread between a producer and a target sink. Write and WritePiece queue pieces
 * under m_mutex, and Run takes them one at a time and writes them to the target with the mutex
 * released. m_changed wakes either side. The writer's first failure is kept in m_failure and
 * raised again at every later Write, WritePiece, Rewind or Finish.
 */
#include "store/PipelinedSink.h"

// m_thread is the last member, so the writer starts only after everything it reads is built.
TPipelinedSink::TPipelinedSink(TFileSink& target) : m_target(target), m_thread([this] { Run(); }) {}

TPipelinedSink::~TPipelinedSink()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void TPipelinedSink::Write(std::string_view bytes)
{
    std::string piece(bytes);
    WritePiece(piece);
}

void TPipelinedSink::WritePiece(std::string& piece)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < kDepth || m_failure; });
    RaiseFailure();
    m_queue.push_back(std::move(piece));
    piece.clear();
    if (!m_spare.empty()) {
        piece = std::move(m_spare.back());
        m_spare.pop_back();
        piece.clear();
    }
    lock.unlock();
    m_changed.notify_all();
}

void TPipelinedSink::Rewind()
{
    std::unique_lock lock(m_mutex);
    WaitIdle(lock);
    RaiseFailure();
    m_target.Rewind();  // the writer is idle: the target is ours alone
}

void TPipelinedSink::Finish()
{
    std::unique_lock lock(m_mutex);
    WaitIdle(lock);
    RaiseFailure();
}

void TPipelinedSink::WaitIdle(std::unique_lock<std::mutex>& lock)
{
    m_changed.wait(lock, [this] { return (m_queue.empty() && !m_writing) || m_failure; });
}

void TPipelinedSink::RaiseFailure()
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void TPipelinedSink::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_stop; });
        if (m_stop)
            return;
        std::string piece = std::move(m_queue.front());
        m_queue.pop_front();
        // m_writing keeps WaitIdle from returning while the queue is empty but this piece is still
        // unwritten.
        m_writing = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            m_target.Write(piece);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_writing = false;
        // The used buffer goes to m_spare, so WritePiece can hand its capacity back to the
        // producer.
        m_spare.push_back(std::move(piece));
        if (failure) {
            m_failure = failure;
            m_queue.clear();
        }
        m_changed.notify_all();
    }
}
