// import, import-folder and convert: packages into the database (and, for
// convert, straight out again in another layout).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

#include "command.h"
#include "interrupt.h"
#include "options.h"
#include "output.h"
#include "summary.h"
#include "terminalprogress.h"

#include "common/filehelpers.h"
#include "common/paths.h"
#include "common/progress.h"
#include "common/runcounts.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "import/folderscan.h"
#include "import/importrun.h"
#include "import/importsession.h"

namespace {

const QString kCategoryLeftHidden = QStringLiteral(
    "The new category stays hidden with what was stored; 'ferrowind-cli cleanup' removes it.");
const QString kFolderLeftHidden = QStringLiteral(
    "The categories of this run stay hidden with what was stored; 'ferrowind-cli cleanup' "
    "removes them, and importing the folder again takes them over.");

QList<OptionDef> categoryOptions(const QString &what)
{
    return {
        {QStringLiteral("--new"), QString(),
         QStringLiteral("import into a new category named after the %1 (the default)").arg(what), {}},
        {QStringLiteral("--into"), QStringLiteral("ID"),
         QStringLiteral("import into the existing category ID instead; it takes the %1's path").arg(what),
         {}},
        {QStringLiteral("--rename"), QString(),
         QStringLiteral("with --into: the category takes the %1's name too").arg(what), {}},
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
            throw UsageError{QStringLiteral("--new and --into exclude each other")};
        c.newCategory = false;
        c.into = ParseId(a.Value(QStringLiteral("--into")), QStringLiteral("category id"));
    } else if (c.rename) {
        throw UsageError{QStringLiteral("--rename goes with --into")};
    }
    return c;
}

// The existing category of --into; a failure naming it when there is none.
TCategory intoCategory(CliContext &ctx, TDm *dm, int id)
{
    TCategory c;
    if (!dm || !DoAccess::GetCategory(*dm, id, &c))
        ctx.Fail(QStringLiteral("category %1 does not exist (see 'ferrowind-cli categories')").arg(id));
    return c;
}

// The checks of the import dialog for the package itself, with what helps
// on the command line.
void checkPackage(CliContext &ctx, const QString &file)
{
    const QFileInfo fi(file);
    if (fi.isDir())
        ctx.Fail(QStringLiteral("当前导入文件不存在：%1 is a folder; import the packages in a folder "
                                "tree with: ferrowind-cli import-folder %1")
                     .arg(file));
    if (!fi.isFile())
        ctx.Fail(QStringLiteral("当前导入文件不存在：%1").arg(file));
    if (!file.endsWith(QStringLiteral(".csv"))) {
        if (file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
            ctx.Fail(QStringLiteral("当前导入不是CSV文件：%1; the extension must be \".csv\" in lower "
                                    "case (rename the file)")
                         .arg(file));
        ctx.Fail(QStringLiteral("当前导入不是CSV文件：%1; a data package's name ends in \".csv\"").arg(file));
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
    const QString packages = QStringLiteral("data packages are UTF-16 (little-endian, with a "
                                            "byte-order mark), as the assistants write them");
    if (head.startsWith("\xFE\xFF"))
        return QStringLiteral("\nThe file is UTF-16 big-endian text; ") + packages + u'.';
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(head);
    if (!utf8.hasError() && !head.contains('\0'))
        return QStringLiteral("\nThe file is UTF-8 text; ") + packages
               + QStringLiteral(". Save it as UTF-16 (\"Unicode\") with TABs between the cells.");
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
        ctx.Fail(QStringLiteral("当前导入图片目录不存在：looked for %1; name the picture folder with "
                                "--picture-dir DIR, or import without pictures with --no-pictures")
                     .arg(tried.join(QStringLiteral(" and "))));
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
    const InterruptGuard interrupts;
    TerminalProgress bar(ctx.err(), progressMode(ctx, a));
    o.progress = &bar;
    int target = 0;
    QString message;
    TableKind kind = packageKind(kindText, file);
    const bool ok = RunSingleImport(dm, kind, o, &target, &message);
    bar.Finish();
    if (!ok) {
        const QString left = cat.newCategory && target > 0 ? u'\n' + kCategoryLeftHidden : QString();
        if (Interrupted())
            ctx.Fail(kImportCancelled + left, kInterruptedStatus);
        ctx.Fail(message + encodingHint(file) + left);
    }
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("category"), target);
        AddCounts(j, counts);
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << target << "\n" << SummaryLine(QStringLiteral("imported"), counts) << "\n";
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
        ctx.Fail(QStringLiteral("目录不存在：%1 is a file; import one package with: ferrowind-cli import %1")
                     .arg(folder));
    if (!QFileInfo(folder).isDir())
        ctx.Fail(QStringLiteral("目录不存在：%1").arg(folder));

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
        ctx.Fail(QStringLiteral("查询导入文件失败，原因：") + error);
    if (planOnly) {
        printPlan(ctx, preview, json);
        return 0;
    }
    if (preview.isEmpty())
        ctx.Fail(kEmptyImportPlan + QStringLiteral("：no \".csv\" file under %1 that the options take "
                                                   "(--range, --prefix, --suffix)")
                                        .arg(folder));

    // The scan and the import are one run: its categories are its own
    // from the scan on, and no other program takes them while it lasts.
    const InterruptGuard interrupts;
    TDm &dm = ctx.Db();
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    TerminalProgress files(ctx.err(), mode, true);
    TerminalProgress records(ctx.err(), mode);
    FolderRunOptions run;
    run.folder = folder;
    run.newCategory = cat.newCategory;
    run.existingCategory = cat.into;
    run.renameExisting = cat.rename;
    run.scan = o;
    // With auto every package of the plan is recognised by its own header.
    run.guessKind = kindText == u"auto";
    run.files = &files;
    run.records = &records;
    RunCounts counts;
    run.counts = &counts;
    QList<DoAccess::PlanRow> plan;
    run.planned = [&](const QList<DoAccess::PlanRow> &rows) {
        plan = rows;
        if (!json)
            printPlan(ctx, plan, false);
    };
    TableKind kind = ImportKind(kindText, QString());
    int root = 0;
    QString message;
    const bool ok = RunFolderImport(dm, kind, run, &root, &message);
    records.Finish();
    if (!ok && Interrupted())
        ctx.Fail(kImportCancelled + u'\n' + kFolderLeftHidden, kInterruptedStatus);
    if (!ok)
        ctx.Fail(message + u'\n' + kFolderLeftHidden);
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("category"), root);
        AddCounts(j, counts);
        j.AddRaw(QStringLiteral("plan"), JsonArrayText(PlanTable(plan, true), QStringLiteral("  ")));
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << root << "\n" << SummaryLine(QStringLiteral("imported"), counts) << "\n";
    }
    return 0;
}

