// edit: the prices, quantities and titles of many items of a category at
// once, in every view and export alike.
#include "command.h"
#include "output.h"

#include <QTextStream>

#include <cstdio>

#include "common/messages.h"
#include "common/numbers.h"
#include "common/searchtext.h"
#include "database/batch_edit.h"
#include "database/doaccess_category.h"
#include "database/grid_access.h"
#include "database/idlist.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

// Reads one expression option into an EditExpression. An option that is not given leaves the
// default-constructed value. A given text that EditExpression::Parse rejects becomes a UsageError
// quoting both the option and the text. Because runEdit reaches this through choiceArgs before it
// opens the database, a bad expression stops the command without touching it.
EditExpression expressionArg(const ParsedArgs &a, const QString &option)
{
    EditExpression e;
    if (a.Given(option) && !EditExpression::Parse(a.Value(option), &e))
        throw UsageError{Cli::tr("%1 takes =V, *F, +A, -A or several of them applied left to right, such as "
                                 "*1.2+5 (numbers with \".\" as the point); not \"%2\"")
                             .arg(option, a.Value(option))};
    return e;
}

// Collects every edit option into one BatchEditChoice and checks each one, so any usage error is
// raised before runEdit reads the database. The order of the checks only decides which error is
// reported first when several options are wrong.
BatchEditChoice choiceArgs(const ParsedArgs &a)
{
    BatchEditChoice c;
    c.price = expressionArg(a, QStringLiteral("--price"));
    c.quantity = expressionArg(a, QStringLiteral("--quantity"));
    // --round is parsed only when it is given; otherwise c.rounding keeps its default value.
    if (a.Given(QStringLiteral("--round")) && !PriceRounding::Parse(a.Value(QStringLiteral("--round")), &c.rounding))
        throw UsageError{Cli::tr("--round takes 0.01, 0.1, 1 or a price ending such as .9, .99 or 9.9; not \"%1\"")
                             .arg(a.Value(QStringLiteral("--round")))};
    c.titlePrefix = a.Value(QStringLiteral("--title-prefix"));
    c.titleSuffix = a.Value(QStringLiteral("--title-suffix"));
    // --title-replace is registered with twoValues, which is what gives it a second value for
    // SecondValue to read: OLD is the first value and NEW the second. Only OLD is checked, so an
    // empty NEW is accepted.
    if (a.Given(QStringLiteral("--title-replace"))) {
        c.replaceOld = a.Value(QStringLiteral("--title-replace"));
        c.replaceNew = a.SecondValue(QStringLiteral("--title-replace"));
        if (c.replaceOld.isEmpty())
            throw UsageError{Cli::tr("--title-replace needs the text to replace (OLD may not be empty)")};
    }
    // A call with none of the edit options is refused here, instead of planning an edit that
    // changes nothing.
    if (c.IsEmpty())
        throw UsageError{Cli::tr("nothing to change: give --price, --round, --quantity, --title-prefix, "
                                 "--title-suffix or --title-replace")};
    return c;
}

// An amount as a number for the output (the engines hand out numbers or
// their text), NULL as NULL.
QVariant amount(const QVariant &v)
{
    // d starts at 0 but is returned only when ParseNumber succeeds. FormatValue first turns what
    // the engine handed out into text, so an amount given as a number and one given as its text
    // both come out as a double. Null or unparsable input gives an invalid QVariant, which the
    // output shows as NULL.
    double d = 0;
    if (v.isNull() || !ParseNumber(FormatValue(v), &d))
        return {};
    return d;
}

// A null title stays null. Any other stored title goes through ReadStoredText, so the table shows
// titles as they are read rather than in their stored form.
QVariant title(const QVariant &stored)
{
    return stored.isNull() ? QVariant() : QVariant(ReadStoredText(stored.toString()));
}

// The old and new values of the changed items, the columns of the values
// the edit changes.
OutputTable changesTable(const BatchEditPlan &plan, const BatchEditChoice &c, bool json)
{
    // Only the kinds of value the choice changes get columns, each as an old/new pair after bID.
    // With only --price the columns are bID, price, newPrice. JSON keys stay untranslated, while
    // readable headers go through Cli::tr.
    OutputTable t;
    t.columns << QStringLiteral("bID");
    if (c.ChangesTitle())
        t.columns << (json ? QStringList{QStringLiteral("title"), QStringLiteral("newTitle")}
                           : QStringList{Cli::tr("title"), Cli::tr("new title")});
    if (c.ChangesPrice())
        t.columns << (json ? QStringList{QStringLiteral("price"), QStringLiteral("newPrice")}
                           : QStringList{Cli::tr("price"), Cli::tr("new price")});
    if (c.ChangesQuantity())
        t.columns << (json ? QStringList{QStringLiteral("quantity"), QStringLiteral("newQuantity")}
                           : QStringList{Cli::tr("quantity"), Cli::tr("new quantity")});
    // There is one row per item in plan.changed; items the edit leaves unchanged are not listed.
    // The three tests below repeat the tests above in the same order, which keeps each cell under
    // its header.
    for (const EditedItem &item : plan.changed) {
        QVariantList row{item.bID};
        if (c.ChangesTitle())
            row << title(item.before.title) << title(item.after.title);
        if (c.ChangesPrice())
            row << amount(item.before.price) << amount(item.after.price);
        if (c.ChangesQuantity())
            row << amount(item.before.quantity) << amount(item.after.quantity);
        t.rows << row;
    }
    return t;
}

