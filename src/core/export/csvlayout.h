#pragma once
#include <QList>
#include <QString>

#include "common/tablekind.h"

// The four data-package layouts the export writes: Taobao assistant 4.x
// (Taobao4, BabyData), Taobao assistant 5.x (Taobao5, BabyNewData), Paipai
// assistant (Paipai, PPData) and the generic layout (Generic, BaseData).
// Every file is UTF-16LE, cells are separated by TAB and records end with
// CR LF.

// How one cell of a column is written.
enum class CellRule : unsigned char {
    Text,               // the stored value between double quotes, as stored
    Number,             // shortest decimal form without quotes; NULL is empty
    InlineDescription,  // the description file's text in one line, quoted
    TaobaoPictures,     // the stored picture field; pictures copied when exported
    PaipaiPicture,      // v + ".jpg" when pictures are exported; picture copied
    DescriptionFile,    // the description file's name; the file copied beside
    GenericDescription, // inline, or a file name with separate descriptions
    PaipaiVersion,      // always the fixed version text
};

struct CsvColumn {
    QString name;    // the database column, also the Chinese header name
    QString english; // 5.x only: the name in the second header line
    CellRule rule;
};

struct CsvLayout {
    TableKind kind;
    QString table; // the item table the rows are selected from
    QList<CsvColumn> columns;
};

// The layout of a kind (Generic, Taobao4, Taobao5 or Paipai); null for any
// other kind.
const CsvLayout *CsvLayoutOf(TableKind kind);

// The column's name in the Chinese header line: 用户输入名值对 is written
// 用户输入名-值对 there, every other name as it is.
QString CsvHeaderName(const QString &column);

// The header block of a new file (without the byte-order mark): for 5.x the
// "version 1.00" line and the English names, each ended by a bare LF; then
// the Chinese names ended by CR LF.
const QString &CsvHeaderBlock(const CsvLayout &layout);

// What a Paipai 版本 cell always holds.
inline const QString kPaipaiVersionText = QStringLiteral("拍拍助理2013 [100]");
