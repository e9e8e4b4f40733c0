// import, import-folder and convert: packages into the database (and, for
// convert, straight out again in another layout).
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
#include "import/skuupdate.h"

namespace {

// Added to the message of a failed single import when a new category had already been made; see
// runImport.
QString categoryLeftHiddenText()
{
    return Cli::tr("The new category stays hidden with what was stored; 'ferrowind-cli cleanup' removes it.");
}

// Added to every failure of import-folder, because the categories of the run stay hidden when it
// stops.
QString folderLeftHiddenText()
{
    return Cli::tr("The categories of this run stay hidden with what was stored; 'ferrowind-cli cleanup' "
                   "removes them, and importing the folder again takes them over.");
}

// --new, --into, --rename of a file (`folder` false) or a folder import.
QList<OptionDef> categoryOptions(bool folder)
{
    // folder only picks the wording. The three options are the same for both commands and are read
    // by categoryArgs.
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

// The category an import goes to. It is a new one by default; otherwise it is the existing
// category into, which is 0 while newCategory is true. rename asks that the existing category take
// the name of the file or folder.
struct CategoryChoice {
    bool newCategory = true;
    int into = 0;
    bool rename = false;
};

// --new is the default, so it matters only as a conflict with --into. --rename without --into is
// refused.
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
    // A null dm or an unknown id fails with a message naming the id; otherwise the category is
    // returned.
    TCategory c;
    if (!dm || !DoAccess::GetCategory(*dm, id, &c))
        ctx.Fail(NoSuchCategoryText(id));
    return c;
}

// The checks of the import dialog for the name of the package, with what
// helps on the command line on a line of its own.
void checkPackageName(CliContext &ctx, const QString &file)
{
    // Checked in this order. A folder gets a hint pointing at import-folder. Anything else that is
    // not a regular file is reported missing. A name not ending in .csv gets the extension hint,
    // and because the suffix test is case-sensitive, shop.CSV is refused.
    const QFileInfo fi(file);
    if (fi.isDir())
        ctx.Fail(ImportFileMissingText(file) + u'\n'
                 + Cli::tr("%1 is a folder; import the packages of a folder tree with: ferrowind-cli "
                           "import-folder %1")
                       .arg(file));
    if (!fi.isFile())
        ctx.Fail(ImportFileMissingText(file));
    if (!file.endsWith(QStringLiteral(".csv")))
        ctx.Fail(ImportNotCsvText(file) + u'\n' + CsvExtensionHint(file));
}

// What the command line adds to the system's message about a file that is
// no package: what the file is, and what to do.
QString packageHint(PackageProblem problem)
{
    // Only these problems get a command-line hint. For every other problem the returned text is
    // empty, and problemText adds nothing.
    switch (problem) {
    case PackageProblem::Utf8:
        return Cli::tr("The file is UTF-8 text; data packages are UTF-16 (little-endian, with a byte-order "
                       "mark), as the assistants write them. Save it as UTF-16 (\"Unicode\") with TABs "
                       "between the cells.");
    case PackageProblem::Utf16BigEndian:
        return Cli::tr("The file is UTF-16 big-endian text; data packages are UTF-16 (little-endian, with a "
                       "byte-order mark), as the assistants write them.");
    case PackageProblem::NotText:
        return Cli::tr("The file is not text: it is no data package.");
    case PackageProblem::WrongKind:
        return Cli::tr("With --kind auto the file's header tells the layout.");
    default:
        return QString();
    }
}

// A package that cannot be imported as the command line reports it; `hint`
// says how to name other picture folders.
QString problemText(const PackageProbe &p, const QStringList &pictureFoldersTried, const QString &pictureHint)
{
    // A missing picture folder lists the folders tried, followed by the caller's hint about naming
    // others. Otherwise the system's failure text is used, and it is passed through CliText only
    // when a hint line follows it.
    if (p.problem == PackageProblem::NoPictureFolder)
        return ImportPictureFolderMissingText(pictureFoldersTried) + u'\n' + pictureHint;
    QString text = ImportFailureText(p.message);
    if (const QString hint = packageHint(p.problem); !hint.isEmpty())
        text = CliText(text) + u'\n' + hint;
    return text;
}

// The picture folder of a single package, or empty for none, and the
// folders looked at.
QString importPictureDir(const QString &file, const PictureChoice &p, QStringList *tried)
{
    // Without pictures the result is empty and tried is left as it was. With no given choice,
    // DefaultPictureDir decides, and both that folder and the file path without its extension are
    // reported as tried, listed once when they are equal. With a given choice, ifGiven uses
    // --picture-dir and ifImages uses an images folder beside the file, so /a/shop.csv gives
    // /a/images; any other mode uses the file path without its extension.
    if (!p.pictures)
        return QString();
    QString dir;
    if (!p.given) {
        dir = DefaultPictureDir(file);
        *tried = QStringList{StripExt(file), dir};
        tried->removeDuplicates();
    } else {
        const QFileInfo fi(file);
        dir = p.mode == ifGiven ? p.dir
              : p.mode == ifImages ? fi.absolutePath() + QStringLiteral("/images")
                                   : StripExt(file);
        *tried = QStringList{dir};
    }
    return dir;
}

// The layout of one package before anything is made: a failure with the
// system's message and what to do when it cannot be imported.
PackageKind probePackage(CliContext &ctx, const QString &file, PackageFamily family, const QString &pictureDir,
                         const QStringList &tried)
{
    // ProbePackage examines the file and its picture folder before any category exists. Any
    // problem fails with problemText, and the caller's tried list names the picture folders that
    // were looked at.
    const PackageProbe probe = ProbePackage(file, family, pictureDir);
    if (!probe.ok())
        ctx.Fail(problemText(probe, tried,
                             Cli::tr("Name the picture folder with --picture-dir DIR, or import without "
                                     "pictures with --no-pictures.")));
    return probe.kind;
}

// Same rule as in the export commands: --quiet on its own turns progress off; otherwise ModeFor
// decides from the terminal and --progress.
TerminalProgress::Mode progressMode(CliContext &ctx, const ParsedArgs &a)
{
    // --quiet leaves the bar out unless --progress asks for lines.
    if (a.Flag(QStringLiteral("--quiet")) && !a.Flag(QStringLiteral("--progress")))
        return TerminalProgress::Mode::Off;
    return TerminalProgress::ModeFor(ctx.StderrIsTerminal(), a.Flag(QStringLiteral("--progress")));
}

// --update-by, --dry-run, --remove-missing.
SkuUpdateOptions updateArgs(const ParsedArgs &a, const CategoryChoice &cat)
{
    // Checks that the update options fit together. --update-by accepts only sku and needs --into.
    // --dry-run and --remove-missing need --update-by; when both are given without it, the message
    // names --dry-run.
    SkuUpdateOptions u;
    u.enabled = a.Given(QStringLiteral("--update-by"));
    u.dryRun = a.Flag(QStringLiteral("--dry-run"));
    u.removeMissing = a.Flag(QStringLiteral("--remove-missing"));
    if (u.enabled) {
        if (a.Value(QStringLiteral("--update-by")) != u"sku")
            throw UsageError{Cli::tr("--update-by takes sku (the items are matched by 商家编码)")};
        if (cat.newCategory)
            throw UsageError{Cli::tr("--update-by goes with --into")};
    } else if (u.dryRun || u.removeMissing) {
        throw UsageError{Cli::tr("%1 goes with --update-by").arg(u.dryRun ? QStringLiteral("--dry-run")
                                                                             : QStringLiteral("--remove-missing"))};
    }
    return u;
}

// The changes of an update as a table: item (商家编码), bID, column, old, new.
OutputTable changesTable(const SkuUpdateReport &r, bool json)
{
    // JSON keys are fixed English names. The readable headers keep 商家编码 as it is and translate the
    // rest. Each change becomes one row, in report order.
    OutputTable t;
    t.columns = json ? QStringList{QStringLiteral("item"), QStringLiteral("bID"), QStringLiteral("column"),
                                   QStringLiteral("old"), QStringLiteral("new")}
                     : QStringList{QStringLiteral("商家编码"), QStringLiteral("bID"), Cli::tr("column"),
                                   Cli::tr("old"), Cli::tr("new")};
    for (const SkuChange &c : r.changes)
        t.rows.append({c.item, c.bID, c.column, c.oldValue, c.newValue});
    return t;
}

// "updated by 商家编码: 2 new, 3 changed, 10 unchanged, 1 missing (1 removed)"
QString updateLine(const SkuUpdateReport &r, bool removeMissing)
{
    // The dry run and the real update show the same four counts. The removed count is appended
    // only with --remove-missing, and on a dry run it is worded as to be removed.
    QString line = (r.dryRun ? Cli::tr("dry run, nothing changed: by 商家编码 %1 new, %2 changed, %3 unchanged, %4 missing")
                             : Cli::tr("updated by 商家编码: %1 new, %2 changed, %3 unchanged, %4 missing"))
                       .arg(r.added)
                       .arg(r.changed)
                       .arg(r.unchanged)
                       .arg(r.missing);
    if (removeMissing)
        line += u' ' + (r.dryRun ? Cli::tr("(%1 to be removed)") : Cli::tr("(%1 removed)")).arg(r.removed);
    return line;
}

// The JSON counterpart of updateLine, except that removed is added even when --remove-missing was
// not given.
void addUpdateCounts(JsonObject &j, const SkuUpdateReport &r)
{
    j.Add(QStringLiteral("dryRun"), r.dryRun);
    j.Add(QStringLiteral("new"), r.added);
    j.Add(QStringLiteral("changed"), r.changed);
    j.Add(QStringLiteral("unchanged"), r.unchanged);
    j.Add(QStringLiteral("missing"), r.missing);
    j.Add(QStringLiteral("removed"), r.removed);
}

// Imports one package. The options are checked, then the file, its picture folder and its layout
// are probed, and the --into category is checked, all before ctx.Db() is called. Only then does
// RunSingleImport run, under an interrupt guard and a progress bar, and the category id is
// printed.
int runImport(CliContext &ctx, const ParsedArgs &a)
{
    const PackageFamily family = ImportFamily(a.Value(QStringLiteral("--kind"), QStringLiteral("auto")));
    const CategoryChoice cat = categoryArgs(a);
    // Not const, because report has to be attached before the options are copied into o.update.
    SkuUpdateOptions update = updateArgs(a, cat);
    SkuUpdateReport report;
    update.report = &report;
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("same"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const bool quiet = a.Flag(QStringLiteral("--quiet"));
    // The package path is made absolute before it is checked and handed to the import.
    const QString file = AbsolutePath(a.Positionals().first());

    // The file itself, its layout, then its picture folder: a file that is
    // no package makes nothing, no category, no application folder.
    checkPackageName(ctx, file);
    QStringList tried;
    // The picture folder is chosen before the probe, so the probe can report a missing folder
    // together with the folders tried.
    const QString pictureDir = importPictureDir(file, pictures, &tried);
    const PackageKind layout = probePackage(ctx, file, family, pictureDir, tried);
    // The --into category is looked up through ExistingDb, before ctx.Db(), in keeping with the
    // rule above that an unimportable package makes nothing.
    if (!cat.newCategory)
        intoCategory(ctx, ctx.ExistingDb(), cat.into);
    TDm &dm = ctx.Db();

    SingleImportOptions o;
    o.filePath = file;
    o.newCategory = cat.newCategory;
    o.existingCategory = cat.into;
    o.renameExisting = cat.rename;
    o.importPictures = pictures.pictures;
    o.pictureDir = pictureDir;
    o.update = update;
    RunCounts counts;
    o.counts = &counts;
    // The guard lasts to the end of the function, so Interrupted() below can tell a cancelled
    // import from a failed one.
    const InterruptGuard interrupts;
    TerminalProgress bar(ctx.err(), progressMode(ctx, a));
    o.progress = &bar;
    // target stays 0 unless RunSingleImport reports a category. A failed --new import with target
    // above 0 made its category, and that category stays hidden.
    int target = 0;
    QString message;
    TableKind kind = ImportKindOfPackage(layout);
    const bool ok = RunSingleImport(dm, kind, o, &target, &message);
    bar.Finish();
    if (!ok) {
        // The hidden-category note is added only for --new imports that got as far as making their
        // category.
        const QString left = cat.newCategory && target > 0 ? u'\n' + categoryLeftHiddenText() : QString();
        if (Interrupted())
            ctx.Fail(ImportCancelledText() + left, kInterruptedStatus);
        ctx.Fail(message + left);
    }
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("category"), target);
        // The update counts are added only with --update-by.
        if (update.enabled)
            addUpdateCounts(j, report);
        // A dry run stored and copied nothing: its list of changes instead.
        if (!update.dryRun)
            AddCounts(j, counts);
        else
            j.AddRaw(QStringLiteral("changes"), JsonArrayText(changesTable(report, true), QStringLiteral("  ")));
        ctx.out() << j.Text() << "\n";
    } else {
        // The category id comes first, even with --quiet, which keeps only that line. A dry run
        // prints its table of changes instead of the import summary, and the update line follows
        // whenever --update-by is on.
        ctx.out() << target << "\n";
        if (update.dryRun && !quiet && !report.changes.isEmpty())
            PrintReadable(ctx.out(), changesTable(report, false));
        if (!quiet && !update.dryRun)
            ctx.out() << SummaryLine(SummaryVerb::Imported, counts) << "\n";
        if (!quiet && update.enabled)
            ctx.out() << updateLine(report, update.removeMissing) << "\n";
    }
    return 0;
}

