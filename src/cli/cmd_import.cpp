// import, import-folder and convert: packages into the database (and, for
// convert, straight out again in another layout).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "command.h"
#include "options.h"
#include "output.h"
#include "summary.h"
#include "terminalprogress.h"

#include "common/filehelpers.h"
#include "common/paths.h"
#include "common/runcounts.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "import/folderscan.h"
#include "import/importlock.h"
#include "import/importrun.h"

namespace {

QString categoryLeftHiddenText()
{
    return Cli::tr("The new category stays hidden with what was stored; 'ferrowind-cli cleanup' removes it.");
}

QString folderLeftHiddenText()
{
    return Cli::tr("The categories of this run stay hidden with what was stored; 'ferrowind-cli cleanup' "
                   "removes them, and importing the folder again takes them over.");
}

// --new, --into, --rename of a file (`folder` false) or a folder import.
QList<OptionDef> categoryOptions(bool folder)
{
    return {
        {.name = QStringLiteral("--new"),
         .help = folder ? Cli::tr("import into a new category named after the folder (the default)")
                        : Cli::tr("import into a new category named after the file (the default)")},
        {.name = QStringLiteral("--into"),
         .value = QStringLiteral("ID"),
         .help = folder ? Cli::tr("import into the existing category ID instead; it takes the folder's path")
                        : Cli::tr("import into the existing category ID instead; it takes the file's path")},
        {.name = QStringLiteral("--rename"),
         .help = folder ? Cli::tr("with --into: the category takes the folder's name too")
                        : Cli::tr("with --into: the category takes the file's name too")},
    };
}

struct CategoryChoice {
    bool newCategory = true;
    int into = 0;
    bool rename = false;
};

CategoryChoice categoryArgs(const ParsedArgs &a)
{
    CategoryChoice c;
    c.rename = a.Flag(QStringLiteral("--rename"));
    if (a.Given(QStringLiteral("--into"))) {
        if (a.Flag(QStringLiteral("--new")))
            throw UsageError{Cli::tr("--new and --into exclude each other")};
        c.newCategory = false;
        c.into = ParseId(a.Value(QStringLiteral("--into")), Cli::tr("category id"));
    } else if (c.rename) {
        throw UsageError{Cli::tr("--rename goes with --into")};
    }
    return c;
}

// The existing category of --into; a failure naming it when there is none.
TCategory intoCategory(CliContext &ctx, TDm *dm, int id)
{
    TCategory c;
    if (!dm || !DoAccess::GetCategory(*dm, id, &c))
        ctx.Fail(NoSuchCategoryText(id));
    return c;
}

// The checks of the import dialog for the package itself, with what helps
// on the command line.
void checkPackage(CliContext &ctx, const QString &file)
{
    const QFileInfo fi(file);
    if (fi.isDir())
        ctx.Fail(Cli::tr("当前导入文件不存在：%1 is a folder; import the packages in a folder "
                         "tree with: ferrowind-cli import-folder %1")
                     .arg(file));
    if (!fi.isFile())
        ctx.Fail(Cli::tr("当前导入文件不存在：%1").arg(file));
    if (!file.endsWith(QStringLiteral(".csv"))) {
        if (file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            ctx.Fail(Cli::tr("当前导入不是CSV文件：%1; the extension must be \".csv\" in lower "
                             "case (rename the file)")
                         .arg(file));
        ctx.Fail(Cli::tr("当前导入不是CSV文件：%1; a data package's name ends in \".csv\"").arg(file));
    }
}

// What the first bytes of a package that is not UTF-16LE say about it.
QString encodingHint(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = f.read(64 * 1024);
    if (head.startsWith("\xFF\xFE"))
        return QString();
    if (head.startsWith("\xFE\xFF"))
        return u'\n' + Cli::tr("The file is UTF-16 big-endian text; data packages are UTF-16 (little-endian, "
                                "with a byte-order mark), as the assistants write them.");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(head);
    if (!utf8.hasError() && !head.contains('\0'))
        return u'\n' + Cli::tr("The file is UTF-8 text; data packages are UTF-16 (little-endian, with a "
                                "byte-order mark), as the assistants write them. Save it as UTF-16 "
                                "(\"Unicode\") with TABs between the cells.");
    return QString();
}

// The picture folder of a single package, or empty for none; a failure
// naming the folders looked at when it is missing.
QString importPictureDir(CliContext &ctx, const QString &file, const PictureChoice &p)
{
    if (!p.pictures)
        return QString();
    QStringList tried;
    QString dir;
    if (!p.given) {
        dir = DefaultPictureDir(file);
        tried = QStringList{StripExt(file), dir};
        tried.removeDuplicates();
    } else {
        const QFileInfo fi(file);
        dir = p.mode == ifGiven ? p.dir
              : p.mode == ifImages ? fi.absolutePath() + QStringLiteral("/images")
                                   : StripExt(file);
        tried = QStringList{dir};
    }
    if (!QFileInfo(dir).isDir())
        ctx.Fail(Cli::tr("当前导入图片目录不存在：looked for %1; name the picture folder with "
                         "--picture-dir DIR, or import without pictures with --no-pictures")
                     .arg(tried.join(Cli::tr(" and "))));
    return dir;
}

// --kind for a single package: its header when auto.
TableKind packageKind(const QString &kindText, const QString &file)
{
    return ImportKind(kindText, file);
}

TerminalProgress::Mode progressMode(CliContext &ctx, const ParsedArgs &a)
{
    return TerminalProgress::ModeFor(ctx.StderrIsTerminal(), a.Flag(QStringLiteral("--progress")));
}

int runImport(CliContext &ctx, const ParsedArgs &a)
{
    const QString kindText = a.Value(QStringLiteral("--kind"), QStringLiteral("auto"));
    const CategoryChoice cat = categoryArgs(a);
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("same"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const QString file = AbsolutePath(a.Positionals().first());

    checkPackage(ctx, file);
    const QString pictureDir = importPictureDir(ctx, file, pictures);
    TDm &dm = ctx.Db();
    if (!cat.newCategory)
        intoCategory(ctx, &dm, cat.into);

    SingleImportOptions o;
    o.filePath = file;
    o.newCategory = cat.newCategory;
    o.existingCategory = cat.into;
    o.renameExisting = cat.rename;
    o.importPictures = pictures.pictures;
    o.pictureDir = pictureDir;
    RunCounts counts;
    o.counts = &counts;
    TerminalProgress bar(ctx.err(), progressMode(ctx, a));
    o.progress = &bar;
    int target = 0;
    QString message;
    TableKind kind = packageKind(kindText, file);
    const bool ok = RunSingleImport(dm, kind, o, &target, &message);
    bar.Finish();
    if (!ok)
        ctx.Fail(message + encodingHint(file) + (cat.newCategory && target > 0 ? u'\n' + categoryLeftHiddenText() : QString()));
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("category"), target);
        AddCounts(j, counts);
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << target << "\n" << SummaryLine(SummaryVerb::Imported, counts) << "\n";
    }
    return 0;
}

FolderScanOptions folderScanArgs(const ParsedArgs &a)
{
    FolderScanOptions o;
    o.prefix = a.Value(QStringLiteral("--prefix")).trimmed();
    o.suffix = a.Value(QStringLiteral("--suffix")).trimmed();
    o.range = RangeArg(a);
    const PictureChoice p = PictureArgs(a, QStringLiteral("same"));
    o.pictures = p.pictures;
    o.imageMode = p.mode;
    o.givenImageDir = p.dir;
    return o;
}

void printPlan(CliContext &ctx, const QList<DoAccess::PlanRow> &rows, bool json)
{
    PrintTable(ctx.out(), PlanTable(rows, true), json);
    ctx.out().flush();
}

int runImportFolder(CliContext &ctx, const ParsedArgs &a)
{
    const FolderScanOptions o = folderScanArgs(a);
    const QString kindText = a.Value(QStringLiteral("--kind"), QStringLiteral("auto"));
    const CategoryChoice cat = categoryArgs(a);
    const bool planOnly = a.Flag(QStringLiteral("--plan-only"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const QString folder = AbsolutePath(a.Positionals().first());

    if (QFileInfo(folder).isFile())
        ctx.Fail(Cli::tr("目录不存在：%1 is a file; import one package with: ferrowind-cli import %1").arg(folder));
    if (!QFileInfo(folder).isDir())
        ctx.Fail(FolderMissingText(folder));

    // A dry run looks at the database only when there is one, and writes
    // nothing: no category, no plan row, no folder.
    TDm *existing = planOnly ? ctx.ExistingDb() : &ctx.Db();
    TCategory into;
    if (!cat.newCategory)
        into = intoCategory(ctx, existing, cat.into);
    const QString rootName = cat.newCategory || cat.rename ? ExtractNamePart(folder) : into.cName;
    QList<DoAccess::PlanRow> preview;
    QString error;
    if (!PreviewImportFolder(existing, folder, rootName, o, cat.newCategory ? 0 : cat.into, &preview,
                             &error))
        ctx.Fail(ScanFailedText(error));
    if (planOnly) {
        printPlan(ctx, preview, json);
        return 0;
    }
    if (preview.isEmpty())
        ctx.Fail(EmptyImportPlanText()
                 + Cli::tr("：no \".csv\" file under %1 that the options take (--range, --prefix, --suffix)")
                       .arg(folder));

    // From the scan to the end of the run the hidden categories are this
    // run's: a clean-up meanwhile must leave them alone.
    const ImportRunLock running;
    TDm &dm = ctx.Db();
    // The root category: a new hidden one named after the folder, or the
    // chosen one taking the folder's path (and name, with --rename).
    int root = 0;
    try {
        if (cat.newCategory) {
            root = DoAccess::InsertCategory(dm, rootName, folder, 0, false, 1);
        } else {
            root = cat.into;
            DoAccess::UpdateCategory(dm, root, rootName, folder, 1);
        }
    } catch (const DbError &e) {
        ctx.Fail(ImportFailureText(e.message()));
    }
    if (!DoAccess::ClearImportPlan(dm, &error) || !ScanImportFolder(dm, folder, rootName, o, root, 0, &error))
        ctx.Fail(ScanFailedText(error) + u'\n' + folderLeftHiddenText());
    const QList<DoAccess::PlanRow> plan = DoAccess::ReadImportPlan(dm);
    if (!json)
        printPlan(ctx, plan, false);

    // With auto every package of the plan is recognised by its own header.
    TableKind kind = ImportKind(kindText, QString());
    const bool guessKind = kindText == u"auto";
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    TerminalProgress files(ctx.err(), mode, true);
    TerminalProgress records(ctx.err(), mode);
    RunCounts counts;
    QString message;
    const bool ok = RunImportPlan(dm, kind, root, &files, &records, &message, guessKind, &counts);
    records.Finish();
    if (!ok)
        ctx.Fail(message + u'\n' + folderLeftHiddenText());
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("category"), root);
        AddCounts(j, counts);
        j.AddRaw(QStringLiteral("plan"), JsonArrayText(PlanTable(plan, true), QStringLiteral("  ")));
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << root << "\n" << SummaryLine(SummaryVerb::Imported, counts) << "\n";
    }
    return 0;
}

int runConvert(CliContext &ctx, const ParsedArgs &a)
{
    if (!a.Given(QStringLiteral("--to")))
        throw UsageError{Cli::tr("%1 is required").arg(QStringLiteral("--to"))};
    const TableKind layout = FormatKind(a.Value(QStringLiteral("--to")));
    const QString kindText = a.Value(QStringLiteral("--kind"), QStringLiteral("auto"));
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("same"));
    const ExistingFileChoice choice = IfExistsArg(a);
    const bool keep = a.Flag(QStringLiteral("--keep"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const QString in = AbsolutePath(a.Positionals().at(0));
    const QString out = AbsolutePath(a.Positionals().at(1));
    const QString outCsv = ExportCsvPath(out);

    checkPackage(ctx, in);
    // Rewriting or merging into the package being read would destroy it.
    if (in == outCsv || IsSameFile(in, outCsv))
        ctx.Fail(Cli::tr("the output file is the input file itself: %1").arg(outCsv));
    if (QFileInfo::exists(outCsv) && choice == efCancel)
        ctx.Fail(Cli::tr("file exists: %1 (choose --if-exists overwrite or merge)").arg(outCsv));

    TDm &dm = ctx.Db();
    SingleImportOptions io;
    io.filePath = in;
    io.pictureDir = DefaultPictureDir(in);
    io.importPictures = QFileInfo(io.pictureDir).isDir();
    RunCounts imported;
    io.counts = &imported;
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    TerminalProgress bar(ctx.err(), mode);
    io.progress = &bar;
    int target = 0;
    QString message;
    TableKind kind = packageKind(kindText, in);
    bool ok = RunSingleImport(dm, kind, io, &target, &message);
    bar.Finish();

    RunCounts exported;
    QString written;
    if (ok) {
        ExportOneOptions eo;
        eo.filePath = out;
        eo.layout = layout;
        eo.categoryIds = {target};
        eo.exportPictures = pictures.pictures;
        eo.imageFolderMode = pictures.mode;
        eo.givenImageFolder = pictures.dir;
        eo.separateDescriptions = true;
        eo.existingChoice = choice;
        eo.counts = &exported;
        TerminalProgress outBar(ctx.err(), mode);
        eo.progress = &outBar;
        CsvWriteStatus status = CsvWriteStatus::Failed;
        ok = ExportOneCategory(dm, eo, &message, &status, &written) && status == CsvWriteStatus::Written;
        outBar.Finish();
        if (!ok && status == CsvWriteStatus::Cancelled)
            message = Cli::tr("file exists: %1 (choose --if-exists overwrite or merge)").arg(written);
    } else {
        message += encodingHint(in);
    }
    // The conversion leaves the database as it found it, whatever the
    // outcome: the category it made goes with its rows.
    bool removed = false;
    if (!keep && target > 0) {
        try {
            DoAccess::DeleteCategories(dm, DoAccess::GetCategoryTreeIds(dm, target));
            removed = true;
        } catch (const DbError &e) {
            ctx.Note(Cli::tr("the category %1 of the conversion could not be removed: %2").arg(target).arg(e.message()));
        }
    }
    if (!ok)
        ctx.Fail(message);
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("file"), written);
        j.Add(QStringLiteral("category"), removed ? QVariant() : QVariant(target));
        AddCounts(j, exported);
        JsonObject from;
        AddCounts(from, imported);
        j.AddRaw(QStringLiteral("imported"), from.Text().replace(u'\n', QStringLiteral("\n  ")));
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << Printable(written) << "\n" << SummaryLine(SummaryVerb::Converted, exported) << "\n";
    }
    return 0;
}

