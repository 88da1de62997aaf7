#pragma once
// Where csv and pdf write: "-" and /dev/stdout stand for the command's
// output; an existing character device or pipe is written directly, for it
// cannot be replaced; any other path names a file that is replaced whole or
// not at all, through the checked writer.

#include "store/FileIO.h"

#include <ostream>
#include <string>

class TOutputTarget {
public:
    TOutputTarget(const std::string& path, std::ostream& standardOutput);

    // Whether the target is a file replaced whole: the only kind that
    // could be a document.
    bool IsFile() const { return m_kind == Kind::File; }
    const std::string& Path() const { return m_path; }

    // Writes the bytes produce gives. A failed write raises: EFCreateError
    // naming the path with the cause for a file or device.
    void Write(const FileProducer& produce) const;

private:
    enum class Kind { Output, Device, File };

    void WriteToDevice(const FileProducer& produce) const;

    std::string m_path;
    std::ostream& m_standardOutput;
    Kind m_kind;
};