// Checks the arguments, resolves the category and the item ids, and then takes one of two paths. A
// dry run prints the planned changes. Otherwise it asks for confirmation where needed, applies the
// edit and prints how many items changed.
int runEdit(CliContext &ctx, const ParsedArgs &a)
{
    // The first positional is the category id. The ids left in pos are items, which are allowed
    // only with --items.
    QStringList pos = a.Positionals();
    const int cID = ParseId(pos.takeFirst(), Cli::tr("category id"));
    const bool checked = a.Flag(QStringLiteral("--checked"));
    const bool listed = a.Flag(QStringLiteral("--items"));
    const bool dryRun = a.Flag(QStringLiteral("--dry-run"));
    const bool json = a.Flag(QStringLiteral("--json"));
    if (checked && listed)
        throw UsageError{Cli::tr("--checked and --items exclude each other")};
    if (listed && pos.isEmpty())
        throw UsageError{Cli::tr("--items needs the ids (bID) of the items")};
    // Ids given without --items are refused, and the message shows the command as it should have
    // been typed: "edit 3 5 7" suggests "edit 3 --items 5 7".
    if (!listed && !pos.isEmpty())
        throw UsageError{Cli::tr("item ids go after --items: edit %1 --items %2").arg(cID).arg(pos.join(u' '))};
    BatchEditTarget target;
    target.cID = cID;
    // Without --checked or --items the edit targets every item of the category, and that is what
    // triggers the confirmation below.
    target.items = checked ? BatchEditTarget::Items::Checked
                   : listed ? BatchEditTarget::Items::Listed
                            : BatchEditTarget::Items::All;
    // Each id is parsed, and a repeated id is kept once, in the order it was first given: --items
    // 5 7 5 gives bIDs 5, 7.
    for (const QString &p : pos) {
        const int id = ParseId(p, Cli::tr("item id"));
        if (!target.bIDs.contains(id))
            target.bIDs << id;
    }
    // The edit options are checked only after the target, so a target error is the one reported.
    const BatchEditChoice choice = choiceArgs(a);
    const bool everyItem = target.items == BatchEditTarget::Items::All;
    // Every item of a category is asked for on a terminal; a script says
    // --yes.
    if (everyItem && !dryRun && !a.Flag(QStringLiteral("--yes")) && !ctx.StdinIsTerminal())
        throw UsageError{Cli::tr("edit asks before it changes every item of a category, and there is no terminal "
                                 "to ask on; add --yes to edit them without asking, --checked or --items to edit "
                                 "some, or --dry-run to see what would change")};

    // Everything above is checked without the database. From here the category and its items are
    // read, and ctx.Fail ends the command with the given text.
    TDm &dm = ctx.DbToRead();
    TCategory category;
    if (!GetCategory(dm, cID, &category))
        ctx.Fail(NoSuchCategoryText(cID));
    // Every listed id that is not an item of the category is named in one message, not just the
    // first one.
    if (listed) {
        const TIntegerArray missing = ItemsNotInCategory(dm, cID, target.bIDs);
        if (!missing.isEmpty())
            ctx.Fail(Cli::tr("no item with bID %1 in category %2 (see 'ferrowind-cli items %2')")
                         .arg(IdListText(missing))
                         .arg(cID));
    }

    // The dry run plans the same edit but writes nothing. A plan with refused items fails just as
    // the real edit would. The JSON object carries the count and the list of changes; readable
    // output prints the table and one sentence.
    if (dryRun) {
        const BatchEditPlan plan = PlanBatchEdit(dm, target, choice);
        if (!plan.refused.isEmpty())
            ctx.Fail(plan.RefusalText());
        const OutputTable t = changesTable(plan, choice, json);
        if (json) {
            JsonObject o;
            o.Add(QStringLiteral("items"), plan.changed.size());
            // The changes array is embedded as raw JSON text, indented by two spaces so that it
            // sits inside the object.
            o.AddRaw(QStringLiteral("changes"), JsonArrayText(t, QStringLiteral("  ")));
            ctx.out() << o.Text() << "\n";
        } else {
            PrintReadable(ctx.out(), t);
            ctx.out() << Cli::tr("would change %1 of category %2; nothing was changed")
                             .arg(ItemsText(plan.changed.size()))
                             .arg(cID)
                      << "\n";
        }
        // A dry run returns here, so it neither asks nor needs --yes; that is why the terminal
        // check above excludes dryRun.
        return 0;
    }
    // This point is reached for an all-items edit without --yes only when there is a terminal,
    // because the check above already refused the other case. The prompt counts the category's
    // rows with CountGridRows, so the user sees how many items are meant. A refused answer fails
    // with "nothing was changed".
    if (everyItem && !a.Flag(QStringLiteral("--yes"))) {
        const qint64 n = CountGridRows(dm, GridQuery::Base, cID);
        if (!AskOnTerminal(ctx, Cli::tr("edit all %1 of category %2?").arg(ItemsText(n)).arg(cID)))
            ctx.Fail(Cli::tr("nothing was changed"));
    }
    // ApplyBatchEdit can still refuse, naming the items. The count printed afterwards comes from
    // r.plan, the plan that the edit carried out.
    const BatchEditResult r = ApplyBatchEdit(dm, target, choice);
    if (!r.refusal.isEmpty())
        ctx.Fail(r.refusal);
    // Here the JSON output carries only the count; the list of changes is given only with
    // --dry-run.
    if (json) {
        JsonObject o;
        o.Add(QStringLiteral("items"), r.plan.changed.size());
        ctx.out() << o.Text() << "\n";
    } else {
        ctx.out() << Cli::tr("changed %1 of category %2").arg(ItemsText(r.plan.changed.size())).arg(cID) << "\n";
    }
    return 0;
}

