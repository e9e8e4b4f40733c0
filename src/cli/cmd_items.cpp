// items / check / uncheck / toggle / uncheck-all / delete-items / browse:
// the rows of a category and the item actions of the main window.
#include "command.h"
#include "options.h"
#include "output.h"

#include <algorithm>

#include "common/messages.h"
#include "common/tablekind.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/idlist.h"
#include "database/schemadefs.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

// The database holding category cID; a failure naming it when there is
// none (without making a database for a lookup).
TDm &categoryDb(CliContext &ctx, int cID)
{
    // The category record is read only to prove the id exists; its contents are unused, and the
    // same handle is returned so callers read from the database that was checked.
    TDm &dm = ctx.DbToRead();
    TCategory c;
    if (!GetCategory(dm, cID, &c))
        ctx.Fail(NoSuchCategoryText(cID));
    return dm;
}

// The columns --columns asks for, in its order, checked against the table
// before anything is read; empty for every column.
QStringList chosenColumns(const ParsedArgs &a, TableKind kind)
{
    // An absent option yields an empty list, which keepColumns treats as keeping every column.
    if (!a.Given(QStringLiteral("--columns")))
        return {};
    // Without a table definition, known is empty, so every typed name is rejected as unknown.
    const TableDef *def = Schema::Table(TableNameOfKind(kind));
    const QStringList known = def ? def->ColumnNames() : QStringList();
    QStringList columns;
    for (const QString &typed : a.Value(QStringLiteral("--columns")).split(u',')) {
        const QString name = typed.trimmed();
        // Matching ignores case but keeps the schema's spelling, e.g. "--columns bid, 商品名称" gives
        // "bID" and "商品名称" after trimming.
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const QString &k) { return k.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == known.end()) {
            QString text = Cli::tr("unknown column \"%1\" of the table %2").arg(name, TableNameOfKind(kind));
            // The hint is added only when SuggestionFor returns a non-empty guess.
            if (const QString guess = SuggestionFor(name, known); !guess.isEmpty())
                text += Cli::tr("; did you mean %1?").arg(guess);
            // Thrown as a usage error before any database is opened or read.
            throw UsageError{text};
        }
        columns << *it;
    }
    if (columns.isEmpty())
        throw UsageError{OptionNeedsValueText(QStringLiteral("--columns"))};
    return columns;
}

// The table with only the chosen columns, in their order.
OutputTable keepColumns(const OutputTable &t, const QStringList &columns)
{
    if (columns.isEmpty())
        return t;
    // For each chosen name, the indices of matching result columns, in the chosen order. A name
    // repeated in --columns appears twice, e.g. "bID,bID" gives two bID columns; a name the query
    // did not return is dropped.
    QList<qsizetype> at;
    for (const QString &c : columns)
        for (qsizetype i = 0; i < t.columns.size(); ++i)
            if (t.columns.at(i).compare(c, Qt::CaseInsensitive) == 0)
                at << i;
    OutputTable kept;
    for (qsizetype i : at)
        kept.columns << t.columns.at(i);
    for (const QVariantList &row : t.rows) {
        QVariantList r;
        for (qsizetype i : at)
            r << row.value(i);
        kept.rows << r;
    }
    return kept;
}

// --search: the rows whose title or 商家编码 holds the text; every row when
// it is not given.
ItemSearch searchArg(const ParsedArgs &a)
{
    return ItemSearch(a.Value(QStringLiteral("--search")));
}

void printRows(CliContext &ctx, TDm &dm, TableKind kind, int cID, const ParsedArgs &a, const QStringList &columns)
{
    const bool json = a.Flag(QStringLiteral("--json"));
    // Only the rows of category cID, filtered by --search.
    TDm::Cursor rows = SelectCategoryRows(dm, kind, cID, searchArg(a));
    OutputTable t = keepColumns(OutputTable::FromQuery(rows), columns);
    // People read the check mark as a mark; scripts get the stored -1 / 0.
    if (!json) {
        // The exact name is looked up; when --columns left "选择" out, check is -1 and rows are
        // untouched.
        const qsizetype check = t.columns.indexOf(QStringLiteral("选择"));
        if (check >= 0)
            for (QVariantList &row : t.rows)
                row[check] = row.value(check).toInt() != 0 ? QStringLiteral("✓") : QString();
    }
    PrintTable(ctx.out(), t, json);
}

int runItems(CliContext &ctx, const ParsedArgs &a)
{
    // --table defaults to generic. The columns are checked before the id is parsed or the database
    // opened, so a bad column name is reported first.
    const TableKind kind = FormatKind(a.Value(QStringLiteral("--table"), QStringLiteral("generic")));
    const QStringList columns = chosenColumns(a, kind);
    // first() relies on the registration's minArgs and maxArgs of 1 to guarantee exactly one
    // positional.
    const int cID = ParseId(a.Positionals().first(), Cli::tr("category id"));
    printRows(ctx, categoryDb(ctx, cID), kind, cID, a, columns);
    return 0;
}