int runConvert(CliContext &ctx, const ParsedArgs &a)
{
    if (!a.Given(QStringLiteral("--to")))
        throw UsageError{QStringLiteral("--to is required")};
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
        ctx.Fail(QStringLiteral("the output file is the input file itself: %1").arg(outCsv));
    if (QFileInfo::exists(outCsv) && choice == efCancel)
        ctx.Fail(QStringLiteral("file exists: %1 (choose --if-exists overwrite or merge)").arg(outCsv));

    TDm &dm = ctx.Db();
    const InterruptGuard interrupts;
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    TerminalProgress bar(ctx.err(), mode);
    // One run from the import to the removal of its category: the category
    // stays hidden and the run's own throughout, so an interrupted
    // conversion leaves nothing visible and the clean-up removes it.
    std::optional<ImportSession> session;
    try {
        session.emplace(dm, QStringLiteral("convert"), &bar);
    } catch (const DbError &e) {
        ctx.Fail(ImportFailureText(e.message()));
    }
    SingleImportOptions io;
    io.session = &*session;
    io.keepHidden = true;
    io.filePath = in;
    io.pictureDir = DefaultPictureDir(in);
    io.importPictures = QFileInfo(io.pictureDir).isDir();
    RunCounts imported;
    io.counts = &imported;
    io.progress = &bar;
    int target = 0;
    QString message;
    TableKind kind = packageKind(kindText, in);
    bool ok = RunSingleImport(dm, kind, io, &target, &message);
    bar.Finish();
    const bool importDone = ok;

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
        eo.ownRun = session->RunId();
        TerminalProgress outBar(ctx.err(), mode);
        eo.progress = &outBar;
        CsvWriteStatus status = CsvWriteStatus::Failed;
        ok = ExportOneCategory(dm, eo, &message, &status, &written) && status == CsvWriteStatus::Written;
        outBar.Finish();
        if (!ok && status == CsvWriteStatus::Cancelled)
            message = QStringLiteral("file exists: %1 (choose --if-exists overwrite or merge)").arg(written);
    } else {
        message += encodingHint(in);
    }
    // The conversion leaves the database as it found it, whatever the
    // outcome: the category it made goes with its rows. With --keep it
    // comes to light instead once its import finished (a failed import's
    // category stays hidden, for cleanup).
    bool removed = false;
    if (target > 0) {
        QString text;
        if (keep) {
            if (importDone && !session->Reveal(&text))
                ctx.Note(QStringLiteral("the category %1 of the conversion could not be shown: %2")
                             .arg(target)
                             .arg(text));
        } else if (session->DropOwned(&text)) {
            removed = true;
        } else {
            ctx.Note(QStringLiteral("the category %1 of the conversion could not be removed: %2")
                         .arg(target)
                         .arg(text));
        }
    }
    session.reset();
    if (!ok && Interrupted())
        ctx.Fail(importDone ? kExportCancelled : kImportCancelled, kInterruptedStatus);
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
        ctx.out() << Printable(written) << "\n" << SummaryLine(QStringLiteral("converted"), exported) << "\n";
    }
    return 0;
}

