/*
 * Writes bytes to the file, truncating it first, then calls fsync so that the time includes
 * reaching the disk.
 */
#include "bench/PlainWrite.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

void PlainWrite(const std::string& file, std::string_view bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
}
