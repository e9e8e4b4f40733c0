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
#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "export/exportplan.h"
#include "export/exportplannedfiles.h"
#include "export/exporttexts.h"

namespace {

TCategory requireCategory(CliContext &ctx, TDm *dm, int cID)
{
    TCategory c;
    if (!dm || !DoAccess::GetCategory(*dm, cID, &c))
        ctx.Fail(QStringLiteral("category %1 does not exist (see 'ferrowind-cli categories')").arg(cID));
    return c;
}

QString requiredValue(const ParsedArgs &a, const QString &name)
{
    const QString v = a.Value(name);
    if (v.trimmed().isEmpty())
        throw UsageError{QStringLiteral("%1 is required").arg(name)};
    return v;
}

// The caption of the progress window, when there is a terminal to show it.
void progressCaption(CliContext &ctx, TerminalProgress::Mode mode)
{
    if (mode != TerminalProgress::Mode::Off) {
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

TerminalProgress::Mode progressMode(CliContext &ctx, const ParsedArgs &a)
{
    return TerminalProgress::ModeFor(ctx.StderrIsTerminal(), a.Flag(QStringLiteral("--progress")));
}

int runExport(CliContext &ctx, const ParsedArgs &a)
{
    const TableKind layout = FormatKind(requiredValue(a, QStringLiteral("--format")));
    const QString categoryText = requiredValue(a, QStringLiteral("--category"));
    const bool all = categoryText.trimmed() == u"all";
    const int cID = all ? 0 : ParseId(categoryText, QStringLiteral("category id"));
    const PictureChoice pictures = PictureArgs(a, QStringLiteral("images"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const QString typed = a.Positionals().first().trimmed();
    if (typed.isEmpty())
        throw UsageError{QStringLiteral("missing FILE")};

    ExportOneOptions o;
    o.filePath = QDir::current().absoluteFilePath(typed);
    o.layout = layout;
    TDm *dm = ctx.ExistingDb();
    if (all)
        o.allCategories = true;
    else
        o.categoryIds = {requireCategory(ctx, dm, cID).cID};
    if (!dm)
        ctx.Fail(QStringLiteral("导出失败，原因：") + kNoDataToExport);
    o.checkedOnly = a.Flag(QStringLiteral("--checked"));
    o.exportPictures = pictures.pictures;
    o.imageFolderMode = pictures.mode;
    o.givenImageFolder = pictures.dir;
    o.separateDescriptions = a.Flag(QStringLiteral("--separate-desc"));
    o.existingChoice = IfExistsArg(a);
    RunCounts counts;
    o.counts = &counts;

    const InterruptGuard interrupts;
    const TerminalProgress::Mode mode = progressMode(ctx, a);
    progressCaption(ctx, mode);
    TerminalProgress bar(ctx.err(), mode);
    o.progress = &bar;
    QString message, written;
    CsvWriteStatus status = CsvWriteStatus::Failed;
    const bool ok = ExportOneCategory(*dm, o, &message, &status, &written);
    bar.Finish();
    if (status == CsvWriteStatus::Cancelled)
        failExists(ctx, written, false);
    if (!ok && Interrupted())
        ctx.Fail(kExportCancelled, kInterruptedStatus);
    if (!ok)
        ctx.Fail(ExportFailedText(message));
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("file"), written);
        AddCounts(j, counts);
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << Printable(written) << "\n" << SummaryLine(QStringLiteral("exported"), counts) << "\n";
    }
    return 0;
}

int runExportTree(CliContext &ctx, const ParsedArgs &a)
{
    const TableKind layout = FormatKind(requiredValue(a, QStringLiteral("--format")));
    const QString categoriesText = requiredValue(a, QStringLiteral("--categories"));
    TIntegerArray ids;
    for (const QString &idText : categoriesText.split(u','))
        ids << ParseId(idText, QStringLiteral("category id"));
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
    const QString typed = a.Positionals().first().trimmed();
    if (typed.isEmpty())
        throw UsageError{QStringLiteral("missing DIR")};
    plan.exportFolder = QDir(typed).absolutePath();

    TDm *existing = ctx.ExistingDb();
    QList<TCategory> list;
    for (int id : ids) {
        const TCategory c = requireCategory(ctx, existing, id);
        switch (AddToExportList(list, c)) {
        case elAlreadyListed:
            ctx.Note(QStringLiteral("category %1 is listed already").arg(c.cID));
            break;
        case elContained:
            ctx.Note(QStringLiteral("category %1 lies inside a listed category; left out").arg(c.cID));
            break;
        case elReplaced:
            ctx.Note(QStringLiteral("category %1 takes the place of the listed categories inside it").arg(c.cID));
            break;
        default:
            break;
        }
    }

    TDm &dm = *existing;
    // From the plan on, an interrupt stops the run at its first record.
    const InterruptGuard interrupts;
    QString message;
    if (!PlanExportTree(dm, list, plan, &message))
        ctx.Fail(message);
    const QList<DoAccess::PlanRow> rows = DoAccess::ReadExportPlan(dm);
    if (planOnly || !json)
        PrintTable(ctx.out(), PlanTable(rows, false), json);
    if (planOnly)
        return 0;
    // The plan is out before the long run, whatever ends it.
    ctx.out().flush();
    if (rows.isEmpty())
        ctx.Fail(kNoPlannedFiles + QStringLiteral("：no category of these trees has items"));

    // Cancel is the answer for the first existing file: refuse before
    // anything is written.
    if (ifExists == efCancel) {
        for (const DoAccess::PlanRow &r : rows)
            if (QFileInfo::exists(r.filePath))
                failExists(ctx, r.filePath, true);
    }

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
    ExportPlannedFiles(dm, run, &r);
    records.Finish();
    files.Finish();
    if (r.cancelled)
        failExists(ctx, r.cancelledPath, true);
    if (!r.succeeded && Interrupted())
        ctx.Fail(kExportCancelled, kInterruptedStatus);
    if (!r.succeeded) {
        if (r.failedPath.isEmpty())
            ctx.Fail(r.message);
        ctx.Fail(r.failedPath + u'\n' + ExportFailedText(r.message));
    }
    if (json) {
        JsonObject j;
        AddCounts(j, counts);
        j.Add(QStringLiteral("skipped"), r.skipped);
        j.AddRaw(QStringLiteral("plan"), JsonArrayText(PlanTable(rows, false), QStringLiteral("  ")));
        ctx.out() << j.Text() << "\n";
    } else {
        ctx.out() << SummaryLine(QStringLiteral("exported"), counts, r.skipped) << "\n";
    }
    return 0;
}

const OptionDef kSeparateDesc{QStringLiteral("--separate-desc"), QString(),
                               QStringLiteral("generic format: each description as an HTML file beside "
                                              "the package"),
                               {}};

QList<OptionDef> exportOptions()
{
    QList<OptionDef> o{
        {QStringLiteral("--format"), kFormatChoices, QStringLiteral("the package's layout (required)"), {}},
        {QStringLiteral("--category"), QStringLiteral("ID|all"),
         QStringLiteral("the category whose own items are written, or all: every visible category "
                        "(required)"),
         {}},
        {QStringLiteral("--checked"), QString(), QStringLiteral("only checked items"), {}},
    };
    o += PictureOptions(QStringLiteral("where the pictures go (Paipai always uses same)"),
                        QStringLiteral("images"));
    o << kSeparateDesc << IfExistsOption(false)
      << JsonOption(QStringLiteral("print the written path and the counts as one JSON object"))
      << ProgressOption();
    return o;
}

QList<OptionDef> exportTreeOptions()
{
    QList<OptionDef> o{
        {QStringLiteral("--format"), kFormatChoices, QStringLiteral("the packages' layout (required)"), {}},
        {QStringLiteral("--categories"), QStringLiteral("ID[,ID...]"),
         QStringLiteral("the tops of the trees to write, in this order (required)"), {}},
        {QStringLiteral("--prefix"), QStringLiteral("P"),
         QStringLiteral("put before the folder names of deeper sub-categories"), {}},
        {QStringLiteral("--suffix"), QStringLiteral("S"),
         QStringLiteral("put after the folder names of deeper sub-categories"), {}},
        RangeOption(QStringLiteral("all: the listed categories and everything below; main: only the "
                                   "listed ones; sub: only what lies below them")),
    };
    o += PictureOptions(QStringLiteral("where each package's pictures go (Paipai always uses same)"),
                        QStringLiteral("same"));
    o << kSeparateDesc << IfExistsOption(true)
      << OptionDef{QStringLiteral("--plan-only"), QString(),
                    QStringLiteral("print the plan and stop (the plan is kept in the database, as the "
                                   "export dialog keeps it)"),
                    {}}
      << JsonOption(QStringLiteral("print the plan as a JSON array (with --plan-only), or the counts "
                                   "and the plan as one JSON object"))
      << ProgressOption();
    return o;
}

const CommandRegistrar regExport(
    {130, QStringLiteral("export"), QStringLiteral("FILE"),
     QStringLiteral("write the items of one category (or of all) as one data package"),
     QStringLiteral(
         "Writes the category's own items (not those of its sub-categories) as one package, with\n"
         "pictures and description files, and prints the CSV path, then one line of counts. FILE\n"
         "gets \".csv\" appended unless it ends in \".csv\". A category with no rows in the format's\n"
         "table yet gets copies of its generic rows first. Nothing to write creates nothing."),
     exportOptions(),
     QStringLiteral("--home ~/shop export out/summer --format paipai --category 1"), 1, 1, runExport});

const CommandRegistrar regExportTree(
    {140, QStringLiteral("export-tree"), QStringLiteral("DIR"),
     QStringLiteral("write one package per category of category trees into a folder tree"),
     QStringLiteral(
         "Plans one package per category of the trees under DIR, prints the plan and writes it; then\n"
         "one line of counts. Each listed category becomes DIR/name.csv, its sub-categories go into\n"
         "DIR/name/, deeper ones into .../P+name+S/. A category gets a file only when it has generic\n"
         "items. A file that fails stops the run; the files written before it stay."),
     exportTreeOptions(),
     QStringLiteral("--home ~/shop export-tree out --format taobao4 --categories 1 --suffix _子"), 1, 1,
     runExportTree});

} // namespace
