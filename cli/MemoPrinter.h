#pragma once
// Prints memos of a document for list, search and show: as text (titles
// one a line, the text with LF line ends) or as JSON Lines, one object per
// memo with "title", "keywords", "updated" and, for show, "text".

#include "cli/CommandIo.h"
#include "cli/MemoDecoder.h"
#include "store/QuorvexDataAccessSystem.h"

#include <string>

class TMemoPrinter {
public:
    enum class Form { Text, Json };

    TMemoPrinter(const TQuorvexDataAccessSystem& store, CommandIo& io, Form form);

    // The memo's title, or its object without the text.
    void PrintSummary(int row);
    // The memo's text, or its object with the text.
    void PrintMemo(int row);
    // The memo's keywords, one a line.
    void PrintKeywords(int row);

private:
    std::string JsonObject(int row, bool withText);
    std::string JsonUpdated(int row);

    const TQuorvexDataAccessSystem& m_store;
    CommandIo& m_io;
    TMemoDecoder m_decoder;
    Form m_form;
};
