// cleanup: what unfinished imports leave behind.
#include <QDir>

#include "command.h"
#include "output.h"

#include "common/apphome.h"
#include "common/messages.h"
#include "common/unfinishedfiles.h"
#include "database/tdm.h"
#include "import/leftovers.h"

namespace {

// Below 1024 bytes a plural count, below 1 MiB KiB with one decimal, otherwise MiB: 1536 gives
// "1.5 KiB" and 3145728 gives "3.0 MiB"; there is no larger unit, so 5 GiB shows as "5120.0 MiB".
QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return Cli::tr("%n byte(s)", nullptr, int(bytes));
    if (bytes < 1024 * 1024)
        return Cli::tr("%1 KiB").arg(double(bytes) / 1024, 0, 'f', 1);
    return Cli::tr("%1 MiB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

QString relative(const QString &path)
{
    // Store paths are shown relative to the application home; a path outside it comes out with
    // "../" steps.
    return QDir(AppHome::DirNoSep()).relativeFilePath(path);
}

// One row per hidden tree to be removed, with its count of categories and of items; only the JSON
// report uses it.
OutputTable treesTable(const CleanupReport &r)
{
    OutputTable t;
    t.columns = {QStringLiteral("cID"), QStringLiteral("cName"), QStringLiteral("cImPath"),
                 QStringLiteral("categories"), QStringLiteral("items")};
    for (const LeftoverTree &tree : r.trees)
        t.rows.append({tree.cID, tree.name, tree.path, tree.categories, tree.items});
    return t;
}

// The run in the command line's words.
QString runText(const DoAccess::RunRecord &run)
{
    // Only "convert" and "cleanup" have their own wording; any other kind reads as an import.
    const QString text = run.kind == u"convert"   ? Cli::tr("a conversion is running on %1 (process %2, since %3)")
                         : run.kind == u"cleanup" ? Cli::tr("a clean-up is running on %1 (process %2, since %3)")
                                                  : Cli::tr("an import is running on %1 (process %2, since %3)");
    return text.arg(Printable(run.host)).arg(run.pid).arg(run.started);
}

// The trees that stay because a run owns them, with the run's kind, host, process and start.
OutputTable runningTable(const CleanupReport &r)
{
    OutputTable t;
    t.columns = {QStringLiteral("cID"), QStringLiteral("cName"), QStringLiteral("cImPath"),
                 QStringLiteral("kind"), QStringLiteral("host"), QStringLiteral("pid"),
                 QStringLiteral("started")};
    for (const RunningTree &tree : r.running)
        t.rows.append({tree.cID, tree.name, tree.path, tree.run.kind, tree.run.host, tree.run.pid,
                       tree.run.started});
    return t;
}

// Any type with path and bytes fits; here it lists the unfinished export files.
template <class File>
OutputTable filesTable(const QList<File> &files)
{
    OutputTable t;
    t.columns = {QStringLiteral("path"), QStringLiteral("bytes")};
    for (const File &f : files)
        t.rows.append({f.path, f.bytes});
    return t;
}

// The store files with the disk space each frees.
OutputTable storeFilesTable(const QList<StoreFile> &files)
{
    OutputTable t;
    t.columns = {QStringLiteral("path"), QStringLiteral("bytes"), QStringLiteral("freed")};
    for (const StoreFile &f : files)
        t.rows.append({f.path, f.bytes, f.freed});
    return t;
}

// The plain sum of file sizes; unlike the store files, unfinished exports count by size.
template <class File>
qint64 bytesOf(const QList<File> &files)
{
    qint64 n = 0;
    for (const File &f : files)
        n += f.bytes;
    return n;
}

// The disk space that removing store files frees: their blocks, not the
// sizes of their names.
qint64 freedOf(const QList<StoreFile> &files)
{
    qint64 n = 0;
    for (const StoreFile &f : files)
        n += f.freed;
    return n;
}

// The report for people: with `verbose` every tree and every file; then
// the hidden categories kept; then one line of counts by kind and the
// space freed.
void printReadable(CliContext &ctx, const CleanupReport &r, const QList<UnfinishedFile> &unfinished, bool dryRun,
                   bool verbose)
{
    QTextStream &out = ctx.out();
    // The one wording switch between a dry run ("would remove") and a real one ("removed").
    const auto removed = [&](const QString &what) {
        return (dryRun ? Cli::tr("would remove %1") : Cli::tr("removed %1")).arg(what);
    };
    // The totals are summed over every tree even without --verbose, since the closing line of
    // counts needs them.
    qint64 items = 0;
    int categories = 0;
    for (const LeftoverTree &t : r.trees) {
        items += t.items;
        categories += t.categories;
        if (!verbose)
            continue;
        // The count includes the tree's top, so 3 categories reads "and 2 beneath it"; a single
        // category takes the shorter form.
        const QString what =
            t.categories > 1
                ? Cli::tr("hidden category %1 %2 and %3 beneath it (%4): %5")
                      .arg(t.cID)
                      .arg(Printable(t.name))
                      .arg(t.categories - 1)
                      .arg(Printable(t.path), ItemsText(t.items))
                : Cli::tr("hidden category %1 %2 (%3): %4")
                      .arg(t.cID)
                      .arg(Printable(t.name), Printable(t.path), ItemsText(t.items));
        out << removed(what) << "\n";
    }
    if (verbose) {
        // Pictures come before descriptions, each path relative to the home.
        for (const QList<StoreFile> *files : {&r.pictures, &r.descriptions})
            for (const StoreFile &f : *files)
                out << removed(Printable(relative(f.path))) << "\n";
        for (const UnfinishedFile &f : unfinished)
            out << removed(Cli::tr("unfinished export file %1 (%2)").arg(Printable(f.path), sizeText(f.bytes)))
                << "\n";
    }
    // The kept trees and kept hidden ids are printed even without --verbose, so that what stayed
    // is always said.
    for (const RunningTree &t : r.running)
        out << Cli::tr("kept hidden category %1 %2 (%3): %4")
                   .arg(t.cID)
                   .arg(Printable(t.name), Printable(t.path), runText(t.run))
            << "\n";
    for (int id : r.keptHidden)
        out << Cli::tr("kept hidden category %1: a visible category lies beneath it").arg(id) << "\n";
    // A non-zero rID means a run was going on and the store files were left unchecked; the JSON
    // report gives the same fact as storesChecked.
    if (r.filesLeftFor.rID != 0)
        out << Cli::tr("kept the files of the picture and description stores: %1; run cleanup again when it is over")
                   .arg(runText(r.filesLeftFor))
            << "\n";
    // This comes after the kept lines, so "nothing to clean up" can follow lines that name what
    // was kept.
    if (r.IsEmpty() && unfinished.isEmpty()) {
        out << Cli::tr("nothing to clean up") << "\n";
        return;
    }
    // Only kinds with something in them are named, joined by the translated ", ".
    QStringList kinds;
    if (categories > 0)
        kinds << Cli::tr("%n hidden categories with %1", nullptr, categories).arg(ItemsText(items));
    if (r.transitRows > 0)
        kinds << Cli::tr("%n rows of the transit table", nullptr, int(r.transitRows));
    if (!r.pictures.isEmpty())
        kinds << Cli::tr("%n pictures (%1)", nullptr, int(r.pictures.size())).arg(sizeText(freedOf(r.pictures)));
    if (!r.descriptions.isEmpty())
        kinds << Cli::tr("%n description files (%1)", nullptr, int(r.descriptions.size()))
                     .arg(sizeText(freedOf(r.descriptions)));
    if (!unfinished.isEmpty())
        kinds << Cli::tr("%n unfinished export files (%1)", nullptr, int(unfinished.size()))
                     .arg(sizeText(bytesOf(unfinished)));
    out << (dryRun ? Cli::tr("would remove %1; %2 would be freed") : Cli::tr("removed %1; %2 freed"))
               .arg(kinds.join(Cli::tr(", ")), sizeText(r.Bytes() + bytesOf(unfinished)))
        << "\n";
}

int runCleanup(CliContext &ctx, const ParsedArgs &a)
{
    const bool dryRun = a.Flag(QStringLiteral("--dry-run"));
    const bool json = a.Flag(QStringLiteral("--json"));
    const bool verbose = a.Flag(QStringLiteral("--verbose"));
    const bool quiet = a.Flag(QStringLiteral("--quiet"));
    // Both flags change only the readable report, so together they would contradict each other.
    if (verbose && quiet)
        throw UsageError{Cli::tr("--verbose and --quiet exclude each other")};
    // Without a database nothing was ever imported here; none is made.
    TDm &dm = ctx.DbToRead();
    CleanupReport report;
    QString error;
    // A failure can leave a partial report; only a failure with nothing done stops here, while any
    // other is reported after the output.
    const bool ok = CleanUpLeftovers(dm, dryRun, &report, &error);
    if (!ok && report.IsEmpty())
        ctx.Fail(error);
    // The temporary files of exports that were killed, beside their packages.
    QStringList notRemoved;
    // In a dry run nothing is removed, only listed; files that could not be removed are collected
    // in notRemoved.
    const QList<UnfinishedFile> unfinished = CleanUpUnfinishedFiles(!dryRun, &notRemoved);
    // The JSON report is written even with --quiet, which only silences the readable one.
    if (json) {
        JsonObject j;
        j.Add(QStringLiteral("dryRun"), dryRun);
        j.AddRaw(QStringLiteral("categories"), JsonArrayText(treesTable(report), QStringLiteral("  ")));
        j.AddRaw(QStringLiteral("running"), JsonArrayText(runningTable(report), QStringLiteral("  ")));
        j.Add(QStringLiteral("transitRows"), report.transitRows);
        j.AddRaw(QStringLiteral("pictures"), JsonArrayText(storeFilesTable(report.pictures), QStringLiteral("  ")));
        j.AddRaw(QStringLiteral("descriptions"),
                 JsonArrayText(storeFilesTable(report.descriptions), QStringLiteral("  ")));
        j.AddRaw(QStringLiteral("unfinishedExports"), JsonArrayText(filesTable(unfinished), QStringLiteral("  ")));
        j.Add(QStringLiteral("bytes"), report.Bytes());
        // True when no run held back the check of the store files.
        j.Add(QStringLiteral("storesChecked"), report.filesLeftFor.rID == 0);
        ctx.out() << j.Text() << "\n";
    } else if (!quiet) {
        printReadable(ctx, report, unfinished, dryRun, verbose);
    }
    // Failing only now lets the partial report reach the output first.
    if (!ok)
        ctx.Fail(error);
    // Export files that could not be removed are a failure of their own, checked after the
    // database's.
    if (!notRemoved.isEmpty())
        ctx.Fail(FilesNotRemovedText(notRemoved));
    return 0;
}

// The description states the order in which leftovers go and the rule that a stopped run counts as
// interrupted once its lease has run out.
const CommandRegistrar reg([] {
    return CommandDef{
        .order = 160,
        .name = QStringLiteral("cleanup"),
        .summary = Cli::tr("remove what unfinished imports left: hidden categories, transit rows, unused files"),
        .description = Cli::tr(
            "A failed or interrupted import leaves its categories hidden with the rows it stored, and\n"
            "rows in the 5.x transit table. cleanup lists and removes them: every hidden category tree\n"
            "(with its rows in every item table and its import plan rows), unless a visible category\n"
            "lies beneath it; then every row of the transit table; then the files of the picture store\n"
            "and the description store that no remaining row names; then the temporary files that\n"
            "killed exports left beside their packages. It prints what it removed, counted by kind,\n"
            "and the space freed (--verbose names every tree and file). Nothing else is touched.\n"
            "What a running import or conversion owns stays, in whichever program on the database\n"
            "it runs (listed as kept); while any runs, the store files stay too. A run that stopped\n"
            "renewing its lease in the database (killed, its computer or connection gone) counts as\n"
            "interrupted once the lease ran out, after a minute."),
        .options = {{.name = QStringLiteral("--dry-run"),
                     .help = Cli::tr("only say what would be removed; nothing is changed")},
                    {.name = QStringLiteral("--verbose"),
                     .help = Cli::tr("name every category tree and every file removed")},
                    QuietOption(Cli::tr("print nothing but errors")),
                    JsonOption(Cli::tr("print the report as one JSON object, with every tree and file"))},
        .example = QStringLiteral("--home ~/shop cleanup --dry-run"),
        .run = runCleanup,
    };
});

} // namespace
