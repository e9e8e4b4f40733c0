/*
 * Shows the rows of one category, optionally narrowed by a search, reading them from a database
 * query in batches as the view asks. Open runs the query, reads a first batch and counts the rows,
 * so rowCount reports every row while only some are in memory; ensureRow reads more batches for
 * data, Value, RowOfKey and setData. Release and SetCategory drop the query and mark the model
 * stale, and EnsureOpen or Refresh reopens it. SetSearch carries the category total and the
 * checked count across a change of search so they are not counted twice. Edits to the check and
 * description columns are posted to the database before the cached row changes.
 */
#include "itemgridmodel.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

#include "database/grid_access.h"
#include "database/tdm.h"
#include "gridcells.h"
#include "gridcolumns.h"

namespace {
// Null counts as unchecked and any nonzero value as checked, including the -1 that setData caches.
bool isChecked(const QVariant &v) { return !v.isNull() && v.toInt() != 0; }
} // namespace

ItemGridModel::ItemGridModel(TDm &dm, DoAccess::GridQuery which, QObject *parent)
    : QAbstractTableModel(parent), dm_(dm), which_(which)
{
}

ItemGridModel::~ItemGridModel() = default;

// Finishes the statement before the query is dropped, then empties every cache. A checked_ of -1
// means not yet counted. Callers wrap this in a model reset.
void ItemGridModel::drop()
{
    if (query_)
        query_->finish();
    query_.reset();
    rows_.clear();
    excerpts_.clear();
    total_ = 0;
    categoryTotal_ = 0;
    checked_ = -1;
    indicatorRow_ = -1;
}

void ItemGridModel::Open(int cID)
{
    // The kept totals are taken and cleared in one step, so they serve this one opening only, and
    // only when it reopens the same category.
    const bool sameCategory = cID == cID_;
    const qint64 keptCategory = std::exchange(keptCategoryTotal_, -1);
    const qint64 keptChecked = std::exchange(keptChecked_, -1);
    beginResetModel();
    drop();
    // The checked count is per category and ignores the search, so a reopen of the same category
    // keeps it.
    if (sameCategory)
        checked_ = keptChecked;
    cID_ = cID;
    opened_ = true;
    stale_ = false;
    try {
        query_ = DoAccess::OpenGridQuery(dm_, which_, cID, search_);
        const QSqlRecord rec = query_->record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        columns_ = names;
        readRows(kFirstBatch, rows_);
        // A first batch that took every row is the count: a search that
        // finds few rows has gone through the whole category already and
        // need not go through it again.
        total_ = query_ ? DoAccess::CountGridRows(dm_, which_, cID, search_) : rows_.size();
        // Without a search the category total equals total_. With one it is the total kept from
        // before the search changed, or else a second count without the search.
        categoryTotal_ = !IsSearching()              ? total_
                         : sameCategory && keptCategory >= 0 ? keptCategory
                                                             : DoAccess::CountGridRows(dm_, which_, cID);
    } catch (...) {
        // On any error the model is left empty and stale, so the next EnsureOpen tries again. The
        // reset is still ended and Reopened still emitted before the error passes to the caller.
        drop();
        stale_ = true;
        endResetModel();
        afterOpen();
        throw;
    }
    endResetModel();
    afterOpen();
}

void ItemGridModel::readRows(int count, QList<QList<QVariant>> &into) const
{
    if (!query_)
        return;
    const int n = int(columns_.size());
    for (int i = 0; i < count; ++i) {
        if (!query_->next()) {
            const QSqlError e = query_->lastError();
            query_.reset(); // every row is read: the statement goes
            // A failed next ends the query too. Its error is thrown only after the reset, and the
            // rows already read stay in into.
            if (e.type() != QSqlError::NoError)
                throw DbError(DbErrorText(e));
            return;
        }
        QList<QVariant> row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << query_->value(c);
        into << row;
    }
}

