#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class TDm;

// Database file, connection and schema: creating the file when it is
// missing, opening the one connection, adding any missing table.
namespace DoAccess {

// Creates an empty database file at `path`. On failure the message is the
// start-up failure text for "创建数据库失败，错误信息：".
bool CreateDatabase(const QString &path, QString *message);

// Opens the connection of `dm` with a connection string
// ("Provider=SQLite;Data Source=PATH", or just a path). Closes it first when
// open. On failure the plain error text.
bool OpenConnection(const QString &connectionString, TDm &dm, QString *error);

// Whether a connection text opens: a connection of its own is opened and
// closed again; the program's connection is not touched. On failure the
// plain error text.
bool TryConnection(const QString &connectionText, QString *error);

// Opens the database file at `path`; on failure the start-up failure text for
// "打开数据库失败，错误信息：".
bool OpenDatabase(TDm &dm, const QString &path, QString *message);

// The nine table names in creation order.
QStringList GetSchemaTableNames();

// One flag per name: whether the database holds a table of that name
// (compared without regard to case). On failure the plain error text.
QList<bool> FindSchemaTables(TDm &dm, const QStringList &names, QString *error);

// Creates every table of `names` that the database lacks; DataType gets its
// six rows when it is created. On failure the start-up failure text for
// "创建数据表格失败，错误信息：".
bool CreateMissingTables(TDm &dm, const QStringList &names, QString *message);

// The start-up steps: create the file when missing, open it, complete the
// tables. On failure the message of the step that failed.
bool StartDatabase(TDm &dm, QString *message);

} // namespace DoAccess
