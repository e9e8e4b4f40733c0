#pragma once
#include <QString>

// Copying of picture and description files: this runs for every picture of
// every item, so it is a handful of system calls per file.

enum class CopyResult { Copied, NoSource, Failed };

// Deletes `target`, then copies `source` to it (a new file, never written
// through an existing file or link). A missing source leaves no target
// behind; a copy that fails half-way is removed. The target's folder must
// exist. A source that is no regular file (a FIFO, a socket, a device) is
// treated as missing and never opened in a way that could block. With
// `confineTo`, a source that is a symbolic link leading outside that folder
// is not copied (Failed): a package's folder cannot hand out other files.
CopyResult ReplaceWithCopy(const QString &source, const QString &target, const QString &confineTo = {});
