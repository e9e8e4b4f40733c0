// import, import-folder and convert: packages into the database (and, for
// convert, straight out again in another layout).
#include <QDir>
#include <QFileInfo>

#include "command.h"
#include "output.h"
#include "terminalprogress.h"

#include "common/filehelpers.h"
#include "common/paths.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "import/folderscan.h"
#include "import/importrun.h"

namespace {

QString absolutePath(const QString &p)
{
    return QDir::cleanPath(QFileInfo(p.trimmed()).absoluteFilePath());
}

// --kind taobao|paipai|auto; auto looks at the package's header.
TableKind kindOption(ArgReader &a, const QString &sampleFile)
{
    const QString kind = a.Option(QStringLiteral("--kind"), QStringLiteral("auto"));
    if (kind == u"taobao")
        return 1;
    if (kind == u"paipai")
        return 3;
    if (kind == u"auto")
        return sampleFile.isEmpty() ? 1 : GuessPackageKind(sampleFile);
    throw UsageError{QStringLiteral("--kind must be taobao, paipai or auto")};
}

struct CategoryChoice {
    bool newCategory = true;
    int into = 0;
    bool rename = false;
};

CategoryChoice categoryOptions(CliContext &ctx, ArgReader &a)
{
    CategoryChoice c;
    const bool isNew = a.Flag(QStringLiteral("--new"));
    const QString into = a.Option(QStringLiteral("--into"));
    c.rename = a.Flag(QStringLiteral("--rename"));
    if (isNew && !into.isEmpty())
        throw UsageError{QStringLiteral("--new and --into exclude each other")};
    if (!into.isEmpty()) {
        c.newCategory = false;
        c.into = static_cast<int>(ParseId(into, QStringLiteral("category id")));
        TCategory cat;
        if (!DoAccess::GetCategory(ctx.Db(), c.into, &cat))
            ctx.Fail(QStringLiteral("分类不存在：%1").arg(c.into));
    } else if (c.rename) {
        throw UsageError{QStringLiteral("--rename goes with --into")};
    }
    return c;
}

void printPlan(CliContext &ctx, TDm &dm)
{
    OutputTable t;
    t.columns = {QStringLiteral("id"), QStringLiteral("文件路径"), QStringLiteral("导入图片"),
                 QStringLiteral("图片路径"), QStringLiteral("分类"), QStringLiteral("上层分类"),
                 QStringLiteral("cID")};
    for (const DoAccess::PlanRow &r : DoAccess::ReadImportPlan(dm))
        t.rows.append({r.id, r.filePath, r.pictures ? -1 : 0, r.picturePath, r.category,
                       r.parentCategory, r.cID});
    PrintReadable(ctx.out(), t);
    ctx.out().flush();
}

int runImport(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const bool noPictures = a.Flag(QStringLiteral("--no-pictures"));
    const QString pictures = a.Option(QStringLiteral("--pictures"));
    if (noPictures && !pictures.isEmpty())
        throw UsageError{QStringLiteral("--pictures and --no-pictures exclude each other")};
    QString kindText = a.Option(QStringLiteral("--kind"), QStringLiteral("auto"));
    TDm &dm = ctx.Db();
    const CategoryChoice cat = categoryOptions(ctx, a);
    const QStringList pos = a.Positionals();
    if (pos.size() != 1)
        throw UsageError{QStringLiteral("import takes one FILE")};
    const QString file = absolutePath(pos.first());
    ArgReader kindArgs({QStringLiteral("--kind"), kindText});
    TableKind kind = kindOption(kindArgs, file);

    SingleImportOptions o;
    o.filePath = file;
    o.newCategory = cat.newCategory;
    o.existingCategory = cat.into;
    o.renameExisting = cat.rename;
    o.importPictures = !noPictures;
    o.pictureDir = pictures.isEmpty() ? DefaultPictureDir(file) : absolutePath(pictures);
    TerminalProgress bar(ctx.err(), ctx.StderrIsTerminal());
    o.progress = &bar;
    int target = 0;
    QString message;
    const bool ok = RunSingleImport(dm, kind, o, &target, &message);
    bar.Finish();
    if (!ok)
        ctx.Fail(message);
    ctx.out() << target << "\n";
    return 0;
}

int runImportFolder(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    FolderScanOptions o;
    o.prefix = a.Option(QStringLiteral("--prefix")).trimmed();
    o.suffix = a.Option(QStringLiteral("--suffix")).trimmed();
    const QString range = a.Option(QStringLiteral("--range"), QStringLiteral("all"));
    if (range == u"all")
        o.range = 0;
    else if (range == u"main")
        o.range = 1;
    else if (range == u"sub")
        o.range = 2;
    else
        throw UsageError{QStringLiteral("--range must be all, main or sub")};
    const QString pictures = a.Option(QStringLiteral("--pictures"), QStringLiteral("same"));
    o.pictures = pictures != u"none";
    if (pictures == u"same" || pictures == u"none")
        o.imageMode = 0;
    else if (pictures == u"images")
        o.imageMode = 1;
    else {
        o.imageMode = 2;
        o.givenImageDir = absolutePath(pictures);
    }
    const bool planOnly = a.Flag(QStringLiteral("--plan-only"));
    const QString kindText = a.Option(QStringLiteral("--kind"), QStringLiteral("auto"));
    TDm &dm = ctx.Db();
    const CategoryChoice cat = categoryOptions(ctx, a);
    const QStringList pos = a.Positionals();
    if (pos.size() != 1)
        throw UsageError{QStringLiteral("import-folder takes one DIR")};
    const QString folder = absolutePath(pos.first());
    if (!QFileInfo(folder).isDir())
        ctx.Fail(QStringLiteral("目录不存在：%1").arg(folder));

    // The root category: a new hidden one named after the folder, or the
    // chosen one taking the folder's path (and name, with --rename).
    int root = 0;
    QString rootName;
    try {
        if (cat.newCategory) {
            rootName = ExtractNamePart(folder);
            root = DoAccess::InsertCategory(dm, rootName, folder, 0, false, 1);
        } else {
            TCategory current;
            DoAccess::GetCategory(dm, cat.into, &current);
            rootName = cat.rename ? ExtractNamePart(folder) : current.cName;
            root = cat.into;
            DoAccess::UpdateCategory(dm, root, rootName, folder, 1);
        }
    } catch (const DbError &e) {
        ctx.Fail(ImportFailureText(e.message()));
    }
    QString error;
    if (!DoAccess::ClearImportPlan(dm, &error)
        || !ScanImportFolder(dm, folder, rootName, o, root, 0, &error))
        ctx.Fail(QStringLiteral("查询导入文件失败，原因：") + error);
    printPlan(ctx, dm);
    if (planOnly)
        return 0;

    // With auto every package of the plan is recognised by its own header.
    ArgReader kindArgs({QStringLiteral("--kind"), kindText});
    TableKind kind = kindOption(kindArgs, QString());
    const bool guessKind = kindText == u"auto";
    TerminalProgress files(ctx.err(), ctx.StderrIsTerminal(), true);
    TerminalProgress records(ctx.err(), ctx.StderrIsTerminal());
    QString message;
    const bool ok = RunImportPlan(dm, kind, root, &files, &records, &message, guessKind);
    records.Finish();
    if (!ok)
        ctx.Fail(message);
    ctx.out() << root << "\n";
    return 0;
}

int runConvert(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const QString to = a.Option(QStringLiteral("--to"));
    TableKind layout = 0;
    if (to == u"taobao4")
        layout = 1;
    else if (to == u"taobao5")
        layout = 2;
    else if (to == u"paipai")
        layout = 3;
    else if (to == u"generic")
        layout = 0;
    else
        throw UsageError{QStringLiteral("--to must be taobao4, taobao5, paipai or generic")};
    const QString kindText = a.Option(QStringLiteral("--kind"), QStringLiteral("auto"));
    const QString pictures = a.Option(QStringLiteral("--pictures"), QStringLiteral("same"));
    int mode = 0;
    if (pictures == u"same" || pictures == u"none")
        mode = 0;
    else if (pictures == u"images")
        mode = 1;
    else
        throw UsageError{QStringLiteral("--pictures must be same, images or none")};
    const QString ifExists = a.Option(QStringLiteral("--if-exists"), QStringLiteral("cancel"));
    ExistingFileChoice choice = efCancel;
    if (ifExists == u"overwrite")
        choice = efOverwrite;
    else if (ifExists == u"merge")
        choice = efMerge;
    else if (ifExists != u"cancel")
        throw UsageError{QStringLiteral("--if-exists must be overwrite, merge or cancel")};
    const QStringList pos = a.Positionals();
    if (pos.size() != 2)
        throw UsageError{QStringLiteral("convert takes IN.csv and OUT.csv")};
    const QString in = absolutePath(pos.at(0));
    const QString out = absolutePath(pos.at(1));
    const QString outCsv = ExportCsvPath(out);
    // Rewriting or merging into the package being read would destroy it.
    if (in == outCsv || IsSameFile(in, outCsv))
        ctx.Fail(QStringLiteral("转换的输出文件不能是输入文件本身：%1").arg(outCsv));
    if (QFileInfo::exists(outCsv) && choice == efCancel)
        ctx.Fail(QStringLiteral("导出文件已经存在：%1\r\n请用 --if-exists overwrite 或 merge 指定处理方式。").arg(outCsv));

    TDm &dm = ctx.Db();
    ArgReader kindArgs({QStringLiteral("--kind"), kindText});
    TableKind kind = kindOption(kindArgs, in);
    SingleImportOptions io;
    io.filePath = in;
    io.pictureDir = DefaultPictureDir(in);
    io.importPictures = QFileInfo(io.pictureDir).isDir();
    TerminalProgress bar(ctx.err(), ctx.StderrIsTerminal());
    io.progress = &bar;
    int target = 0;
    QString message;
    if (!RunSingleImport(dm, kind, io, &target, &message)) {
        bar.Finish();
        ctx.Fail(message);
    }
    bar.Finish();

    ExportOneOptions eo;
    eo.filePath = out;
    eo.layout = layout;
    eo.categoryIds = {target};
    eo.exportPictures = pictures != u"none";
    eo.imageFolderMode = mode;
    eo.separateDescriptions = true;
    eo.existingChoice = choice;
    TerminalProgress outBar(ctx.err(), ctx.StderrIsTerminal());
    eo.progress = &outBar;
    CsvWriteStatus status = CsvWriteStatus::Failed;
    QString written;
    const bool ok = ExportOneCategory(dm, eo, &message, &status, &written);
    outBar.Finish();
    if (!ok || status != CsvWriteStatus::Written)
        ctx.Fail(message.isEmpty() ? QStringLiteral("导出已取消。") : message);
    ctx.out() << Printable(written) << "\n";
    return 0;
}

const CommandRegistrar regImport(
    {QStringLiteral("import"),
     QStringLiteral("import FILE [--kind taobao|paipai|auto] [--new | --into ID [--rename]] "
                    "[--pictures DIR | --no-pictures]"),
     QStringLiteral("import one package into a new or existing category; prints the category id"),
     runImport});
const CommandRegistrar regImportFolder(
    {QStringLiteral("import-folder"),
     QStringLiteral("import-folder DIR [--kind taobao|paipai|auto] [--new | --into ID [--rename]] "
                    "[--prefix P] [--suffix S] [--range all|main|sub] "
                    "[--pictures same|images|none|DIR] [--plan-only]"),
     QStringLiteral("scan a folder tree into the import plan, print it and import it"),
     runImportFolder});
const CommandRegistrar regConvert(
    {QStringLiteral("convert"),
     QStringLiteral("convert IN.csv OUT.csv --to taobao4|taobao5|paipai|generic "
                    "[--kind taobao|paipai|auto] [--pictures same|images|none] "
                    "[--if-exists overwrite|merge|cancel]"),
     QStringLiteral("import a package into a new category and export it in another layout"),
     runConvert});

} // namespace
