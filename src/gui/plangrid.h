#pragma once
#include <QAbstractTableModel>
#include <QList>

#include <functional>

#include "database/doaccess_plan.h"
#include "database/doaccess_planrows.h"

class QTableView;
class QWidget;
class TDm;

// The grid of a plan table (ImFile for the import, ExFile for the export):
// ID, 文件路径, 导入图片 / 导出图片 (a check box), 图片路径, 分类, 上层分类.
// Every cell but the ID can be edited; a changed cell is stored at once.
// With a row check (the import's), one more column shows what the check
// found for each row.
class PlanGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColId, ColFilePath, ColPictures, ColPicturePath, ColCategory, ColParent, ColumnCount,
                  ColCheck = ColumnCount };

    // What a check found for one row: a few words for the cell, and the
    // full text of a problem (empty when the row is fine).
    struct RowCheck {
        QString text;
        QString problem;
        bool ok() const { return problem.isEmpty(); }
    };
    using RowChecker = std::function<RowCheck(const DoAccess::PlanRow &row)>;

    PlanGridModel(TDm &dm, DoAccess::PlanTable table, QObject *parent = nullptr);

    // Reads the plan again. Throws DbError.
    void Reload();
    // Shows no rows (the plan query closed).
    void Close();
    DoAccess::PlanRow Row(int row) const { return rows_.value(row); }
    // Adds the column ColCheck headed `header`: every row is checked when
    // the plan is read and when one of its file cells changes.
    void SetRowChecker(RowChecker checker, const QString &header);
    RowCheck Check(int row) const { return checks_.value(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A changed cell could not be stored; the text is the database's.
    void PostFailed(const QString &message);

private:
    TDm &dm_;
    DoAccess::PlanTable table_;
    QList<DoAccess::PlanRow> rows_;
    RowChecker checker_;
    QString checkHeader_;
    QList<RowCheck> checks_; // one per row with a checker
};

// The table view over a plan model, with its name and column widths.
QTableView *MakePlanGrid(const QString &name, const QString &accessibleName, PlanGridModel *model,
                         QWidget *parent);
