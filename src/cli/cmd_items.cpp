// items / check / uncheck / toggle / uncheck-all / delete-items / browse:
// the rows of a category and the item actions of the main window.
#include <climits>

#include "command.h"
#include "output.h"

#include "common/tablekind.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/idlist.h"
#include "database/sqldialect.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

int intArg(const QString &text, const QString &what)
{
    const qint64 id = ParseId(text, what);
    if (id < INT_MIN || id > INT_MAX)
        throw UsageError{QStringLiteral("%1 out of range: %2").arg(what, text)};
    return static_cast<int>(id);
}

void requireCategory(CliContext &ctx, int cID)
{
    TCategory c;
    if (!GetCategory(ctx.Db(), cID, &c))
        ctx.Fail(QStringLiteral("category %1 does not exist").arg(cID));
}

TableKind kindOfTableName(const QString &name)
{
    if (name == u"base")
        return 0;
    if (name == u"taobao")
        return 1;
    if (name == u"taobao5")
        return 2;
    if (name == u"paipai")
        return 3;
    if (name == u"youa")
        return 4;
    throw UsageError{QStringLiteral("unknown table %1 (base, taobao, taobao5, paipai, youa)").arg(name)};
}

void printRows(CliContext &ctx, TableKind kind, int cID, bool json)
{
    TDm &dm = ctx.Db();
    TDm::Cursor rows = DoAccess::SelectCategoryRows(dm, kind, cID);
    const OutputTable t = OutputTable::FromQuery(rows);
    PrintTable(ctx.out(), t, json);
}

int runItems(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const bool json = a.Flag(QStringLiteral("--json"));
    const TableKind kind = kindOfTableName(a.Option(QStringLiteral("--table"), QStringLiteral("base")));
    const QStringList pos = a.Positionals();
    if (pos.size() != 1)
        throw UsageError{QStringLiteral("items takes one CATEGORY_ID")};
    const int cID = intArg(pos.at(0), QStringLiteral("category id"));
    requireCategory(ctx, cID);
    printRows(ctx, kind, cID, json);
    return 0;
}

// The bIDs of the arguments, all of which must name existing items.
TIntegerArray itemIds(CliContext &ctx, const QStringList &args, const QString &command)
{
    ArgReader a(args);
    const QStringList pos = a.Positionals();
    if (pos.isEmpty())
        throw UsageError{QStringLiteral("%1 takes one or more BIDs").arg(command)};
    TIntegerArray ids;
    for (const QString &p : pos) {
        const int id = intArg(p, QStringLiteral("item id"));
        if (!ids.contains(id))
            ids << id;
    }
    const TIntegerArray missing = MissingItemIds(ctx.Db(), ids);
    if (!missing.isEmpty())
        ctx.Fail(QStringLiteral("no item with bID %1").arg(IdListText(missing)));
    return ids;
}

void printIds(CliContext &ctx, const TIntegerArray &ids)
{
    for (int id : ids)
        ctx.out() << id << "\n";
}

int runChecks(CliContext &ctx, const QStringList &args, int mode, const QString &command)
{
    const TIntegerArray ids = itemIds(ctx, args, command);
    QString msg;
    if (!SetItemChecks(ctx.Db(), 0, ids, mode, &msg))
        ctx.Fail(msg);
    printIds(ctx, ids);
    return 0;
}

int runUncheckAll(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const QStringList pos = a.Positionals();
    if (pos.size() != 1)
        throw UsageError{QStringLiteral("uncheck-all takes one CATEGORY_ID")};
    const int cID = intArg(pos.at(0), QStringLiteral("category id"));
    requireCategory(ctx, cID);
    QString msg;
    if (!ClearCategoryChecks(ctx.Db(), cID, &msg))
        ctx.Fail(msg);
    ctx.out() << cID << "\n";
    return 0;
}

int runDeleteItems(CliContext &ctx, const QStringList &args)
{
    const TIntegerArray ids = itemIds(ctx, args, QStringLiteral("delete-items"));
    QString msg;
    if (!DeleteItems(ctx.Db(), 0, ids, &msg))
        ctx.Fail(msg);
    printIds(ctx, ids);
    return 0;
}

int runBrowse(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const bool json = a.Flag(QStringLiteral("--json"));
    const QStringList pos = a.Positionals();
    if (pos.size() != 2)
        throw UsageError{QStringLiteral("browse takes CATEGORY_ID and a view")};
    const int cID = intArg(pos.at(0), QStringLiteral("category id"));
    TableKind kind = 0;
    if (pos.at(1) == u"generic")
        kind = 0;
    else if (pos.at(1) == u"taobao")
        kind = 1;
    else if (pos.at(1) == u"paipai")
        kind = 3;
    else
        throw UsageError{QStringLiteral("unknown view %1 (generic, taobao, paipai)").arg(pos.at(1))};
    requireCategory(ctx, cID);
    // The view's table first gets copies of the category's generic rows
    // it does not hold yet.
    TDm &dm = ctx.Db();
    QString msg;
    if (!ConvertFromBaseData(dm, kind, {cID}, &msg))
        ctx.Fail(msg);
    printRows(ctx, kind, cID, json);
    return 0;
}

const CommandRegistrar regItems(
    {QStringLiteral("items"),
     QStringLiteral("items CATEGORY_ID [--table base|taobao|taobao5|paipai|youa] [--json]"),
     QStringLiteral("list a category's rows of one item table in key order"), runItems});
const CommandRegistrar regCheck({QStringLiteral("check"), QStringLiteral("check BID..."),
                                 QStringLiteral("check items in every item table"),
                                 [](CliContext &c, const QStringList &a) {
                                     return runChecks(c, a, 0, QStringLiteral("check"));
                                 }});
const CommandRegistrar regToggle({QStringLiteral("toggle"), QStringLiteral("toggle BID..."),
                                  QStringLiteral("invert the check mark of items"),
                                  [](CliContext &c, const QStringList &a) {
                                      return runChecks(c, a, 1, QStringLiteral("toggle"));
                                  }});
const CommandRegistrar regUncheck({QStringLiteral("uncheck"), QStringLiteral("uncheck BID..."),
                                   QStringLiteral("uncheck items in every item table"),
                                   [](CliContext &c, const QStringList &a) {
                                       return runChecks(c, a, 2, QStringLiteral("uncheck"));
                                   }});
const CommandRegistrar regUncheckAll(
    {QStringLiteral("uncheck-all"), QStringLiteral("uncheck-all CATEGORY_ID"),
     QStringLiteral("uncheck every item of one category (not of its sub-categories)"),
     runUncheckAll});
const CommandRegistrar regDeleteItems(
    {QStringLiteral("delete-items"), QStringLiteral("delete-items BID..."),
     QStringLiteral("delete items from every item table"), runDeleteItems});
const CommandRegistrar regBrowse(
    {QStringLiteral("browse"), QStringLiteral("browse CATEGORY_ID generic|taobao|paipai [--json]"),
     QStringLiteral("show a category in a view, copying its generic rows into it when it has none"),
     runBrowse});

} // namespace
