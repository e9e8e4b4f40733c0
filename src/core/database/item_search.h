#pragma once
#include <QString>
#include <QVariantList>

#include "common/tablekind.h"

class SqlDialect;

// Finding items as the seller types: the rows whose title (商品名称, or
// 宝贝名称 in the Taobao tables) or 商家编码 holds the text, letters in any
// case and full-width letters and digits as their ASCII forms
// (common/searchtext.h), a quote typed once matching the doubled quote the
// packages store. The text is always a bound value.
namespace DoAccess {

// The title column of an item table.
QString TitleColumnOf(TableKind kind);

// One search: empty text finds every row.
class ItemSearch {
public:
    ItemSearch() = default;
    explicit ItemSearch(const QString &typed);
    bool IsEmpty() const { return needle_.isEmpty(); }
    // " AND (condition)" on the table's title and 商家编码, to follow a
    // WHERE condition, with its bound values (Values); empty for an empty
    // search.
    QString AndCondition(const SqlDialect &dialect, TableKind kind) const;
    QVariantList Values() const;

private:
    QString needle_; // folded, quotes doubled as stored
};

} // namespace DoAccess