QList<OptionDef> importOptions()
{
    QList<OptionDef> o{KindOption()};
    o += categoryOptions(false);
    o += PictureOptions(Cli::tr("where the package's pictures are"),
                        Cli::tr("same when that folder exists, else images"));
    o << JsonOption(Cli::tr("print the category id and the counts as one JSON object")) << ProgressOption();
    return o;
}

QList<OptionDef> importFolderOptions()
{
    QList<OptionDef> o{KindOption()};
    o += categoryOptions(true);
    o << OptionDef{.name = QStringLiteral("--prefix"),
                   .value = QStringLiteral("P"),
                   .help = Cli::tr("take only sub-folders whose name starts with P (dropped from the category name)")}
      << OptionDef{.name = QStringLiteral("--suffix"),
                   .value = QStringLiteral("S"),
                   .help = Cli::tr("take only sub-folders whose name ends with S (dropped from the category name)")}
      << RangeOption(Cli::tr("all: every package; main: only those in DIR itself; sub: only those below it"));
    o += PictureOptions(Cli::tr("where each package's pictures are (a missing folder named like the package is made)"),
                        QStringLiteral("same"));
    o << OptionDef{.name = QStringLiteral("--plan-only"),
                   .help = Cli::tr("print the plan the run would make and stop: nothing is written, no category, "
                                   "no plan row, no folder")}
      << JsonOption(Cli::tr("print the plan as a JSON array (with --plan-only), or the root category, the counts "
                            "and the plan as one JSON object"))
      << ProgressOption();
    return o;
}

