// categories / category: the category tree and the hand-made category
// actions.
#include "command.h"
#include "output.h"

#include <QTextStream>

#include "database/category_records.h"
#include "database/doaccess_category.h"
#include "database/doaccess_cleanup.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

// The record of an existing category; a clear failure when there is none.
TCategory requireCategory(CliContext &ctx, TDm &dm, int cID)
{
    // The category is looked up by its cID alone; when GetCategory finds nothing, ctx.Fail reports
    // "category N does not exist" with the id that was asked for.
    TCategory c;
    if (!GetCategory(dm, cID, &c))
        ctx.Fail(NoSuchCategoryText(cID));
    return c;
}

// Names are stored without surrounding blanks; an empty one is refused.
QString categoryName(CliContext &ctx, const QString &raw)
{
    // Only the ends are trimmed, so " Summer 夏装 " is stored as "Summer 夏装" and its inner blank
    // stays; a name of blanks alone trims to empty and is refused.
    const QString name = raw.trimmed();
    if (name.isEmpty())
        ctx.Fail(EmptyCategoryNameText());
    return name;
}

// The view of a category (its tID) in words: the names of the browse views.
QString viewName(int tID)
{
    // Only tIDs 1 to 3 have words; any other tID, for example 7, shows as the number "7".
    switch (tID) {
    case 1: return QStringLiteral("generic");
    case 2: return QStringLiteral("taobao");
    case 3: return QStringLiteral("paipai");
    default: return QString::number(tID);
    }
}

// Rows come depth first, each category before its children, so the flat table reads as the tree;
// text output indents the name two blanks a level (depth 2 gives four), while JSON keeps the bare
// name, the numeric tID and a true/false isVisible.
void flatten(const QList<CategoryNode> &nodes, int depth, bool json, OutputTable &t)
{
    for (const CategoryNode &n : nodes) {
        const QString name = json ? n.record.cName : QString(depth * 2, u' ') + n.record.cName;
        QVariantList row{n.record.cID, n.pID, name, n.record.cImPath};
        if (json)
            row << n.record.tID << n.visible;
        else
            row << viewName(n.record.tID) << YesNoText(n.visible);
        t.rows << row;
        flatten(n.children, depth + 1, json, t);
    }
}

int runCategories(CliContext &ctx, const ParsedArgs &a)
{
    const bool all = a.Flag(QStringLiteral("--all"));
    const bool json = a.Flag(QStringLiteral("--json"));
    OutputTable t;
    // The six column names must follow the order in which flatten builds each row: cID, pID,
    // cName, cImPath, then tID and isVisible.
    t.columns = QStringList{QStringLiteral("cID"), QStringLiteral("pID"), QStringLiteral("cName"),
                            QStringLiteral("cImPath"), QStringLiteral("tID"),
                            QStringLiteral("isVisible")};
    // Listing creates nothing: without a database it says so.
    flatten(LoadCategoryTree(ctx.DbToRead(), nullptr, all), 0, json, t);
    // The same table prints as text or, with --json, as an array of objects.
    PrintTable(ctx.out(), t, json);
    return 0;
}

// What `category delete` / `category clear` would remove, counted before
// the question (outside any transaction: a person may take their time).
struct Removal {
    // The categories in the tree minus the one named; it stays 0 for clear, whose list holds only
    // that id.
    int beneath = 0;  // categories below (delete)
    qint64 items = 0;
};

// The "and N categories beneath it" form is used only for delete with a subtree; for example,
// deleting 5 "Shoes" with two children and 40 items gives "category 5 Shoes and 2 categories
// beneath it: 40 items".
QString removalText(bool deleting, const TCategory &c, const Removal &r)
{
    if (deleting && r.beneath > 0)
        return Cli::tr("category %1 %2 and %n categories beneath it: %3", nullptr, r.beneath)
            .arg(c.cID)
            .arg(Printable(c.cName), ItemsText(r.items));
    return Cli::tr("category %1 %2: %3").arg(c.cID).arg(Printable(c.cName), ItemsText(r.items));
}

