/*
 * Collects QIODevice writes in a string and hands them to TFileSink once 256 KiB have gathered or
 * Finish runs. Flush turns a sink exception into a stored failure; after that every write returns
 * -1 until CheckFailure or Finish rethrows it.
 */
#include "print/SinkDevice.h"

namespace {
constexpr std::size_t BufferSize = 256 * 1024;
}  // namespace

TSinkDevice::TSinkDevice(TFileSink& sink) : m_sink(sink)
{
    m_buffer.reserve(BufferSize);
    open(QIODevice::WriteOnly);
}

void TSinkDevice::CheckFailure() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void TSinkDevice::Finish()
{
    Flush();
    CheckFailure();
}

qint64 TSinkDevice::readData(char*, qint64) { return -1; }

qint64 TSinkDevice::writeData(const char* data, qint64 size)
{
    if (m_failure)
        return -1;
    m_buffer.append(data, static_cast<std::size_t>(size));
    if (m_buffer.size() >= BufferSize)
        Flush();
    return m_failure ? -1 : size;
}

// Exceptions stop here: they must not cross Qt's writer.
void TSinkDevice::Flush()
{
    if (m_failure || m_buffer.empty())
        return;
    try {
        m_sink.Write(m_buffer);
    } catch (...) {
        m_failure = std::current_exception();
    }
    // Cleared even on failure, since every later call returns early.
    m_buffer.clear();
}