// Turns the folder options into FolderScanOptions. Prefix and suffix are trimmed, so --suffix '
// _x' matches folder names ending in _x.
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
    // The seller's folders are read, never written: a missing picture
    // folder is reported as for a single package.
    o.makePictureFolders = false;
    return o;
}

// Every package of the plan recognised before anything is made; each one
// that cannot be imported is named with the same words as a single import,
// and the run refuses to start.
bool probePlan(CliContext &ctx, const QList<DoAccess::PlanRow> &rows, PackageFamily family)
{
    // Every row is probed before deciding, so each unimportable package is named in one run, by
    // its plan path and with its picture folder as the folder tried. One closing line then gives
    // the count of problems against the total.
    int problems = 0;
    for (const DoAccess::PlanRow &r : rows) {
        const PackageProbe probe = ProbePlanRow(r, family);
        if (probe.ok())
            continue;
        ++problems;
        ctx.Note(r.filePath + u'\n'
                 + problemText(probe, {r.picturePath},
                               Cli::tr("Name the picture folders with --pictures images or --picture-dir DIR, or "
                                       "import without pictures with --no-pictures.")));
    }
    if (problems > 0)
        ctx.Note(Cli::tr("%n of the %1 packages cannot be imported; nothing was imported.", nullptr, problems)
                     .arg(rows.size()));
    return problems == 0;
}

