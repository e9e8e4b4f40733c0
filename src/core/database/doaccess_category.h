#pragma once
#include <QList>
#include <QString>

#include "common/types.h"

class TDm;

// Category store. Operations throw DbError on a database failure (the
// calling action reports it); multi-statement ones run in one transaction.
namespace DoAccess {

// Inserts one category row; returns the new cID.
int InsertCategory(TDm &dm, const QString &cName, const QString &cImPath, int pID, bool visible,
                   int tID = 1);
void UpdateCategory(TDm &dm, int cID, const QString &cName, const QString &cImPath, int tID);
// Moves a category (with everything beneath it) under another parent.
void SetCategoryParent(TDm &dm, int cID, int pID);
void ShowCategories(TDm &dm, const TIntegerArray &ids);
// cID of a category whose cImPath equals the path (hidden ones included), or -1.
int FindCategoryByPath(TDm &dm, const QString &path);
// A hidden category that an unfinished import left (no live run owns it,
// unless it is the run `ownRun`) whose import path is one of `paths`, not
// one of `exclude`: one under `preferParent` first, else the newest. -1
// when there is none.
int FindHiddenCategoryByPath(TDm &dm, const QStringList &paths, int preferParent,
                             const TIntegerArray &exclude, int ownRun = 0);
// The hidden direct children of a category.
TIntegerArray HiddenChildIds(TDm &dm, int pID);
// All descendants (hidden included), in the order the tree walk finds them.
TIntegerArray GetDescendantIds(TDm &dm, int cID);
// The category itself followed by all its descendants.
TIntegerArray GetCategoryTreeIds(TDm &dm, int cID);
// Every visible category, in creation order.
TIntegerArray VisibleCategoryIds(TDm &dm);
// Direct children (hidden included), cID and cName filled.
QList<TCategory> ListChildCategories(TDm &dm, int pID);
void DeleteCategoryItems(TDm &dm, const TIntegerArray &ids);
void DeleteCategories(TDm &dm, const TIntegerArray &ids);
// The record of one category (with its Ancestors); false when there is none.
bool GetCategory(TDm &dm, int cID, TCategory *out);
// Whether the category exists and is visible (a finished import or one
// made by hand).
bool IsCategoryVisible(TDm &dm, int cID);

} // namespace DoAccess