// The bIDs of the arguments, all of which must name existing items.
TIntegerArray itemIds(CliContext &ctx, const ParsedArgs &a)
{
    // Duplicates are dropped and the first order kept, e.g. "3 4 3" gives [3, 4].
    TIntegerArray ids;
    for (const QString &p : a.Positionals()) {
        const int id = ParseId(p, Cli::tr("item id"));
        if (!ids.contains(id))
            ids << id;
    }
    // All ids are checked in one call, so the failure names every missing id, and nothing has been
    // changed yet.
    const TIntegerArray missing = MissingItemIds(ctx.DbToRead(), ids);
    if (!missing.isEmpty())
        ctx.Fail(Cli::tr("no item with bID %1 (see 'ferrowind-cli items CATEGORY_ID')").arg(IdListText(missing)));
    return ids;
}

void printIds(CliContext &ctx, const TIntegerArray &ids)
{
    for (int id : ids)
        ctx.out() << id << "\n";
}

int runChecks(CliContext &ctx, const ParsedArgs &a, int mode)
{
    // The ids are validated on the read-only handle; the change then goes through ctx.Db().
    const TIntegerArray ids = itemIds(ctx, a);
    QString msg;
    // mode is the value captured by checkCommand: 0 for check, 2 for uncheck, 1 for toggle. On
    // failure, msg holds the text passed to ctx.Fail.
    if (!SetItemChecks(ctx.Db(), TableKind::Generic, ids, mode, &msg))
        ctx.Fail(msg);
    // Printed only after SetItemChecks succeeds.
    printIds(ctx, ids);
    return 0;
}

int runUncheckAll(CliContext &ctx, const ParsedArgs &a)
{
    const int cID = ParseId(a.Positionals().first(), Cli::tr("category id"));
    QString msg;
    // categoryDb runs first, so an unknown category fails before anything is cleared.
    if (!ClearCategoryChecks(categoryDb(ctx, cID), cID, &msg))
        ctx.Fail(msg);
    // The category id is echoed, matching the ids printed by the item actions.
    ctx.out() << cID << "\n";
    return 0;
}

int runDeleteItems(CliContext &ctx, const ParsedArgs &a)
{
    const TIntegerArray ids = itemIds(ctx, a);
    QString msg;
    // Same checks as runChecks: every id must exist before DeleteItems runs.
    if (!DeleteItems(ctx.Db(), TableKind::Generic, ids, &msg))
        ctx.Fail(msg);
    printIds(ctx, ids);
    return 0;
}

int runBrowse(CliContext &ctx, const ParsedArgs &a)
{
    // at(0) and at(1) rely on minArgs and maxArgs of 2 in the browse registration.
    const int cID = ParseId(a.Positionals().at(0), Cli::tr("category id"));
    const QString view = a.Positionals().at(1);
    static const QStringList views{QStringLiteral("generic"), QStringLiteral("taobao4"),
                                   QStringLiteral("paipai")};
    // Only three views are accepted here, although items --table also takes taobao5 and youa; a
    // typed "taobao" gets taobao4 as a hint.
    if (!views.contains(view))
        throw UsageError{Cli::tr("unknown view \"%1\" (generic, taobao4, paipai)").arg(view)
                         + (view == u"taobao" ? Cli::tr("; did you mean %1?").arg(QStringLiteral("taobao4"))
                                              : QString())};
    const TableKind kind = FormatKind(view);
    const QStringList columns = chosenColumns(a, kind);
    // The view and columns are validated before the category is looked up, and both before
    // anything is written.
    TDm &dm = categoryDb(ctx, cID);
    // The view's table first gets copies of the category's generic rows
    // it does not hold yet.
    QString msg;
    // A one-element list of category ids; if the copy fails, nothing is printed.
    if (!ConvertFromBaseData(dm, kind, {cID}, &msg))
        ctx.Fail(msg);
    // The listing reads the same handle the conversion wrote to.
    printRows(ctx, dm, kind, cID, a, columns);
    return 0;
}

// The argument text shared by the check commands and delete-items.
const QString kBids = QStringLiteral("BID...");

OptionDef searchOption()
{
    // Shared by items and browse so both describe --search the same way.
    return {.name = QStringLiteral("--search"),
            .value = QStringLiteral("TEXT"),
            .help = Cli::tr("only the items whose title or 商家编码 holds TEXT (letters in any case, full-width "
                            "letters and digits as their plain forms)")};
}

