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
        ctx.Fail(QStringLiteral("category %1 does not exist (see 'ferrowind-cli categories')").arg(cID));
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
            row << (n.visible ? QStringLiteral("yes") : QStringLiteral("hidden"));
        t.rows << row;
        flatten(n.children, depth + 1, json, t);
    }
}

QString items(qint64 n) { return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? "item" : "items"); }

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
        throw UsageError{QStringLiteral("unknown action \"%1\" (add, rename, copy, delete, clear)").arg(action)};
    if (hasParent && action != u"add")
        throw UsageError{QStringLiteral("--parent belongs to add")};
    const qsizetype want = action == u"rename" ? 2 : 1;
    if (pos.size() != want)
        throw UsageError{action == u"add"      ? QStringLiteral("add takes one NAME")
                         : action == u"rename" ? QStringLiteral("rename takes ID and NAME")
                                               : QStringLiteral("%1 takes one ID").arg(action)};
    const int parentId = hasParent ? ParseId(a.Value(QStringLiteral("--parent")), QStringLiteral("category id")) : 0;
    const int id = action == u"add" ? 0 : ParseId(pos.at(0), QStringLiteral("category id"));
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
        const CategoryRemoval r = DeleteCategoryTree(dm, c.cID);
        if (!r.refusal.isEmpty())
            ctx.Fail(r.refusal);
        const int beneath = r.categories - 1;
        ctx.out() << QStringLiteral("deleted category %1").arg(c.cID);
        if (beneath > 0)
            ctx.out() << QStringLiteral(" and %1 %2 beneath it")
                             .arg(beneath)
                             .arg(beneath == 1 ? "category" : "categories");
        ctx.out() << ": " << items(r.items) << " removed\n";
    } else {
        const CategoryRemoval r = ClearCategory(dm, c.cID);
        if (!r.refusal.isEmpty())
            ctx.Fail(r.refusal);
        ctx.out() << QStringLiteral("cleared category %1: %2 removed\n").arg(c.cID).arg(items(r.items));
    }
    return 0;
}

const CommandRegistrar regCategories(
    {40, QStringLiteral("categories"), QString(),
     QStringLiteral("list the category tree"),
     QStringLiteral("Lists the visible categories as a tree in creation order: cID, pID, cName,\n"
                    "cImPath, tID, isVisible. Hidden categories are those of imports that did not\n"
                    "finish."),
     {{QStringLiteral("--all"), QString(), QStringLiteral("list hidden categories too"), {}},
      JsonOption(QStringLiteral("print an array of objects (isVisible -1 or 0)"))},
     QStringLiteral("--home ~/shop categories --all"), 0, 0, runCategories});

const CommandRegistrar regCategory(
    {50, QStringLiteral("category"), QStringLiteral("ACTION ARGS..."),
     QStringLiteral("add, rename, copy, delete or clear a category"),
     QStringLiteral(
         "  add NAME [--parent ID]  add a visible category (three levels at most); prints its id\n"
         "  rename ID NAME          rename a category; its import path stays; prints ID\n"
         "  copy ID                 add a top-level category with the name, path and view of ID\n"
         "                          (no items, no sub-categories); prints the new id\n"
         "  delete ID               delete the category, everything beneath it and their items;\n"
         "                          prints how many items went\n"
         "  clear ID                delete the category's own items (sub-categories keep theirs);\n"
         "                          prints how many items went\n"
         "delete and clear refuse a category that a running import or conversion uses (in any\n"
         "program on the database), naming where it runs."),
     {{QStringLiteral("--parent"), QStringLiteral("ID"), QStringLiteral("add: the parent category"), {}}},
     QStringLiteral("--home ~/shop category add \"Summer 夏装\""), 1, -1, runCategory});

} // namespace
