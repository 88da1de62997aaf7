/*
 * Builds file identities from stat results, folding the modification time into one nanosecond
 * count so that two identities compare by equality of their five fields.
 */
#include "store/FileIdentity.h"

#include <sys/stat.h>

TFileIdentity::TFileIdentity(const struct stat& info)
    : m_exists(true),
      m_device(info.st_dev),
      m_inode(info.st_ino),
      m_size(info.st_size),
      m_modifiedNs(static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec)
{
}

TFileIdentity TFileIdentity::Of(const std::string& fileName)
{
    struct stat info;
    if (::stat(fileName.c_str(), &info) != 0)
        return {};
    return TFileIdentity(info);
}

bool TFileIdentity::ChangedAt(const std::string& fileName) const
{
    const TFileIdentity now = Of(fileName);
    // Only a file seen both then and now can count as changed; when either side is missing the
    // result is false.
    return m_exists && now.m_exists && now != *this;
}

TFileIdentity TFileIdentity::FromParts(const TParts& parts)
{
    TFileIdentity identity;
    identity.m_exists = parts.exists;
    identity.m_device = parts.device;
    identity.m_inode = parts.inode;
    identity.m_size = parts.size;
    identity.m_modifiedNs = parts.modifiedNs;
    return identity;
}