QList<OptionDef> importOptions()
{
    QList<OptionDef> o{KindOption()};
    o += categoryOptions(QStringLiteral("file"));
    o += PictureOptions(QStringLiteral("where the package's pictures are"),
                        QStringLiteral("same when that folder exists, else images"));
    o << JsonOption(QStringLiteral("print the category id and the counts as one JSON object"))
      << ProgressOption();
    return o;
}

QList<OptionDef> importFolderOptions()
{
    QList<OptionDef> o{KindOption()};
    o += categoryOptions(QStringLiteral("folder"));
    o << OptionDef{QStringLiteral("--prefix"), QStringLiteral("P"),
                    QStringLiteral("take only sub-folders whose name starts with P (dropped from the "
                                   "category name)"),
                    {}}
      << OptionDef{QStringLiteral("--suffix"), QStringLiteral("S"),
                    QStringLiteral("take only sub-folders whose name ends with S (dropped from the "
                                   "category name)"),
                    {}}
      << RangeOption(QStringLiteral("all: every package; main: only those in DIR itself; sub: only "
                                    "those below it"));
    o += PictureOptions(QStringLiteral("where each package's pictures are (a missing folder named "
                                       "like the package is made)"),
                        QStringLiteral("same"));
    o << OptionDef{QStringLiteral("--plan-only"), QString(),
                    QStringLiteral("print the plan the run would make and stop: nothing is written, "
                                   "no category, no plan row, no folder"),
                    {}}
      << JsonOption(QStringLiteral("print the plan as a JSON array (with --plan-only), or the root "
                                   "category, the counts and the plan as one JSON object"))
      << ProgressOption();
    return o;
}

QList<OptionDef> convertOptions()
{
    QList<OptionDef> o{
        {QStringLiteral("--to"), kFormatChoices, QStringLiteral("the layout of OUT.csv (required)"), {}},
        KindOption(),
    };
    o += PictureOptions(QStringLiteral("where the pictures of OUT.csv go"), QStringLiteral("same"));
    o << IfExistsOption(false)
      << OptionDef{QStringLiteral("--keep"), QString(),
                    QStringLiteral("keep the category the conversion makes (by default it is removed "
                                   "again with its items)"),
                    {}}
      << JsonOption(QStringLiteral("print the written path and the counts as one JSON object"))
      << ProgressOption();
    return o;
}

const CommandRegistrar regImport(
    {20, QStringLiteral("import"), QStringLiteral("FILE"),
     QStringLiteral("import one package into a new or existing category"),
     QStringLiteral(
         "Imports one data package (UTF-16 CSV, TAB-separated, a name ending in \".csv\") with its\n"
         "pictures and descriptions. Prints the id of the category that received it, then one line\n"
         "of counts. A Taobao 5.x package is recognised by its \"version\" line and stored as 4.x\n"
         "rows. After the rows are stored the category becomes visible and the generic copies are\n"
         "made; a failed import leaves its new category hidden (see cleanup)."),
     importOptions(), QStringLiteral("--home ~/shop import shop.csv --picture-dir shop-pictures"), 1, 1,
     runImport});
const CommandRegistrar regImportFolder(
    {30, QStringLiteral("import-folder"), QStringLiteral("DIR"),
     QStringLiteral("import a folder tree of packages, sub-folders as sub-categories"),
     QStringLiteral(
         "Scans DIR into the import plan, prints the plan and imports it file by file; then prints\n"
         "the root category's id and one line of counts. Every \".csv\" file becomes a category named\n"
         "after it, a sub-folder P+name+S the sub-category name; a package N.csv and a sub-folder\n"
         "P+N+S beside it share the category N. The categories stay hidden until the whole plan is\n"
         "imported. Importing the folder again takes over the hidden categories of a run that did\n"
         "not finish."),
     importFolderOptions(), QStringLiteral("--home ~/shop import-folder packages --suffix _子 --plan-only"),
     1, 1, runImportFolder});
const CommandRegistrar regConvert(
    {150, QStringLiteral("convert"), QStringLiteral("IN.csv OUT.csv"),
     QStringLiteral("convert one package into another layout in one step"),
     QStringLiteral(
         "Imports IN.csv (with its pictures when their folder is there) into a new category, exports\n"
         "that category as OUT.csv in the chosen layout with pictures and description files, and\n"
         "removes the category again, so the database stays as it was (--keep keeps it). Prints the\n"
         "written path, then one line of counts (those of OUT.csv). The pictures and descriptions it\n"
         "took into the stores stay until 'ferrowind-cli cleanup'."),
     convertOptions(),
     QStringLiteral("--home ~/shop convert shop-tb4.csv out/shop-pp.csv --to paipai"), 2, 2, runConvert});

} // namespace
