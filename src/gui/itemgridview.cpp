/*
 * Builds the item grid's table view, the footer under it, a delegate that toggles a check box
 * anywhere in its cell, and the level widget that stacks view over footer. GridLevel creates the
 * view and a GridFooter bound to it; SetItemModel passes the ItemGridModel to the view, which lays
 * out its columns through ApplyColumns when the model is attached and on each Reopened signal. The
 * footer repaints on header resizes and moves, horizontal scrolling and Reopened. ApplyColumns
 * saves the header state for the column list it laid out, so reading the same query again restores
 * it in one step. The view also tracks whether every row is selected and passes the current row to
 * the model as its indicator row.
 */
#include "itemgridview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <QVBoxLayout>

#include "itemgridmodel.h"

// The footer under a view: "合计:" under the check column and the row count
// of the category under the name column (under a search: the rows found
// and the category's, "N / total"), following the columns as they are
// resized and scrolled.
class GridFooter : public QWidget {
public:
    GridFooter(ItemTableView *view, QWidget *parent) : QWidget(parent), view_(view)
    {
        // One line of text plus 8 pixels; the connections below repaint whenever a column's
        // position can change, because paintEvent reads the positions from the view on every
        // paint.
        setFixedHeight(fontMetrics().height() + 8);
        setAutoFillBackground(true);
        QHeaderView *h = view->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                qOverload<>(&QWidget::update));
    }
    // Empty until the model has read its query, so a category that was taken or released but not
    // read yet shows no count; for example, 12 rows found out of 340 gives "12 / 340".
    QString CountText() const
    {
        const ItemGridModel *m = view_->ItemModel();
        if (!m || !m->IsRead())
            return QString();
        if (m->IsSearching())
            return QStringLiteral("%1 / %2").arg(m->TotalRows()).arg(m->CategoryRows());
        return QString::number(m->TotalRows());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().mid().color());
        p.drawLine(0, 0, width(), 0);
        const ItemGridModel *m = view_->ItemModel();
        if (!m)
            return;
        p.setPen(palette().windowText().color());
        // Column positions are relative to the viewport, so the vertical header's width (when
        // shown) and the frame width are added to turn them into footer coordinates.
        const int offset = view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0;
        // "合计:" stands under the check column and stays in view when the
        // grid scrolls sideways; the count stands under the name column, or
        // beside "合计:" when that column is scrolled out of view.
        const int left = offset + view_->frameWidth();
        const auto columnX = [&](const QString &column) {
            // -1 for a column the model lacks or the view hides; otherwise the viewport x, which
            // is negative once the column has scrolled off to the left.
            const int c = m->ColumnOf(column);
            return c < 0 || view_->isColumnHidden(c) ? -1 : view_->columnViewportPosition(c);
        };
        const QString total = ItemTableView::tr("合计:");
        // qMax pins the label to the left edge when the check column is missing or scrolled off to
        // the left.
        const int labelX = left + qMax(0, columnX(kCheckColumn)) + 3;
        p.drawText(QRect(labelX, 0, width() - labelX, height()), Qt::AlignVCenter | Qt::AlignLeft, total);
        const int nameX = columnX(view_->Layout().nameColumn);
        const int labelEnd = labelX + fontMetrics().horizontalAdvance(total) + 8;
        // Example: left 20 and check column at 0 give labelX 23; with "合计:" 30 px wide, labelEnd
        // is 61. A name column at 200 puts the count at 223; scrolled to -150 it would land at
        // -127, so the count goes to 61 instead.
        const int countX = nameX >= 0 && left + nameX + 3 >= labelEnd ? left + nameX + 3 : labelEnd;
        p.drawText(QRect(countX, 0, width() - countX, height()), Qt::AlignVCenter | Qt::AlignLeft, CountText());
    }

private:
    ItemTableView *view_;
};

