#pragma once
#include <QString>

// The application folder: where the database file, the "settings" folder, the
// picture store "images" and the description store "desc" live. It is the
// executable's folder unless a front end set another one (--home) or the
// environment names one (FERROWIND_HOME).
namespace AppHome {

// Sets the application folder explicitly; an empty text goes back to the
// default (FERROWIND_HOME, else the executable's folder).
void Set(const QString &dir);

// The application folder, absolute, with a trailing separator.
QString Dir();

// The folder without the trailing separator.
QString DirNoSep();

} // namespace AppHome

// The platform's path separator as the system writes it in paths it builds.
inline constexpr QChar kPathSep = QChar(u'/');