// Checks the folder, previews the plan without writing it and probes every package. Only then are
// the scan and the import run together as one run. The plan is printed from a callback as soon as
// it is stored, and the counts follow at the end.
int runImportFolder(CliContext &ctx, const ParsedArgs &a)
{
    const FolderScanOptions o = folderScanArgs(a);
    const QString kindText = a.Value(QStringLiteral("--kind"), QStringLiteral("auto"));
    const PackageFamily family = ImportFamily(kindText);
    const CategoryChoice cat = categoryArgs(a);
    const bool planOnly = a.Flag(QStringLiteral("--plan-only"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const bool quiet = a.Flag(QStringLiteral("--quiet"));
    const QString folder = AbsolutePath(a.Positionals().first());

    // A file path is pointed at the single-file import command; anything else that is not a folder
    // is reported missing.
    if (QFileInfo(folder).isFile())
        ctx.Fail(FolderMissingText(folder) + u'\n'
                 + Cli::tr("%1 is a file; import one package with: ferrowind-cli import %1").arg(folder));
    if (!QFileInfo(folder).isDir())
        ctx.Fail(FolderMissingText(folder));

    // The plan first, written nowhere: no category, no plan row, no folder.
    TDm *existing = ctx.ExistingDb();
    TCategory into;
    if (!cat.newCategory)
        into = intoCategory(ctx, existing, cat.into);
    // The root category takes the folder's name for a new category or with --rename; otherwise it
    // keeps the name of the --into category.
    const QString rootName = cat.newCategory || cat.rename ? ExtractNamePart(folder) : into.cName;
    QList<DoAccess::PlanRow> preview;
    QString error;
    // An existing category id is passed only with --into; otherwise 0 goes in for a new root.
    if (!PreviewImportFolder(existing, folder, rootName, o, cat.newCategory ? 0 : cat.into, &preview, &error))
        ctx.Fail(ScanFailedText(error));
    // With --plan-only the plan is printed and flushed before the probe. The plan therefore stays
    // visible even when problems make the command exit with status 1.
    if (planOnly) {
        PrintTable(ctx.out(), PlanTable(preview, true, json), json);
        ctx.out().flush();
        if (!probePlan(ctx, preview, family))
            throw CliFailure{1};
        return 0;
    }
    // --plan-only prints an empty plan, but a real run fails on one and names the options that
    // filter packages.
    if (preview.isEmpty())
        ctx.Fail(EmptyImportPlanText() + u'\n'
                 + Cli::tr("No \".csv\" file under %1 is taken by the options (--range, --prefix, --suffix).")
                       .arg(folder));
    // A single unimportable package stops the whole run before ctx.Db() is called and before any
    // category is made.
    if (!probePlan(ctx, preview, family))
        throw CliFailure{1};

    // The scan and the import are one run: its categories are its own
    // from the scan on, and no other program takes them while it lasts.
    const InterruptGuard interrupts;
    // ctx.Db() is first called here, after every check, so a failing preview or probe does not
    // reach it.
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
    run.guessKind = family == PackageFamily::Any;
    run.files = &files;
    run.records = &records;
    RunCounts counts;
    run.counts = &counts;
    QList<DoAccess::PlanRow> plan;
    int root = 0;
    // RunFolderImport calls this once the plan is stored, and the rows are kept for the JSON
    // object. root is captured by reference, so the id printed is whatever RunFolderImport has
    // stored in it by then. In JSON mode nothing is printed here, which keeps stdout a single JSON
    // object.
    run.planned = [&](const QList<DoAccess::PlanRow> &rows) {
        plan = rows;
        // What scripts read comes first: the root category, then the plan.
        if (json)
            return;
        ctx.out() << root << "\n";
        if (!quiet)
            PrintTable(ctx.out(), PlanTable(plan, true, false), false);
        ctx.out().flush();
    };
    // Only PackageFamily::Paipai chooses its matching table kind. Every other family, auto
    // included, starts from the other kind, and with auto guessKind lets each package's header
    // decide.
    TableKind kind = family == PackageFamily::Paipai ? TableKind::Paipai : TableKind::Taobao4;
    QString message;
    const bool ok = RunFolderImport(dm, kind, run, &root, &message);
    records.Finish();
    // Every failure, whether interrupted or not, carries the hidden-categories note.
    if (!ok && Interrupted())
        ctx.Fail(ImportCancelledText() + u'\n' + folderLeftHiddenText(), kInterruptedStatus);
    if (!ok)
        ctx.Fail(message + u'\n' + folderLeftHiddenText());
    // The JSON object holds the root category, the counts and the plan kept by the callback.
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("category"), root);
        AddCounts(j, counts);
        j.AddRaw(QStringLiteral("plan"), JsonArrayText(PlanTable(plan, true, true), QStringLiteral("  ")));
        ctx.out() << j.Text() << "\n";
    } else if (!quiet) {
        ctx.out() << SummaryLine(SummaryVerb::Imported, counts) << "\n";
    }
    return 0;
}

