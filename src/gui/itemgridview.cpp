#include "itemgridview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "itemgridmodel.h"

// The footer under a view: "合计:" under the check column and the row count
// of the category under the name column, following the columns as they are
// resized and scrolled.
class GridFooter : public QWidget {
public:
    GridFooter(ItemTableView *view, QWidget *parent) : QWidget(parent), view_(view)
    {
        setFixedHeight(fontMetrics().height() + 8);
        setAutoFillBackground(true);
        QHeaderView *h = view->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
        connect(h, &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                qOverload<>(&QWidget::update));
    }
    QString CountText() const
    {
        const ItemGridModel *m = view_->ItemModel();
        return m && m->IsRead() ? QString::number(m->TotalRows()) : QString();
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
        const int offset = view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0;
        const auto drawUnder = [&](const QString &column, const QString &text) {
            const int c = m->ColumnOf(column);
            if (c < 0 || view_->isColumnHidden(c))
                return;
            const int x = view_->columnViewportPosition(c) + offset + view_->frameWidth();
            const QRect r(x + 3, 0, view_->columnWidth(c) - 6, height());
            p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
        };
        drawUnder(kCheckColumn, ItemTableView::tr("合计:"));
        drawUnder(view_->Layout().nameColumn, CountText());
    }

private:
    ItemTableView *view_;
};

ItemTableView::ItemTableView(const GridLayoutDef &layout, QWidget *parent)
    : QTableView(parent), layout_(layout)
{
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
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { extendAllSelection(first, last); });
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
    // A query read again resets the header; the layout of the same columns
    // comes back in one step.
    if (names == layoutColumns_ && h->restoreState(layoutState_))
        return;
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
    for (int visual = 0; visual < order.size(); ++visual) {
        const int from = h->visualIndex(order.at(visual));
        if (from != visual)
            h->moveSection(from, visual);
    }
    for (int c : order) {
        const int width = GridColumnWidth(names.at(c));
        if (columnWidth(c) != width)
            setColumnWidth(c, width);
    }
    layoutColumns_ = names;
    layoutState_ = h->saveState();
}

void ItemTableView::SelectAllRows()
{
    if (!model_)
        return;
    selecting_ = true;
    selectAll();
    selecting_ = false;
    allSelected_ = model_->IsOpen() && model_->TotalRows() > 0;
}

void ItemTableView::extendAllSelection(int first, int last)
{
    if (!allSelected_ || !selectionModel())
        return;
    selecting_ = true;
    const QItemSelection more(model_->index(first, 0), model_->index(last, model_->columnCount() - 1));
    selectionModel()->select(more, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selecting_ = false;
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
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ItemTableView::keyPressEvent(QKeyEvent *event)
{
    // The generic view moves from cell to cell with Enter as with Tab.
    if (layout_.enterMovesCell && state() != EditingState
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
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
    box->addWidget(view_, 1);
    box->addWidget(footer_);
}

void GridLevel::SetItemModel(ItemGridModel *model)
{
    view_->SetItemModel(model);
    connect(model, &ItemGridModel::Reopened, footer_, qOverload<>(&QWidget::update));
}

QString GridLevel::FooterCountText() const { return footer_->CountText(); }
