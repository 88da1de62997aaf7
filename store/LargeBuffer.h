#pragma once
// Memory for a large buffer that is filled once and then read all over, as
// a loaded document's bytes are by a sort of its texts: backed by huge
// pages where the system allows it, so that reads far apart do not each
// miss the processor's cache of page addresses. Only advice: where huge
// pages are not to be had, the buffer is ordinary memory.

#include <cstddef>
#include <cstdlib>
#include <memory>

class TLargeBuffer {
public:
    struct Free {
        void operator()(char* bytes) const noexcept { std::free(bytes); }
    };
    using Bytes = std::unique_ptr<char[], Free>;

    // Room for size bytes, left as it is; raises std::bad_alloc.
    static Bytes Allocate(std::size_t size);
};
