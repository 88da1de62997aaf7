#pragma once
// A job for a printer queue. The toolkit's printer cannot take a job back
// once it has started, so the job is drawn as a PDF into an unnamed
// temporary file and handed to the queue with lp only when it is whole: a
// cancelled or failed job sends nothing, and no file is left behind.

#include "print/PdfOutput.h"

#include <QString>
#include <QStringList>

class QPrinter;

// What lp is told besides the document: the choices of the printer setup.
struct TQueueOptions {
    QString Printer;
    QString Title;
    int Copies = 1;
    bool Collate = true;
    QString Sides;            // "one-sided", "two-sided-long-edge", ...
    bool GrayScale = false;
    QStringList CupsOptions;  // name, value, name, value, ...

    // The choices a printer holds after its setup dialog.
    static TQueueOptions FromPrinter(QPrinter& printer);
    // lp's arguments; the document comes on lp's standard input.
    QStringList LpArguments() const;
};

// Draws the job (its copies left to the queue) and sends it to the queue.
// Raises Exception naming the cause when the draft cannot be written or lp
// refuses the job; an exception from print passes on and nothing is sent.
void PrintToQueue(const TQueueOptions& options, TPdfJob job, const TPrintRun& print);
