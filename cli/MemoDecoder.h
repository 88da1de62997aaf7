#pragma once
// The texts of a memo in UTF-8 for output. Bytes that are not valid code
// page 932 come out as U+FFFD, and the error output says which memo and
// which part holds them: the document itself is never changed by reading.

#include "cli/CommandIo.h"
#include "store/QuorvexDataAccessSystem.h"

#include <string>
#include <string_view>
#include <vector>

class TMemoDecoder {
public:
    TMemoDecoder(const TQuorvexDataAccessSystem& store, CommandIo& io) : m_store(store), m_io(io) {}

    std::string Title(int row);
    std::vector<std::string> Keywords(int row);
    // Lines separated by CR LF, as stored.
    std::string Text(int row);
    // The raw title for a message about the memo, which notes nothing.
    std::string MessageTitle(int row) const;

private:
    std::string Decoded(std::string_view cp932, int row, const char* part);
    std::string Cell(const char* column, int row) const;

    const TQuorvexDataAccessSystem& m_store;
    CommandIo& m_io;
};
