/*
 * Each writer prints either the raw UTF-8 or ShowInvisible's coded form, chosen by the terminal
 * flag of the stream it writes to. Message codes invisible characters whether or not the error
 * output is a terminal.
 */
#include "cli/CommandIo.h"

#include "store/VisibleText.h"

void CommandIo::PrintLine(std::string_view utf8)
{
    if (outIsTerminal)
        out << ShowInvisible(utf8) << '\n';
    else
        out << utf8 << '\n';
}

void CommandIo::PrintText(std::string_view utf8)
{
    if (outIsTerminal)
        out << ShowInvisible(utf8, U"\n\t");
    else
        out << utf8;
}

void CommandIo::ReportLine(std::string_view utf8)
{
    if (errIsTerminal)
        err << ShowInvisible(utf8) << '\n';
    else
        err << utf8 << '\n';
}

void CommandIo::Message(std::string_view message) { err << "vellora-doc: " << ShowInvisible(message) << '\n'; }