void ItemGridModel::Refresh()
{
    if (opened_)
        Open(cID_);
}

void ItemGridModel::CloseQuery()
{
    beginResetModel();
    drop();
    // Unlike Release, this forgets the category, so EnsureOpen does nothing until SetCategory or
    // Open gives one.
    cID_ = 0;
    opened_ = false;
    stale_ = false;
    endResetModel();
    afterOpen();
}

void ItemGridModel::SetCategory(int cID)
{
    // An id of 0 or below closes the model instead.
    if (cID <= 0) {
        CloseQuery();
        return;
    }
    // The new category is only marked: nothing is read until EnsureOpen or Refresh.
    Release();
    cID_ = cID;
    opened_ = true;
    stale_ = true;
}

void ItemGridModel::Release()
{
    // Let go before a write: what was counted may change.
    keptCategoryTotal_ = keptChecked_ = -1;
    // There is nothing to drop when closed or already stale, but the kept totals above are cleared
    // in every case.
    if (!opened_ || stale_)
        return;
    beginResetModel();
    drop();
    stale_ = true;
    endResetModel();
    afterOpen();
}

void ItemGridModel::SetSearch(const QString &text)
{
    if (text == searchText_)
        return;
    // The totals are saved only from a model that has been read, and put back after Release, which
    // clears them.
    const bool read = IsRead();
    const qint64 category = categoryTotal_;
    const qint64 checked = checked_;
    Release();
    searchText_ = text;
    search_ = DoAccess::ItemSearch(text);
    if (read) {
        keptCategoryTotal_ = category;
        keptChecked_ = checked;
    }
}

void ItemGridModel::EnsureOpen()
{
    if (opened_ && stale_)
        Open(cID_);
}

void ItemGridModel::afterOpen()
{
    // Both columns are looked up by name after each reset, since the query's columns can change.
    // Each is -1 when absent.
    checkColumn_ = ColumnOf(kCheckColumn);
    descriptionColumn_ = ColumnOf(DoAccess::GridDescriptionColumn(which_));
    Q_EMIT Reopened();
}

int ItemGridModel::ColumnOf(const QString &name) const
{
    // Exact names: the Paipai table has both "id" and "pID", which a match
    // without regard to case would confuse.
    return int(columns_.indexOf(name));
}

QString ItemGridModel::KeyColumn() const { return DoAccess::GridKeyColumn(which_); }

QVariant ItemGridModel::Value(int row, const QString &column) const
{
    const int c = ColumnOf(column);
    if (c < 0 || !ensureRow(row))
        return QVariant();
    return rows_.at(row).at(c);
}

int ItemGridModel::RowOfKey(const QVariant &key)
{
    const int c = ColumnOf(KeyColumn());
    if (c < 0 || key.isNull())
        return -1;
    const qint64 wanted = key.toLongLong();
    // Walks the rows in order, reading batches as it goes, so a key far down reads every row
    // before it. Returns -1 when the query ends without a match.
    for (int row = 0; ensureRow(row); ++row)
        if (rows_.at(row).at(c).toLongLong() == wanted)
            return row;
    return -1;
}

bool ItemGridModel::ensureRow(int row) const
{
    if (row < 0)
        return false;
    if (row < rows_.size())
        return true;
    if (!query_)
        return false;
    QString failure;
    try {
        // Reads up to the wanted row plus one more batch. If kBatch were 50, asking for row 250
        // with 100 rows held reads 200 more, up to row 299.
        readRows(row - int(rows_.size()) + kBatch, rows_);
    } catch (const DbError &e) {
        failure = e.message();
    }
    // The failure is queued instead of emitted, so receivers get it after the current call has
    // returned; that call is often data().
    if (!failure.isEmpty())
        QMetaObject::invokeMethod(const_cast<ItemGridModel *>(this), "PostFailed", Qt::QueuedConnection,
                                  Q_ARG(QString, failure));
    // False when the query ran out, or failed, before reaching the row.
    return row < rows_.size();
}

