#pragma once
// The baseline of every save: bytes written to a file and flushed to disk
// in the plain way, as `dd conv=fsync` does, with no check of any kind.

#include <string>
#include <string_view>

void PlainWrite(const std::string& file, std::string_view bytes);
