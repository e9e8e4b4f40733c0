#include "summary.h"

#include "clitext.h"

QString SummaryLine(SummaryVerb verb, const RunCounts &c, int skipped)
{
    QString files = Cli::tr("%n file(s)", nullptr, int(c.files));
    if (skipped >= 0)
        files += u' ' + Cli::tr("(%1 skipped)").arg(skipped);
    QString line;
    switch (verb) {
    case SummaryVerb::Imported: line = Cli::tr("imported %1: %2, %3 copied, %4 missing, %5 written"); break;
    case SummaryVerb::Exported: line = Cli::tr("exported %1: %2, %3 copied, %4 missing, %5 written"); break;
    case SummaryVerb::Converted: line = Cli::tr("converted %1: %2, %3 copied, %4 missing, %5 written"); break;
    }
    return line.arg(files, ItemsText(c.items), Cli::tr("%n picture(s)", nullptr, int(c.picturesCopied)),
                    Cli::tr("%n picture(s)", nullptr, int(c.picturesMissing)),
                    Cli::tr("%n description file(s)", nullptr, int(c.descriptionFiles)));
}

void AddCounts(JsonObject &o, const RunCounts &c)
{
    o.Add(QStringLiteral("files"), c.files);
    o.Add(QStringLiteral("items"), c.items);
    o.Add(QStringLiteral("picturesCopied"), c.picturesCopied);
    o.Add(QStringLiteral("picturesMissing"), c.picturesMissing);
    o.Add(QStringLiteral("descriptionFiles"), c.descriptionFiles);
}

OutputTable PlanTable(const QList<DoAccess::PlanRow> &rows, bool import)
{
    OutputTable t;
    t.columns = {QStringLiteral("id"), QStringLiteral("文件路径"),
                 import ? QStringLiteral("导入图片") : QStringLiteral("导出图片"),
                 QStringLiteral("图片路径"), QStringLiteral("分类"), QStringLiteral("上层分类"),
                 QStringLiteral("cID")};
    for (const DoAccess::PlanRow &r : rows)
        t.rows.append({r.id, r.filePath, r.pictures ? -1 : 0, r.picturePath, r.category,
                       r.parentCategory, r.cID > 0 ? QVariant(r.cID) : QVariant()});
    return t;
}
