#include "store/ExtendedAttributes.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/xattr.h>

namespace {

// A file system without extended attributes answers with this.
bool Unsupported(int error)
{
    return error == ENOTSUP;
}

// Fills bytes from a call that gives the size when passed no buffer;
// false when it fails. The size is asked again when it grew in between.
bool ReadSized(const std::function<ssize_t(char*, std::size_t)>& read, std::string& bytes)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// The names in a list the kernel gives: each ends with a NUL.
std::vector<std::string> Names(const std::string& list)
{
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = list.find('\0', start);
        names.push_back(list.substr(start, end - start));
        start = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

bool NamesOf(int fd, std::vector<std::string>& names)
{
    std::string list;
    if (!ReadSized([fd](char* data, std::size_t size) { return ::flistxattr(fd, data, size); }, list))
        return Unsupported(errno);
    names = Names(list);
    return true;
}

}  // namespace

TExtendedAttributes::TExtendedAttributes(const std::string& path)
{
    std::string list;
    if (!ReadSized([&path](char* data, std::size_t size) { return ::llistxattr(path.c_str(), data, size); }, list)) {
        m_complete = Unsupported(errno);
        return;
    }
    for (std::string& name : Names(list)) {
        std::string value;
        const bool read = ReadSized(
            [&](char* data, std::size_t size) { return ::lgetxattr(path.c_str(), name.c_str(), data, size); }, value);
        if (read)
            m_attributes.emplace_back(std::move(name), std::move(value));
        else if (errno != ENODATA)  // gone since the list was made
            m_complete = false;
    }
}

bool TExtendedAttributes::ApplyTo(int fd) const
{
    if (!m_complete)
        return false;
    for (const TAttribute& attribute : m_attributes)
        if (!SetOn(fd, attribute))
            return false;
    return RemoveOthers(fd);
}

// Sets only a value that differs: a new file often holds a label already
// that the user could not set.
bool TExtendedAttributes::SetOn(int fd, const TAttribute& attribute) const
{
    // Named, not bound: clang 14 cannot capture a structured binding.
    const std::string& name = attribute.first;
    const std::string& value = attribute.second;
    std::string current;
    if (ReadSized([&](char* data, std::size_t size) { return ::fgetxattr(fd, name.c_str(), data, size); }, current) &&
        current == value)
        return true;
    return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0;
}

bool TExtendedAttributes::RemoveOthers(int fd) const
{
    std::vector<std::string> names;
    if (!NamesOf(fd, names))
        return false;
    for (const std::string& name : names) {
        const bool wanted = std::any_of(m_attributes.begin(), m_attributes.end(),
                                        [&name](const TAttribute& attribute) { return attribute.first == name; });
        if (!wanted && ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}
