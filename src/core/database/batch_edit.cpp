/*
 * Plans, applies and undoes one edit of the titles, prices and quantities of a category's items.
 * PlanBatchEdit reads the generic rows in bID order, computes each item's new values and collects
 * refusals. ApplyBatchEdit first checks, inside a transaction, that no live run owns the category,
 * then reruns the plan and writes only when nothing is refused. Writing fills a temporary table
 * with the changed rows, and one UPDATE per table copies the flagged values into the generic table
 * and both copy tables. UndoBatchEdit writes the old values back only to items that still hold
 * what the edit wrote.
 */
#include "database/batch_edit.h"

#include <optional>

#include "common/messages.h"
#include "common/searchtext.h"
#include "database/doaccess_category.h"
#include "database/doaccess_runs.h"
#include "database/idlist.h"
#include "database/item_insert.h"
#include "database/schemadefs.h"
#include "database/sqldialect.h"
#include "database/tdm.h"

namespace {

using namespace DoAccess;

// The three columns an edit writes in each table that holds items of a
// view, with the table's key.
struct EditedTable {
    const char *table;
    const char *key;
    const char *title;
    const char *price;
    const char *quantity;
};
// The generic table comes first in writeEditRows and is what undo compares copies against. The
// copy tables have keys of their own but are joined through their bID column.
constexpr EditedTable kGeneric{"BaseData", "bID", "商品名称", "商品价格", "商品数量"};
constexpr EditedTable kCopies[] = {{"BabyData", "ID", "宝贝名称", "宝贝价格", "宝贝数量"},
                                   {"PPData", "pID", "商品名称", "价格", "商品数量"}};

// Quotes a table or column name for the current SQL dialect.
QString q(const char *name) { return SqlDialect::Id(QString::fromUtf8(name)); }

// New prices and quantities stay below this.
const EditAmount &valueLimit()
{
    // An exclusive bound: a rounded price or quantity equal to 10^12 is refused.
    static const EditAmount limit = EditAmount::Whole(1000000000000LL);
    return limit;
}

// The temporary table of the values to write, one row per item: bID, the
// three values, and for each whether it is written (1) or kept (0).
const QString kEditTable = QStringLiteral("fw_edit");
const TableDef &editTableDef()
{
    // Seven columns in the order editRow fills them. bID is the key, so each item has one row.
    static const TableDef def{kEditTable,
                              {{QStringLiteral("bID"), ColType::Integer},
                               {QStringLiteral("t"), ColType::Text},
                               {QStringLiteral("p"), ColType::Decimal},
                               {QStringLiteral("n"), ColType::Integer},
                               {QStringLiteral("st"), ColType::Integer},
                               {QStringLiteral("sp"), ColType::Integer},
                               {QStringLiteral("sn"), ColType::Integer}},
                              QStringLiteral("bID"),
                              {}};
    return def;
}

// A row of the temporary table.
ItemInsert::Row editRow(int bID, const EditValues &v, bool t, bool p, bool n)
{
    // Example: for an item whose price alone changes, the flags are 0,1,0, and its title and
    // quantity cells are filled but not written.
    return {{bID, v.title, v.price, v.quantity, t ? 1 : 0, p ? 1 : 0, n ? 1 : 0}, bID};
}

// Writes the rows of the temporary table into the generic table and the
// format copies of the items. `fields` says which of the three values the
// statements may touch at all.
void writeEditRows(TDm &dm, const QList<ItemInsert::Row> &rows, bool title, bool price, bool quantity)
{
    const SqlDialect &d = dm.Dialect();
    // The table may already exist: ApplyBatchEdit fills it for the undo read before calling here,
    // so it is dropped and refilled from the same rows.
    dm.Run(d.DropTempTableSql(kEditTable));
    dm.Run(d.CreateTempTableSql(editTableDef()));
    {
        // The block ends the inserter's life before the updates read the table.
        ItemInsert insert(dm, kEditTable, editTableDef().ColumnNames());
        insert.Insert(rows);
    }
    if (d.IsPostgres())
        for (const QString &sql : d.RefreshStatisticsSql(kEditTable, {QStringLiteral("bID")}))
            dm.Run(sql);
    QList<EditedTable> tables{kGeneric};
    for (const EditedTable &t : kCopies)
        tables << t;
    for (const EditedTable &t : tables) {
        QStringList sets;
        const auto set = [&](const char *column, const char *value, const char *flag) {
            // Where an item's flag is 0, the column is set to its own value, so one statement can
            // write different columns for different items.
            sets << QStringLiteral("%1=CASE WHEN e.%2<>0 THEN e.%3 ELSE %1 END").arg(q(column), q(flag), q(value));
        };
        if (title)
            set(t.title, "t", "st");
        if (price)
            set(t.price, "p", "sp");
        if (quantity)
            set(t.quantity, "n", "sn");
        // Copy rows are matched by bID, so every copy of an item takes the same new values as its
        // generic row, even a copy that held values of its own.
        dm.Run(QStringLiteral("UPDATE %1 SET %2 FROM %3 e WHERE %1.\"bID\"=e.\"bID\"")
                   .arg(QString::fromUtf8(t.table), sets.join(u','), kEditTable));
    }
    dm.Run(d.DropTempTableSql(kEditTable));
}

// The seller's reading of a stored title, for messages.
QString shownTitle(const QVariant &stored) { return ReadStoredText(stored.toString()); }

// Returns nullopt when FromStored rejects the value; sameAmount counts two such values as equal.
std::optional<EditAmount> amountOf(const QVariant &v)
{
    EditAmount a;
    if (!EditAmount::FromStored(v, &a))
        return std::nullopt;
    return a;
}

// The new title (as stored), or the old one.
QVariant newTitle(const QVariant &old, const BatchEditChoice &c)
{
    if (!c.ChangesTitle())
        return old;
    // A NULL title stays NULL when only a replacement is asked for. With a prefix or suffix it
    // becomes just those, because the null reads as an empty string.
    if (old.isNull() && c.titlePrefix.isEmpty() && c.titleSuffix.isEmpty())
        return old; // nothing to replace in
    QString t = old.toString();
    // On the stored form: a doubled quote stays a pair, and a quote the
    // package left single stays as it was.
    if (!c.replaceOld.isEmpty())
        t.replace(StoredFormOf(c.replaceOld), StoredFormOf(c.replaceNew));
    // The prefix and suffix are added after the replacement, so they are never replaced
    // themselves.
    t = StoredFormOf(c.titlePrefix) + t + StoredFormOf(c.titleSuffix);
    return t;
}

// Whether two stored amounts are the same number (NULL equals NULL).
bool sameAmount(const QVariant &a, const QVariant &b)
{
    const std::optional<EditAmount> x = amountOf(a), y = amountOf(b);
    // Example: NULL against 12.5 differs because only one side parses; two parsed values compare
    // with EditAmount's ==.
    return x.has_value() == y.has_value() && (!x || *x == *y);
}

bool sameTitle(const QVariant &a, const QVariant &b)
{
    // A NULL title and an empty title count as different.
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

// The generic rows the edit takes, in bID order.
TDm::Cursor selectTargets(TDm &dm, const BatchEditTarget &target)
{
    QString which;
    switch (target.items) {
    case BatchEditTarget::Items::All: break;
    case BatchEditTarget::Items::Checked: which = QStringLiteral(" AND 选择<>0"); break;
    case BatchEditTarget::Items::Listed:
        // With no bIDs, a condition that is always false selects nothing, instead of an empty IN
        // list.
        which = target.bIDs.isEmpty() ? QStringLiteral(" AND 1=0")
                                      : QStringLiteral(" AND \"bID\" IN (%1)").arg(IdListText(target.bIDs));
        break;
    }
    // The ORDER BY gives the bID order that plan.changed keeps. cID is bound; the bID list is
    // spliced in as text.
    return dm.Select(QStringLiteral("SELECT %1,%2,%3,%4 FROM %5 WHERE \"cID\"=?%6 ORDER BY %1")
                         .arg(q(kGeneric.key), q(kGeneric.title), q(kGeneric.price), q(kGeneric.quantity),
                              QString::fromUtf8(kGeneric.table), which),
                     {target.cID});
}

// The copies whose values differ from their generic row's before the
// edit, for its undo. Reads the temporary table of the items to write.
QList<BatchEditUndo::CopyRow> differingCopies(TDm &dm, const BatchEditUndo &u)
{
    // Needs the temporary table filled with the changed items. Only the columns the edit changes
    // are compared, and IS DISTINCT FROM counts a NULL on one side as a difference.
    QList<BatchEditUndo::CopyRow> out;
    for (const EditedTable &t : kCopies) {
        QStringList differs;
        const auto differ = [&](const char *column, const char *generic) {
            differs << QStringLiteral("c.%1 IS DISTINCT FROM g.%2").arg(q(column), q(generic));
        };
        if (u.title)
            differ(t.title, kGeneric.title);
        if (u.price)
            differ(t.price, kGeneric.price);
        if (u.quantity)
            differ(t.quantity, kGeneric.quantity);
        TDm::Cursor rows = dm.Select(
            QStringLiteral("SELECT c.%1,c.%2,c.%3,c.%4 FROM %5 c JOIN %6 e ON e.\"bID\"=c.\"bID\" "
                           "JOIN BaseData g ON g.\"bID\"=c.\"bID\" WHERE %7")
                .arg(q(t.key), q(t.title), q(t.price), q(t.quantity), QString::fromUtf8(t.table), kEditTable,
                     differs.join(QStringLiteral(" OR "))));
        // Each row keeps its table, key column and key, so undo can find the row again by its own
        // key.
        while (rows.Next())
            out << BatchEditUndo::CopyRow{QString::fromUtf8(t.table), QString::fromUtf8(t.key), rows.Value(0),
                                          {rows.Value(1), rows.Value(2), rows.Value(3)}};
    }
    return out;
}

} // namespace

namespace DoAccess {

QString BatchEditPlan::RefusalText() const
{
    if (refused.isEmpty())
        return {};
    QStringList lines;
    // At most the first 20 refused items are named; the full count goes into the message.
    for (const EditRefusal &r : refused.mid(0, 20))
        lines << r.line;
    return BatchEditRefusedText(lines, refused.size());
}

TIntegerArray ItemsNotInCategory(TDm &dm, int cID, const TIntegerArray &bIDs)
{
    QSet<int> found;
    // Works in slices of 10000 ids to bound each IN list. A missing id that appears twice in the
    // input is returned twice.
    for (qsizetype from = 0; from < bIDs.size(); from += 10000)
        for (const QVariant &v : dm.Column(QStringLiteral("SELECT \"bID\" FROM BaseData WHERE \"cID\"=? AND \"bID\" IN (%1)")
                                               .arg(IdListText(bIDs.mid(from, 10000))),
                                           {cID}))
            found.insert(v.toInt());
    TIntegerArray missing;
    for (int id : bIDs)
        if (!found.contains(id))
            missing << id;
    return missing;
}

// Each item gets at most one refusal line, because a later check on an item already refused adds
// none. An item enters changed only when one of its three values actually differs.
BatchEditPlan PlanBatchEdit(TDm &dm, const BatchEditTarget &target, const BatchEditChoice &choice)
{
    BatchEditPlan plan;
    TDm::Cursor rows = selectTargets(dm, target);
    while (rows.Next()) {
        ++plan.items;
        EditedItem item;
        item.bID = rows.Value(0).toInt();
        item.before = {rows.Value(1), rows.Value(2), rows.Value(3)};
        item.after = item.before;
        const QString title = shownTitle(item.before.title);
        bool refused = false;

        item.after.title = newTitle(item.before.title, choice);
        // The length is checked only when the title really changes, so an over-long title that the
        // edit leaves alone is not refused.
        if (choice.ChangesTitle() && !sameTitle(item.after.title, item.before.title)) {
            const int length = AssistantTitleLength(shownTitle(item.after.title));
            if (length > kTaobaoTitleLimit) {
                plan.refused << EditRefusal{item.bID, EditTitleTooLongLine(item.bID, title, length)};
                refused = true;
            }
        }
        if (choice.ChangesPrice()) {
            bool overflow = false;
            std::optional<EditAmount> v = amountOf(item.before.price);
            // With only rounding chosen, the stored price itself is rounded.
            if (!choice.price.IsEmpty())
                v = choice.price.Apply(v, &overflow);
            EditAmount rounded;
            // A failed rounding counts as overflow. When there is no value, the price stays as it
            // was and is not refused.
            if (v && !choice.rounding.Apply(*v, &rounded))
                overflow = true;
            // Example: a result of -0.01, or of exactly 10^12 after rounding, is refused;
            // 999999999999.99 passes.
            if (overflow || (v && (rounded.IsNegative() || !(rounded < valueLimit())))) {
                if (!refused)
                    plan.refused << EditRefusal{item.bID, EditPriceOutOfRangeLine(item.bID, title)};
                refused = true;
            } else if (v) {
                item.after.price = rounded.ToDouble();
            }
        }
        if (choice.ChangesQuantity()) {
            bool overflow = false;
            const std::optional<EditAmount> v = choice.quantity.Apply(amountOf(item.before.quantity), &overflow);
            // A fractional quantity is rounded to a whole number before the range check, and the
            // whole value is what gets stored.
            const EditAmount whole = v ? v->Rounded(0) : EditAmount();
            if (overflow || (v && (whole.IsNegative() || !(whole < valueLimit())))) {
                if (!refused)
                    plan.refused << EditRefusal{item.bID, EditQuantityOutOfRangeLine(item.bID, title)};
            } else if (v) {
                item.after.quantity = whole.ToWhole();
            }
        }
        // This comparison, not the Changes flags, decides whether an item is changed, so an edit
        // that leaves every value as it was writes no rows.
        if (!sameTitle(item.after.title, item.before.title) || !sameAmount(item.after.price, item.before.price)
            || !sameAmount(item.after.quantity, item.before.quantity))
            plan.changed << item;
    }
    return plan;
}

BatchEditResult ApplyBatchEdit(TDm &dm, const BatchEditTarget &target, const BatchEditChoice &choice,
                               BatchEditUndo *undo)
{
    BatchEditResult result;
    // The owner check, the plan and the writes share this transaction, and every early return
    // comes before Commit.
    TDm::Transaction tx(dm);
    // A running import or conversion may be adding to the category.
    int owned = 0;
    // A live run owning the category refuses the whole edit before any item is read.
    const RunRecord run = LiveOwnerAmong(dm, {target.cID}, 0, &owned);
    if (run.rID != 0) {
        TCategory c;
        GetCategory(dm, target.cID, &c);
        result.refusal = CategoryInUseText(c.cName, run, BatchEditActionText());
        return result;
    }
    result.plan = PlanBatchEdit(dm, target, choice);
    // One refused item refuses the whole edit, and nothing is written.
    if (!result.plan.refused.isEmpty()) {
        result.refusal = result.plan.RefusalText();
        return result;
    }
    BatchEditUndo u;
    // These flags bound which columns the writes may touch, and undo uses them again.
    u.title = choice.ChangesTitle();
    u.price = choice.ChangesPrice();
    u.quantity = choice.ChangesQuantity();
    if (!result.plan.changed.isEmpty()) {
        QList<ItemInsert::Row> rows;
        rows.reserve(result.plan.changed.size());
        for (const EditedItem &item : result.plan.changed)
            rows << editRow(item.bID, item.after, !sameTitle(item.after.title, item.before.title),
                            !sameAmount(item.after.price, item.before.price),
                            !sameAmount(item.after.quantity, item.before.quantity));
        // The table is filled here so that differingCopies can join against it.
        if (undo) {
            // The copies' old values are read before they are written.
            const SqlDialect &d = dm.Dialect();
            dm.Run(d.DropTempTableSql(kEditTable));
            dm.Run(d.CreateTempTableSql(editTableDef()));
            ItemInsert(dm, kEditTable, editTableDef().ColumnNames()).Insert(rows);
            u.copies = differingCopies(dm, u);
        }
        writeEditRows(dm, rows, u.title, u.price, u.quantity);
    }
    tx.Commit();
    // The undo record is filled only after a commit, so a refusal or a DbError leaves *undo
    // untouched.
    if (undo) {
        u.items = result.plan.changed;
        *undo = u;
    }
    return result;
}

qint64 UndoBatchEdit(TDm &dm, const BatchEditUndo &undo)
{
    if (undo.IsEmpty())
        return 0;
    TDm::Transaction tx(dm);
    // Points into undo.items, which stays unchanged for the whole call.
    QHash<int, const EditedItem *> byId;
    TIntegerArray ids;
    for (const EditedItem &item : undo.items) {
        byId.insert(item.bID, &item);
        ids << item.bID;
    }
    // The items that still hold what the edit wrote.
    QList<ItemInsert::Row> rows;
    QSet<int> restored;
    for (qsizetype from = 0; from < ids.size(); from += 10000) {
        TDm::Cursor current = dm.Select(QStringLiteral("SELECT %1,%2,%3,%4 FROM %5 WHERE %1 IN (%6)")
                                            .arg(q(kGeneric.key), q(kGeneric.title), q(kGeneric.price),
                                                 q(kGeneric.quantity), QString::fromUtf8(kGeneric.table),
                                                 IdListText(ids.mid(from, 10000))));
        while (current.Next()) {
            const EditedItem *item = byId.value(current.Value(0).toInt());
            // An item whose current generic row differs in any of the three values from what the
            // edit wrote is skipped along with its copies. An item deleted since is missing from
            // the result and is skipped too.
            if (!item || !sameTitle(current.Value(1), item->after.title)
                || !sameAmount(current.Value(2), item->after.price)
                || !sameAmount(current.Value(3), item->after.quantity))
                continue;
            // The flags match the ones the edit used, so only the columns it changed are put back,
            // from the before values.
            rows << editRow(item->bID, item->before, !sameTitle(item->after.title, item->before.title),
                            !sameAmount(item->after.price, item->before.price),
                            !sameAmount(item->after.quantity, item->before.quantity));
            restored.insert(item->bID);
        }
    }
    // This also gives every copy of a restored item the generic old values; the loop below
    // overrides copies that had values of their own.
    if (!rows.isEmpty())
        writeEditRows(dm, rows, undo.title, undo.price, undo.quantity);
    // The copies that had values of their own get them back.
    for (const BatchEditUndo::CopyRow &c : undo.copies) {
        const EditedTable *t = nullptr;
        for (const EditedTable &copy : kCopies)
            if (c.table == QString::fromUtf8(copy.table))
                t = &copy;
        // The item is found through the copy row's own key. A copy of an unknown table, a copy
        // whose row is gone, or a copy whose item was not restored keeps its current values.
        const QVariant bID = t ? dm.Scalar(QStringLiteral("SELECT \"bID\" FROM %1 WHERE %2=?")
                                               .arg(c.table, SqlDialect::Id(c.keyColumn)),
                                           {c.key})
                               : QVariant();
        if (!t || bID.isNull() || !restored.contains(bID.toInt()))
            continue;
        QStringList sets;
        QVariantList values;
        // Only the kinds of value the edit wrote are set; the copy's other columns stay as they
        // are.
        if (undo.title) {
            sets << q(t->title) + QStringLiteral("=?");
            values << c.before.title;
        }
        if (undo.price) {
            sets << q(t->price) + QStringLiteral("=?");
            values << c.before.price;
        }
        if (undo.quantity) {
            sets << q(t->quantity) + QStringLiteral("=?");
            values << c.before.quantity;
        }
        dm.Run(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(c.table, sets.join(u','), q(t->key)),
               values << c.key);
    }
    tx.Commit();
    // Counts restored items, not copy rows.
    return restored.size();
}

} // namespace DoAccess