// Toggles a check box when its cell is clicked anywhere, not only on the
// small box.
class CheckCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const Qt::ItemFlags flags = index.flags();
        // Only cells that are both checkable and enabled are handled here; every other cell keeps
        // the default behaviour.
        if ((flags & Qt::ItemIsUserCheckable) && (flags & Qt::ItemIsEnabled)) {
            if (event->type() == QEvent::MouseButtonRelease) {
                auto *mouse = static_cast<QMouseEvent *>(event);
                // Any left release inside the cell's rectangle sets the opposite of the current
                // state; setData's result tells the view whether the event was used.
                if (mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint())) {
                    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
                }
            }
            // Returning true also stops the view from using this double click to open an editor on
            // the check cell.
            if (event->type() == QEvent::MouseButtonDblClick)
                return true; // its release toggles again, as on the box
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

ItemTableView::ItemTableView(const GridLayoutDef &layout, QWidget *parent)
    : QTableView(parent), layout_(layout)
{
    // Parented to the view, so the delegate is deleted with it.
    setItemDelegate(new CheckCellDelegate(this));
    setObjectName(layout.viewName);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(18);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    setTabKeyNavigation(true);
    // The inactive highlight is 20% lighter, so the selection still shows when the view has no
    // focus. Highlighted text is black on a light colour (lightness above 160 of 255) and white
    // otherwise; for example, lightness 200 gives black.
    if (layout.selection.isValid()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Active, QPalette::Highlight, layout.selection);
        pal.setColor(QPalette::Inactive, QPalette::Highlight, layout.selection.lighter(120));
        const QColor text = layout.selection.lightness() > 160 ? Qt::black : Qt::white;
        pal.setColor(QPalette::Active, QPalette::HighlightedText, text);
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
        setPalette(pal);
    }
}

void ItemTableView::SetItemModel(ItemGridModel *model)
{
    model_ = model;
    setModel(model);
    // A re-read replaces the rows that "every row" covered, so the flag is dropped and the columns
    // are laid out again.
    connect(model, &ItemGridModel::Reopened, this, [this] {
        allSelected_ = false;
        ApplyColumns();
    });
    ApplyColumns();
}

void ItemTableView::ApplyColumns()
{
    if (!model_)
        return;
    QHeaderView *h = horizontalHeader();
    const QStringList &names = model_->ColumnNames();
    if (names.isEmpty() || model_->columnCount() == 0)
        return;
    // fitNow is true only the first time rows are seen while the widths are not yet fitted; saved
    // widths given through SetColumnWidths mark the widths as fitted, so they skip this step.
    const bool fitNow = !fitted_ && model_->rowCount() > 0;
    // A query read again resets the header; the layout of the same columns
    // comes back in one step.
    if (names == layoutColumns_ && !fitNow && h->restoreState(layoutState_))
        return;
    // Model column indexes in the layout's order; layout names the model lacks are skipped, and
    // model columns outside the layout are hidden below.
    QList<int> order;
    for (const QString &name : layout_.columns) {
        const int c = model_->ColumnOf(name);
        if (c >= 0)
            order << c;
    }
    for (int c = 0; c < names.size(); ++c) {
        const bool hide = !order.contains(c);
        if (isColumnHidden(c) != hide)
            setColumnHidden(c, hide);
    }
    // The sections are placed in ascending visual order, so each move leaves the positions already
    // settled untouched.
    for (int visual = 0; visual < order.size(); ++visual) {
        const int from = h->visualIndex(order.at(visual));
        if (from != visual)
            h->moveSection(from, visual);
    }
    // The widths: kept from the last session, else fitted to the rows shown
    // (once), else the built-in ones until a category with rows is shown.
    const bool keepCurrent = names == layoutColumns_ && !fitNow;
    for (int c : order) {
        const QString &name = names.at(c);
        // A saved width wins; a missing or non-positive entry falls back to the fitted, current or
        // built-in width.
        int width = widths_.value(name, -1);
        if (width <= 0)
            width = fitNow ? fittedWidth(c) : keepCurrent ? columnWidth(c) : GridColumnWidth(name);
        if (columnWidth(c) != width)
            setColumnWidth(c, width);
    }
    fitted_ = fitted_ || fitNow;
    layoutColumns_ = names;
    // Saved after every change above, so the next re-read of the same columns restores exactly
    // this header.
    layoutState_ = h->saveState();
}

