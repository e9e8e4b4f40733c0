#pragma once
#include <QString>
#include <QVariant>

#include <functional>

#include "database/item_queries.h"

// What a grid cell shows of the value it holds; the stored value stays as
// it is for editing and export. A code shows its meaning ("一口价",
// "全新", "卖家", "立即"), a picture column the pictures' own names, and
// every text its quotes single (cells are stored as the package wrote
// them, a quote doubled). `rowValue` gives another column of the same row
// (the Taobao shipping code needs the postage template).
QString GridCellText(DoAccess::GridQuery which, const QString &column, const QVariant &value,
                     const std::function<QVariant(const QString &)> &rowValue);

// The start of a description's text on one line, without its markup: what
// a description column shows instead of a file's path or raw HTML.
QString DescriptionExcerpt(const QString &cell);
