#include "database/doaccess_schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>

#include <optional>

#include "common/messages.h"
#include "common/storefiles.h"
#include "database/dbconnection.h"
#include "database/doaccess_store.h"
#include "database/schemadefs.h"
#include "database/tdm.h"

namespace {

// Opens the embedded database file at `path` on the (closed) connection.
QString openFile(const QString &path, TDm &dm)
{
    QSqlDatabase &db = dm.Adc();
    // A file that cannot be written, or that lies in a folder that cannot be
    // written (a shared copy, a backup being looked at), is opened for
    // reading only. Without a writable folder the engine cannot keep its
    // shared-memory file beside it; the file is then read as it is, which is
    // safe since nothing can change it there either.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const bool readOnly = file.exists() && (!file.isWritable() || !folder.isWritable());
    QStringList options;
    if (readOnly) {
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
        const bool sideFiles = QFileInfo::exists(path + QStringLiteral("-wal"))
                               || QFileInfo::exists(path + QStringLiteral("-shm"));
        if (!folder.isWritable() && !sideFiles) {
            options << QStringLiteral("QSQLITE_OPEN_URI");
            db.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString()
                               + QStringLiteral("?immutable=1"));
        } else {
            db.setDatabaseName(path);
        }
    } else {
        db.setDatabaseName(path);
    }
    db.setConnectOptions(options.join(u';'));
    dm.SetReadOnly(readOnly);
    if (path.isEmpty())
        return DbFileNotNamedText();
    if (!QFileInfo::exists(path))
        return DbFileMissingText(path);
    if (!db.open())
        return DbErrorText(db.lastError());
    return QString();
}

// Opens a connection to a PostgreSQL server. The password comes from the
// connection text when it carried one, else from the client library's own
// sources (PGPASSWORD, the password file).
QString openServer(const DbConnectionInfo &info, TDm &dm)
{
    QSqlDatabase &db = dm.Adc();
    db.setHostName(info.host);
    if (info.port > 0)
        db.setPort(info.port);
    db.setDatabaseName(info.database);
    db.setUserName(info.user);
    db.setPassword(info.password);
    QStringList options{QStringLiteral("connect_timeout=20"),
                        QStringLiteral("application_name=ferrowind")};
    for (const QString &o : info.options.split(u';', Qt::SkipEmptyParts))
        options << o;
    db.setConnectOptions(options.join(u';'));
    const bool ok = db.open();
    // The password is not kept with the connection once it is open.
    db.setPassword(QString());
    if (!ok)
        return DbErrorText(db.lastError());
    return QString();
}

// The one-time step for a database that earlier versions wrote, in the
// transaction that adds the table of stored files:
// - description cells that hold absolute paths into a description store
//   become references relative to the application folder ("desc/NAME"),
//   so that the folder can be moved or copied; other paths stay as they
//   are (they are still read);
// - on a server, the amount columns lose the size limit that earlier
//   versions gave them (the embedded file keeps any amount), so that both
//   engines keep the same values. A database user who may not change the
//   tables starts all the same; amounts beyond that limit are then refused
//   there with the server's message.
void upgradeEarlierVersion(TDm &dm)
{
    DoAccess::RewriteDescriptionPaths(dm, DescriptionReferenceOf);
    const QStringList widen = dm.Dialect().UnlimitedDecimalSql();
    if (widen.isEmpty())
        return;
    dm.Run(QStringLiteral("SAVEPOINT fw_widen"));
    try {
        for (const QString &sql : widen)
            dm.Run(sql);
        dm.Run(QStringLiteral("RELEASE SAVEPOINT fw_widen"));
    } catch (const DbError &) {
        dm.Run(QStringLiteral("ROLLBACK TO SAVEPOINT fw_widen"));
    }
}

} // namespace

namespace {

// The columns of later versions that the existing tables lack.
QList<Schema::AddedColumn> missingColumns(TDm &dm, const QStringList &names)
{
    QList<Schema::AddedColumn> missing;
    for (const Schema::AddedColumn &added : Schema::AddedColumns()) {
        if (!names.contains(added.table, Qt::CaseInsensitive))
            continue;
        QStringList present;
        for (const QVariant &v : dm.Column(dm.Dialect().ColumnNamesSql(), {added.table}))
            present << v.toString();
        // Only a table of ours (with its key) that lacks the column; one
        // this run is creating has none yet.
        const TableDef *def = Schema::Table(added.table);
        if (def && present.contains(def->key, Qt::CaseInsensitive)
            && !present.contains(added.column, Qt::CaseInsensitive))
            missing << added;
    }
    return missing;
}

// SQLite's SQLITE_BUSY and SQLITE_LOCKED: another connection holds the file.
bool isBusy(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == u"5" || code == u"6";
}

// 200 pauses of 50 ms: ten seconds for another program to make the file.
constexpr int kCreateAttempts = 200;

} // namespace

