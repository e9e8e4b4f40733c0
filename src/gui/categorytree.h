#pragma once
#include <QTreeWidgetItem>

#include "common/types.h"

class QComboBox;
class QTreeWidget;
class TDm;

// A node of the category tree: it owns the record of its category.
class CategoryNodeItem : public QTreeWidgetItem {
public:
    explicit CategoryNodeItem(const TCategory &record);
    TCategory record;
    // Text and images from the record and its level.
    void Refresh();
};

// The record of a node, or null for anything that is not a category node.
TCategory *CategoryOf(QTreeWidgetItem *node);

// The tree and combo operations of the windows. Database errors propagate
// as DbError to the calling action.

// Inserts a visible category under `parent` (top level when null), adds its
// node at the end of the parent's children (expanding the parent) and
// returns the new cID.
int AddCategoryNode(TDm &dm, const QString &name, QTreeWidget *tree, QTreeWidgetItem *parent);
// Renames the category of the selected node; the import path is kept.
void RenameCategoryNode(TDm &dm, int cID, const QString &name, QTreeWidget *tree);
// Adds a node for a record at the end of `parent`'s children (top level when
// null).
CategoryNodeItem *AddNodeForRecord(QTreeWidget *tree, QTreeWidgetItem *parent, const TCategory &record);
// Clears the tree and loads the visible categories, fully expanded;
// `ready` is false meanwhile. `firstCategory` gets the cID of the first
// top-level category (-1 when none).
void ReloadCategoryTree(TDm &dm, QTreeWidget *tree, bool &ready, int *firstCategory = nullptr);
void ClearCategoryTreeUpdating(QTreeWidget *tree, bool &ready);
// Selects the first top-level node of that id; true when done (also when
// none matched).
bool SelectCategoryNodeFlat(int cID, QTreeWidget *tree);
// Selects the node of that id anywhere in the tree; true when found.
bool SelectCategoryNode(int cID, QTreeWidget *tree);
// Deletes every node below `node` (their records go with them).
void FreeCategoryNodes(QTreeWidgetItem *node);

// Appends the visible categories (and "全部分类" with addAll) to the combo;
// each entry carries its cID as item data.
void FillCategoryCombo(TDm &dm, QComboBox *combo, bool addAll, bool topOnly);
// Makes the first entry of that cID current; nothing when none matches.
void SelectComboCategory(int cID, QComboBox *combo);
