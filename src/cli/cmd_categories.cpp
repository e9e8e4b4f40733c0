// categories / category: the category tree and the hand-made category
// actions.
#include "command.h"
#include "output.h"

#include "database/category_records.h"
#include "database/doaccess_category.h"
#include "database/doaccess_cleanup.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

// The record of an existing category; a clear failure when there is none.
TCategory requireCategory(CliContext &ctx, int cID)
{
    TCategory c;
    if (!GetCategory(ctx.Db(), cID, &c))
        ctx.Fail(NoSuchCategoryText(cID));
    return c;
}

// Names are stored without surrounding blanks; an empty one is refused.
QString categoryName(CliContext &ctx, const QString &raw)
{
    const QString name = raw.trimmed();
    if (name.isEmpty())
        ctx.Fail(EmptyCategoryNameText());
    return name;
}

void flatten(const QList<CategoryNode> &nodes, int depth, bool json, OutputTable &t)
{
    for (const CategoryNode &n : nodes) {
        const QString name = json ? n.record.cName : QString(depth * 2, u' ') + n.record.cName;
        QVariantList row{n.record.cID, n.pID, name, n.record.cImPath, n.record.tID};
        if (json)
            row << (n.visible ? -1 : 0);
        else
            row << (n.visible ? Cli::tr("yes") : Cli::tr("hidden"));
        t.rows << row;
        flatten(n.children, depth + 1, json, t);
    }
}

int runCategories(CliContext &ctx, const ParsedArgs &a)
{
    const bool all = a.Flag(QStringLiteral("--all"));
    const bool json = a.Flag(QStringLiteral("--json"));
    OutputTable t;
    t.columns = QStringList{QStringLiteral("cID"), QStringLiteral("pID"), QStringLiteral("cName"),
                            QStringLiteral("cImPath"), QStringLiteral("tID"),
                            QStringLiteral("isVisible")};
    // Listing creates nothing: without a database there is no category.
    if (TDm *dm = ctx.ExistingDb())
        flatten(LoadCategoryTree(*dm, nullptr, all), 0, json, t);
    PrintTable(ctx.out(), t, json);
    return 0;
}

int runCategory(CliContext &ctx, const ParsedArgs &a)
{
    QStringList pos = a.Positionals();
    const QString action = pos.takeFirst();
    const bool hasParent = a.Given(QStringLiteral("--parent"));
    static const QStringList actions{QStringLiteral("add"), QStringLiteral("rename"),
                                     QStringLiteral("copy"), QStringLiteral("delete"),
                                     QStringLiteral("clear")};
    if (!actions.contains(action))
        throw UsageError{Cli::tr("unknown action \"%1\" (add, rename, copy, delete, clear)").arg(action)};
    if (hasParent && action != u"add")
        throw UsageError{Cli::tr("--parent belongs to add")};
    const qsizetype want = action == u"rename" ? 2 : 1;
    if (pos.size() != want)
        throw UsageError{action == u"add"      ? Cli::tr("add takes one NAME")
                         : action == u"rename" ? Cli::tr("rename takes ID and NAME")
                                               : Cli::tr("%1 takes one ID").arg(action)};
    const int parentId = hasParent ? ParseId(a.Value(QStringLiteral("--parent")), Cli::tr("category id")) : 0;
    const int id = action == u"add" ? 0 : ParseId(pos.at(0), Cli::tr("category id"));
    const QString name = action == u"add" ? categoryName(ctx, pos.at(0)) : QString();
    TDm &dm = ctx.Db();

    if (action == u"add") {
        TCategory parent;
        if (hasParent) {
            parent = requireCategory(ctx, parentId);
            if (!CanAddChild(parent))
                ctx.Fail(ChildDepthText());
        }
        const TCategory c = AddCategoryRecord(dm, name, hasParent ? &parent : nullptr);
        ctx.out() << c.cID << "\n";
        return 0;
    }
    TCategory c = requireCategory(ctx, id);
    if (action == u"rename") {
        RenameCategory(dm, c, categoryName(ctx, pos.at(1)));
        ctx.out() << c.cID << "\n";
    } else if (action == u"copy") {
        ctx.out() << CopyCategory(dm, c).cID << "\n";
    } else if (action == u"delete") {
        qint64 removed = 0;
        int beneath = 0;
        TDm::Transaction tx(dm);
        const TIntegerArray tree = GetCategoryTreeIds(dm, c.cID);
        removed = CountCategoryItems(dm, tree);
        beneath = int(tree.size()) - 1;
        DeleteCategories(dm, tree);
        tx.Commit();
        ctx.out() << (beneath > 0 ? Cli::tr("deleted category %1 and %n categories beneath it: %2 removed", nullptr,
                                            beneath)
                                        .arg(c.cID)
                                        .arg(ItemsText(removed))
                                  : Cli::tr("deleted category %1: %2 removed").arg(c.cID).arg(ItemsText(removed)))
                  << "\n";
    } else {
        TDm::Transaction tx(dm);
        const qint64 removed = CountCategoryItems(dm, {c.cID});
        DeleteCategoryItems(dm, {c.cID});
        tx.Commit();
        ctx.out() << Cli::tr("cleared category %1: %2 removed").arg(c.cID).arg(ItemsText(removed)) << "\n";
    }
    return 0;
}

const CommandRegistrar regCategories([] {
    return CommandDef{
        .order = 40,
        .name = QStringLiteral("categories"),
        .summary = Cli::tr("list the category tree"),
        .description = Cli::tr("Lists the visible categories as a tree in creation order: cID, pID, cName,\n"
                               "cImPath, tID, isVisible. Hidden categories are those of imports that did not\n"
                               "finish."),
        .options = {{.name = QStringLiteral("--all"), .help = Cli::tr("list hidden categories too")},
                    JsonOption(Cli::tr("print an array of objects (isVisible -1 or 0)"))},
        .example = QStringLiteral("--home ~/shop categories --all"),
        .run = runCategories,
    };
});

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
            "                          prints how many items went"),
        .options = {{.name = QStringLiteral("--parent"),
                     .value = QStringLiteral("ID"),
                     .help = Cli::tr("add: the parent category")}},
        .example = QStringLiteral("--home ~/shop category add \"Summer 夏装\""),
        .minArgs = 1,
        .maxArgs = -1,
        .run = runCategory,
    };
});

} // namespace