OptionDef columnsOption()
{
    return {.name = QStringLiteral("--columns"),
            .value = QStringLiteral("NAME[,NAME...]"),
            .help = Cli::tr("only these columns, in this order (the names of the table's columns)")};
}

// Builds check, uncheck and toggle, which differ only in order, name, summary and the mode copied
// into the run lambda.
CommandDef checkCommand(int order, const QString &name, const QString &summary, int mode)
{
    // minArgs 1 with maxArgs -1 takes one or more item ids.
    return {
        .order = order,
        .name = name,
        .args = kBids,
        .summary = summary,
        .description = Cli::tr("Acts on the items with these ids (bID) in the generic, Taobao, Paipai and "
                               "Youa tables\nat once, all or nothing; prints the ids."),
        .example = name + QStringLiteral(" 3 4"),
        .minArgs = 1,
        .maxArgs = -1,
        .run = [mode](CliContext &c, const ParsedArgs &a) { return runChecks(c, a, mode); },
    };
}

const CommandRegistrar regItems([] {
    // Takes one category id, with --table, --columns, --search and --json.
    return CommandDef{
        .order = 60,
        .name = QStringLiteral("items"),
        .args = QStringLiteral("CATEGORY_ID"),
        .summary = Cli::tr("list a category's items, every column"),
        .description = Cli::tr("Lists the category's own rows of one item table in key order, every column or\n"
                               "those --columns names; a checked item shows ✓ in the column \"选择\"."),
        .options = {{.name = QStringLiteral("--table"),
                     .value = QStringLiteral("generic|taobao4|taobao5|paipai|youa"),
                     .help = Cli::tr("the item table (taobao5 is the transit table of unfinished 5.x imports)"),
                     .def = QStringLiteral("generic")},
                    columnsOption(),
                    searchOption(),
                    JsonOption(Cli::tr("print an array of objects keyed by column name"))},
        .example = QStringLiteral("--home ~/shop items 1 --columns bID,商品名称,选择"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runItems,
    };
});
const CommandRegistrar regBrowse([] {
    return CommandDef{
        .order = 70,
        .name = QStringLiteral("browse"),
        .args = QStringLiteral("CATEGORY_ID VIEW"),
        .summary = Cli::tr("show a category in the generic, taobao4 or paipai view"),
        .description = Cli::tr(
            "What the main window's browse actions do: the category's generic rows that the view's\n"
            "table does not hold yet are copied into it (with the format's value codes); then the rows\n"
            "are listed as items does. VIEW is generic, taobao4 or paipai."),
        .options = {columnsOption(), searchOption(),
                    JsonOption(Cli::tr("print an array of objects keyed by column name"))},
        .example = QStringLiteral("--home ~/shop browse 1 taobao4 --search 连衣裙"),
        .minArgs = 2,
        .maxArgs = 2,
        .run = runBrowse,
    };
});
// The three check commands get orders 80, 90 and 100 and modes 0, 2 and 1 in that order.
const CommandRegistrar regCheck([] { return checkCommand(80, QStringLiteral("check"), Cli::tr("check items"), 0); });
const CommandRegistrar regUncheck([] {
    return checkCommand(90, QStringLiteral("uncheck"), Cli::tr("uncheck items"), 2);
});
const CommandRegistrar regToggle([] {
    return checkCommand(100, QStringLiteral("toggle"), Cli::tr("invert the check mark of items"), 1);
});
const CommandRegistrar regUncheckAll([] {
    // The category is checked before its marks are cleared; only the id is printed.
    return CommandDef{
        .order = 110,
        .name = QStringLiteral("uncheck-all"),
        .args = QStringLiteral("CATEGORY_ID"),
        .summary = Cli::tr("uncheck every item of one category"),
        .description = Cli::tr("Clears the check marks of the category's own items (not those of its\n"
                               "sub-categories); prints the id."),
        .example = QStringLiteral("--home ~/shop uncheck-all 1"),
        .minArgs = 1,
        .maxArgs = 1,
        .run = runUncheckAll,
    };
});
const CommandRegistrar regDeleteItems([] {
    // Uses the same kBids argument and id validation as the check commands.
    return CommandDef{
        .order = 120,
        .name = QStringLiteral("delete-items"),
        .args = kBids,
        .summary = Cli::tr("delete items"),
        .description = Cli::tr("Deletes the items with these ids (bID) from all four item tables, all or\n"
                               "nothing; prints the ids."),
        .example = QStringLiteral("--home ~/shop delete-items 3 4"),
        .minArgs = 1,
        .maxArgs = -1,
        .run = runDeleteItems,
    };
});

} // namespace