QList<OptionDef> convertOptions()
{
    QList<OptionDef> o{
        {.name = QStringLiteral("--to"), .value = kFormatChoices, .help = Cli::tr("the layout of OUT.csv (required)")},
        KindOption(),
    };
    o += PictureOptions(Cli::tr("where the pictures of OUT.csv go"), QStringLiteral("same"));
    o << IfExistsOption(false)
      << OptionDef{.name = QStringLiteral("--keep"),
                   .help = Cli::tr("keep the category the conversion makes (by default it is removed again with "
                                   "its items)")}
      << JsonOption(Cli::tr("print the written path and the counts as one JSON object")) << ProgressOption();
    return o;
}

const CommandRegistrar regImport([] {
    return CommandDef{
        .order = 20,
        .name = QStringLiteral("import"),
        .args = QStringLiteral("FILE"),
        .summary = Cli::tr("import one package into a new or existing category"),
        .description = Cli::tr(
            "Imports one data package (UTF-16 CSV, TAB-separated, a name ending in \".csv\") with its\n"
            "pictures and descriptions. Prints the id of the category that received it, then one line\n"
            "of counts. A Taobao 5.x package is recognised by its \"version\" line and stored as 4.x\n"
            "rows. After the rows are stored the category becomes visible and the generic copies are\n"
            "made; a failed import leaves its new category hidden (see cleanup)."),
        .options = importOptions(),
        .example = QStringLiteral("--home ~/shop import shop.csv --picture-dir shop-pictures"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runImport,
    };
});

const CommandRegistrar regImportFolder([] {
    return CommandDef{
        .order = 30,
        .name = QStringLiteral("import-folder"),
        .args = QStringLiteral("DIR"),
        .summary = Cli::tr("import a folder tree of packages, sub-folders as sub-categories"),
        .description = Cli::tr(
            "Scans DIR into the import plan, prints the plan and imports it file by file; then prints\n"
            "the root category's id and one line of counts. Every \".csv\" file becomes a category named\n"
            "after it, a sub-folder P+name+S the sub-category name; a package N.csv and a sub-folder\n"
            "P+N+S beside it share the category N. The categories stay hidden until the whole plan is\n"
            "imported. Importing the folder again takes over the hidden categories of a run that did\n"
            "not finish."),
        .options = importFolderOptions(),
        .example = QStringLiteral("--home ~/shop import-folder packages --suffix _子 --plan-only"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runImportFolder,
    };
});

const CommandRegistrar regConvert([] {
    return CommandDef{
        .order = 150,
        .name = QStringLiteral("convert"),
        .args = QStringLiteral("IN.csv OUT.csv"),
        .summary = Cli::tr("convert one package into another layout in one step"),
        .description = Cli::tr(
            "Imports IN.csv (with its pictures when their folder is there) into a new category, exports\n"
            "that category as OUT.csv in the chosen layout with pictures and description files, and\n"
            "removes the category again, so the database stays as it was (--keep keeps it). Prints the\n"
            "written path, then one line of counts (those of OUT.csv). The pictures and descriptions it\n"
            "took into the stores stay until 'ferrowind-cli cleanup'."),
        .options = convertOptions(),
        .example = QStringLiteral("--home ~/shop convert shop-tb4.csv out/shop-pp.csv --to paipai"),
        .minArgs = 2,
        .maxArgs = 2,
        .run = runConvert,
    };
});

} // namespace
