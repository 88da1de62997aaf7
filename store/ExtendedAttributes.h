#pragma once
// The extended attributes of a file (user notes, POSIX ACLs, security
// labels), read from one file and given to another, so that a file
// replaced by a new one keeps them.

#include <string>
#include <utility>
#include <vector>

class TExtendedAttributes {
public:
    // Reads every attribute of the file at path (a link is not followed).
    // A file system without attributes has none.
    explicit TExtendedAttributes(const std::string& path);

    // Whether every attribute could be read.
    bool Complete() const { return m_complete; }
    // Gives the file open as fd exactly these attributes: sets those it
    // lacks or holds otherwise and removes those it has beyond them (such
    // as an ACL inherited from its folder). False when the system refuses
    // one, or when they were not all read.
    bool ApplyTo(int fd) const;

private:
    using TAttribute = std::pair<std::string, std::string>;
    bool SetOn(int fd, const TAttribute& attribute) const;
    bool RemoveOthers(int fd) const;

    std::vector<TAttribute> m_attributes;
    bool m_complete = true;
};