int ItemTableView::fittedWidth(int column) const
{
    const QString name = model_->ColumnNames().value(column);
    // The check column always keeps its built-in width.
    if (name == kCheckColumn)
        return GridColumnWidth(name);
    const QFontMetrics fm = fontMetrics();
    QList<int> widths;
    // Measures at most the first batch of rows.
    const int rows = qMin(model_->rowCount(), int(ItemGridModel::kFirstBatch));
    for (int r = 0; r < rows; ++r)
        widths << fm.horizontalAdvance(model_->index(r, column).data().toString());
    std::sort(widths.begin(), widths.end());
    // The usual width: what nine rows in ten need.
    const int usual = widths.isEmpty() ? 0 : widths.at(qMin(int(widths.size()) - 1, int(widths.size()) * 9 / 10));
    const int header = horizontalHeader()->fontMetrics().horizontalAdvance(name) + 24;
    const int limit = name == layout_.nameColumn ? 400 : GridColumnWidth(name) > 100 ? GridColumnWidth(name) : 240;
    // Example: a header of 80 and a usual width of 150 give max(80, 162) = 162, under a limit of
    // 240. The name column is capped at 400. The floor is 40, and the cap is never below the
    // header, so the header always fits.
    return qBound(40, qMax(header, usual + 12), qMax(limit, header));
}

QHash<QString, int> ItemTableView::ColumnWidths() const
{
    QHash<QString, int> widths = widths_;
    // Until the widths are fitted and a layout exists, the saved widths are returned unchanged.
    if (!model_ || !fitted_ || layoutColumns_.isEmpty())
        return widths;
    for (int c = 0; c < layoutColumns_.size(); ++c)
        if (!isColumnHidden(c))
            widths.insert(layoutColumns_.at(c), columnWidth(c));
    return widths;
}

void ItemTableView::SetColumnWidths(const QHash<QString, int> &widths)
{
    widths_ = widths;
    fitted_ = fitted_ || !widths.isEmpty();
    // Clearing the remembered columns makes ApplyColumns redo the whole layout instead of
    // restoring the old header state, so the new widths take effect.
    layoutColumns_.clear();
    ApplyColumns();
}

void ItemTableView::SelectAllRows()
{
    if (!model_)
        return;
    // Keeps selectionChanged from ending "every row" while selectAll itself changes the selection.
    selecting_ = true;
    selectAll();
    selecting_ = false;
    // TotalRows counts rows not read yet too, so this flag means every row shown; an empty or
    // unopened model never counts as all selected.
    allSelected_ = model_->IsOpen() && model_->TotalRows() > 0;
}

void ItemTableView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // A row taken out of the selection by the user ends "every row".
    if (!selecting_ && allSelected_ && !deselected.isEmpty())
        allSelected_ = false;
}

void ItemTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // -1 when there is no current index, which clears the indicator.
    if (model_)
        model_->SetIndicatorRow(current.isValid() ? current.row() : -1);
}

QList<int> ItemTableView::SelectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows follows the selection ranges, not the row order, hence the sort.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ItemTableView::keyPressEvent(QKeyEvent *event)
{
    // The generic view moves from cell to cell with Enter as with Tab.
    if (layout_.enterMovesCell && state() != EditingState
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        // Moves as Tab would. At the last cell an invalid index leaves the current cell where it
        // is; the key is consumed either way, so Enter neither starts editing nor reaches the base
        // class.
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        return;
    }
    QTableView::keyPressEvent(event);
}

GridLevel::GridLevel(const GridLayoutDef &layout, QWidget *parent) : QWidget(parent)
{
    setObjectName(layout.levelName);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    view_ = new ItemTableView(layout, this);
    footer_ = new GridFooter(view_, this);
    footer_->setObjectName(layout.viewName + QStringLiteral("_Footer"));
    // Stretch 1 gives the view all spare height; the footer keeps its fixed height.
    box->addWidget(view_, 1);
    box->addWidget(footer_);
}

void GridLevel::SetItemModel(ItemGridModel *model)
{
    view_->SetItemModel(model);
    // The count changes on a re-read even when no column moves, so the footer repaints on Reopened
    // as well.
    connect(model, &ItemGridModel::Reopened, footer_, qOverload<>(&QWidget::update));
}

QString GridLevel::FooterCountText() const { return footer_->CountText(); }
