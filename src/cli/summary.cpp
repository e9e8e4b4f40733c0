#include "summary.h"

namespace {

QString count(qint64 n, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

} // namespace

QString SummaryLine(const QString &verb, const RunCounts &c, int skipped)
{
    QString files = count(c.files, QStringLiteral("file"), QStringLiteral("files"));
    if (skipped >= 0)
        files += QStringLiteral(" (%1 skipped)").arg(skipped);
    QString line = QStringLiteral("%1 %2: %3, %4 copied, %5 missing, %6 written")
                       .arg(verb, files, count(c.items, QStringLiteral("item"), QStringLiteral("items")),
                            count(c.picturesCopied, QStringLiteral("picture"), QStringLiteral("pictures")),
                            count(c.picturesMissing, QStringLiteral("picture"), QStringLiteral("pictures")),
                            count(c.descriptionFiles, QStringLiteral("description file"),
                                  QStringLiteral("description files")));
    // A description whose file is not found is said, never left empty in
    // silence.
    if (c.descriptionsMissing > 0)
        line += QStringLiteral(", %1 missing").arg(count(c.descriptionsMissing, QStringLiteral("description"),
                                                         QStringLiteral("descriptions")));
    return line;
}

void AddCounts(JsonObject &o, const RunCounts &c)
{
    o.Add(QStringLiteral("files"), c.files);
    o.Add(QStringLiteral("items"), c.items);
    o.Add(QStringLiteral("picturesCopied"), c.picturesCopied);
    o.Add(QStringLiteral("picturesMissing"), c.picturesMissing);
    o.Add(QStringLiteral("descriptionFiles"), c.descriptionFiles);
    o.Add(QStringLiteral("descriptionsMissing"), c.descriptionsMissing);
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
