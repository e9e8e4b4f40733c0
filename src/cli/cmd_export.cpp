// export / export-tree: a data package of one category, or a category tree
// planned into a folder tree and written file by file.
#include <QDir>
#include <QFileInfo>

#include "command.h"
#include "interrupt.h"
#include "options.h"
#include "output.h"
#include "summary.h"
#include "terminalprogress.h"

#include "common/filehelpers.h"
#include "common/progress.h"
#include "common/runcounts.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "database/export_rows.h"
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "export/exportplan.h"
#include "export/exportplannedfiles.h"
#include "export/exporttexts.h"

namespace {

// Returns the category with id cID. A null dm or an unknown id fails with NoSuchCategoryText,
// which names the id.
TCategory requireCategory(CliContext &ctx, TDm *dm, int cID)
{
    TCategory c;
    if (!dm || !DoAccess::GetCategory(*dm, cID, &c))
        ctx.Fail(NoSuchCategoryText(cID));
    return c;
}

// A value made only of spaces counts as missing, so --format ' ' is reported as "--format is
// required". The value returned is the untrimmed text.
QString requiredValue(const ParsedArgs &a, const QString &name)
{
    const QString v = a.Value(name);
    if (v.trimmed().isEmpty())
        throw UsageError{Cli::tr("%1 is required").arg(name)};
    return v;
}

// The caption of the progress window, when there is a terminal to show it.
void progressCaption(CliContext &ctx, TerminalProgress::Mode mode)
{
    // The caption goes to stderr only when progress is shown at all. It is flushed at once so that
    // it stands above the bar that follows.
    if (mode != TerminalProgress::Mode::Off) {
        ctx.err() << ProgressCaption(false) << "\n";
        ctx.err().flush();
    }
}

// Marked [[noreturn]] because ctx.Fail ends the command. The hint for a tree export also offers
// ignore, matching IfExistsOption(true) in exportTreeOptions; a single-file export offers only
// overwrite or merge.
[[noreturn]] void failExists(CliContext &ctx, const QString &path, bool tree)
{
    ctx.Fail(tree ? Cli::tr("file exists: %1 (choose --if-exists overwrite, merge or ignore)").arg(path)
                  : Cli::tr("file exists: %1 (choose --if-exists overwrite or merge)").arg(path));
}

// --quiet on its own turns progress off. Otherwise ModeFor decides, from whether stderr is a
// terminal and whether --progress was given.
TerminalProgress::Mode progressMode(CliContext &ctx, const ParsedArgs &a)
{
    // --quiet leaves the bar out unless --progress asks for lines.
    if (a.Flag(QStringLiteral("--quiet")) && !a.Flag(QStringLiteral("--progress")))
        return TerminalProgress::Mode::Off;
    return TerminalProgress::ModeFor(ctx.StderrIsTerminal(), a.Flag(QStringLiteral("--progress")));
}

// Why --checked found nothing to write, when the categories have items but
// none of them is checked.
QString nothingCheckedText(TDm &dm, const TIntegerArray &ids, bool all)
{
    // Explains an empty --checked export only when the categories do have rows. With all, every
    // visible category is counted; otherwise the given ids are. No rows at all, or a DbError while
    // counting, gives an empty text, and then the caller adds nothing to its message.
    try {
        const TIntegerArray categories = all ? DoAccess::VisibleCategoryIds(dm) : ids;
        if (DoAccess::CountExportRows(dm, TableKind::Generic, categories, false) == 0)
            return QString();
    } catch (const DbError &) {
        return QString();
    }
    // When all is false, runExport passes exactly one category, so ids.value(0) is that id.
    return all ? Cli::tr("No item of any category is checked (see 'ferrowind-cli check').")
               : Cli::tr("No item of category %1 is checked (see 'ferrowind-cli check').").arg(ids.value(0));
}

// Writes one package for one category or for all visible ones. The options are checked first and
// the category is resolved. ExportOneCategory then runs under an interrupt guard and a progress
// bar, and the result is the written path plus the counts.
int runExport(CliContext &ctx, const ParsedArgs &a)
{
    const TableKind layout = FormatKind(requiredValue(a, QStringLiteral("--format")));
    const QString categoryText = requiredValue(a, QStringLiteral("--category"));
    // Only the exact word all, after trimming, selects every category; cID is then 0 and unused.
    const bool all = categoryText.trimmed() == u"all";
    const int cID = all ? 0 : ParseId(categoryText, Cli::tr("category id"));
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("same"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const bool quiet = a.Flag(QStringLiteral("--quiet"));
    // The file name is trimmed, and an empty one is a usage error before CheckCsvOutputName sees
    // it.
    const QString typed = a.Positionals().first().trimmed();
    if (typed.isEmpty())
        throw UsageError{Cli::tr("missing %1").arg(QStringLiteral("FILE"))};
    CheckCsvOutputName(typed);

    ExportOneOptions o;
    // A relative name is made absolute against the current directory.
    o.filePath = QDir::current().absoluteFilePath(typed);
    o.layout = layout;
    TDm &dm = ctx.DbToRead();
    if (all)
        o.allCategories = true;
    else
        o.categoryIds = {requireCategory(ctx, &dm, cID).cID};
    o.checkedOnly = a.Flag(QStringLiteral("--checked"));
    o.exportPictures = pictures.pictures;
    o.imageFolderMode = pictures.mode;
    o.givenImageFolder = pictures.dir;
    o.separateDescriptions = a.Flag(QStringLiteral("--separate-desc"));
    o.existingChoice = IfExistsArg(a);
    RunCounts counts;
    o.counts = &counts;

    // The guard lasts to the end of the function. An interrupt during the export therefore shows
    // in Interrupted(), and the failure below is reported as a cancellation with
    // kInterruptedStatus.
    const InterruptGuard interrupts;
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    progressCaption(ctx, mode);
    TerminalProgress bar(ctx.err(), mode);
    o.progress = &bar;
    QString message, written;
    // status starts as Failed, so a run that never sets it cannot be taken for a cancelled or
    // written file.
    CsvWriteStatus status = CsvWriteStatus::Failed;
    const bool ok = ExportOneCategory(dm, o, &message, &status, &written);
    bar.Finish();
    // Cancelled means the target file existed and the --if-exists choice refused it. This case is
    // checked first, so it is reported as an existing file rather than as an interrupt or a
    // failure.
    if (status == CsvWriteStatus::Cancelled)
        failExists(ctx, written, false);
    if (!ok && Interrupted())
        ctx.Fail(ExportCancelledText(), kInterruptedStatus);
    if (!ok) {
        QString text = CliText(ExportFailedText(message));
        // The line explaining that nothing is checked is added only when --checked was given and
        // the export failed with exactly the no-data message.
        if (o.checkedOnly && message == NoDataToExportText())
            if (const QString why = nothingCheckedText(dm, o.categoryIds, all); !why.isEmpty())
                text += u'\n' + why;
        ctx.Fail(text);
    }
    // JSON output holds the file and the counts. Readable output prints the path, then the summary
    // unless --quiet is given. The -1 stands where export-tree passes its skipped count.
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("file"), written);
        AddCounts(j, counts);
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << Printable(written) << "\n";
        if (!quiet)
            ctx.out() << SummaryLine(SummaryVerb::Exported, counts, -1, layout) << "\n";
    }
    return 0;
}

