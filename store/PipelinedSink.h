#pragma once
// A sink that hands each piece to another sink on a thread of its own, so
// that the producer makes the next piece while the last one is written:
// with two cores a save takes about the longer of the two, not their sum.
// At most two pieces wait; Write blocks while the writer is behind. A
// failure of the writer is raised at the producer's next Write, Rewind or
// Finish, and whatever is still queued is dropped.

#include "store/FileSink.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TPipelinedSink : public TFileSink {
public:
    explicit TPipelinedSink(TFileSink& target);
    // Stops the writer; pieces not written yet are dropped.
    ~TPipelinedSink() override;
    TPipelinedSink(const TPipelinedSink&) = delete;
    TPipelinedSink& operator=(const TPipelinedSink&) = delete;

    void Write(std::string_view bytes) override;
    // Queues piece itself, once there is room, and gives it a spare buffer
    // in its place.
    void WritePiece(std::string& piece) override;
    // Waits for the writer, then drops every byte on the target.
    void Rewind() override;
    // Waits until every piece has reached the target.
    void Finish();

private:
    static constexpr std::size_t kDepth = 2;

    TFileSink& m_target;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    std::vector<std::string> m_spare;
    bool m_writing = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    std::thread m_thread;

    void Run();
    // With the mutex held: until nothing is queued or being written.
    void WaitIdle(std::unique_lock<std::mutex>& lock);
    void RaiseFailure();
};
