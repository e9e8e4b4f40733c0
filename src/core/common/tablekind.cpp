/*
 * Maps a TableKind to its table, name column and key column, and turns the category view number
 * and the export list position into kinds.
 */
#include "common/tablekind.h"

QString TableNameOfKind(TableKind kind)
{
    switch (kind) {
    case TableKind::Generic: return QStringLiteral("BaseData");
    case TableKind::Taobao4: return QStringLiteral("BabyData");
    case TableKind::Taobao5: return QStringLiteral("BabyNewData");
    case TableKind::Paipai: return QStringLiteral("PPData");
    // Youa and any number outside 0..3 that was cast to a kind both land here.
    default: return QStringLiteral("YaData");
    }
}

QString NameColumnOfKind(TableKind kind)
{
    // Generic, Paipai and out-of-range kinds use the other name column.
    return (kind == TableKind::Taobao4 || kind == TableKind::Taobao5 || kind == TableKind::Youa)
        ? QStringLiteral("宝贝名称")
        : QStringLiteral("商品名称");
}

QString KeyColumnOfKind(TableKind kind)
{
    if (kind == TableKind::Taobao4 || kind == TableKind::Youa)
        return QStringLiteral("ID");
    if (kind == TableKind::Paipai)
        return QStringLiteral("pID");
    // Generic, Taobao5 and out-of-range kinds are keyed by bID.
    return QStringLiteral("bID");
}

TableKind TableKindOfType(int tID)
{
    switch (tID) {
    case 1: return TableKind::Generic;
    case 2: return TableKind::Taobao4;
    case 3: return TableKind::Paipai;
    default: return TableKind::Youa;
    }
}

TableKind ExportKindOfIndex(int index)
{
    switch (index) {
    case 0: return TableKind::Taobao4;
    case 1: return TableKind::Taobao5;
    case 2: return TableKind::Paipai;
    // Position 3 and any other position fall back to Generic.
    default: return TableKind::Generic;
    }
}
