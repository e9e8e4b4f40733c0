/*
 * Builds one FROM and WHERE tail that counting, selecting and the picture lookup all share, so the
 * three see the same rows; only the single-category case adds a bound value.
 */
#include "database/export_rows.h"

#include "database/doaccess_convert.h"
#include "database/idlist.h"
#include "database/schemadefs.h"
#include "database/select_heads.h"
#include "database/sqldialect.h"

namespace {

// One category is bound as a parameter; several are written inline as digits; an empty list adds
// no condition and so takes every category. "1= 1" lets each condition start with "and"; checked
// rows hold -1 in 选择.
QString whereClause(TableKind kind, const TIntegerArray &cIDs, bool checkedOnly, QVariantList *binds)
{
    // 5.x rows are read from the export's own transit table.
    const QString table = kind == TableKind::Taobao5 ? DoAccess::kExportTransitTable : TableNameOfKind(kind);
    QString where = QStringLiteral(" from ") + table + QStringLiteral("  where 1= 1");
    if (cIDs.size() == 1) {
        where += QStringLiteral("\n and \"cID\"= ?");
        *binds << cIDs.first();
    } else if (cIDs.size() > 1) {
        where += QStringLiteral("\n and \"cID\" in (") + IdListText(cIDs) + u')';
    }
    if (checkedOnly)
        where += QStringLiteral("\n and 选择= -1");
    return where;
}

} // namespace

namespace DoAccess {

qint64 CountExportRows(TDm &dm, TableKind kind, const TIntegerArray &cIDs, bool checkedOnly)
{
    QVariantList binds;
    const QString where = whereClause(kind, cIDs, checkedOnly, &binds);
    return dm.Scalar(QStringLiteral("select count(0)") + where, binds).toLongLong();
}

TDm::Cursor SelectExportRows(TDm &dm, TableKind kind, const TIntegerArray &cIDs, bool checkedOnly)
{
    QVariantList binds;
    const QString where = whereClause(kind, cIDs, checkedOnly, &binds);
    // In the order the rows were stored: a server keeps no order of its own
    // (a changed row moves), and the files must come out the same on both.
    const TableDef *def = Schema::Table(TableNameOfKind(kind));
    // The key comes from the kind's named table even when 5.x rows are read from the transit
    // table; without a schema key no order is added.
    const QString order = def && !def->key.isEmpty()
        ? QStringLiteral("\n order by ") + SqlDialect::Id(def->key) : QString();
    return dm.Select(SelectColumnsOfKind(kind, true) + u'\n' + where + order, binds);
}

QStringList TaobaoPictureTextsOfExport(TDm &dm, TableKind kind, const TIntegerArray &cIDs, bool checkedOnly)
{
    QVariantList binds;
    const QString where = whereClause(kind, cIDs, checkedOnly, &binds);
    QStringList texts;
    // The subquery takes the bIDs of the export's rows, and the outer query returns the non-null
    // 新图片 of the BabyData rows with those bIDs.
    TDm::Cursor q = dm.Select(QStringLiteral("select 新图片 from BabyData where 新图片 is not null and \"bID\" in "
                                             "(select \"bID\"")
                                  + where + u')',
                              binds);
    while (q.Next())
        texts << q.Value(0).toString();
    return texts;
}

} // namespace DoAccess