// Exports category trees in three stages. First the listed categories are merged into one list.
// Then PlanExportTree stores a plan in the database, which is read back and printed. Finally
// ExportPlannedFiles writes the planned files one by one, with one bar for files and one for
// records.
int runExportTree(CliContext &ctx, const ParsedArgs &a)
{
    const TableKind layout = FormatKind(requiredValue(a, QStringLiteral("--format")));
    const QString categoriesText = requiredValue(a, QStringLiteral("--categories"));
    TIntegerArray ids;
    // Each comma-separated part is parsed as an id, and the order of the ids is kept as the order
    // of the trees.
    for (const QString &idText : categoriesText.split(u','))
        ids << ParseId(idText, Cli::tr("category id"));
    ExportTreeOptions plan;
    plan.layout = layout;
    plan.prefix = a.Value(QStringLiteral("--prefix"));
    plan.suffix = a.Value(QStringLiteral("--suffix"));
    plan.range = RangeArg(a);
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("same"));
    plan.exportPictures = pictures.pictures;
    plan.pictureMode = pictures.mode;
    plan.givenPictureFolder = pictures.dir;
    const bool separate = a.Flag(QStringLiteral("--separate-desc"));
    const ExistingFileChoice ifExists = IfExistsArg(a);
    const bool planOnly = a.Flag(QStringLiteral("--plan-only"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const bool quiet = a.Flag(QStringLiteral("--quiet"));
    const QString typed = a.Positionals().first().trimmed();
    if (typed.isEmpty())
        throw UsageError{Cli::tr("missing %1").arg(QStringLiteral("DIR"))};
    plan.exportFolder = QDir(typed).absolutePath();

    TDm &dm = ctx.DbToRead();
    QList<TCategory> list;
    // Every id must name a category before the list is built. AddToExportList reports how each
    // category fits the list: a repeated one is noted, one inside a listed category is left out,
    // and one that contains listed categories takes their place. Each case is only a note, not a
    // failure.
    for (int id : ids) {
        const TCategory c = requireCategory(ctx, &dm, id);
        switch (AddToExportList(list, c)) {
        case elAlreadyListed:
            ctx.Note(Cli::tr("category %1 is listed already").arg(c.cID));
            break;
        case elContained:
            ctx.Note(Cli::tr("category %1 lies inside a listed category; left out").arg(c.cID));
            break;
        case elReplaced:
            ctx.Note(Cli::tr("category %1 takes the place of the listed categories inside it").arg(c.cID));
            break;
        default:
            break;
        }
    }

    // From the plan on, an interrupt stops the run at its first record.
    const InterruptGuard interrupts;
    QString message;
    // PlanExportTree stores the plan in the database, as the help of --plan-only says. The rows
    // that are printed and written are the ones ReadExportPlan reads back.
    if (!PlanExportTree(dm, list, plan, &message))
        ctx.Fail(message);
    const QList<DoAccess::PlanRow> rows = DoAccess::ReadExportPlan(dm);
    // The plan table is printed for --plan-only (as JSON with --json) and for a readable run
    // without --quiet. A full JSON run puts the plan into its final object instead.
    if (planOnly || (!json && !quiet))
        PrintTable(ctx.out(), PlanTable(rows, false, json), json);
    if (planOnly)
        return 0;
    // The plan is out before the long run, whatever ends it.
    ctx.out().flush();
    // An empty plan means no category of the trees has generic items, and the run fails before any
    // progress bar is made.
    if (rows.isEmpty())
        ctx.Fail(NoPlannedFilesText() + u'\n' + Cli::tr("No category of these trees has items."));

    // Cancel is the answer for every existing file: refuse before anything
    // is written, naming all of them.
    if (ifExists == efCancel) {
        QStringList existing;
        for (const DoAccess::PlanRow &r : rows)
            if (QFileInfo::exists(r.filePath) || QFileInfo(r.filePath).isSymLink())
                existing << r.filePath;
        if (existing.size() == 1)
            failExists(ctx, existing.first(), true);
        if (!existing.isEmpty())
            ctx.Fail(Cli::tr("%n planned files exist (choose --if-exists overwrite, merge or ignore):", nullptr,
                             int(existing.size()))
                     + QStringLiteral("\n  ") + existing.join(QStringLiteral("\n  ")));
    }

    // Two bars share stderr: files counts the planned files, and records counts the rows within
    // the current one. They are finished inner bar first.
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    progressCaption(ctx, mode);
    TerminalProgress files(ctx.err(), mode, true);
    TerminalProgress records(ctx.err(), mode);
    PlannedExportOptions run;
    run.layout = layout;
    run.separateDescriptions = separate;
    run.existingChoice = ifExists;
    run.files = &files;
    run.records = &records;
    RunCounts counts;
    run.counts = &counts;
    PlannedExportResult r;
    // ExportPlannedFiles reports through r. It sets cancelled, with cancelledPath, when an
    // existing file met the cancel choice; otherwise it reports succeeded, message and failedPath.
    ExportPlannedFiles(dm, run, &r);
    records.Finish();
    files.Finish();
    if (r.cancelled)
        failExists(ctx, r.cancelledPath, true);
    if (!r.succeeded && Interrupted())
        ctx.Fail(ExportCancelledText(), kInterruptedStatus);
    // A failure with no file path prints only its message. A failure within a file names that file
    // on its own line first.
    if (!r.succeeded) {
        if (r.failedPath.isEmpty())
            ctx.Fail(r.message);
        ctx.Fail(r.failedPath + u'\n' + ExportFailedText(r.message));
    }
    // The JSON object adds skipped and the plan to the counts. Readable output prints a summary
    // that includes the skipped count, unless --quiet is given.
    if (json) {
        JsonObject j;
        AddCounts(j, counts);
        j.Add(QStringLiteral("skipped"), r.skipped);
        j.AddRaw(QStringLiteral("plan"), JsonArrayText(PlanTable(rows, false, true), QStringLiteral("  ")));
        ctx.out() << j.Text() << "\n";
    } else if (!quiet) {
        ctx.out() << SummaryLine(SummaryVerb::Exported, counts, r.skipped, layout) << "\n";
    }
    return 0;
}

// Shared by export and export-tree, so both commands describe --separate-desc the same way.
OptionDef separateDescOption()
{
    return {.name = QStringLiteral("--separate-desc"),
            .help = Cli::tr("generic format: each description as an HTML file beside the package")};
}

OptionDef planOnlyOption()
{
    return {.name = QStringLiteral("--plan-only"),
            .help = Cli::tr("print the plan and stop (the plan is kept in the database, as the "
                            "export dialog keeps it)")};
}

// IfExistsOption(false) leaves out ignore for a single file, matching the hint in failExists.
QList<OptionDef> exportOptions()
{
    QList<OptionDef> o{
        {.name = QStringLiteral("--format"), .value = kFormatChoices, .help = Cli::tr("the package's layout (required)")},
        {.name = QStringLiteral("--category"),
         .value = QStringLiteral("ID|all"),
         .help = Cli::tr("the category whose own items are written, or all: every visible category (required)")},
        {.name = QStringLiteral("--checked"), .help = Cli::tr("only checked items")},
    };
    o += PictureOptions(Cli::tr("where the pictures go (Paipai always uses same)"), QStringLiteral("same"));
    o << separateDescOption() << IfExistsOption(false)
      << JsonOption(Cli::tr("print the written path and the counts as one JSON object"))
      << QuietOption(Cli::tr("print only the written path")) << ProgressOption();
    return o;
}

// IfExistsOption(true) also offers ignore, matching the hint that failExists gives for a tree.
QList<OptionDef> exportTreeOptions()
{
    QList<OptionDef> o{
        {.name = QStringLiteral("--format"), .value = kFormatChoices, .help = Cli::tr("the packages' layout (required)")},
        {.name = QStringLiteral("--categories"),
         .value = QStringLiteral("ID[,ID...]"),
         .help = Cli::tr("the tops of the trees to write, in this order (required)")},
        {.name = QStringLiteral("--prefix"),
         .value = QStringLiteral("P"),
         .help = Cli::tr("put before the name of the folder that holds a category's sub-categories")},
        {.name = QStringLiteral("--suffix"),
         .value = QStringLiteral("S"),
         .help = Cli::tr("put after it (without prefix and suffix, with same pictures: _子目录)")},
        RangeOption(Cli::tr("all: the listed categories and everything below; main: only the listed ones; "
                            "sub: only what lies below them")),
    };
    o += PictureOptions(Cli::tr("where each package's pictures go (Paipai always uses same)"), QStringLiteral("same"));
    o << separateDescOption() << IfExistsOption(true) << planOnlyOption()
      << JsonOption(Cli::tr("print the plan as a JSON array (with --plan-only), or the counts and the plan as "
                            "one JSON object"))
      << QuietOption(Cli::tr("print nothing but errors")) << ProgressOption();
    return o;
}

// Registers export with runExport as its handler and exactly one positional, the output file.
const CommandRegistrar regExport([] {
    return CommandDef{
        .order = 130,
        .name = QStringLiteral("export"),
        .args = QStringLiteral("FILE"),
        .summary = Cli::tr("write the items of one category (or of all) as one data package"),
        .description = Cli::tr(
            "Writes the category's own items (not those of its sub-categories) as one package, with\n"
            "pictures and description files, and prints the CSV path, then one line of counts. FILE\n"
            "gets \".csv\" appended unless it ends in \".csv\". A category with no rows in the format's\n"
            "table yet gets copies of its generic rows first. Nothing to write creates nothing."),
        .options = exportOptions(),
        .example = QStringLiteral("--home ~/shop export out/summer --format paipai --category 1"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runExport,
    };
});

// Registers export-tree with runExportTree as its handler; its one positional is the output folder
// DIR.
const CommandRegistrar regExportTree([] {
    return CommandDef{
        .order = 140,
        .name = QStringLiteral("export-tree"),
        .args = QStringLiteral("DIR"),
        .summary = Cli::tr("write one package per category of category trees into a folder tree"),
        .description = Cli::tr(
            "Plans one package per category of the trees under DIR, prints the plan and writes it; then\n"
            "one line of counts. Each listed category becomes DIR/name.csv; the sub-categories of every\n"
            "category go into P+name+S/ beside its file (name_子目录/ without prefix and suffix when the\n"
            "pictures go into the folder named like the file), never into a picture folder. A category\n"
            "gets a file only when it has generic items. A file that fails stops the run; the files\n"
            "written before it stay."),
        .options = exportTreeOptions(),
        .example = QStringLiteral("--home ~/shop export-tree out --format taobao4 --categories 1 --suffix _子"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runExportTree,
    };
});

} // namespace
