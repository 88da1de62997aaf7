/*
 * Shortens a path until the caller's fits test accepts it. It drops leading folders behind ".../",
 * then drops the root, and falls back to the bare file name.
 */
#include "app/PathShortener.h"

#include <QStringList>

QString ShortenPath(const QString& path, const std::function<bool(const QString&)>& fits)
{
    // An empty path, or one that already fits, comes back unchanged.
    if (path.isEmpty() || fits(path))
        return path;
    const bool rooted = path.startsWith(u'/');
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return path;
    // The file name is always kept, so a single-part path such as "/a.txt" comes straight out of
    // the loop.
    const QString fileName = parts.takeLast();
    const QString root = rooted ? QStringLiteral("/") : QString();
    // Drop the leading folders one by one.
    while (!parts.isEmpty()) {
        // With "/home/u/docs/a.txt" the tries are "/.../u/docs/a.txt", then "/.../docs/a.txt",
        // then "/.../a.txt".
        parts.removeFirst();
        QString candidate = root + QStringLiteral(".../");
        for (const QString& folder : parts)
            candidate += folder + u'/';
        candidate += fileName;
        if (fits(candidate))
            return candidate;
    }
    const QString withoutRoot = QStringLiteral(".../") + fileName;
    if (rooted && fits(withoutRoot))
        return withoutRoot;
    // The bare name is returned even when fits rejects it too.
    return fileName;
}
