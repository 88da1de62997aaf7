#pragma once
// A write-only QIODevice over a TFileSink, so that Qt's PDF writer streams
// its output through the checked writers instead of a file of its own.
// Qt's writer does not look at failed writes: the first failure is kept,
// every later write is refused, and Finish raises it.

#include "store/FileSink.h"

#include <QIODevice>

#include <exception>
#include <string>

class TSinkDevice : public QIODevice {
public:
    // Opens the device for writing.
    explicit TSinkDevice(TFileSink& sink);

    // Whether a write has failed; the job can stop early.
    bool Failed() const { return static_cast<bool>(m_failure); }
    // Raises the first failure, if any.
    void CheckFailure() const;
    // Writes what is buffered; raises the first failure.
    void Finish();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Flush();

    TFileSink& m_sink;
    std::string m_buffer;  // Qt writes in small pieces: they go out together
    std::exception_ptr m_failure;
};