int deleteOrClear(CliContext &ctx, const ParsedArgs &a, const TCategory &c, TDm &dm, bool deleting)
{
    Removal r;
    {
        // Delete counts over the whole subtree; clear counts only the category's own items,
        // matching what each removes.
        const TIntegerArray tree = deleting ? GetCategoryTreeIds(dm, c.cID) : TIntegerArray{c.cID};
        r.beneath = int(tree.size()) - 1;
        r.items = CountCategoryItems(dm, tree);
    }
    const QString what = removalText(deleting, c, r);
    // A dry run stops here, after counting, with no question asked and nothing changed.
    if (a.Flag(QStringLiteral("--dry-run"))) {
        ctx.out() << (deleting ? Cli::tr("would delete %1") : Cli::tr("would clear %1")).arg(what) << "\n";
        return 0;
    }
    // --yes skips the question; otherwise a "no" fails with "nothing was deleted" or "nothing was
    // cleared"; runCategory has already refused the case with no terminal to ask on.
    if (!a.Flag(QStringLiteral("--yes"))
        && !AskOnTerminal(ctx, (deleting ? Cli::tr("delete %1?") : Cli::tr("clear %1?")).arg(what)))
        ctx.Fail(deleting ? Cli::tr("nothing was deleted") : Cli::tr("nothing was cleared"));

    // Refused, with nothing changed, while a running import or conversion
    // (in any program on the database) uses the category.
    const CategoryRemoval done = deleting ? DeleteCategoryTree(dm, c.cID) : ClearCategory(dm, c.cID);
    if (!done.refusal.isEmpty())
        ctx.Fail(done.refusal);
    // The printed numbers come from the removal itself, not from the count made before the
    // question, so they can differ from what was asked about.
    const qint64 removed = done.items;
    // The removal's count of categories includes the one named, so for example 3 gives "and 2
    // categories beneath it"; clear does not use it.
    const int beneath = done.categories - 1;
    if (!deleting)
        ctx.out() << Cli::tr("cleared category %1: %2 removed").arg(c.cID).arg(ItemsText(removed)) << "\n";
    else if (beneath > 0)
        ctx.out() << Cli::tr("deleted category %1 and %n categories beneath it: %2 removed", nullptr, beneath)
                         .arg(c.cID)
                         .arg(ItemsText(removed))
                  << "\n";
    else
        ctx.out() << Cli::tr("deleted category %1: %2 removed").arg(c.cID).arg(ItemsText(removed)) << "\n";
    return 0;
}

// Every usage check runs before ctx.Db or ctx.DbToRead is called, so a bad command line touches no
// database.
int runCategory(CliContext &ctx, const ParsedArgs &a)
{
    QStringList pos = a.Positionals();
    // The action is taken off the list, so pos then holds only that action's own arguments.
    const QString action = pos.takeFirst();
    const bool hasParent = a.Given(QStringLiteral("--parent"));
    static const QStringList actions{QStringLiteral("add"), QStringLiteral("rename"),
                                     QStringLiteral("copy"), QStringLiteral("delete"),
                                     QStringLiteral("clear")};
    if (!actions.contains(action)) {
        QString text = Cli::tr("unknown action \"%1\" (add, rename, copy, delete, clear)").arg(action);
        // The close match, when SuggestionFor finds one, is added to the same usage error.
        if (const QString guess = SuggestionFor(action, actions); !guess.isEmpty())
            text += Cli::tr("; did you mean %1?").arg(guess);
        throw UsageError{text};
    }
    if (hasParent && action != u"add")
        throw UsageError{Cli::tr("--parent belongs to add")};
    const bool removing = action == u"delete" || action == u"clear";
    for (const QString &option : {QStringLiteral("--yes"), QStringLiteral("--dry-run")})
        if (a.Flag(option) && !removing)
            throw UsageError{Cli::tr("%1 belongs to delete and clear").arg(option)};
    // rename needs ID and NAME and every other action takes one argument; "category rename 5" has
    // one, so it is refused with "rename takes ID and NAME".
    const qsizetype want = action == u"rename" ? 2 : 1;
    if (pos.size() != want)
        throw UsageError{action == u"add"      ? Cli::tr("add takes one NAME")
                         : action == u"rename" ? Cli::tr("rename takes ID and NAME")
                                               : Cli::tr("%1 takes one ID").arg(action)};
    // With no --parent the id stays 0; add has no ID, since its single argument is the NAME, and
    // rename's new name is read later from the second argument.
    const int parentId = hasParent ? ParseId(a.Value(QStringLiteral("--parent")), Cli::tr("category id")) : 0;
    const int id = action == u"add" ? 0 : ParseId(pos.at(0), Cli::tr("category id"));
    const QString name = action == u"add" ? categoryName(ctx, pos.at(0)) : QString();
    // What cannot be brought back is asked for on a terminal; a script says
    // --yes.
    if (removing && !a.Flag(QStringLiteral("--yes")) && !a.Flag(QStringLiteral("--dry-run")) && !ctx.StdinIsTerminal())
        throw UsageError{Cli::tr("category %1 asks before it removes anything, and there is no terminal to ask "
                                 "on; add --yes to %1 without asking, or --dry-run to see what would go")
                             .arg(action)};

    // Only add goes through ctx.Db(); the other actions use ctx.DbToRead(), which the listing's
    // comment describes as making no database.
    if (action == u"add") {
        TDm &dm = ctx.Db();
        TCategory parent;
        if (hasParent) {
            parent = requireCategory(ctx, dm, parentId);
            // CanAddChild decides whether the parent may take another level; the help text gives
            // three levels at most.
            if (!CanAddChild(parent))
                ctx.Fail(ChildDepthText());
        }
        // With no parent the category is top-level; the new cID is printed alone on its line so
        // that a script can capture it.
        const TCategory c = AddCategoryRecord(dm, name, hasParent ? &parent : nullptr);
        ctx.out() << c.cID << "\n";
        return 0;
    }
    TDm &dm = ctx.DbToRead();
    // The record is read once here; rename changes it in place and prints the same cID.
    TCategory c = requireCategory(ctx, dm, id);
    if (action == u"rename") {
        RenameCategory(dm, c, categoryName(ctx, pos.at(1)));
        ctx.out() << c.cID << "\n";
    } else if (action == u"copy") {
        // The id printed is that of the new copy, not of the source.
        ctx.out() << CopyCategory(dm, c).cID << "\n";
    } else {
        return deleteOrClear(ctx, a, c, dm, action == u"delete");
    }
    return 0;
}

