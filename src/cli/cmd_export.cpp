// export / export-tree: a data package of one category, or a category tree
// planned into a folder tree and written file by file.
#include <QDir>
#include <QFileInfo>

#include <climits>

#include "command.h"
#include "exportoptions.h"
#include "output.h"
#include "terminalprogress.h"

#include "common/filehelpers.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "export/exportplan.h"
#include "export/exportplannedfiles.h"
#include "export/exporttexts.h"

namespace {

int categoryIdArg(const QString &text)
{
    const qint64 id = ParseId(text.trimmed(), QStringLiteral("category id"));
    if (id < INT_MIN || id > INT_MAX)
        throw UsageError{QStringLiteral("category id out of range: %1").arg(text)};
    return static_cast<int>(id);
}

TCategory requireCategory(CliContext &ctx, int cID)
{
    TCategory c;
    if (!DoAccess::GetCategory(ctx.Db(), cID, &c))
        ctx.Fail(QStringLiteral("category %1 does not exist").arg(cID));
    return c;
}

QString requiredOption(ArgReader &a, const QString &name)
{
    const QString v = a.Option(name);
    if (v.isEmpty())
        throw UsageError{QStringLiteral("%1 is required").arg(name)};
    return v;
}

// The caption of the progress window, when there is a terminal to show it.
void progressCaption(CliContext &ctx)
{
    if (ctx.StderrIsTerminal()) {
        ctx.err() << ProgressCaption(false) << "\n";
        ctx.err().flush();
    }
}

[[noreturn]] void failExists(CliContext &ctx, const QString &path, bool tree)
{
    ctx.Fail(QStringLiteral("file exists: %1 (choose --if-exists %2)")
                 .arg(path, tree ? QStringLiteral("overwrite, merge or ignore")
                                 : QStringLiteral("overwrite or merge")));
}

int runExport(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const TableKind layout = ExportFormatArg(requiredOption(a, QStringLiteral("--format")));
    const QString categoryText = requiredOption(a, QStringLiteral("--category"));
    const bool checked = a.Flag(QStringLiteral("--checked"));
    const PicturesArg pictures =
        PicturesOptionArg(a.Option(QStringLiteral("--pictures"), QStringLiteral("images")), false);
    const bool separate = a.Flag(QStringLiteral("--separate-desc"));
    const ExistingFileChoice ifExists =
        IfExistsArg(a.Option(QStringLiteral("--if-exists"), QStringLiteral("cancel")), false);
    const QStringList pos = a.Positionals();
    if (pos.size() != 1 || pos.first().trimmed().isEmpty())
        throw UsageError{QStringLiteral("export takes one FILE")};

    ExportOneOptions o;
    o.filePath = QDir::current().absoluteFilePath(pos.first().trimmed());
    o.layout = layout;
    if (categoryText == u"all")
        o.allCategories = true;
    else
        o.categoryIds = {requireCategory(ctx, categoryIdArg(categoryText)).cID};
    o.checkedOnly = checked;
    o.exportPictures = pictures.exportPictures;
    o.imageFolderMode = pictures.mode;
    o.separateDescriptions = separate;
    o.existingChoice = ifExists;

    progressCaption(ctx);
    TerminalProgress bar(ctx.err(), ctx.StderrIsTerminal());
    o.progress = &bar;
    QString message, written;
    CsvWriteStatus status = CsvWriteStatus::Failed;
    const bool ok = ExportOneCategory(ctx.Db(), o, &message, &status, &written);
    bar.Finish();
    if (status == CsvWriteStatus::Cancelled)
        failExists(ctx, written, false);
    if (!ok)
        ctx.Fail(ExportFailedText(message));
    ctx.out() << Printable(written) << "\n";
    return 0;
}

void printPlan(CliContext &ctx, const QList<DoAccess::PlanRow> &rows)
{
    OutputTable t;
    t.columns = QStringList{QStringLiteral("id"),   QStringLiteral("文件路径"),
                            QStringLiteral("导出图片"), QStringLiteral("图片路径"),
                            QStringLiteral("分类"), QStringLiteral("上层分类"),
                            QStringLiteral("cID")};
    for (const DoAccess::PlanRow &r : rows)
        t.rows << QVariantList{r.id, r.filePath, r.pictures ? -1 : 0, r.picturePath, r.category,
                               r.parentCategory, r.cID};
    PrintReadable(ctx.out(), t);
}

int runExportTree(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const TableKind layout = ExportFormatArg(requiredOption(a, QStringLiteral("--format")));
    const QString categoriesText = requiredOption(a, QStringLiteral("--categories"));
    ExportTreeOptions plan;
    plan.layout = layout;
    plan.prefix = a.Option(QStringLiteral("--prefix"));
    plan.suffix = a.Option(QStringLiteral("--suffix"));
    plan.range = TreeRangeArg(a.Option(QStringLiteral("--range"), QStringLiteral("all")));
    const PicturesArg pictures =
        PicturesOptionArg(a.Option(QStringLiteral("--pictures"), QStringLiteral("same")), true);
    plan.exportPictures = pictures.exportPictures;
    plan.pictureMode = pictures.mode;
    plan.givenPictureFolder = pictures.givenFolder;
    const bool separate = a.Flag(QStringLiteral("--separate-desc"));
    const ExistingFileChoice ifExists =
        IfExistsArg(a.Option(QStringLiteral("--if-exists"), QStringLiteral("cancel")), true);
    const bool planOnly = a.Flag(QStringLiteral("--plan-only"));
    const QStringList pos = a.Positionals();
    if (pos.size() != 1 || pos.first().trimmed().isEmpty())
        throw UsageError{QStringLiteral("export-tree takes one DIR")};
    plan.exportFolder = QDir(pos.first().trimmed()).absolutePath();

    TDm &dm = ctx.Db();
    QList<TCategory> list;
    for (const QString &idText : categoriesText.split(u',')) {
        const TCategory c = requireCategory(ctx, categoryIdArg(idText));
        switch (AddToExportList(list, c)) {
        case elAlreadyListed:
            ctx.err() << "category " << c.cID << " is listed already\n";
            break;
        case elContained:
            ctx.err() << "category " << c.cID << " lies inside a listed category; left out\n";
            break;
        case elReplaced:
            ctx.err() << "category " << c.cID << " takes the place of the listed categories inside it\n";
            break;
        default:
            break;
        }
    }

    QString message;
    if (!PlanExportTree(dm, list, plan, &message))
        ctx.Fail(message);
    const QList<DoAccess::PlanRow> rows = DoAccess::ReadExportPlan(dm);
    printPlan(ctx, rows);
    if (planOnly)
        return 0;

    // Cancel is the answer for the first existing file: refuse before
    // anything is written.
    if (ifExists == efCancel) {
        for (const DoAccess::PlanRow &r : rows)
            if (QFileInfo::exists(r.filePath))
                failExists(ctx, r.filePath, true);
    }

    progressCaption(ctx);
    TerminalProgress files(ctx.err(), ctx.StderrIsTerminal(), true);
    TerminalProgress records(ctx.err(), ctx.StderrIsTerminal());
    PlannedExportOptions run;
    run.layout = layout;
    run.separateDescriptions = separate;
    run.existingChoice = ifExists;
    run.files = &files;
    run.records = &records;
    PlannedExportResult r;
    ExportPlannedFiles(dm, run, &r);
    records.Finish();
    files.Finish();
    if (r.cancelled)
        failExists(ctx, r.cancelledPath, true);
    if (!r.succeeded) {
        if (r.failedPath.isEmpty())
            ctx.Fail(r.message);
        ctx.err() << Printable(r.failedPath) << "\n";
        ctx.Fail(ExportFailedText(r.message));
    }
    ctx.out() << "written " << r.written << ", skipped " << r.skipped << "\n";
    return 0;
}

const CommandRegistrar regExport(
    {QStringLiteral("export"),
     QStringLiteral("export FILE --format taobao4|taobao5|paipai|generic --category ID|all "
                    "[--checked] [--pictures same|images|none] [--separate-desc] "
                    "[--if-exists overwrite|merge|cancel]"),
     QStringLiteral("write the items of one category (or of all) as one data package"),
     runExport});

const CommandRegistrar regExportTree(
    {QStringLiteral("export-tree"),
     QStringLiteral("export-tree DIR --format taobao4|taobao5|paipai|generic --categories ID[,ID...] "
                    "[--prefix P] [--suffix S] [--range all|main|sub] "
                    "[--pictures same|images|none|DIR] [--separate-desc] "
                    "[--if-exists overwrite|merge|ignore|cancel] [--plan-only]"),
     QStringLiteral("plan one data package per category of the trees under DIR, then write them"),
     runExportTree});

} // namespace
