/*
 * Keeps the StoreFile table of stored names, files, digests and sizes. Lookups, inserts and
 * deletes by name go in batches of kNamesPerStatement, each batch one statement with a generated
 * list of placeholders, and every row read is turned into a StoredFile by the column order of
 * kColumns. Inserts are sorted by name, then either run one prepared statement per row or, on
 * Postgres, one statement of many rows whose RETURNING lists the names actually added. Description
 * cells holding absolute paths in five item tables are passed through a caller's function and
 * written back by key.
 */
#include "database/doaccess_store.h"

#include <algorithm>

#include <QSqlError>
#include <QSqlQuery>

#include "database/row_updates.h"
#include "database/sqldialect.h"
#include "database/tdm.h"

namespace {

// Names looked up or added per statement.
constexpr qsizetype kNamesPerStatement = 500;

// Repeats `one` n times with commas: n=3 and "?" give "?,?,?"; n=2 and "(?,?,?,?)" give two row
// tuples. n=0 gives an empty text, which the callers never pass because their loops skip empty
// input.
QString placeholders(qsizetype n, const QString &one)
{
    QStringList p;
    for (qsizetype i = 0; i < n; ++i)
        p << one;
    return p.join(u',');
}

// Relies on the query selecting kColumns first and in that order: name, file, hash, size.
DoAccess::StoredFile storedFile(const TDm::Cursor &q)
{
    return {q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString(), q.Value(3).toLongLong()};
}

const QString kColumns = QStringLiteral("\"sName\",\"sFile\",\"sHash\",\"sSize\"");

struct DescriptionColumn {
    const char *table;
    const char *key;
    const char *column;
};

// The columns of the item tables that name a description file.
const DescriptionColumn kDescriptionColumns[] = {
    {"BaseData", "bID", "商品描述"}, {"BabyData", "ID", "宝贝描述"}, {"BabyNewData", "ID", "宝贝描述"},
    {"PPData", "pID", "商品详情"},   {"YAData", "pID", "商品详情"},
};

} // namespace

namespace DoAccess {

QHash<QString, StoredFile> StoredFilesNamed(TDm &dm, const QStringList &names)
{
    QHash<QString, StoredFile> found;
    // 1200 names run three statements of 500, 500 and 200; an empty list runs none. Names without
    // a row are simply absent from the result.
    for (qsizetype from = 0; from < names.size(); from += kNamesPerStatement) {
        const QStringList part = names.mid(from, kNamesPerStatement);
        QVariantList values;
        for (const QString &n : part)
            values << n;
        TDm::Cursor q = dm.Select(QStringLiteral("SELECT %1 FROM StoreFile WHERE \"sName\" IN (%2)")
                                      .arg(kColumns, placeholders(part.size(), QStringLiteral("?"))),
                                  values);
        while (q.Next()) {
            const StoredFile f = storedFile(q);
            found.insert(f.name, f);
        }
    }
    return found;
}

QSet<QString> AddStoredFiles(TDm &dm, QList<StoredFile> entries)
{
    QSet<QString> added;
    std::sort(entries.begin(), entries.end(),
              [](const StoredFile &a, const StoredFile &b) { return a.name < b.name; });
    if (!dm.Dialect().IsPostgres()) {
        // A file has one writer at a time: each insert either adds its row
        // or finds the name taken. One statement, prepared once for all.
        if (entries.isEmpty())
            return added;
        QSqlQuery q(dm.Adc());
        if (!q.prepare(QStringLiteral("INSERT INTO StoreFile(%1) VALUES(?,?,?,?) ON CONFLICT DO NOTHING")
                           .arg(kColumns)))
            throw DbError(DbErrorText(q.lastError()));
        for (const StoredFile &f : entries) {
            q.bindValue(0, f.name);
            q.bindValue(1, f.file);
            q.bindValue(2, f.sha256);
            q.bindValue(3, f.size);
            if (!q.exec()) {
                const QString text = DbErrorText(q.lastError());
                q.finish();
                throw DbError(text);
            }
            // With ON CONFLICT DO NOTHING a taken name affects no row, so only the names this call
            // inserted are reported.
            if (q.numRowsAffected() > 0)
                added.insert(f.name);
            q.finish();
        }
        return added;
    }
    // Each batch carries up to 500 rows, that is 2000 parameters; RETURNING gives only the rows
    // inserted, leaving out the names that conflicted.
    for (qsizetype from = 0; from < entries.size(); from += kNamesPerStatement) {
        const qsizetype n = std::min(kNamesPerStatement, entries.size() - from);
        QVariantList values;
        for (qsizetype i = 0; i < n; ++i) {
            const StoredFile &f = entries.at(from + i);
            values << f.name << f.file << f.sha256 << f.size;
        }
        TDm::Cursor q = dm.Select(QStringLiteral("INSERT INTO StoreFile(%1) VALUES %2 ON CONFLICT DO NOTHING "
                                                 "RETURNING \"sName\"")
                                      .arg(kColumns, placeholders(n, QStringLiteral("(?,?,?,?)"))),
                                  values);
        while (q.Next())
            added.insert(q.Value(0).toString());
    }
    return added;
}

QHash<QString, QString> PictureFilesOtherThanJpg(TDm &dm)
{
    QHash<QString, QString> files;
    // A name "images/a" with file "images/a.jpg" is skipped; with file "images/a.gif" it is
    // listed.
    TDm::Cursor q = dm.Select(QStringLiteral("SELECT \"sName\", \"sFile\" FROM StoreFile WHERE \"sName\" LIKE "
                                             "'images/%' AND \"sFile\" <> \"sName\" || '.jpg'"));
    while (q.Next())
        files.insert(q.Value(0).toString(), q.Value(1).toString());
    return files;
}

QList<StoredFile> AllStoredFiles(TDm &dm)
{
    QList<StoredFile> all;
    TDm::Cursor q = dm.Select(QStringLiteral("SELECT %1 FROM StoreFile ORDER BY \"sName\"").arg(kColumns));
    while (q.Next())
        all << storedFile(q);
    return all;
}

void DeleteStoredFiles(TDm &dm, const QStringList &names)
{
    for (qsizetype from = 0; from < names.size(); from += kNamesPerStatement) {
        const QStringList part = names.mid(from, kNamesPerStatement);
        QVariantList values;
        for (const QString &n : part)
            values << n;
        dm.Run(QStringLiteral("DELETE FROM StoreFile WHERE \"sName\" IN (%1)")
                   .arg(placeholders(part.size(), QStringLiteral("?"))),
               values);
    }
}

qint64 RewriteDescriptionPaths(TDm &dm, const std::function<QString(const QString &)> &rewrite)
{
    qint64 rewritten = 0;
    for (const DescriptionColumn &c : kDescriptionColumns) {
        const QString table = QString::fromUtf8(c.table);
        const QString key = QString::fromUtf8(c.key);
        const QString column = QString::fromUtf8(c.column);
        QList<QVariantList> rows;
        {
            // LIKE '/%' picks cells starting with a slash. The cursor lives in this block, so
            // every row is read before UpdateRowsByKey writes to the same table.
            TDm::Cursor q = dm.Select(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 LIKE '/%'")
                                          .arg(SqlDialect::Id(key), SqlDialect::Id(column), table));
            while (q.Next()) {
                const QString to = rewrite(q.Value(1).toString());
                // An empty answer leaves the cell as it is and is not counted.
                if (!to.isEmpty())
                    rows.append({q.Value(0).toLongLong(), to});
            }
        }
        UpdateRowsByKey(dm, table, key, {column}, rows);
        rewritten += rows.size();
    }
    return rewritten;
}

} // namespace DoAccess
