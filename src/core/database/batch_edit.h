#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "common/editvalues.h"
#include "common/types.h"

class TDm;

// Editing the price, the quantity and the title of many items at once. The
// new values are computed from each item's generic row (BaseData) and
// written to it and to every format copy of the item (BabyData, PPData) in
// one transaction, so that every view and every export shows them. Titles
// are edited as the seller reads them (one quote) and stored as the
// packages write them (quotes doubled). An edit that would take any item
// beyond what the layouts allow changes nothing and names the items.
namespace DoAccess {

// What an edit changes; empty members change nothing.
struct BatchEditChoice {
    EditExpression price;
    PriceRounding rounding;
    EditExpression quantity;
    QString titlePrefix;  // as typed
    QString titleSuffix;
    QString replaceOld;   // empty: no replacement
    QString replaceNew;

    bool ChangesTitle() const
    {
        return !titlePrefix.isEmpty() || !titleSuffix.isEmpty() || !replaceOld.isEmpty();
    }
    bool ChangesPrice() const { return !price.IsEmpty() || !rounding.IsEmpty(); }
    bool ChangesQuantity() const { return !quantity.IsEmpty(); }
    bool IsEmpty() const { return !ChangesTitle() && !ChangesPrice() && !ChangesQuantity(); }
};

// Which items of a category an edit takes.
struct BatchEditTarget {
    enum class Items { All, Checked, Listed };
    int cID = 0;
    Items items = Items::All;
    TIntegerArray bIDs; // Listed: these items of the category
};

// An item's title (as stored), price and quantity.
struct EditValues {
    QVariant title;
    QVariant price;
    QVariant quantity;
};

struct EditedItem {
    int bID = 0;
    EditValues before;
    EditValues after;
};

// An item the edit would take beyond the limits, with the line naming it.
struct EditRefusal {
    int bID = 0;
    QString line;
};

// What an edit does, computed without changing anything.
struct BatchEditPlan {
    qint64 items = 0;            // the items the edit looked at
    QList<EditedItem> changed;   // those whose values change, by bID
    QList<EditRefusal> refused;  // not empty: the edit is refused
    // The refusal naming the items, empty when there is none.
    QString RefusalText() const;
};

// What undoes an applied edit: the old values of every item it changed,
// and of every format copy that differed from its generic row before.
struct BatchEditUndo {
    bool title = false; // the values the edit wrote
    bool price = false;
    bool quantity = false;
    QList<EditedItem> items;
    struct CopyRow {
        QString table;
        QString keyColumn;
        QVariant key;
        EditValues before;
    };
    QList<CopyRow> copies;
    bool IsEmpty() const { return items.isEmpty(); }
};

struct BatchEditResult {
    QString refusal; // not empty: nothing was changed, for this reason
    BatchEditPlan plan;
};

// The bIDs of the list that are no item of the category (no generic row
// there). Throws DbError.
TIntegerArray ItemsNotInCategory(TDm &dm, int cID, const TIntegerArray &bIDs);

// Reads the items and computes their new values; changes nothing. Throws
// DbError.
BatchEditPlan PlanBatchEdit(TDm &dm, const BatchEditTarget &target, const BatchEditChoice &choice);

// Plans and writes the edit in one transaction; with `undo`, fills it with
// what undoes the edit. Refused, nothing changed, when an item would go
// beyond the limits or a running import or conversion owns the category.
// Throws DbError (nothing changed then either).
BatchEditResult ApplyBatchEdit(TDm &dm, const BatchEditTarget &target, const BatchEditChoice &choice,
                               BatchEditUndo *undo = nullptr);

// Puts back the old values of the items that still hold what the edit
// wrote (an item changed since keeps its values), with their copies, in one
// transaction. Returns how many items got their values back. Throws DbError.
qint64 UndoBatchEdit(TDm &dm, const BatchEditUndo &undo);

} // namespace DoAccess
