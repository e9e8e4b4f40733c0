#include "database/doaccess_convert.h"

#include <algorithm>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/regexhelpers.h"
#include "database/convert_maps.h"
#include "database/schemadefs.h"
#include "database/idlist.h"
#include "database/row_updates.h"
#include "database/tdm.h"

namespace {

using namespace ConvertMaps;

// Largest key of a table (0 when it is empty): rows inserted afterwards
// have larger keys, which is how the rows of one copy are told apart.
qint64 maxKey(TDm &dm, const QString &table, const QString &key)
{
    return dm.Scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(SqlDialect::Id(key), table))
        .toLongLong();
}

// insert into TARGET(cols) select exprs from SOURCE where cID in (ids),
// narrowed by `condition` when one is given; the number of rows copied.
qint64 copyRows(TDm &dm, const Mapping &m, const TIntegerArray &cIDs, const QString &condition = {},
              const QString &intoTable = {}, int intoCategory = 0)
{
    // The copies may go into another category than their originals': its
    // id is bound in place of the copied cID.
    Mapping mapping = m;
    QVariantList binds;
    if (intoCategory > 0) {
        for (Entry &e : mapping.entries) {
            if (e.target == u"cID") {
                e.source = QStringLiteral("CAST(? AS %1)").arg(dm.Dialect().IntegerType());
                e.isExpr = true;
                binds << intoCategory;
            }
        }
    }
    QString sql = InsertSelectSql(dm.Dialect(), mapping, intoTable) + QStringLiteral(" WHERE \"cID\" IN (%1)").arg(IdListText(cIDs));
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    // The copies get their keys in the order of the originals: a server
    // reads a table in no set order, and exports list rows by key.
    if (const TableDef *source = Schema::Table(m.source); source && !source->key.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + SqlDialect::Id(source->key);
    return dm.Run(sql, binds);
}

// Rewrites the kind digits of 新图片 in the rows of `table` whose key is
// above `afterKey` and whose category is listed: the rows one copy made.
void rewritePictures(TDm &dm, const QString &table, qint64 afterKey, const TIntegerArray &cIDs,
                     const QList<PictureStep> &steps)
{
    QList<QVariantList> changed;
    {
        TDm::Cursor q = dm.Select(
            QStringLiteral("SELECT \"ID\", 新图片 FROM %1 WHERE \"ID\">? AND \"cID\" IN (%2) ORDER BY \"ID\"")
                .arg(table, IdListText(cIDs)),
            {afterKey});
        while (q.Next()) {
            if (q.Value(1).isNull())
                continue;
            const QString before = q.Value(1).toString();
            QString v = before;
            for (const PictureStep &s : steps)
                v = RegexReplaceAll(v, s.pattern, s.tmpl);
            if (v != before)
                changed.append({q.Value(0).toLongLong(), v});
        }
    }
    DoAccess::UpdateRowsByKey(dm, table, QStringLiteral("ID"), {QStringLiteral("新图片")}, changed);
}

// The amounts a copy put into text columns, written by the program in the
// rows of `m.target` (alias t) that `condition` chooses (the rows one copy
// from BaseData made, linked to their source by bID); `only`, when not
// empty, names the target columns written.
void formatAmounts(TDm &dm, const Mapping &m, const QString &condition, const QVariantList &binds,
                   const QStringList &only = {})
{
    QList<Entry> entries = ProgramFormatted(m);
    if (!only.isEmpty())
        entries.removeIf([&](const Entry &e) { return !only.contains(e.target); });
    if (entries.isEmpty())
        return;
    if (m.source != u"BaseData")
        throw DbError(QStringLiteral("amounts into text are only written from BaseData"));
    const TableDef *target = Schema::Table(m.target);
    const QString key = target ? target->key : QString();
    QStringList sources, columns, anyValue;
    for (const Entry &e : entries) {
        sources << QStringLiteral("s.") + SqlDialect::Id(e.source);
        columns << e.target;
        anyValue << QStringLiteral("s.%1 IS NOT NULL").arg(SqlDialect::Id(e.source));
    }
    QList<QVariantList> rows;
    {
        TDm::Cursor q = dm.Select(QStringLiteral("SELECT t.%1, %2 FROM %3 t JOIN BaseData s ON s.\"bID\"=t.\"bID\" "
                                                 "WHERE %4 AND (%5) ORDER BY t.%1")
                                      .arg(SqlDialect::Id(key), sources.join(u','), m.target, condition,
                                           anyValue.join(QStringLiteral(" OR "))),
                                  binds);
        while (q.Next()) {
            QVariantList r{q.Value(0).toLongLong()};
            for (qsizetype i = 0; i < entries.size(); ++i) {
                const QVariant v = q.Value(int(i) + 1);
                r << (v.isNull() ? QVariant() : QVariant(FormatValue(v)));
            }
            rows << r;
        }
    }
    DoAccess::UpdateRowsByKey(dm, m.target, key, columns, rows);
}

} // namespace

