#pragma once
// Where a producer writes the bytes of a file, in order.

#include <string>
#include <string_view>

class TFileSink {
public:
    virtual ~TFileSink() = default;
    // All of the bytes, or an exception.
    virtual void Write(std::string_view bytes) = 0;
    // Writes piece's bytes and leaves piece empty. A sink that keeps the
    // bytes for later may take piece's storage and give it other storage,
    // so that a producer's buffer is handed over without a copy.
    virtual void WritePiece(std::string& piece)
    {
        Write(piece);
        piece.clear();
    }
    // Drops every byte written so far: the file starts again empty.
    virtual void Rewind() = 0;
};
