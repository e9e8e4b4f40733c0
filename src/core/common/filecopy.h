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
