#pragma once
#include <QHash>
#include <QTableView>
#include <QWidget>

#include "common/types.h"
#include "gridcolumns.h"

class ItemGridModel;
class GridFooter;

// One table view of the grid: the columns of its layout, several rows
// selectable, a row indicator, the footer "合计:" with the category's row
// count (under a search: "found / category's"). "Select all" covers every
// row the view shows, also those not read yet: the category's, or under a
// search the rows it finds, never the rows it hides. Columns are as wide as their usual contents (once a category
// with rows is shown; widths the seller set are kept); a check box toggles
// when its cell is clicked.
class ItemTableView : public QTableView {
    Q_OBJECT
public:
    ItemTableView(const GridLayoutDef &layout, QWidget *parent = nullptr);

    void SetItemModel(ItemGridModel *model);
    ItemGridModel *ItemModel() const { return model_; }
    const GridLayoutDef &Layout() const { return layout_; }

    // Every row shown is selected (also the ones not fetched): the
    // category's, or those the model's search finds.
    bool AllSelected() const { return allSelected_; }
    void SelectAllRows();
    // The selected rows in the order of the selection list (ascending).
    QList<int> SelectedRows() const;
    // Lays the columns out after the model's columns changed.
    void ApplyColumns();
    // The widths of the shown columns by name; widths given here (the ones
    // kept from the last session) win over the fitted ones.
    QHash<QString, int> ColumnWidths() const;
    void SetColumnWidths(const QHash<QString, int> &widths);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // The width that shows a column's header and the usual width of its
    // first rows, within the column's limit.
    int fittedWidth(int column) const;

    GridLayoutDef layout_;
    ItemGridModel *model_ = nullptr;
    QStringList layoutColumns_; // the columns the saved header layout is for
    QByteArray layoutState_;
    QHash<QString, int> widths_; // kept from the last session, by name
    bool fitted_ = false;        // the widths fit rows that were shown
    bool allSelected_ = false;
    bool selecting_ = false;
};

// The level of one view: the view with its footer underneath.
class GridLevel : public QWidget {
    Q_OBJECT
public:
    GridLevel(const GridLayoutDef &layout, QWidget *parent = nullptr);
    ItemTableView *View() const { return view_; }
    void SetItemModel(ItemGridModel *model);
    // The footer's count: the rows shown, or under a search "found / total".
    QString FooterCountText() const;

private:
    ItemTableView *view_;
    GridFooter *footer_;
};