namespace DoAccess {

const QString kExportTransitTable = QStringLiteral("ExportNewData");

bool ConvertToBaseData(TDm &dm, TableKind kind, const TIntegerArray &cIDs, QString *message,
                       int intoCategory)
{
    if (kind != TableKind::Taobao4 && kind != TableKind::Paipai) {
        if (message)
            *message = UnsupportedTableKindText(TableKindNumber(kind));
        return false;
    }
    if (cIDs.isEmpty()) {
        if (message)
            message->clear();
        return true;
    }
    const Mapping &m = kind == TableKind::Taobao4 ? BabyToBase() : PPToBase();
    const QString source = m.source;
    const QString sourceKey = kind == TableKind::Taobao4 ? QStringLiteral("ID") : QStringLiteral("pID");
    const QString in = IdListText(cIDs);
    return RunAtomically(dm, message, [&] {
        // Only the rows that have no master copy yet (the rows an import
        // just stored) get one: the items the categories already hold keep
        // their master copies and every row of another format linked to them.
        const qint64 before = maxKey(dm, QStringLiteral("BaseData"), QStringLiteral("bID"));
        if (copyRows(dm, m, cIDs, QStringLiteral("\"bID\" IS NULL"), {}, intoCategory) == 0)
            return;
        for (const QString &sql : dm.Dialect().RefreshStatisticsSql(
                 QStringLiteral("BaseData"), {QStringLiteral("bID"), QStringLiteral("TmpID"), QStringLiteral("cID")}))
            dm.Run(sql);
        // Link each source row to its own copy: the copy holds the source
        // key in TmpID, lies in the same category and is newer than `before`
        // (keys of other tables or earlier imports may equal TmpID).
        if (intoCategory > 0) {
            dm.Run(QStringLiteral("UPDATE %1 SET \"bID\"=(SELECT a.\"bID\" FROM BaseData a WHERE a.\"bID\">? "
                                  "AND a.\"TmpID\"=%1.%2 AND a.\"cID\"=?) WHERE \"cID\" IN (%3) AND \"bID\" IS NULL")
                       .arg(source, SqlDialect::Id(sourceKey), in),
                   {before, intoCategory});
            return;
        }
        dm.Run(QStringLiteral("UPDATE %1 SET \"bID\"=(SELECT a.\"bID\" FROM BaseData a WHERE a.\"bID\">? "
                              "AND a.\"TmpID\"=%1.%2 AND a.\"cID\"=%1.\"cID\") WHERE \"cID\" IN (%3) AND \"bID\" IS NULL")
                   .arg(source, SqlDialect::Id(sourceKey), in),
               {before});
    });
}

bool ConvertFromBaseData(TDm &dm, TableKind kind, const TIntegerArray &cIDs, QString *message)
{
    if (message)
        message->clear();
    if (kind != TableKind::Taobao4 && kind != TableKind::Taobao5 && kind != TableKind::Paipai)
        return true;
    if (cIDs.isEmpty())
        return true;
    const Mapping &m = kind == TableKind::Paipai ? BaseToPP() : BaseToBaby();
    // Only the items that have no row in the target table yet: a view or an
    // export then shows every item of the category, and copying twice
    // changes nothing.
    const QString missing =
        QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 t WHERE t.\"bID\"=BaseData.\"bID\")").arg(m.target);
    // Looked up first, outside any transaction, so that a view with nothing
    // to copy writes nothing: it then works on a database that cannot be
    // written and never waits for another program's writer. (Rows that
    // appear in between are not copied twice: the copy checks again.)
    try {
        if (dm.Scalar(QStringLiteral("SELECT 1 FROM BaseData WHERE \"cID\" IN (%1) AND %2 LIMIT 1")
                          .arg(IdListText(cIDs), missing))
                .isNull())
            return true;
    } catch (const DbError &e) {
        if (message)
            *message = e.message();
        return false;
    }
    const TableDef *target = Schema::Table(m.target);
    return RunAtomically(dm, message, [&] {
        const qint64 before = maxKey(dm, m.target, target ? target->key : QStringLiteral("ID"));
        copyRows(dm, m, cIDs, missing);
        formatAmounts(dm, m, QStringLiteral("t.%1>? AND t.\"cID\" IN (%2)")
                                 .arg(SqlDialect::Id(target ? target->key : QStringLiteral("ID")), IdListText(cIDs)),
                      {before});
    });
}

