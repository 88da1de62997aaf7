#pragma once
// Which file a path named at one moment: device, inode, size and
// modification time. Two identities differ when the file was replaced or
// written in between.

#include <cstdint>
#include <string>

struct stat;

class TFileIdentity {
public:
    // No file.
    TFileIdentity() = default;
    explicit TFileIdentity(const struct stat& info);
    // The file at fileName now (links followed); none when it cannot be seen.
    static TFileIdentity Of(const std::string& fileName);

    bool Exists() const { return m_exists; }
    // Whether the file at fileName is another file than this one, or was
    // written since. A file that did not exist then, or is gone now, has
    // nothing another program wrote that a save would lose.
    bool ChangedAt(const std::string& fileName) const;

    bool operator==(const TFileIdentity&) const = default;

    // The identity as plain numbers, to keep it in a file and read it back.
    struct TParts {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
    };
    TParts Parts() const { return {m_exists, m_device, m_inode, m_size, m_modifiedNs}; }
    static TFileIdentity FromParts(const TParts& parts);

private:
    bool m_exists = false;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_size = 0;
    std::int64_t m_modifiedNs = 0;
};