// Converts in three steps: it imports IN into a new hidden category owned by an ImportSession,
// exports that category in the --to layout, and then drops it again, or reveals it with --keep.
// Success or failure of the import or export is reported only after that clean-up.
int runConvert(CliContext &ctx, const ParsedArgs &a)
{
    // --to is checked here explicitly; FormatKind then reads the layout from it.
    if (!a.Given(QStringLiteral("--to")))
        throw UsageError{Cli::tr("%1 is required").arg(QStringLiteral("--to"))};
    const TableKind layout = FormatKind(a.Value(QStringLiteral("--to")));
    const PackageFamily family = ImportFamily(a.Value(QStringLiteral("--kind"), QStringLiteral("auto")));
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("same"));
    const ExistingFileChoice choice = IfExistsArg(a);
    const bool keep = a.Flag(QStringLiteral("--keep"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const bool quiet = a.Flag(QStringLiteral("--quiet"));
    const QString in = AbsolutePath(a.Positionals().at(0));
    // Both paths are made absolute, so the same-file test below compares like with like.
    const QString out = AbsolutePath(a.Positionals().at(1));
    CheckCsvOutputName(out);
    // outCsv, the CSV path derived from OUT, is what the checks below compare against.
    const QString outCsv = ExportCsvPath(out);

    checkPackageName(ctx, in);
    // The pictures of the input come along when their folder is there.
    const QString inPictures = DefaultPictureDir(in);
    const bool withPictures = QFileInfo(inPictures).isDir();
    // The probe gets no picture folder and no tried list, because pictures are optional for a
    // conversion.
    const PackageKind inLayout = probePackage(ctx, in, family, QString(), {});
    // Rewriting or merging into the package being read would destroy it.
    if (in == outCsv || IsSameFile(in, outCsv))
        ctx.Fail(Cli::tr("the output file is the input file itself: %1").arg(outCsv));
    // Checked before anything is imported, so a refused overwrite leaves the database untouched.
    // If the file appears later, the export reports Cancelled, which is handled below.
    if (QFileInfo::exists(outCsv) && choice == efCancel)
        ctx.Fail(Cli::tr("file exists: %1 (choose --if-exists overwrite or merge)").arg(outCsv));

    TDm &dm = ctx.Db();
    const InterruptGuard interrupts;
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    TerminalProgress bar(ctx.err(), mode);
    // One run from the import to the removal of its category: the category
    // stays hidden and the run's own throughout, so an interrupted
    // conversion leaves nothing visible and the clean-up removes it.
    std::optional<ImportSession> session;
    // Emplacing inside a try means that a DbError from starting the session fails the command with
    // the import failure text before anything is imported.
    try {
        session.emplace(dm, QStringLiteral("convert"), &bar);
    } catch (const DbError &e) {
        ctx.Fail(ImportFailureText(e.message()));
    }
    SingleImportOptions io;
    // The import joins the session's run and keeps its category hidden.
    io.session = &*session;
    io.keepHidden = true;
    io.filePath = in;
    io.pictureDir = inPictures;
    io.importPictures = withPictures;
    // The imported and exported counts are kept apart. The summary and the top level of the JSON
    // report the exported counts; the imported ones are nested.
    RunCounts imported;
    io.counts = &imported;
    io.progress = &bar;
    int target = 0;
    QString message;
    TableKind kind = ImportKindOfPackage(inLayout);
    bool ok = RunSingleImport(dm, kind, io, &target, &message);
    bar.Finish();
    // ok is reused for the export, so importDone keeps whether the import itself finished. It
    // decides the --keep reveal and which cancel text is shown.
    const bool importDone = ok;

    RunCounts exported;
    QString written;
    if (ok) {
        ExportOneOptions eo;
        eo.filePath = out;
        eo.layout = layout;
        // The export covers only the converted category. The session's run id goes in as ownRun,
        // since the category is still hidden and owned by that run.
        eo.categoryIds = {target};
        eo.exportPictures = pictures.pictures;
        eo.imageFolderMode = pictures.mode;
        eo.givenImageFolder = pictures.dir;
        // Descriptions are always written as separate files in a conversion.
        eo.separateDescriptions = true;
        eo.existingChoice = choice;
        eo.counts = &exported;
        eo.ownRun = session->RunId();
        TerminalProgress outBar(ctx.err(), mode);
        eo.progress = &outBar;
        CsvWriteStatus status = CsvWriteStatus::Failed;
        // Success needs both a true return and a Written status. A Cancelled status is turned into
        // the file-exists message for the failure below.
        ok = ExportOneCategory(dm, eo, &message, &status, &written) && status == CsvWriteStatus::Written;
        outBar.Finish();
        if (!ok && status == CsvWriteStatus::Cancelled)
            message = Cli::tr("file exists: %1 (choose --if-exists overwrite or merge)").arg(written);
    }
    // The conversion leaves the database as it found it, whatever the
    // outcome: the category it made goes with its rows. With --keep it
    // comes to light instead once its import finished (a failed import's
    // category stays hidden, for cleanup).
    bool removed = false;
    // Runs whether or not the export succeeded, as long as a category was made. With --keep the
    // category is revealed only after a finished import. Otherwise DropOwned removes it with its
    // rows, and removed records that for the JSON output. A problem here is only a note, not the
    // command's failure.
    if (target > 0) {
        QString text;
        if (keep) {
            if (importDone && !session->Reveal(&text))
                ctx.Note(Cli::tr("the category %1 of the conversion could not be shown: %2").arg(target).arg(text));
        } else if (session->DropOwned(&text)) {
            removed = true;
        } else {
            ctx.Note(Cli::tr("the category %1 of the conversion could not be removed: %2").arg(target).arg(text));
        }
    }
    // Resetting ends the session before any failure is reported and before anything is printed.
    session.reset();
    // importDone tells whether the interrupt came during the export or during the import.
    if (!ok && Interrupted())
        ctx.Fail(importDone ? ExportCancelledText() : ImportCancelledText(), kInterruptedStatus);
    if (!ok)
        ctx.Fail(message);
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("file"), written);
        // category is null once the category has been removed, and the id otherwise.
        j.Add(QStringLiteral("category"), removed ? QVariant() : QVariant(target));
        AddCounts(j, exported);
        JsonObject from;
        AddCounts(from, imported);
        // The import counts are added as a nested object, with each of its lines indented two more
        // spaces so that it sits inside j.
        j.AddRaw(QStringLiteral("imported"), from.Text().replace(u'\n', QStringLiteral("\n  ")));
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << Printable(written) << "\n";
        if (!quiet)
            ctx.out() << SummaryLine(SummaryVerb::Converted, exported, -1, layout) << "\n";
    }
    return 0;
}

