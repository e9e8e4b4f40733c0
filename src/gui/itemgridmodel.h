#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "database/item_queries.h"
#include "database/item_search.h"

class QSqlQuery;
class TDm;

// One grid query as a model: the rows of one category in one item table,
// or, with a search, those the search finds (title or 商家编码 holding the
// text, as the core matches it). The model has every such row from the
// start (Ctrl+End and the scroll bar reach the last one); they are read
// through the core's forward-only grid query a batch at a time as the view
// asks for them (the first batch covers a screen). Cells show codes as their meaning (see
// GridCellText). Only the check box 选择 (and 宝贝描述 where the view allows
// it) can be edited; an edit is posted through the core at once. The
// vertical header marks the focused row.
class ItemGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Rows read when the query opens, and by each later read.
    static constexpr int kFirstBatch = 64;
    static constexpr int kBatch = 256;

    ItemGridModel(TDm &dm, DoAccess::GridQuery which, QObject *parent = nullptr);
    ~ItemGridModel() override;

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

    // The text the rows are found by; an empty text shows every row. A new
    // text lets go of the rows read (read again by EnsureOpen).
    void SetSearch(const QString &text);
    const QString &SearchText() const { return searchText_; }
    const DoAccess::ItemSearch &Search() const { return search_; }
    bool IsSearching() const { return !search_.IsEmpty(); }

    int CategoryId() const { return cID_; }
    bool IsOpen() const { return opened_; }
    bool IsRead() const { return opened_ && !stale_; }
    // The rows shown: the category's, or those the search finds; read or
    // not.
    qint64 TotalRows() const { return total_; }
    // The rows of the category whatever the search.
    qint64 CategoryRows() const { return categoryTotal_; }
    // The rows read so far.
    int RowsRead() const { return int(rows_.size()); }
    // The checked rows of the category (counted in the database once per
    // reading and again after an edit). Throws DbError.
    qint64 CheckedRows() const;

    const QStringList &ColumnNames() const { return columns_; }
    int ColumnOf(const QString &name) const; // exact name, -1 when absent
    QVariant Value(int row, const QString &column) const;
    QString KeyColumn() const;
    // The row whose key column holds `key`, reading further rows as needed;
    // -1 when there is none.
    int RowOfKey(const QVariant &key);

    void SetDescriptionEditable(bool on) { descriptionEditable_ = on; }
    void SetIndicatorRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // A posted edit or a read failed; the text is the database's.
    void PostFailed(const QString &message);
    void Posted();
    void Reopened();

private:
    void drop();
    // Reads up to `count` rows into `into`; the statement goes after the
    // last row. Throws DbError.
    void readRows(int count, QList<QList<QVariant>> &into) const;
    // Reads rows until `row` is read (and a batch beyond it); false when
    // the category has no such row. A failure is reported by PostFailed.
    bool ensureRow(int row) const;
    void afterOpen();
    QString displayText(int row, int column) const;

    TDm &dm_;
    DoAccess::GridQuery which_;
    mutable std::unique_ptr<QSqlQuery> query_; // null once every row is read
    QStringList columns_;
    mutable QList<QList<QVariant>> rows_;
    // The description column's text by row, read once (a file's text).
    mutable QHash<int, QString> excerpts_;
    int cID_ = 0;
    bool opened_ = false;
    bool stale_ = false;
    qint64 total_ = 0;
    qint64 categoryTotal_ = 0;
    // The category's counts carried from the reading before a new search
    // to the next reading (-1: none): a search changes neither, and each
    // walks the whole category.
    qint64 keptCategoryTotal_ = -1;
    qint64 keptChecked_ = -1;
    QString searchText_;
    DoAccess::ItemSearch search_;
    mutable qint64 checked_ = -1; // -1: not counted yet
    int checkColumn_ = -1;
    int descriptionColumn_ = -1;
    bool descriptionEditable_ = false;
    int indicatorRow_ = -1;
};
