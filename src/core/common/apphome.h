#pragma once
#include <QString>

// The application folder: where the database file, the "settings" folder, the
// picture store "images" and the description store "desc" live. It is, in
// this order:
//   1. the folder a front end set (--home DIR),
//   2. the folder the environment variable FERROWIND_HOME names,
//   3. the executable's folder when it already holds a Data2.db (a portable
//      installation, carried around with its data, keeps working),
//   4. the user's data folder of the platform (on Linux
//      ~/.local/share/ferrowind, or $XDG_DATA_HOME/ferrowind).
// The executable's folder is no longer the default: in a build tree a clean
// rebuild would delete it, and a system-wide installation cannot write there.
namespace AppHome {

// Which rule chose the folder.
enum class Source { Option, Environment, Portable, UserData };

struct Resolution {
    QString dir;    // absolute, without a trailing separator
    Source source = Source::UserData;
    // Why this folder, in one short phrase (translated) for the command line's
    // help ("given with --home", ...).
    QString Why() const;
};

// Sets the application folder explicitly; an empty text goes back to the
// rules above.
void Set(const QString &dir);

// The folder and the rule that chose it. Resolved once and kept until the
// next Set(); nothing is created on disk.
Resolution Resolve();

// The application folder, absolute, with a trailing separator.
QString Dir();

// The folder without the trailing separator.
QString DirNoSep();

// The user's data folder of rule 4 (empty when the platform has none).
QString UserDataDir();

} // namespace AppHome

// The platform's path separator as the system writes it in paths it builds.
inline constexpr QChar kPathSep = QChar(u'/');
