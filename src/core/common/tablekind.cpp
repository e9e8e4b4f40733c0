#include "common/tablekind.h"

QString TableNameOfKind(TableKind kind)
{
    switch (kind) {
    case 0: return QStringLiteral("BaseData");
    case 1: return QStringLiteral("BabyData");
    case 2: return QStringLiteral("BabyNewData");
    case 3: return QStringLiteral("PPData");
    default: return QStringLiteral("YaData");
    }
}

QString NameColumnOfKind(TableKind kind)
{
    return (kind == 1 || kind == 2 || kind == 4) ? QStringLiteral("宝贝名称")
                                                 : QStringLiteral("商品名称");
}

QString KeyColumnOfKind(TableKind kind)
{
    if (kind == 1 || kind == 4)
        return QStringLiteral("ID");
    if (kind == 3)
        return QStringLiteral("pID");
    return QStringLiteral("bID");
}

TableKind TableKindOfType(int tID)
{
    switch (tID) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    default: return 4;
    }
}

TableKind ExportKindOfIndex(int index)
{
    switch (index) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return 0;
    }
}
