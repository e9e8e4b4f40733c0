/*
 * Turns typed text into a bound search condition on an item table's title and 商家编码. The needle is
 * computed once, in the constructor.
 */
#include "database/item_search.h"

#include "common/searchtext.h"
#include "database/sqldialect.h"

namespace DoAccess {

QString TitleColumnOf(TableKind kind)
{
    return kind == TableKind::Taobao4 || kind == TableKind::Taobao5 ? QStringLiteral("宝贝名称")
                                                                     : QStringLiteral("商品名称");
}

// Quotes are doubled first, then the text is folded, so the needle has the form the folded column
// expressions produce.
ItemSearch::ItemSearch(const QString &typed) : needle_(FoldForSearch(StoredFormOf(typed))) {}

QString ItemSearch::AndCondition(const SqlDialect &dialect, TableKind kind) const
{
    if (IsEmpty())
        return {};
    // The two placeholders come in this order, title then 商家编码, matching the two copies that
    // Values returns.
    return QStringLiteral(" AND (") + dialect.ContainsExpr(dialect.FoldExpr(SqlDialect::Id(TitleColumnOf(kind))))
           + QStringLiteral(" OR ")
           + dialect.ContainsExpr(dialect.FoldExpr(SqlDialect::Id(QStringLiteral("商家编码")))) + u')';
}

QVariantList ItemSearch::Values() const
{
    if (IsEmpty())
        return {};
    return {needle_, needle_};
}

} // namespace DoAccess
