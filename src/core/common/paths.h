#pragma once
#include <QString>

// Paths of the settings folder and small path helpers. Paths use "/" as
// separator. Folder creation is attempted and its failure ignored: the
// returned path is the same either way.

// The settings folder: the application folder + "settings" (no trailing
// separator). With `create` the folder is made, with any missing parents.
QString GetSettingsDir(bool create);

// The settings folder + "/settings.ini".
QString GetSettingsFile(bool create);

// The path without its extension (the text before the last "."; the whole
// path when it has none); that folder is created with any missing parents.
QString ForceDirForFile(const QString &filePath);

// base + name, joined as given (no separator added); that folder is created
// with any missing parents.
QString ForceSubDir(const QString &base, const QString &name);

// The text after the last "/"; the whole text when there is none.
QString ExtractNamePart(const QString &path);

// The text up to and including the last "/"; the whole text when there is
// none.
QString ExtractPathPart(const QString &path);

// The text before the last "."; the whole text when there is none. The dot
// may lie in a folder name: "a.b/c" gives "a".
QString StripExt(const QString &name);
