#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include "database/item_queries.h"

// The columns each grid view shows, left to right, with their widths, the
// column counted in the footer and the selection colour. The internal
// columns (the keys bID, cID, pID and ID, TmpID) are not shown.
struct GridLayoutDef {
    DoAccess::GridQuery which;
    QString viewName;   // object name of the table view
    QString levelName;  // object name of its level
    QStringList columns;
    QString nameColumn; // the footer count stands under it
    QColor selection;   // invalid: the style's own
    bool editableDescription = false; // 宝贝描述 can be edited (Taobao view)
    bool enterMovesCell = false;      // Enter moves to the next cell (generic view)
};

const GridLayoutDef &GridLayoutOf(DoAccess::GridQuery which);

// The width of a column in pixels.
int GridColumnWidth(const QString &column);

inline const QString kCheckColumn = QStringLiteral("选择");
