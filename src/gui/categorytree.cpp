/*
 * Keeps a QTreeWidget of categories in step with the database. Each node is a CategoryNodeItem of
 * user type holding a copy of its TCategory, and CategoryOf gets that record back from any item,
 * returning null for items of another type. Reloading and clearing run with painting suspended and
 * the caller's ready flag false. Adding and renaming write the row first and only then change the
 * tree. Nodes are selected by category id, and a second loader fills a combo box with indented
 * names.
 */
#include "categorytree.h"

#include <QComboBox>
#include <QTreeWidget>

#include <functional>

#include "common/texthelpers.h"
#include "database/category_records.h"
#include "database/tdm.h"
#include "icons.h"

namespace {

// Painting is suspended for the bracket's life.
class UpdatesOff {
public:
    // The earlier updates state is restored rather than forced on, so nested brackets keep
    // painting off until the outermost one ends.
    explicit UpdatesOff(QWidget *w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~UpdatesOff() { w_->setUpdatesEnabled(was_); }

private:
    QWidget *w_;
    bool was_;
};

// Each node is added before its children, so every child finds its parent item already in the
// tree.
void addLevel(QTreeWidget *tree, QTreeWidgetItem *parent, const QList<DoAccess::CategoryNode> &nodes)
{
    for (const DoAccess::CategoryNode &n : nodes) {
        CategoryNodeItem *item = AddNodeForRecord(tree, parent, n.record);
        addLevel(tree, item, n.children);
    }
}

} // namespace

// CategoryOf checks for the UserType item type before it casts; the flags make nodes selectable
// but not editable in place.
CategoryNodeItem::CategoryNodeItem(const TCategory &r) : QTreeWidgetItem(QTreeWidgetItem::UserType), record(r)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    Refresh();
}

void CategoryNodeItem::Refresh()
{
    // The name, readable at any level; the import path is its tooltip.
    setText(0, record.cName);
    setToolTip(0, record.cImPath);
    setData(0, Qt::AccessibleTextRole, record.cName);
    setData(0, Qt::AccessibleDescriptionRole, record.cImPath);
    // A record with at most one entry in Ancestors gets the top-level icon; deeper ones get the
    // child icon.
    setIcon(0, record.Ancestors.size() <= 1 ? Icons::TopCategory() : Icons::ChildCategory());
}

TCategory *CategoryOf(QTreeWidgetItem *node)
{
    // Null items and items of another type give null, so callers can pass any item, such as the
    // current one.
    if (!node || node->type() != QTreeWidgetItem::UserType)
        return nullptr;
    return &static_cast<CategoryNodeItem *>(node)->record;
}

CategoryNodeItem *AddNodeForRecord(QTreeWidget *tree, QTreeWidgetItem *parent, const TCategory &record)
{
    auto *item = new CategoryNodeItem(record);
    if (parent)
        parent->addChild(item);
    else
        tree->addTopLevelItem(item);
    return item;
}

int AddCategoryNode(TDm &dm, const QString &name, QTreeWidget *tree, QTreeWidgetItem *parent)
{
    // A parent item that is not a category node gives a null parentRecord, so the new category and
    // its node are both top level.
    UpdatesOff off(tree);
    const TCategory *parentRecord = CategoryOf(parent);
    // The node is added only after AddCategoryRecord returns, using the record it gives back.
    const TCategory record = DoAccess::AddCategoryRecord(dm, name, parentRecord);
    CategoryNodeItem *item = AddNodeForRecord(tree, parentRecord ? parent : nullptr, record);
    if (parentRecord)
        parent->setExpanded(true);
    Q_UNUSED(item);
    return record.cID;
}

void RenameCategoryNode(TDm &dm, int cID, const QString &name, QTreeWidget *tree)
{
    QTreeWidgetItem *node = tree->currentItem();
    TCategory *record = CategoryOf(node);
    // Only the current node is renamed, and only while it still stands for cID; otherwise nothing
    // is written.
    if (!record || record->cID != cID)
        return;
    TCategory changed = *record;
    DoAccess::RenameCategory(dm, changed, name); // the record changes only once the row did
    // Only cName and tID are copied back; the node's other fields stay as they were.
    record->cName = changed.cName;
    record->tID = changed.tID;
    static_cast<CategoryNodeItem *>(node)->Refresh();
}

