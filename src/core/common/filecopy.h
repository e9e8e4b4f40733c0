#pragma once
#include <QString>

// Copying of picture and description files: this runs for every picture of
// every item, so it is a handful of system calls per file.

enum class CopyResult { Copied, NoSource, Failed };

// Replaces `target` by a copy of `source`. An existing target (file or
// link) is replaced only by a whole copy, made under a temporary name beside
// it (see common/unfinishedfiles.h); nothing is written through an existing
// file or link. A missing source, or a copy that fails, leaves
// no target behind (the old one is deleted). The target's folder must
// exist. A source that is no regular file (a FIFO, a socket, a device) is
// treated as missing and never opened in a way that could block. With
// `confineTo`, a source that is a symbolic link leading outside that folder
// is not copied (Failed): a package's folder cannot hand out other files.
CopyResult ReplaceWithCopy(const QString &source, const QString &target, const QString &confineTo = {});

// What a file holds, for deciding whether two files are the same: the
// SHA-256 of its bytes (lower-case hexadecimal) and its size. `found` is
// false when there is no such regular file (as a missing source of
// ReplaceWithCopy), `failed` when it could not be read (or, with
// `confineTo`, is a link leading outside that folder).
struct FileDigest {
    bool found = false;
    bool failed = false;
    QString sha256;
    qint64 size = 0;
    bool Ok() const { return found && !failed; }
};
FileDigest DigestOfFile(const QString &path, const QString &confineTo = {});

// The SHA-256 of bytes in memory, as DigestOfFile gives it.
QString Sha256Hex(const QByteArray &bytes);