qint64 ItemGridModel::CheckedRows() const
{
    // 0 until the model has been read.
    if (!IsRead())
        return 0;
    // Counted once per reading: the status bar asks at every step of
    // opening a category, and the count walks all its rows.
    if (checked_ < 0)
        checked_ = DoAccess::CountGridChecked(dm_, which_, cID_);
    return checked_;
}

void ItemGridModel::SetIndicatorRow(int row)
{
    const int old = indicatorRow_;
    indicatorRow_ = row;
    // Only the old and new indicator rows are repainted, and only when they lie among the rows
    // read.
    if (old >= 0 && old < rows_.size())
        Q_EMIT headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_.size())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

int ItemGridModel::rowCount(const QModelIndex &parent) const
{
    // Every row of the category, read or not; rows read beyond the count
    // (written meanwhile by another program) show with the next reading.
    if (parent.isValid() || !IsRead())
        return 0;
    // The larger of the count and the rows read, so rows that arrived after the count still show.
    return int(qMax<qint64>(total_, rows_.size()));
}

int ItemGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ItemGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columns_.size() || !ensureRow(index.row()))
        return QVariant();
    const QVariant &v = rows_.at(index.row()).at(index.column());
    // The check column shows only a centred check box. It has no text, and edits to it come
    // through CheckStateRole.
    if (index.column() == checkColumn_) {
        if (role == Qt::CheckStateRole)
            return isChecked(v) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return displayText(index.row(), index.column());
    if (role == Qt::EditRole)
        return v;
    return QVariant();
}

QString ItemGridModel::displayText(int row, int column) const
{
    if (column == descriptionColumn_) {
        // Excerpts are cached per row and dropped on every reset and when that row's description
        // is edited.
        auto it = excerpts_.constFind(row);
        if (it == excerpts_.constEnd())
            it = excerpts_.insert(row, DescriptionExcerpt(rows_.at(row).at(column).toString()));
        return *it;
    }
    QString s = GridCellText(which_, columns_.at(column), rows_.at(row).at(column),
                             [this, row](const QString &other) { return Value(row, other); });
    // One line per cell: texts hold line breaks.
    if (s.size() > 2000)
        s.truncate(2000);
    s.replace(u'\n', u' ').remove(u'\r');
    return s;
}

Qt::ItemFlags ItemGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    if (index.column() == checkColumn_)
        f |= Qt::ItemIsUserCheckable;
    if (descriptionEditable_ && index.column() == descriptionColumn_)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ItemGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !ensureRow(index.row()))
        return false;
    // The key is read before the write, because the post to the database addresses the row by it.
    const QVariant key = Value(index.row(), KeyColumn());
    QString message;
    QVariant stored;
    if (index.column() == checkColumn_ && role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        if (!DoAccess::PostGridCheck(dm_, which_, key, checked, &message)) {
            Q_EMIT PostFailed(message);
            return false;
        }
        // The cached value becomes -1 or 0, which isChecked reads back as checked or unchecked.
        stored = checked ? -1 : 0;
    } else if (descriptionEditable_ && index.column() == descriptionColumn_ && role == Qt::EditRole) {
        if (!DoAccess::PostTaobaoDescription(dm_, key, value.toString(), &message)) {
            Q_EMIT PostFailed(message);
            return false;
        }
        stored = value.toString();
        excerpts_.remove(index.row());
    } else {
        return false;
    }
    rows_[index.row()][index.column()] = stored;
    // Any post may change the checked count, so it is counted again on the next request.
    checked_ = -1;
    Q_EMIT dataChanged(index, index);
    Q_EMIT Posted();
    return true;
}

QVariant ItemGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section == indicatorRow_ ? QStringLiteral("▶") : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return QVariant();
    }
    // Column headers are the query's field names as they stand.
    if (role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_.at(section);
    return QVariant();
}