// The lambda builds the command's definition with runEdit as its handler. Its option table is
// where --title-replace gets twoValues, which choiceArgs depends on when it reads the second
// value.
const CommandRegistrar regEdit([] {
    return CommandDef{
        .order = 125,
        .name = QStringLiteral("edit"),
        .args = QStringLiteral("CATEGORY_ID [BID...]"),
        .summary = Cli::tr("change the price, quantity or title of many items at once"),
        .description = Cli::tr(
            "Changes the items of a category: every item, the checked ones (--checked) or those\n"
            "named after --items. New values are computed from each item's generic row and\n"
            "written to it and to its Taobao and Paipai copies in one transaction, so every view\n"
            "and export shows them. EXPR is =V, *F, +A or -A, or several applied left to right\n"
            "(*1.2+5); prices keep two places. Titles are edited as you read them; a title longer\n"
            "than Taobao's 60 characters (a Chinese character counts two), or a price or quantity\n"
            "below 0, refuses the whole edit, naming the items. Editing every item asks first on a\n"
            "terminal; without a terminal it needs --yes. Prints how many items changed."),
        .options = {{.name = QStringLiteral("--checked"), .help = Cli::tr("only the checked items")},
                    {.name = QStringLiteral("--items"), .help = Cli::tr("only the items whose ids (bID) follow")},
                    {.name = QStringLiteral("--price"),
                     .value = QStringLiteral("EXPR"),
                     .help = Cli::tr("the new price: =V, *F, +A, -A or several, such as *1.2+5")},
                    {.name = QStringLiteral("--round"),
                     .value = QStringLiteral("STEP"),
                     .help = Cli::tr("round prices to 0.01, 0.1 or 1, or up to the next price with an ending "
                                     "such as .9")},
                    {.name = QStringLiteral("--quantity"),
                     .value = QStringLiteral("EXPR"),
                     .help = Cli::tr("the new quantity, as --price; rounded to a whole number")},
                    {.name = QStringLiteral("--title-prefix"),
                     .value = QStringLiteral("TEXT"),
                     .help = Cli::tr("put TEXT before every title")},
                    {.name = QStringLiteral("--title-suffix"),
                     .value = QStringLiteral("TEXT"),
                     .help = Cli::tr("put TEXT after every title")},
                    {.name = QStringLiteral("--title-replace"),
                     .value = QStringLiteral("OLD NEW"),
                     .help = Cli::tr("replace OLD by NEW in every title (exact, each time it occurs)"),
                     .twoValues = true},
                    {.name = QStringLiteral("--dry-run"),
                     .help = Cli::tr("show the old and new values of the items that would change; change nothing")},
                    {.name = QStringLiteral("--yes"), .help = Cli::tr("edit every item without asking")},
                    JsonOption(Cli::tr("print an object: items, and with --dry-run the changes"))},
        .example = QStringLiteral("--home ~/shop edit 1 --checked --price '*1.2+5' --round .9"),
        .minArgs = 1,
        .maxArgs = -1,
        .run = runEdit,
    };
});

} // namespace
