#pragma once
#include <QTableView>
#include <QWidget>

#include "common/types.h"
#include "gridcolumns.h"

class ItemGridModel;
class GridFooter;

// One table view of the grid: the columns of its layout, several rows
// selectable, a row indicator, the footer "合计:" with the category's row
// count. "Select all" covers every row of the category, also those not
// fetched yet.
class ItemTableView : public QTableView {
    Q_OBJECT
public:
    ItemTableView(const GridLayoutDef &layout, QWidget *parent = nullptr);

    void SetItemModel(ItemGridModel *model);
    ItemGridModel *ItemModel() const { return model_; }
    const GridLayoutDef &Layout() const { return layout_; }

    // Every row of the category is selected (also the ones not fetched).
    bool AllSelected() const { return allSelected_; }
    void SelectAllRows();
    // The selected rows in the order of the selection list (ascending).
    QList<int> SelectedRows() const;
    // Lays the columns out after the model's columns changed.
    void ApplyColumns();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void extendAllSelection(int first, int last);

    GridLayoutDef layout_;
    ItemGridModel *model_ = nullptr;
    QStringList layoutColumns_; // the columns the saved header layout is for
    QByteArray layoutState_;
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
    // The footer's texts: "合计:" and the count.
    QString FooterCountText() const;

private:
    ItemTableView *view_;
    GridFooter *footer_;
};
