// cleanup: what unfinished imports leave behind.
#include <QDir>

#include "command.h"
#include "output.h"

#include "common/apphome.h"
#include "common/unfinishedfiles.h"
#include "database/tdm.h"
#include "import/leftovers.h"

namespace {

QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 KiB").arg(double(bytes) / 1024, 0, 'f', 1);
    return QStringLiteral("%1 MiB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

QString relative(const QString &path)
{
    return QDir(AppHome::DirNoSep()).relativeFilePath(path);
}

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
    const QString what = run.kind == u"convert"   ? QStringLiteral("a conversion")
                         : run.kind == u"cleanup" ? QStringLiteral("a clean-up")
                                                  : QStringLiteral("an import");
    return QStringLiteral("%1 is running on %2 (process %3, since %4)")
        .arg(what, Printable(run.host))
        .arg(run.pid)
        .arg(run.started);
}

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

void printReadable(CliContext &ctx, const CleanupReport &r, const QList<UnfinishedFile> &unfinished,
                   bool dryRun)
{
    QTextStream &out = ctx.out();
    const QString verb = dryRun ? QStringLiteral("would remove") : QStringLiteral("removed");
    qint64 items = 0;
    int categories = 0;
    for (const LeftoverTree &t : r.trees) {
        items += t.items;
        categories += t.categories;
        out << verb << " hidden category " << t.cID << " " << Printable(t.name);
        if (t.categories > 1)
            out << " and " << (t.categories - 1) << " beneath it";
        out << " (" << Printable(t.path) << "): " << t.items << (t.items == 1 ? " item" : " items")
            << "\n";
    }
    for (const RunningTree &t : r.running)
        out << "kept hidden category " << t.cID << " " << Printable(t.name) << " (" << Printable(t.path)
            << "): " << runText(t.run) << "\n";
    for (int id : r.keptHidden)
        out << "kept hidden category " << id << ": a visible category lies beneath it\n";
    if (r.transitRows > 0)
        out << verb << " " << r.transitRows << " rows of the transit table\n";
    for (const StoreFile &f : r.pictures)
        out << verb << " " << Printable(relative(f.path)) << "\n";
    for (const StoreFile &f : r.descriptions)
        out << verb << " " << Printable(relative(f.path)) << "\n";
    for (const UnfinishedFile &f : unfinished)
        out << verb << " unfinished export file " << Printable(f.path) << " (" << sizeText(f.bytes) << ")\n";
    if (r.filesLeftFor.rID != 0)
        out << "kept the files of the picture and description stores: " << runText(r.filesLeftFor)
            << "; run cleanup again when it is over\n";
    if (r.IsEmpty()) {
        if (unfinished.isEmpty())
            out << "nothing to clean up\n";
        return;
    }
    out << verb << " " << categories << (categories == 1 ? " category" : " categories") << " with "
        << items << (items == 1 ? " item" : " items") << ", " << r.transitRows << " transit rows, "
        << r.pictures.size() << " pictures, " << r.descriptions.size() << " description files; "
        << sizeText(r.Bytes()) << (dryRun ? " would be freed" : " freed") << "\n";
}

int runCleanup(CliContext &ctx, const ParsedArgs &a)
{
    const bool dryRun = a.Flag(QStringLiteral("--dry-run"));
    const bool json = a.Flag(QStringLiteral("--json"));
    // Without a database nothing was ever imported here, and a dry run
    // must not make one.
    TDm *dm = dryRun ? ctx.ExistingDb() : &ctx.Db();
    CleanupReport report;
    QString error;
    bool ok = true;
    if (dm)
        ok = CleanUpLeftovers(*dm, dryRun, &report, &error);
    if (!ok && report.IsEmpty())
        ctx.Fail(error);
    // The temporary files of exports that were killed, beside their packages.
    QStringList notRemoved;
    const QList<UnfinishedFile> unfinished = CleanUpUnfinishedFiles(!dryRun, &notRemoved);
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
        j.Add(QStringLiteral("storesChecked"), report.filesLeftFor.rID == 0);
        ctx.out() << j.Text() << "\n";
    } else {
        printReadable(ctx, report, unfinished, dryRun);
    }
    if (!ok)
        ctx.Fail(error);
    if (!notRemoved.isEmpty())
        ctx.Fail(QStringLiteral("files that could not be removed:\n") + notRemoved.join(u'\n'));
    return 0;
}

const CommandRegistrar reg(
    {160, QStringLiteral("cleanup"), QString(),
     QStringLiteral("remove what unfinished imports left: hidden categories, transit rows, unused files"),
     QStringLiteral(
         "A failed or interrupted import leaves its categories hidden with the rows it stored, and\n"
         "rows in the 5.x transit table. cleanup lists and removes them: every hidden category tree\n"
         "(with its rows in every item table and its import plan rows), unless a visible category\n"
         "lies beneath it; then every row of the transit table; then the files of the picture store\n"
         "and the description store that no remaining row names; then the temporary files that\n"
         "killed exports left beside their packages. It prints what it removed and the space freed.\n"
         "Nothing else is touched. What a running import or conversion owns stays, in whichever\n"
         "program on the database it runs (listed as kept); while any runs, the store files stay too.\n"
         "A run that stopped renewing its lease in the database (killed, its computer or connection\n"
         "gone) counts as interrupted once the lease ran out, after a minute."),
     {{QStringLiteral("--dry-run"), QString(),
       QStringLiteral("only list what would be removed; nothing is changed"), {}},
      JsonOption(QStringLiteral("print the report as one JSON object"))},
     QStringLiteral("--home ~/shop cleanup --dry-run"), 0, 0, runCleanup});

} // namespace
