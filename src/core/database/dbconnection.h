#pragma once
#include <QString>

// Where the database is: the embedded SQLite file (the default, one desk) or
// a PostgreSQL server shared by a shop team.
enum class DbEngine { SQLite, PostgreSQL };

// A connection text taken apart.
struct DbConnectionInfo {
    DbEngine engine = DbEngine::SQLite;
    QString path;      // SQLite: the database file, absolute
    QString host;      // PostgreSQL: host name, address or socket folder
    int port = 0;      // 0: the client library's default
    QString database;
    QString user;
    QString password;  // only when the text carried one; never saved
    QString options;   // further client options, "key=value;key=value"
};

// Connection texts the system understands:
//   "Provider=SQLite;Data Source=PATH", or PATH alone (a relative path is in
//     the application folder). The desktop database's provider names
//     ("Microsoft.Jet.OLEDB.4.0", "Microsoft.ACE.OLEDB.12.0") name such a
//     file too.
//   "Provider=PostgreSQL;Host=H;Port=P;Database=D;User ID=U[;Password=W]"
//   "postgresql://U[:W]@H:P/D[?key=value&...]" (also "postgres://")
//   "FILE NAME=PATH": a data link file whose last line is one of the above.
// Keys are matched without regard to case. False with a message (Chinese,
// for the seller) when the text cannot be used.
bool ParseConnectionText(const QString &text, DbConnectionInfo *info, QString *error);

// The connection text inside a data link file: its last non-empty line.
// The file may be UTF-16 with a byte-order mark, or UTF-8. Empty with a
// message when it cannot be read or holds no text.
QString ReadDataLinkFile(const QString &path, QString *error);

// Whether two connection texts reach the same database: the same file, or
// the same database of the same server for the same user (passwords and
// client options aside). A text that cannot be read reaches none.
bool SameDatabase(const QString &a, const QString &b);

// The "Provider=..." form of a connection; a password only when asked for.
QString ConnectionStringOf(const DbConnectionInfo &info, bool withPassword = false);

// The text with any password removed ("Password=" / "Pwd=" parts of a
// Provider string, the password of a postgresql:// address): what may be
// saved in settings.ini or shown. Other texts come back unchanged.
QString WithoutPassword(const QString &connectionText);

// What a program says on stderr when the connection text given on its
// command line (--db) carries a password: every user of the computer can
// read a command line while the program runs. Empty when it carries none
// (a data link file's password is in the file, not on the command line).
QString CommandLinePasswordWarning(const QString &connectionText);

// The database the programs start on. In this order:
//   1. the connection a front end set (--db CONNECTION),
//   2. the connection the environment variable FERROWIND_DB names,
//   3. none: the file Data2.db in the application folder.
namespace DbChoice {

// Sets the connection explicitly; an empty text goes back to the rules.
void Set(const QString &connectionText);

// The chosen connection text; empty for the application folder's file.
QString Chosen();

// Why this database, in one short phrase (translated) for the command line's
// help ("given with --db", ...).
QString Why();

} // namespace DbChoice