void UpdateItemsFromStaged(TDm &dm, TableKind kind, int staging, int target, const QStringList &carried)
{
    const bool paipai = kind == TableKind::Paipai;
    const QString own = paipai ? QStringLiteral("PPData") : QStringLiteral("BabyData");
    const Mapping &toBase = paipai ? PPToBase() : BabyToBase();
    const Mapping &toOther = paipai ? BaseToBaby() : BaseToPP();
    const QStringList fixed{QStringLiteral("bID"), QStringLiteral("cID"), QStringLiteral("选择"),
                            QStringLiteral("TmpID"), QStringLiteral("ID"), QStringLiteral("pID")};
    // The items: those a staged row of the run is linked to.
    const QString items =
        QStringLiteral("\"bID\" IN (SELECT \"bID\" FROM %1 WHERE \"cID\"=%2 AND \"bID\" IS NOT NULL)")
            .arg(own)
            .arg(staging);
    // "SET (a,b)=(SELECT x,y FROM source WHERE link)": one look per row.
    auto update = [&](const QString &table, const QStringList &columns, const QStringList &exprs,
                      const QString &source, const QString &link, const QString &where) {
        if (columns.isEmpty())
            return;
        QStringList quoted;
        for (const QString &c : columns)
            quoted << SqlDialect::Id(c);
        const QString set = columns.size() == 1 ? quoted.first() : u'(' + quoted.join(u',') + u')';
        dm.Run(QStringLiteral("UPDATE %1 SET %2=(SELECT %3 FROM %4 WHERE %5) WHERE %6")
                   .arg(table, set, exprs.join(u','), source, link, where));
    };

    // The package's own table: the columns it carries, straight from the
    // staged row.
    QStringList ownColumns, ownExprs;
    for (const QString &c : carried) {
        if (fixed.contains(c))
            continue;
        ownColumns << c;
        ownExprs << QStringLiteral("s.") + SqlDialect::Id(c);
    }
    update(own, ownColumns, ownExprs, own + QStringLiteral(" s"),
           QStringLiteral("s.\"bID\"=%1.\"bID\" AND s.\"cID\"=%2").arg(own).arg(staging),
           QStringLiteral("\"cID\"=%1 AND ").arg(target) + items);

    // The entries of a mapping that read one of `written`: their target
    // columns and their expressions.
    auto fedBy = [&](const Mapping &m, const QStringList &written, QStringList *columns, QStringList *exprs) {
        const QStringList all = SelectExpressions(dm.Dialect(), m);
        for (qsizetype i = 0; i < m.entries.size(); ++i) {
            const Entry &e = m.entries.at(i);
            if (fixed.contains(e.target))
                continue;
            const QStringList sources = SourcesOf(e);
            if (std::any_of(sources.cbegin(), sources.cend(), [&](const QString &c) { return written.contains(c); })) {
                *columns << e.target;
                *exprs << all.at(i);
            }
        }
    };

    // The generic row: the columns made from those, as the import's copy
    // makes them (from the staged row, which the expressions read).
    QStringList baseColumns, baseExprs;
    fedBy(toBase, carried, &baseColumns, &baseExprs);
    update(QStringLiteral("BaseData"), baseColumns, baseExprs, own,
           QStringLiteral("%1.\"bID\"=BaseData.\"bID\" AND %1.\"cID\"=%2").arg(own).arg(staging), items);

    // The copy in the other layout, when the item has one: the columns made
    // from the generic ones just written.
    QStringList otherColumns, otherExprs;
    fedBy(toOther, baseColumns, &otherColumns, &otherExprs);
    update(toOther.target, otherColumns, otherExprs, QStringLiteral("BaseData"),
           QStringLiteral("BaseData.\"bID\"=%1.\"bID\"").arg(toOther.target), items);
    formatAmounts(dm, toOther, QStringLiteral("t.") + items, {}, otherColumns);
}

