#pragma once
#include <QList>
#include <QString>

#include "common/runcounts.h"
#include "common/tablekind.h"
#include "database/doaccess_plan.h"
#include "output.h"

// The one line an import or export run ends with:
// "imported 1 file: 120 items, 118 pictures copied, 2 pictures missing,
// 120 description files written", and ", 3 descriptions missing" when
// descriptions named by the rows were not found. `skipped` (export-tree) is
// added after the files when it is not negative; pictures the written
// `layout` cannot carry are counted at the end, with the reason ("1 picture
// not carried: Paipai has no colour pictures"); the package columns an
// import did not keep are named last ("1 column not kept: 市场价").
enum class SummaryVerb { Imported, Exported, Converted };
QString SummaryLine(SummaryVerb verb, const RunCounts &c, int skipped = -1,
                    TableKind layout = TableKind::Generic);

// The same counts as fields of a JSON object: files, items,
// picturesCopied, picturesMissing, descriptionFiles, descriptionsMissing,
// picturesNotCarried, and columnsNotKept (the names, an array) when an
// import left some out.
void AddCounts(JsonObject &o, const RunCounts &c);

// A plan (import or export) as a table, its rows numbered from 1: for
// people the columns of the plan table (#, 文件路径, 导入图片 / 导出图片 as
// yes or no, 图片路径, 分类, 上层分类, cID), for JSON the keys row, file,
// pictures (true or false), pictureFolder, category, parent, cID (null for a
// category a dry run would make).
OutputTable PlanTable(const QList<DoAccess::PlanRow> &rows, bool import, bool json);
