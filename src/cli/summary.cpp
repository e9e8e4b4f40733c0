/*
 * Turns a run's RunCounts into its closing report, either as one translated sentence or as JSON
 * fields, and turns plan rows into an OutputTable. SummaryLine fills a sentence chosen by verb,
 * then appends optional clauses for missing descriptions, pictures the layout could not carry and
 * columns not kept.
 */
#include "summary.h"

#include "clitext.h"

QString SummaryLine(SummaryVerb verb, const RunCounts &c, int skipped, TableKind layout)
{
    QString files = Cli::tr("%n file(s)", nullptr, int(c.files));
    // skipped defaults to -1, so the note appears only for callers that pass 0 or more: 3 files
    // with skipped 1 give "3 files (1 skipped)".
    if (skipped >= 0)
        files += u' ' + Cli::tr("(%1 skipped)").arg(skipped);
    QString line;
    switch (verb) {
    case SummaryVerb::Imported: line = Cli::tr("imported %1: %2, %3 copied, %4 missing, %5 written"); break;
    case SummaryVerb::Exported: line = Cli::tr("exported %1: %2, %3 copied, %4 missing, %5 written"); break;
    case SummaryVerb::Converted: line = Cli::tr("converted %1: %2, %3 copied, %4 missing, %5 written"); break;
    }
    // All five places are filled by one multi-argument arg() call, so a "%1"-like text inside an
    // inserted value is not substituted again, as it would be by chained arg() calls.
    line = line.arg(files, ItemsText(c.items), Cli::tr("%n picture(s)", nullptr, int(c.picturesCopied)),
                    Cli::tr("%n picture(s)", nullptr, int(c.picturesMissing)),
                    Cli::tr("%n description file(s)", nullptr, int(c.descriptionFiles)));
    // A description whose file is not found is said, never left empty in
    // silence.
    if (c.descriptionsMissing > 0)
        line += Cli::tr(", %n description(s) missing", nullptr, int(c.descriptionsMissing));
    // Paipai gets its own reason; every other layout gets the generic-layout wording.
    if (c.picturesNotCarried > 0) {
        const int n = int(c.picturesNotCarried);
        line += Cli::tr("; ") + (layout == TableKind::Paipai ? Cli::tr("%n picture(s) not carried: Paipai has no colour pictures",
                                                        nullptr, n)
                                             : Cli::tr("%n picture(s) not carried: the generic layout has no "
                                                       "colour pictures",
                                                       nullptr, n));
    }
    // Columns A and B give "; 2 columns not kept: A, B", the names joined with a translated
    // separator.
    if (!c.columnsNotKept.isEmpty())
        line += Cli::tr("; ")
                + Cli::tr("%n column(s) not kept: %1", nullptr, int(c.columnsNotKept.size()))
                      .arg(c.columnsNotKept.join(Cli::tr(", ")));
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
    o.Add(QStringLiteral("picturesNotCarried"), c.picturesNotCarried);
    // When nothing was dropped the key is left out rather than written as an empty array.
    if (!c.columnsNotKept.isEmpty()) {
        QStringList names;
        for (const QString &name : c.columnsNotKept)
            names << JsonValueText(name);
        // Each name goes through JsonValueText, and the joined list is wrapped in brackets by hand
        // and passed to AddRaw rather than Add.
        o.AddRaw(QStringLiteral("columnsNotKept"), u'[' + names.join(QStringLiteral(", ")) + u']');
    }
}

OutputTable PlanTable(const QList<DoAccess::PlanRow> &rows, bool import, bool json)
{
    OutputTable t;
    if (json)
        t.columns = {QStringLiteral("row"), QStringLiteral("file"), QStringLiteral("pictures"),
                     QStringLiteral("pictureFolder"), QStringLiteral("category"), QStringLiteral("parent"),
                     QStringLiteral("cID")};
    else
        t.columns = {QStringLiteral("#"), QStringLiteral("文件路径"),
                     import ? QStringLiteral("导入图片") : QStringLiteral("导出图片"), QStringLiteral("图片路径"),
                     QStringLiteral("分类"), QStringLiteral("上层分类"), QStringLiteral("cID")};
    int number = 0;
    for (const DoAccess::PlanRow &r : rows) {
        const QVariant pictures = json ? QVariant(r.pictures) : QVariant(YesNoText(r.pictures));
        // Rows are numbered from 1 by pre-increment; a cID of 0 or less becomes a null QVariant.
        t.rows.append({++number, r.filePath, pictures, r.picturePath, r.category, r.parentCategory,
                       r.cID > 0 ? QVariant(r.cID) : QVariant()});
    }
    return t;
}
