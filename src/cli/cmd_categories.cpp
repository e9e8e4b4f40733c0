// categories / category: the category tree and the hand-made category
// actions.
#include <climits>

#include "command.h"
#include "output.h"

#include "database/category_records.h"
#include "database/doaccess_category.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

int categoryIdArg(const QString &text)
{
    const qint64 id = ParseId(text, QStringLiteral("category id"));
    if (id < INT_MIN || id > INT_MAX)
        throw UsageError{QStringLiteral("category id out of range: %1").arg(text)};
    return static_cast<int>(id);
}

// The record of an existing category; a clear failure when there is none.
TCategory requireCategory(CliContext &ctx, int cID)
{
    TCategory c;
    if (!GetCategory(ctx.Db(), cID, &c))
        ctx.Fail(QStringLiteral("category %1 does not exist").arg(cID));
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

int runCategories(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const bool all = a.Flag(QStringLiteral("--all"));
    const bool json = a.Flag(QStringLiteral("--json"));
    if (!a.Positionals().isEmpty())
        throw UsageError{QStringLiteral("categories takes no arguments")};
    const QList<CategoryNode> tree = LoadCategoryTree(ctx.Db(), nullptr, all);
    OutputTable t;
    t.columns = QStringList{QStringLiteral("cID"), QStringLiteral("pID"), QStringLiteral("cName"),
                            QStringLiteral("cImPath"), QStringLiteral("tID"),
                            QStringLiteral("isVisible")};
    flatten(tree, 0, json, t);
    PrintTable(ctx.out(), t, json);
    return 0;
}

int runCategory(CliContext &ctx, const QStringList &args)
{
    ArgReader a(args);
    const QString parentText = a.Option(QStringLiteral("--parent"));
    QStringList pos = a.Positionals();
    if (pos.isEmpty())
        throw UsageError{QStringLiteral("missing action (add, rename, copy, delete, clear)")};
    const QString action = pos.takeFirst();
    if (!parentText.isEmpty() && action != u"add")
        throw UsageError{QStringLiteral("--parent belongs to add")};
    TDm &dm = ctx.Db();

    if (action == u"add") {
        if (pos.size() != 1)
            throw UsageError{QStringLiteral("add takes one NAME")};
        const QString name = categoryName(ctx, pos.at(0));
        TCategory parent;
        const bool hasParent = !parentText.isEmpty();
        if (hasParent) {
            parent = requireCategory(ctx, categoryIdArg(parentText));
            if (!CanAddChild(parent))
                ctx.Fail(ChildDepthText());
        }
        const TCategory c = AddCategoryRecord(dm, name, hasParent ? &parent : nullptr);
        ctx.out() << c.cID << "\n";
        return 0;
    }
    if (action == u"rename") {
        if (pos.size() != 2)
            throw UsageError{QStringLiteral("rename takes ID and NAME")};
        TCategory c = requireCategory(ctx, categoryIdArg(pos.at(0)));
        RenameCategory(dm, c, categoryName(ctx, pos.at(1)));
        ctx.out() << c.cID << "\n";
        return 0;
    }
    if (pos.size() != 1)
        throw UsageError{QStringLiteral("%1 takes one ID").arg(action)};
    const TCategory c = requireCategory(ctx, categoryIdArg(pos.at(0)));
    if (action == u"copy") {
        ctx.out() << CopyCategory(dm, c).cID << "\n";
    } else if (action == u"delete") {
        DeleteCategories(dm, GetCategoryTreeIds(dm, c.cID));
        ctx.out() << c.cID << "\n";
    } else if (action == u"clear") {
        DeleteCategoryItems(dm, {c.cID});
        ctx.out() << c.cID << "\n";
    } else {
        throw UsageError{QStringLiteral("unknown action %1").arg(action)};
    }
    return 0;
}

const CommandRegistrar regCategories(
    {QStringLiteral("categories"), QStringLiteral("categories [--all] [--json]"),
     QStringLiteral("list the category tree in creation order (--all: hidden ones too)"),
     runCategories});

const CommandRegistrar regCategory(
    {QStringLiteral("category"),
     QStringLiteral("category add NAME [--parent ID] | rename ID NAME | copy ID | delete ID | "
                    "clear ID"),
     QStringLiteral("add, rename, copy or delete a category, or delete its own items"),
     runCategory});

} // namespace
