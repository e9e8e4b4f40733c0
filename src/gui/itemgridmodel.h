#pragma once
#include <QHash>
#include <QSqlQueryModel>

#include "database/item_queries.h"

class TDm;

// One grid query as a model: the rows of one category in one item table,
// read through the core and fetched as the view scrolls. Only the check box
// 选择 (and 宝贝描述 where the view allows it) can be edited; an edit is
// posted through the core at once. The vertical header marks the focused
// row.
class ItemGridModel : public QSqlQueryModel {
    Q_OBJECT
public:
    ItemGridModel(TDm &dm, DoAccess::GridQuery which, QObject *parent = nullptr);

    DoAccess::GridQuery Which() const { return which_; }
    // Opens the query on the category and counts its rows. Throws DbError.
    void Open(int cID);
    // Reads the same category again. Throws DbError.
    void Refresh();
    // Drops the rows (no category).
    void CloseQuery();
    // Takes the category without reading it: the query runs when the view
    // is shown (EnsureOpen).
    void SetCategory(int cID);
    // Lets go of the query's statement, keeping the category: an open
    // statement holds the connection's read snapshot, under which a write
    // fails once another process has written the file. Read again by
    // EnsureOpen.
    void Release();
    // Runs the query when it was taken or released without being read.
    void EnsureOpen();

    int CategoryId() const { return cID_; }
    bool IsOpen() const { return opened_; }
    bool IsRead() const { return opened_ && !stale_; }
    // The rows of the category, fetched or not.
    qint64 TotalRows() const { return total_; }

    int ColumnOf(const QString &name) const; // exact name, -1 when absent
    QVariant Value(int row, const QString &column) const;
    QString KeyColumn() const;
    // The row whose key column holds `key`, fetching further rows as
    // needed; -1 when there is none.
    int RowOfKey(const QVariant &key);

    void SetDescriptionEditable(bool on) { descriptionEditable_ = on; }
    void SetIndicatorRow(int row);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A posted edit failed; the text is the database's.
    void PostFailed(const QString &message);
    void Posted();
    void Reopened();

private:
    void afterOpen();
    QVariant rawValue(int row, int column) const;

    TDm &dm_;
    DoAccess::GridQuery which_;
    int cID_ = 0;
    bool opened_ = false;
    bool stale_ = false;
    qint64 total_ = 0;
    int checkColumn_ = -1;
    int descriptionColumn_ = -1;
    bool descriptionEditable_ = false;
    int indicatorRow_ = -1;
    QHash<quint64, QVariant> posted_; // values posted since the query was read
    QStringList columns_;             // the query's column names
};