// The definition is built by a lambda handed to CommandRegistrar; the columns its description
// lists match those runCategories sets.
const CommandRegistrar regCategories([] {
    return CommandDef{
        .order = 40,
        .name = QStringLiteral("categories"),
        .summary = Cli::tr("list the category tree"),
        .description = Cli::tr("Lists the visible categories as a tree in creation order: cID, pID, cName,\n"
                               "cImPath, tID, isVisible. Hidden categories are those of imports that did not\n"
                               "finish."),
        .options = {{.name = QStringLiteral("--all"), .help = Cli::tr("list hidden categories too")},
                    JsonOption(Cli::tr("print an array of objects (isVisible true or false, tID a number)"))},
        .example = QStringLiteral("--home ~/shop categories --all"),
        .run = runCategories,
    };
});

// maxArgs -1 leaves the upper count open, since the count depends on the action; runCategory
// checks the exact number for each.
const CommandRegistrar regCategory([] {
    return CommandDef{
        .order = 50,
        .name = QStringLiteral("category"),
        .args = QStringLiteral("ACTION ARGS..."),
        .summary = Cli::tr("add, rename, copy, delete or clear a category"),
        .description = Cli::tr(
            "  add NAME [--parent ID]  add a visible category (three levels at most); prints its id\n"
            "  rename ID NAME          rename a category; its import path stays; prints ID\n"
            "  copy ID                 add a top-level category with the name, path and view of ID\n"
            "                          (no items, no sub-categories); prints the new id\n"
            "  delete ID               delete the category, everything beneath it and their items;\n"
            "                          prints how many items went\n"
            "  clear ID                delete the category's own items (sub-categories keep theirs);\n"
            "                          prints how many items went\n"
            "delete and clear ask first on a terminal; without a terminal they need --yes. They\n"
            "refuse a category that a running import or conversion uses (in any program on the\n"
            "database), naming where it runs."),
        .options = {{.name = QStringLiteral("--parent"),
                     .value = QStringLiteral("ID"),
                     .help = Cli::tr("add: the parent category")},
                    {.name = QStringLiteral("--yes"), .help = Cli::tr("delete, clear: do it without asking")},
                    {.name = QStringLiteral("--dry-run"),
                     .help = Cli::tr("delete, clear: only say what would go; nothing is changed")}},
        .example = QStringLiteral("--home ~/shop category add \"Summer 夏装\""),
        .minArgs = 1,
        .maxArgs = -1,
        .run = runCategory,
    };
});

} // namespace
