#include "itemgridmodel.h"

#include <QSqlRecord>

#include "database/grid_access.h"
#include "database/tdm.h"
#include "gridcolumns.h"

namespace {
quint64 cellKey(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
bool isChecked(const QVariant &v) { return !v.isNull() && v.toInt() != 0; }
} // namespace

ItemGridModel::ItemGridModel(TDm &dm, DoAccess::GridQuery which, QObject *parent)
    : QSqlQueryModel(parent), dm_(dm), which_(which)
{
}

void ItemGridModel::Open(int cID)
{
    posted_.clear();
    cID_ = cID;
    opened_ = true;
    stale_ = false;
    total_ = 0;
    DoAccess::OpenGridModelLazy(dm_, *this, which_, cID);
    total_ = DoAccess::CountGridRows(dm_, which_, cID);
    afterOpen();
}

void ItemGridModel::Refresh()
{
    if (!opened_)
        return;
    Open(cID_);
}

void ItemGridModel::CloseQuery()
{
    posted_.clear();
    cID_ = 0;
    opened_ = false;
    stale_ = false;
    total_ = 0;
    clear();
    afterOpen();
}

void ItemGridModel::SetCategory(int cID)
{
    if (cID <= 0) {
        CloseQuery();
        return;
    }
    Release();
    cID_ = cID;
    opened_ = true;
    stale_ = true;
}

void ItemGridModel::Release()
{
    if (!opened_ || stale_)
        return;
    posted_.clear();
    total_ = 0;
    stale_ = true;
    clear();
    afterOpen();
}

void ItemGridModel::EnsureOpen()
{
    if (opened_ && stale_)
        Open(cID_);
}

void ItemGridModel::afterOpen()
{
    columns_.clear();
    const QSqlRecord rec = record();
    for (int i = 0; i < rec.count(); ++i)
        columns_ << rec.fieldName(i);
    checkColumn_ = ColumnOf(kCheckColumn);
    descriptionColumn_ = ColumnOf(DoAccess::GridDescriptionColumn(which_));
    indicatorRow_ = -1;
    Q_EMIT Reopened();
}

int ItemGridModel::ColumnOf(const QString &name) const
{
    // QSqlRecord matches names without regard to case; the Paipai table has
    // both "id" and "pID", so the match here is exact.
    return int(columns_.indexOf(name));
}

QString ItemGridModel::KeyColumn() const { return DoAccess::GridKeyColumn(which_); }

QVariant ItemGridModel::rawValue(int row, int column) const
{
    const auto it = posted_.constFind(cellKey(row, column));
    if (it != posted_.constEnd())
        return *it;
    return QSqlQueryModel::data(index(row, column), Qt::EditRole);
}

QVariant ItemGridModel::Value(int row, const QString &column) const
{
    const int c = ColumnOf(column);
    if (c < 0 || row < 0 || row >= rowCount())
        return QVariant();
    return rawValue(row, c);
}

int ItemGridModel::RowOfKey(const QVariant &key)
{
    const int c = ColumnOf(KeyColumn());
    if (c < 0 || key.isNull())
        return -1;
    const qint64 wanted = key.toLongLong();
    for (int row = 0;; ++row) {
        if (row >= rowCount()) {
            if (!canFetchMore())
                return -1;
            fetchMore();
            if (row >= rowCount())
                return -1;
        }
        if (rawValue(row, c).toLongLong() == wanted)
            return row;
    }
}

void ItemGridModel::SetIndicatorRow(int row)
{
    const int old = indicatorRow_;
    indicatorRow_ = row;
    if (old >= 0 && old < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

QVariant ItemGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (index.column() == checkColumn_) {
        if (role == Qt::CheckStateRole)
            return isChecked(rawValue(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QVariant();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QVariant v = rawValue(index.row(), index.column());
        if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString) {
            // One line per cell: descriptions hold line breaks.
            QString s = v.toString();
            if (s.size() > 2000)
                s.truncate(2000);
            s.replace(u'\n', u' ').remove(u'\r');
            return s;
        }
        return v;
    }
    return QSqlQueryModel::data(index, role);
}

Qt::ItemFlags ItemGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QSqlQueryModel::flags(index);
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
    if (!index.isValid())
        return false;
    const QVariant key = Value(index.row(), KeyColumn());
    QString message;
    if (index.column() == checkColumn_ && role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        if (!DoAccess::PostGridCheck(dm_, which_, key, checked, &message)) {
            Q_EMIT PostFailed(message);
            return false;
        }
        posted_.insert(cellKey(index.row(), index.column()), checked ? -1 : 0);
    } else if (descriptionEditable_ && index.column() == descriptionColumn_ && role == Qt::EditRole) {
        if (!DoAccess::PostTaobaoDescription(dm_, key, value.toString(), &message)) {
            Q_EMIT PostFailed(message);
            return false;
        }
        posted_.insert(cellKey(index.row(), index.column()), value.toString());
    } else {
        return false;
    }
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
    return QSqlQueryModel::headerData(section, orientation, role);
}
