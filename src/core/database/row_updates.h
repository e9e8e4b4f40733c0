#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TDm;

namespace DoAccess {

// Writes new values into rows of `table` found by their integer key `key`:
// each row is the key followed by one value per column (text or NULL). A
// server takes many rows per statement; every value is a bound parameter.
// Throws DbError.
void UpdateRowsByKey(TDm &dm, const QString &table, const QString &key, const QStringList &columns,
                     const QList<QVariantList> &rows);

} // namespace DoAccess