QList<OptionDef> importOptions()
{
    QList<OptionDef> o{KindOption()};
    o += categoryOptions(false);
    // These three options check each other in updateArgs: --update-by needs --into, and the other
    // two need --update-by.
    o << OptionDef{.name = QStringLiteral("--update-by"),
                   .value = QStringLiteral("sku"),
                   .help = Cli::tr("with --into: update the category's items by 商家编码 instead of adding the rows "
                                   "beside them; rows with a new 商家编码 (or none) are added")}
      << OptionDef{.name = QStringLiteral("--remove-missing"),
                   .help = Cli::tr("with --update-by: remove the category's items whose 商家编码 the package lacks")}
      << OptionDef{.name = QStringLiteral("--dry-run"),
                   .help = Cli::tr("with --update-by: print what would change (with --json the list of changes) "
                                   "and change nothing")};
    o += PictureOptions(Cli::tr("where the package's pictures are"),
                        Cli::tr("same when that folder exists, else images"));
    o << JsonOption(Cli::tr("print the category id and the counts as one JSON object"))
      << QuietOption(Cli::tr("print only the category id")) << ProgressOption();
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
    o += PictureOptions(Cli::tr("where each package's pictures are"), QStringLiteral("same"));
    o << OptionDef{.name = QStringLiteral("--plan-only"),
                   .help = Cli::tr("print the plan the run would make and stop: nothing is written, no category, "
                                   "no plan row, no folder")}
      << JsonOption(Cli::tr("print the plan as a JSON array (with --plan-only), or the root category, the counts "
                            "and the plan as one JSON object"))
      << QuietOption(Cli::tr("print only the root category's id")) << ProgressOption();
    return o;
}