namespace DoAccess {

bool CreateDatabase(const QString &path, QString *message)
{
    QString error;
    {
        const QString name = QStringLiteral("ferrowind-create");
        const SqlDialect file(DbEngine::SQLite);
        QSqlDatabase db = QSqlDatabase::addDatabase(file.DriverName(), name);
        db.setDatabaseName(path);
        bool ok = db.open();
        if (ok) {
            // Two programs starting at once on a new file both switch it to
            // WAL; the switch can fail at once with "database is locked"
            // while the other one makes it, without waiting for the busy
            // timeout. Such an attempt is made again after a short pause.
            QSqlQuery q(db);
            for (int attempt = 0;; ++attempt) {
                for (const QString &sql : file.CreateFileStatements()) {
                    ok = q.exec(sql);
                    if (!ok)
                        break;
                }
                ok = ok && q.next();
                if (ok || !isBusy(q.lastError()) || attempt >= kCreateAttempts)
                    break;
                q.finish();
                QThread::msleep(50);
            }
            if (!ok)
                error = DbErrorText(q.lastError());
            q.finish();
        } else {
            error = DbErrorText(db.lastError());
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (ok && !QFileInfo::exists(path)) {
            ok = false;
            error = DbFileUncreatableText();
        }
        if (ok)
            return true;
    }
    if (message)
        *message = FatalErrorText(CreateDatabaseFailedPrefix(), error);
    return false;
}

bool OpenConnection(const QString &connectionString, TDm &dm, QString *error)
{
    DbConnectionInfo info;
    QString err;
    if (!ParseConnectionText(connectionString, &info, &err)) {
        dm.Close();
        if (error)
            *error = err;
        return false;
    }
    dm.UseEngine(info.engine);
    const QString driver = dm.Dialect().DriverName();
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        err = DriverNotLoadedText(driver);
    } else {
        err = info.engine == DbEngine::PostgreSQL ? openServer(info, dm) : openFile(info.path, dm);
    }
    if (err.isEmpty()) {
        // Opening a file is lazy: read the schema once so that a damaged
        // file or a file that is no database fails here, not later.
        QSqlQuery &q = dm.AdqExec();
        q.finish();
        if (!q.exec(dm.Dialect().ProbeSql())) {
            err = DbErrorText(q.lastError());
        } else {
            q.finish();
            for (const QString &sql : dm.Dialect().OpenStatements(dm.IsReadOnly())) {
                if (!q.exec(sql)) {
                    err = DbErrorText(q.lastError());
                    break;
                }
                q.finish();
            }
        }
        if (err.isEmpty())
            dm.Dialect().RegisterFunctions(dm.Adc(), &err);
    }
    if (err.isEmpty()) {
        dm.SetConnectionText(connectionString);
        return true;
    }
    dm.Close();
    if (error)
        *error = err;
    return false;
}

bool TryConnection(const QString &connectionText, QString *error)
{
    TDm probe;
    return OpenConnection(connectionText, probe, error);
}

bool OpenDatabase(TDm &dm, const QString &path, QString *message)
{
    QString err;
    if (OpenConnection(TDm::ConnectionStringFor(path), dm, &err))
        return true;
    if (message)
        *message = FatalErrorText(OpenDatabaseFailedPrefix(), err);
    return false;
}

QStringList GetSchemaTableNames()
{
    QStringList names;
    for (const TableDef &t : Schema::Tables())
        names << t.name;
    return names;
}

QList<bool> FindSchemaTables(TDm &dm, const QStringList &names, QString *error)
{
    QList<bool> flags;
    if (!dm.IsOpen()) {
        if (error)
            *error = DbNotOpenText();
        return flags;
    }
    if (const QString listSql = dm.Dialect().SchemaTablesSql(); !listSql.isEmpty()) {
        try {
            QStringList present;
            for (const QVariant &v : dm.Column(listSql))
                present << v.toString();
            for (const QString &n : names)
                flags << present.contains(n, Qt::CaseInsensitive);
        } catch (const DbError &e) {
            if (error)
                *error = e.message();
        }
        return flags;
    }
    const QStringList present = dm.Adc().tables(QSql::AllTables);
    if (dm.Adc().lastError().isValid() && present.isEmpty()) {
        const QString e = DbErrorText(dm.Adc().lastError());
        if (!e.isEmpty()) {
            if (error)
                *error = e;
            return flags;
        }
    }
    for (const QString &n : names)
        flags << present.contains(n, Qt::CaseInsensitive);
    return flags;
}

bool CreateMissingTables(TDm &dm, const QStringList &names, QString *message)
{
    const QString prefix = CreateTablesFailedPrefix();
    QString err;
    QList<bool> flags = FindSchemaTables(dm, names, &err);
    if (!err.isEmpty()) {
        if (message)
            *message = FatalErrorText(prefix, err);
        return false;
    }
    if (flags.size() != names.size()) {
        if (message)
            *message = FatalErrorText(prefix, TableCountMismatchText());
        return false;
    }
    try {
        // Two programs may start at once on a new database: the tables are
        // created by one of them, the other waits for the write lock and
        // finds them.
        // Tables made by an earlier version get the columns added since.
        std::optional<TDm::Transaction> tx;
        if (!dm.IsReadOnly()
            && (flags.contains(false) || !dm.Dialect().BootstrapStatements().isEmpty()
                || !missingColumns(dm, names).isEmpty())) {
            tx.emplace(dm);
            const QList<bool> again = FindSchemaTables(dm, names, &err);
            if (again.size() == names.size())
                flags = again;
            for (const QString &sql : dm.Dialect().BootstrapStatements())
                dm.Run(sql);
            for (const Schema::AddedColumn &added : missingColumns(dm, names)) {
                const TableDef *def = Schema::Table(added.table);
                const ColumnDef *column = def ? def->Column(added.column) : nullptr;
                if (column)
                    dm.Run(dm.Dialect().AddColumnSql(def->name, *column));
            }
        }
        // A database of an earlier version gets the table of stored files
        // now, and with it the one-time step of this version.
        const qsizetype storeAt = names.indexOf(QStringLiteral("StoreFile"));
        const qsizetype itemsAt = names.indexOf(QStringLiteral("BaseData"));
        const bool upgrade = storeAt >= 0 && !flags.at(storeAt) && itemsAt >= 0 && flags.at(itemsAt);
        for (int i = 0; i < names.size(); ++i) {
            if (flags.at(i))
                continue;
            const TableDef *def = Schema::Table(names.at(i));
            if (!def)
                throw DbError(UnknownTableText(names.at(i)));
            dm.Run(dm.Dialect().CreateTableSql(*def));
            if (def->name == u"DataType") {
                for (const Schema::DataTypeRow &r : Schema::DataTypeRows())
                    dm.Run(QStringLiteral("INSERT INTO DataType(\"tID\",\"tName\",\"tTableName\") VALUES(?,?,?)"),
                           {r.tID, r.tName, r.tTableName});
            }
        }
        if (upgrade)
            upgradeEarlierVersion(dm);
        if (tx)
            tx->Commit();
    } catch (const DbError &e) {
        if (message)
            *message = FatalErrorText(prefix, e.message());
        return false;
    }
    dm.SetRunSchemaState(-1); // looked at again when first needed
    // Indexes on the columns the stores look rows up by. They only speed
    // things up: a table of an older file that lacks such a column keeps
    // working without its index, and a file that is read only goes without.
    for (const QString &name : dm.IsReadOnly() ? QStringList() : names) {
        if (const TableDef *def = Schema::Table(name)) {
            for (const QString &sql : dm.Dialect().CreateIndexSql(*def)) {
                QString ignored;
                dm.Exec(sql, {}, &ignored);
            }
        }
    }
    return true;
}

bool StartDatabase(TDm &dm, QString *message)
{
    const QString chosen = DbChoice::Chosen();
    if (!chosen.isEmpty()) {
        QString err;
        // A database file named there is made when missing, as Data2.db is.
        DbConnectionInfo info;
        if (ParseConnectionText(chosen, &info, nullptr) && info.engine == DbEngine::SQLite
            && !QFileInfo::exists(info.path) && !CreateDatabase(info.path, message))
            return false;
        if (!OpenConnection(chosen, dm, &err)) {
            if (message)
                *message = FatalErrorText(OpenDatabaseFailedPrefix(), err);
            return false;
        }
        return CreateMissingTables(dm, GetSchemaTableNames(), message);
    }
    const QString path = TDm::DatabasePath();
    if (!QFileInfo::exists(path) && !CreateDatabase(path, message))
        return false;
    if (!OpenDatabase(dm, path, message))
        return false;
    return CreateMissingTables(dm, GetSchemaTableNames(), message);
}

} // namespace DoAccess
