// items / check / uncheck / toggle / uncheck-all / delete-items / browse:
// the rows of a category and the item actions of the main window.
#include "command.h"
#include "options.h"
#include "output.h"

#include "common/tablekind.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/idlist.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

// The database holding category cID; a failure naming it when there is
// none (without making a database for a lookup).
TDm &categoryDb(CliContext &ctx, int cID)
{
    TDm *dm = ctx.ExistingDb();
    TCategory c;
    if (!dm || !GetCategory(*dm, cID, &c))
        ctx.Fail(QStringLiteral("category %1 does not exist (see 'ferrowind-cli categories')").arg(cID));
    return *dm;
}

void printRows(CliContext &ctx, TDm &dm, TableKind kind, int cID, bool json)
{
    TDm::Cursor rows = SelectCategoryRows(dm, kind, cID);
    PrintTable(ctx.out(), OutputTable::FromQuery(rows), json);
}

int runItems(CliContext &ctx, const ParsedArgs &a)
{
    const bool json = a.Flag(QStringLiteral("--json"));
    const TableKind kind = FormatKind(a.Value(QStringLiteral("--table"), QStringLiteral("generic")));
    const int cID = ParseId(a.Positionals().first(), QStringLiteral("category id"));
    printRows(ctx, categoryDb(ctx, cID), kind, cID, json);
    return 0;
}

// The bIDs of the arguments, all of which must name existing items.
TIntegerArray itemIds(CliContext &ctx, const ParsedArgs &a)
{
    TIntegerArray ids;
    for (const QString &p : a.Positionals()) {
        const int id = ParseId(p, QStringLiteral("item id"));
        if (!ids.contains(id))
            ids << id;
    }
    TDm *dm = ctx.ExistingDb();
    const TIntegerArray missing = dm ? MissingItemIds(*dm, ids) : ids;
    if (!missing.isEmpty())
        ctx.Fail(QStringLiteral("no item with bID %1 (see 'ferrowind-cli items CATEGORY_ID')")
                     .arg(IdListText(missing)));
    return ids;
}

void printIds(CliContext &ctx, const TIntegerArray &ids)
{
    for (int id : ids)
        ctx.out() << id << "\n";
}

int runChecks(CliContext &ctx, const ParsedArgs &a, int mode)
{
    const TIntegerArray ids = itemIds(ctx, a);
    QString msg;
    if (!SetItemChecks(ctx.Db(), TableKind::Generic, ids, mode, &msg))
        ctx.Fail(msg);
    printIds(ctx, ids);
    return 0;
}

int runUncheckAll(CliContext &ctx, const ParsedArgs &a)
{
    const int cID = ParseId(a.Positionals().first(), QStringLiteral("category id"));
    QString msg;
    if (!ClearCategoryChecks(categoryDb(ctx, cID), cID, &msg))
        ctx.Fail(msg);
    ctx.out() << cID << "\n";
    return 0;
}

int runDeleteItems(CliContext &ctx, const ParsedArgs &a)
{
    const TIntegerArray ids = itemIds(ctx, a);
    QString msg;
    if (!DeleteItems(ctx.Db(), TableKind::Generic, ids, &msg))
        ctx.Fail(msg);
    printIds(ctx, ids);
    return 0;
}

int runBrowse(CliContext &ctx, const ParsedArgs &a)
{
    const bool json = a.Flag(QStringLiteral("--json"));
    const int cID = ParseId(a.Positionals().at(0), QStringLiteral("category id"));
    const QString view = a.Positionals().at(1);
    static const QStringList views{QStringLiteral("generic"), QStringLiteral("taobao4"),
                                   QStringLiteral("paipai")};
    if (!views.contains(view))
        throw UsageError{QStringLiteral("unknown view \"%1\" (generic, taobao4, paipai)%2")
                             .arg(view, view == u"taobao" ? QStringLiteral("; did you mean taobao4?")
                                                          : QString())};
    const TableKind kind = FormatKind(view);
    TDm &dm = categoryDb(ctx, cID);
    // The view's table first gets copies of the category's generic rows
    // it does not hold yet.
    QString msg;
    if (!ConvertFromBaseData(dm, kind, {cID}, &msg))
        ctx.Fail(msg);
    printRows(ctx, dm, kind, cID, json);
    return 0;
}

const QString kBids = QStringLiteral("BID...");

CommandDef checkCommand(int order, const QString &name, const QString &summary, int mode)
{
    return {order, name, kBids, summary,
            QStringLiteral("Acts on the items with these ids (bID) in the generic, Taobao, Paipai and "
                           "Youa tables\nat once, all or nothing; prints the ids."),
            {}, name + QStringLiteral(" 3 4"), 1, -1,
            [mode](CliContext &c, const ParsedArgs &a) { return runChecks(c, a, mode); }};
}

const CommandRegistrar regItems(
    {60, QStringLiteral("items"), QStringLiteral("CATEGORY_ID"),
     QStringLiteral("list a category's items, every column"),
     QStringLiteral("Lists the category's own rows of one item table in key order, every column."),
     {{QStringLiteral("--table"), QStringLiteral("generic|taobao4|taobao5|paipai|youa"),
       QStringLiteral("the item table (taobao5 is the transit table of unfinished 5.x imports)"),
       QStringLiteral("generic")},
      JsonOption(QStringLiteral("print an array of objects keyed by column name"))},
     QStringLiteral("--home ~/shop items 1 --json"), 1, 1, runItems});
const CommandRegistrar regBrowse(
    {70, QStringLiteral("browse"), QStringLiteral("CATEGORY_ID VIEW"),
     QStringLiteral("show a category in the generic, taobao4 or paipai view"),
     QStringLiteral(
         "What the main window's browse actions do: the category's generic rows that the view's\n"
         "table does not hold yet are copied into it (with the format's value codes); then the rows\n"
         "are listed as items does. VIEW is generic, taobao4 or paipai."),
     {JsonOption(QStringLiteral("print an array of objects keyed by column name"))},
     QStringLiteral("--home ~/shop browse 1 taobao4"), 2, 2, runBrowse});
const CommandRegistrar regCheck(checkCommand(80, QStringLiteral("check"),
                                          QStringLiteral("check items"), 0));
const CommandRegistrar regUncheck(checkCommand(90, QStringLiteral("uncheck"),
                                            QStringLiteral("uncheck items"), 2));
const CommandRegistrar regToggle(checkCommand(100, QStringLiteral("toggle"),
                                           QStringLiteral("invert the check mark of items"), 1));
const CommandRegistrar regUncheckAll(
    {110, QStringLiteral("uncheck-all"), QStringLiteral("CATEGORY_ID"),
     QStringLiteral("uncheck every item of one category"),
     QStringLiteral("Clears the check marks of the category's own items (not those of its\n"
                    "sub-categories); prints the id."),
     {}, QStringLiteral("--home ~/shop uncheck-all 1"), 1, 1, runUncheckAll});
const CommandRegistrar regDeleteItems(
    {120, QStringLiteral("delete-items"), kBids, QStringLiteral("delete items"),
     QStringLiteral("Deletes the items with these ids (bID) from all four item tables, all or\n"
                    "nothing; prints the ids."),
     {}, QStringLiteral("--home ~/shop delete-items 3 4"), 1, -1, runDeleteItems});

} // namespace
