#include "store/LargeBuffer.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

TLargeBuffer::Bytes TLargeBuffer::Allocate(std::size_t size)
{
    if (size < kHugePage) {
        Bytes bytes(static_cast<char*>(std::malloc(size == 0 ? 1 : size)));
        if (!bytes)
            throw std::bad_alloc();
        return bytes;
    }
    // Whole huge pages, aligned to them; advised before the first touch,
    // which is what gives them their pages.
    if (size > SIZE_MAX - kHugePage)
        throw std::bad_alloc();
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    Bytes bytes(static_cast<char*>(std::aligned_alloc(kHugePage, rounded)));
    if (!bytes)
        throw std::bad_alloc();
    ::madvise(bytes.get(), rounded, MADV_HUGEPAGE);
    return bytes;
}
