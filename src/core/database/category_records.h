#pragma once
#include <QList>
#include <QString>

#include "common/messages.h"
#include "common/types.h"

class TDm;

// The core half of the category tree and combo boxes: reading the
// categories into TCategory / TObjCat records, and the hand-made category
// actions (add, add child, rename, copy) on those records. The widgets sit
// on top of these. Database errors propagate as DbError.
namespace DoAccess {

// Refusal texts of the category actions (defined with the core's texts).
using ::ChildDepthText;
using ::EmptyCategoryNameText;

// One category with the categories beneath it.
struct CategoryNode {
    TCategory record;
    int pID = 0;
    bool visible = true;
    QList<CategoryNode> children;
};

// The tree below `parent` (the top level when null) in creation order:
// the visible categories, or with includeHidden all of them. Ancestors are
// filled from the parent's. `firstCategory` receives the cID of the first
// top-level category read, or -1 when there is none (only when loading the
// top level).
QList<CategoryNode> LoadCategoryTree(TDm &dm, const TCategory *parent = nullptr,
                                     bool includeHidden = false, int *firstCategory = nullptr);

// The entries of a category combo box: the visible categories in cID order
// (top-level ones only with topOnly), then "全部分类" with cID 0 when addAll.
QList<TObjCat> ReadCategoryCombo(TDm &dm, bool addAll, bool topOnly);
using ::AllCategoriesText; // "全部分类"

// Whether a category may get a child by hand: categories made by hand go
// at most three levels deep.
bool CanAddChild(const TCategory &parent);

// Inserts a visible category made by hand under `parent` (top level when
// null) and returns its record. The name is stored as given; callers trim
// it and refuse an empty one, and check CanAddChild.
TCategory AddCategoryRecord(TDm &dm, const QString &name, const TCategory *parent);

// Renames the category; the import path is kept and the view reset to 1.
void RenameCategory(TDm &dm, TCategory &record, const QString &name);

// A new visible top-level category with the name, path and view of
// `source`; items and child categories are not copied.
TCategory CopyCategory(TDm &dm, const TCategory &source);

// What deleting or clearing a category did.
struct CategoryRemoval {
    QString refusal;    // not empty: nothing was changed, for this reason
    int categories = 0; // categories deleted (the category and those beneath it)
    qint64 items = 0;   // items deleted
};

// Deletes the category, every category beneath it and all their items, in
// one transaction; refused (nothing changes) while a running import or
// conversion, in any program, owns one of them ("...不能删除！...").
CategoryRemoval DeleteCategoryTree(TDm &dm, int cID);
// Deletes the category's own items; refused while a running import or
// conversion owns the category ("...不能清空！...").
CategoryRemoval ClearCategory(TDm &dm, int cID);

} // namespace DoAccess