void ClearCategoryTreeUpdating(QTreeWidget *tree, bool &ready)
{
    // ready is false while clear() runs, so a slot that tests it can tell the clearing's signals
    // apart.
    ready = false;
    {
        UpdatesOff off(tree);
        tree->clear();
    }
    ready = true;
}

void ReloadCategoryTree(TDm &dm, QTreeWidget *tree, bool &ready, int *firstCategory)
{
    ready = false;
    // The guard sets ready back to true however the function leaves, even if loading throws. It is
    // declared before UpdatesOff, so painting resumes first and ready turns true last.
    struct Ready {
        bool &flag;
        ~Ready() { flag = true; }
    } done{ready};
    UpdatesOff off(tree);
    tree->clear();
    int first = -1;
    const QList<DoAccess::CategoryNode> nodes = DoAccess::LoadCategoryTree(dm, nullptr, false, &first);
    // firstCategory may be null; otherwise it receives whatever LoadCategoryTree left in first,
    // which starts at -1.
    if (firstCategory)
        *firstCategory = first;
    addLevel(tree, nullptr, nodes);
    tree->expandAll();
}

bool SelectCategoryNodeFlat(int cID, QTreeWidget *tree)
{
    // Only top-level items are searched, and the result is true even when nothing matches, with
    // the current item left as it was.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        const TCategory *r = CategoryOf(item);
        if (r && r->cID == cID) {
            tree->setCurrentItem(item);
            break;
        }
    }
    return true;
}

namespace {
QTreeWidgetItem *findNode(QTreeWidgetItem *node, int cID)
{
    // Children are searched from last to first, each subtree before the next sibling, and the
    // first match met is returned.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = node->child(i);
        const TCategory *r = CategoryOf(child);
        if (r && r->cID == cID)
            return child;
        if (QTreeWidgetItem *found = findNode(child, cID))
            return found;
    }
    return nullptr;
}
} // namespace

bool SelectCategoryNode(int cID, QTreeWidget *tree)
{
    // Starting at the invisible root also covers top-level items; a miss leaves the selection
    // unchanged.
    if (QTreeWidgetItem *found = findNode(tree->invisibleRootItem(), cID)) {
        tree->setCurrentItem(found);
        return true;
    }
    return false;
}

void FreeCategoryNodes(QTreeWidgetItem *node)
{
    // Children are freed from the last one, so the indices still to visit stay valid; each subtree
    // is emptied before its root is taken and deleted, and node itself stays.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = node->child(i);
        FreeCategoryNodes(child);
        delete node->takeChild(i);
    }
}

void FillCategoryCombo(TDm &dm, QComboBox *combo, bool addAll, bool topOnly)
{
    // The tree, indented: each entry shows the category's name, its import
    // path is the tooltip.
    int first = -1;
    const QList<DoAccess::CategoryNode> nodes = DoAccess::LoadCategoryTree(dm, nullptr, false, &first);
    combo->setUpdatesEnabled(false);
    // std::function lets the lambda call itself; each level adds two ideographic spaces (U+3000),
    // so depth 2 is indented by four.
    std::function<void(const QList<DoAccess::CategoryNode> &, int)> add = [&](const auto &level, int depth) {
        for (const DoAccess::CategoryNode &n : level) {
            combo->addItem(QString(depth * 2, QChar(0x3000)) + n.record.cName, n.record.cID);
            combo->setItemData(combo->count() - 1, n.record.cImPath, Qt::ToolTipRole);
            combo->setItemData(combo->count() - 1, n.record.cName, Qt::AccessibleTextRole);
            if (!topOnly)
                add(n.children, depth + 1);
        }
    };
    add(nodes, 0);
    // The all-categories entry comes last with id 0, which SelectComboCategory can match like any
    // other id.
    if (addAll)
        combo->addItem(DoAccess::AllCategoriesText(), 0);
    combo->setUpdatesEnabled(true);
}

void SelectComboCategory(int cID, QComboBox *combo)
{
    for (int i = 0; i < combo->count(); ++i) {
        // The first entry whose data converts to cID is chosen; with no match the current index
        // stays unchanged.
        if (combo->itemData(i).toInt() == cID) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}