bool ConvertNewToOld(TDm &dm, const TIntegerArray &cIDs, QString *message)
{
    if (cIDs.isEmpty()) {
        if (message)
            message->clear();
        return true;
    }
    return RunAtomically(dm, message, [&] {
        // Only the transit rows of these categories: another run may have
        // rows of its own in the table at the same time.
        if (dm.Scalar(QStringLiteral("SELECT 1 FROM BabyNewData WHERE \"cID\" IN (%1) LIMIT 1")
                          .arg(IdListText(cIDs)))
                .isNull())
            return;
        const qint64 before = maxKey(dm, QStringLiteral("BabyData"), QStringLiteral("ID"));
        copyRows(dm, NewToOld(), cIDs);
        dm.Run(QStringLiteral("DELETE FROM BabyNewData WHERE \"cID\" IN (%1)").arg(IdListText(cIDs)));
        rewritePictures(dm, QStringLiteral("BabyData"), before, cIDs, NewToOldPictures());
    });
}

bool ConvertOldToNew(TDm &dm, const TIntegerArray &cIDs, QString *message)
{
    if (cIDs.isEmpty()) {
        if (message)
            message->clear();
        return true;
    }
    return RunAtomically(dm, message, [&] {
        const qint64 before = maxKey(dm, QStringLiteral("BabyNewData"), QStringLiteral("ID"));
        copyRows(dm, OldToNew(), cIDs);
        rewritePictures(dm, QStringLiteral("BabyNewData"), before, cIDs, OldToNewPictures());
    });
}

bool FillExportTransit(TDm &dm, const TIntegerArray &cIDs, QString *message)
{
    if (message)
        message->clear();
    try {
        TDm::Transaction tx(dm, TDm::Transaction::Scope::OwnTablesOnly);
        // A table of this connection alone, in its temporary schema: other
        // programs on the database never see its rows, and it is written
        // even when the database file cannot be.
        const TableDef *def = Schema::Table(QStringLiteral("BabyNewData"));
        if (!def)
            throw DbError(QStringLiteral("BabyNewData has no definition"));
        TableDef transit = *def;
        transit.name = kExportTransitTable;
        dm.Run(dm.Dialect().CreateTempTableSql(transit));
        dm.Run(QStringLiteral("DELETE FROM %1").arg(kExportTransitTable));
        if (!cIDs.isEmpty()) {
            copyRows(dm, OldToNew(), cIDs, {}, kExportTransitTable);
            rewritePictures(dm, kExportTransitTable, 0, cIDs, OldToNewPictures());
        }
        tx.Commit();
        return true;
    } catch (const DbError &e) {
        if (message)
            *message = e.message();
        return false;
    }
}

bool ClearExportTransit(TDm &dm, QString *message)
{
    if (message)
        message->clear();
    return dm.Exec(dm.Dialect().DropTempTableSql(kExportTransitTable), {}, message);
}

bool ClearBabyNewData(TDm &dm, const TIntegerArray &cIDs, QString *message)
{
    if (message)
        message->clear();
    if (cIDs.isEmpty())
        return true;
    return dm.Exec(QStringLiteral("DELETE FROM BabyNewData WHERE \"cID\" IN (%1)").arg(IdListText(cIDs)), {},
                   message);
}

} // namespace DoAccess
