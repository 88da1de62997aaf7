#pragma once
// A file sink that collects the bytes in a string.

#include "store/FileSink.h"

#include <string>

class TStringSink : public TFileSink {
public:
    void Write(std::string_view bytes) override { m_bytes.append(bytes); }
    void Rewind() override { m_bytes.clear(); }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};
