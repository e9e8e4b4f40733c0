/*
 * Presents the rows of the import or export plan table as an editable Qt table. Reload reads all
 * rows through TDm. Each edit goes to the database through SetPlanField before the row kept in
 * rows_ changes, so the grid shows only stored values. An optional row checker adds column
 * ColCheck, and checks_ holds one result per row. The checks are redone on reload, and after edits
 * to the file path, pictures flag or picture path. MakePlanGrid builds the matching view.
 */
#include "plangrid.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTableView>

#include "database/tdm.h"

using DoAccess::PlanField;

PlanGridModel::PlanGridModel(TDm &dm, DoAccess::PlanTable table, QObject *parent)
    : QAbstractTableModel(parent), dm_(dm), table_(table)
{
}

void PlanGridModel::SetRowChecker(RowChecker checker, const QString &header)
{
    // A model reset rather than a column insert, because the column count changes and every check
    // is redone for the rows already loaded.
    beginResetModel();
    checker_ = std::move(checker);
    checkHeader_ = header;
    checks_.clear();
    for (const DoAccess::PlanRow &r : std::as_const(rows_))
        checks_ << checker_(r);
    endResetModel();
}

void PlanGridModel::Reload()
{
    // Rows and checks are built before the reset. When a read throws, the model keeps its old rows
    // and no reset is left open.
    QList<DoAccess::PlanRow> rows = table_ == DoAccess::PlanTable::Import ? DoAccess::ReadImportPlan(dm_)
                                                                          : DoAccess::ReadExportPlan(dm_);
    QList<RowCheck> checks;
    if (checker_)
        for (const DoAccess::PlanRow &r : std::as_const(rows))
            checks << checker_(r);
    beginResetModel();
    rows_ = std::move(rows);
    checks_ = std::move(checks);
    endResetModel();
}

void PlanGridModel::Close()
{
    beginResetModel();
    rows_.clear();
    checks_.clear();
    endResetModel();
}

int PlanGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PlanGridModel::columnCount(const QModelIndex &parent) const
{
    // Six columns, or seven with a checker. ColCheck equals ColumnCount, so it is always the last
    // column.
    return parent.isValid() ? 0 : ColumnCount + (checker_ ? 1 : 0);
}

QVariant PlanGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return QVariant();
    const DoAccess::PlanRow &r = rows_.at(index.row());
    if (index.column() == ColCheck) {
        // value() gives an empty RowCheck when no check exists for the row, which reads as ok with
        // no text.
        const RowCheck c = checks_.value(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return c.text;
        case Qt::ToolTipRole: return c.ok() ? c.text : c.problem;
        case Qt::ForegroundRole: return c.ok() ? QVariant() : QVariant(QBrush(QColor(0xB0, 0x00, 0x00)));
        default: return QVariant();
        }
    }
    if (index.column() == ColPictures) {
        // Only a check state and an accessible yes or no; there is no display text, so the cell
        // shows just the box.
        if (role == Qt::CheckStateRole)
            return r.pictures ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return r.pictures ? tr("是") : tr("否");
        return QVariant();
    }
    // Other columns answer display, edit, tooltip and accessible roles with the same raw value, so
    // a long path's tooltip is the whole path.
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole
        && role != Qt::AccessibleTextRole)
        return QVariant();
    switch (index.column()) {
    case ColId: return r.id;
    case ColFilePath: return r.filePath;
    case ColPicturePath: return r.picturePath;
    case ColCategory: return r.category;
    case ColParent: return r.parentCategory;
    default: return QVariant();
    }
}

bool PlanGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rows_.size())
        return false;
    DoAccess::PlanRow &r = rows_[index.row()];
    PlanField field;
    // stored is what goes to the database; for the check box, Qt::Checked becomes true and any
    // other state false.
    QVariant stored = value;
    switch (index.column()) {
    case ColFilePath: field = PlanField::FilePath; break;
    case ColPictures:
        if (role != Qt::CheckStateRole)
            return false;
        field = PlanField::Pictures;
        stored = value.toInt() == Qt::Checked;
        break;
    case ColPicturePath: field = PlanField::PicturePath; break;
    case ColCategory: field = PlanField::Category; break;
    case ColParent: field = PlanField::ParentCategory; break;
    default: return false;
    }
    // Text cells accept only EditRole; the check box accepted only CheckStateRole above.
    if (index.column() != ColPictures && role != Qt::EditRole)
        return false;
    // Compared with what is shown now, so retyping the same path writes nothing and still reports
    // success.
    const bool unchanged = field == PlanField::Pictures ? r.pictures == stored.toBool()
                                                        : data(index, Qt::EditRole).toString() == stored.toString();
    if (unchanged)
        return true; // nothing to store
    QString message;
    // The database comes first: when it refuses, the row stays as it was and PostFailed carries
    // the message.
    if (!DoAccess::SetPlanField(dm_, table_, r.id, field, stored, &message)) {
        Q_EMIT PostFailed(message);
        return false;
    }
    switch (field) {
    case PlanField::FilePath: r.filePath = stored.toString(); break;
    case PlanField::Pictures: r.pictures = stored.toBool(); break;
    case PlanField::PicturePath: r.picturePath = stored.toString(); break;
    case PlanField::Category: r.category = stored.toString(); break;
    case PlanField::ParentCategory: r.parentCategory = stored.toString(); break;
    }
    // The local row changes and the cell repaints only after a successful write.
    Q_EMIT dataChanged(index, index);
    // The file, its pictures or their folder changed: the row is checked
    // again.
    if (checker_ && field != PlanField::Category && field != PlanField::ParentCategory) {
        // Editing 分类 or 上层分类 keeps the old check. The check cell is announced separately because
        // it is a different column.
        checks_[index.row()] = checker_(r);
        const QModelIndex check = this->index(index.row(), ColCheck);
        Q_EMIT dataChanged(check, check);
    }
    return true;
}

Qt::ItemFlags PlanGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ID and the check column are read-only; the pictures cell is a check box, not an editor.
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == ColPictures)
        f |= Qt::ItemIsUserCheckable;
    else if (index.column() != ColId && index.column() != ColCheck)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant PlanGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ColId: return QStringLiteral("ID");
    case ColFilePath: return tr("文件路径");
    case ColPictures: return table_ == DoAccess::PlanTable::Import ? tr("导入图片") : tr("导出图片");
    case ColPicturePath: return tr("图片路径");
    case ColCategory: return tr("分类");
    case ColParent: return tr("上层分类");
    // Without a checker the column does not exist, so its header is empty.
    case ColCheck: return checker_ ? QVariant(checkHeader_) : QVariant();
    default: return QVariant();
    }
}

QTableView *MakePlanGrid(const QString &name, const QString &accessibleName, PlanGridModel *model,
                         QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(name);
    v->setAccessibleName(accessibleName);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    // A path too long for its cell keeps its end in view: the file's own
    // name and the folders next to it (the whole path is the tooltip).
    v->setTextElideMode(Qt::ElideLeft);
    v->setWordWrap(false);
    // With AnyKeyPressed, typing in a selected cell starts editing it.
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::AnyKeyPressed);
    v->verticalHeader()->setDefaultSectionSize(22);
    v->verticalHeader()->setVisible(false);
    v->horizontalHeader()->setStretchLastSection(true);
    // Widths cover only the six plan columns. The last section stretches, so with a checker its
    // column takes the remaining width.
    const int widths[PlanGridModel::ColumnCount] = {36, 220, 60, 170, 80, 80};
    for (int c = 0; c < PlanGridModel::ColumnCount; ++c)
        v->setColumnWidth(c, widths[c]);
    return v;
}
