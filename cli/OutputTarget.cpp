/*
 * Decides once, at construction, how csv and pdf output reaches its path, and supplies the sink
 * that the producer writes into. The path "-" or /dev/stdout goes to the given stream, flushed at
 * the end. An existing character device or FIFO is opened and fed with raw writes, and anything
 * else goes through WriteFileAtomically. Both direct sinks refuse Rewind, since bytes already sent
 * cannot be taken back.
 */
#include "cli/OutputTarget.h"

#include "store/Exceptions.h"
#include "store/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDeviceOrPipe(const std::string& path)
{
    struct stat info {};
    // A path that cannot be stat'ed, such as one not yet created, is treated as a file.
    return ::stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

// The bytes go out as they come: there is no start to go back to.
[[noreturn]] void RefuseRewind() { throw Exception("出力を最初から書き直すことはできません"); }

class TStreamSink : public TFileSink {
public:
    explicit TStreamSink(std::ostream& out) : m_out(out) {}
    void Write(std::string_view bytes) override
    {
        if (!m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            throw Exception("出力に書き込めません");
    }
    void Rewind() override { RefuseRewind(); }

private:
    std::ostream& m_out;
};

class TDeviceSink : public TFileSink {
public:
    TDeviceSink(const std::string& path, int fd) : m_path(path), m_fd(fd) {}
    void Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
            // A write interrupted by a signal before any byte went out is simply retried.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                throw EFCreateError(m_path, written < 0 ? errno : EIO);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    void Rewind() override { RefuseRewind(); }

private:
    // Refers to the owning target's path, which lives longer than the sink made inside
    // WriteToDevice.
    const std::string& m_path;
    int m_fd;
};

}  // namespace

TOutputTarget::TOutputTarget(const std::string& path, std::ostream& standardOutput)
    : m_path(path), m_standardOutput(standardOutput), m_kind(Kind::File)
{
    if (path == "-" || path == "/dev/stdout")
        m_kind = Kind::Output;
    else if (IsDeviceOrPipe(path))
        m_kind = Kind::Device;
}

void TOutputTarget::Write(const FileProducer& produce) const
{
    switch (m_kind) {
    case Kind::Output: {
        TStreamSink sink(m_standardOutput);
        produce(sink);
        if (!m_standardOutput.flush())
            throw Exception("出力に書き込めません");
        return;
    }
    case Kind::Device: WriteToDevice(produce); return;
    case Kind::File: WriteFileAtomically(m_path, produce); return;
    }
}

void TOutputTarget::WriteToDevice(const FileProducer& produce) const
{
    TFileDescriptor fd(::open(m_path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd.Valid())
        throw EFCreateError(m_path, errno);
    TDeviceSink sink(m_path, fd.Get());
    produce(sink);
    // The close result is checked too, so an error reported only at close still fails the command.
    if (!fd.Close())
        throw EFCreateError(m_path, errno);
}
