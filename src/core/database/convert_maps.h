#pragma once
#include <QList>
#include <QRegularExpression>
#include <QString>

class SqlDialect;

// The column maps of the conversions between the item tables: for every
// target column the source column or the expression that turns one format's
// codes into the other's.
namespace ConvertMaps {

struct Entry {
    QString target;
    QString source;  // a source column, or an SQL expression when isExpr
    bool isExpr = false;
};

struct Mapping {
    QString target;
    QString source;
    QList<Entry> entries;
};

const Mapping &BabyToBase();   // BabyData -> BaseData
const Mapping &PPToBase();     // PPData -> BaseData
const Mapping &BaseToBaby();   // BaseData -> BabyData
const Mapping &BaseToPP();     // BaseData -> PPData
const Mapping &NewToOld();     // BabyNewData -> BabyData
const Mapping &OldToNew();     // BabyData -> BabyNewData

// "INSERT INTO target(columns) SELECT expressions FROM source". A plain
// column copy is adapted to the target column's type: numbers into number
// columns (text that is no number gives NULL, integers are rounded, decimals
// keep two places, by the program's rules on both engines), whole numbers
// into text columns as their digits, and check marks as -1/0. An amount
// copied into a text column is left NULL here: the program writes its text
// (see ProgramFormatted).
// `intoTable` names another table of the target's columns to insert into
// (the export's own transit table); empty: the mapping's target.
QString InsertSelectSql(const SqlDialect &dialect, const Mapping &m, const QString &intoTable = {});

// The expression InsertSelectSql writes for each entry of the mapping, in
// the order of the entries.
QStringList SelectExpressions(const SqlDialect &dialect, const Mapping &m);

// The source columns an entry reads: its column, or the columns its
// expression names.
QStringList SourcesOf(const Entry &e);

// The plain copies of a mapping that put an amount into a text column: the
// copy leaves them NULL and the program writes each amount's text
// (FormatNumber), so that the text is the same whatever the engine.
QList<Entry> ProgramFormatted(const Mapping &m);

// One rewrite of the kind digit in the picture field 新图片.
struct PictureStep {
    QRegularExpression pattern;
    QString tmpl;
};
// 5.x kinds to 4.x kinds: 1 becomes 0, then 2 becomes 1.
const QList<PictureStep> &NewToOldPictures();
// 4.x kinds to 5.x kinds: 1 becomes 2, then 0 becomes 1.
const QList<PictureStep> &OldToNewPictures();

} // namespace ConvertMaps