QList<OptionDef> convertOptions()
{
    QList<OptionDef> o{
        {.name = QStringLiteral("--to"), .value = kFormatChoices, .help = Cli::tr("the layout of OUT.csv (required)")},
        KindOption(),
    };
    o += PictureOptions(Cli::tr("where the pictures of OUT.csv go"), QStringLiteral("same"));
    // IfExistsOption(false): a conversion writes one file, so ignore is not offered, matching the
    // file-exists messages in runConvert.
    o << IfExistsOption(false)
      << OptionDef{.name = QStringLiteral("--keep"),
                   .help = Cli::tr("keep the category the conversion makes (by default it is removed again with "
                                   "its items)")}
      << JsonOption(Cli::tr("print the written path and the counts as one JSON object"))
      << QuietOption(Cli::tr("print only the written path")) << ProgressOption();
    return o;
}

// Registers import with runImport as its handler and exactly one positional, the package file.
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
            "made; a failed import leaves its new category hidden (see cleanup).\n"
            "With --into ID --update-by sku a supplier's next package updates the items of ID: a row\n"
            "whose 商家编码 (trimmed) is that of an item gives the item its values in every view, its\n"
            "pictures and its description; the item keeps its id and check mark. Other rows are\n"
            "added; items the package lacks stay (--remove-missing removes them). A 商家编码 twice in\n"
            "the package or among the items is refused before anything changes."),
        .options = importOptions(),
        .example = QStringLiteral("--home ~/shop import shop.csv --picture-dir shop-pictures"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runImport,
    };
});

// Registers import-folder with runImportFolder as its handler; its one positional is the folder
// DIR.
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

// Registers convert with exactly two positionals, which runConvert reads as IN with at(0) and OUT
// with at(1).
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
