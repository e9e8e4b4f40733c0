// The item actions of the main window: selection, check marks, delete,
// refresh, browse as another format.
#include <QLocale>
#include <QStackedWidget>

#include <functional>

#include "database/doaccess_convert.h"
#include "database/doaccess_items.h"
#include "database/grid_access.h"
#include "database/tdm.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"
#include "prompt.h"

using DoAccess::GridQuery;


QString TMainFrm::SelectedItemIds()
{
    ItemTableView *v = CurrentGridView();
    if (!v)
        return QString();
    ItemGridModel *m = v->ItemModel();
    QStringList parts;
    if (v->AllSelected()) {
        TIntegerArray ids = DoAccess::GridItemIds(dm_, m->Which(), m->CategoryId(), m->Search());
        for (auto it = ids.crbegin(); it != ids.crend(); ++it)
            parts << QString::number(*it);
    } else {
        const QList<int> rows = v->SelectedRows();
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            const QVariant bID = m->Value(*it, QStringLiteral("bID"));
            if (!bID.isNull())
                parts << QString::number(bID.toLongLong());
        }
        // The focus ends on the row of the first entry of the list.
        if (!rows.isEmpty())
            v->selectionModel()->setCurrentIndex(m->index(rows.first(), qMax(0, v->currentIndex().column())),
                                                 QItemSelectionModel::NoUpdate);
    }
    return parts.join(u',');
}

bool TMainFrm::itemWrite(const std::function<bool(QString *)> &write)
{
    const QVariant key = CurrentKeyValue();
    releaseReads();
    QString message;
    bool ok = false;
    try {
        ok = write(&message);
    } catch (const DbError &e) {
        message = e.message();
    }
    // Read again also after a failure: the rows are shown as they are.
    try {
        RefreshItemQueries(key);
    } catch (const DbError &e) {
        if (ok) {
            ok = false;
            message = e.message();
        }
    }
    if (ok)
        itemActionSucceeded();
    else
        itemActionFailed(message);
    return ok;
}

namespace {
TIntegerArray idList(const QString &ids)
{
    TIntegerArray list;
    for (const QString &p : ids.split(u',', Qt::SkipEmptyParts))
        list << p.toInt();
    return list;
}
} // namespace

void TMainFrm::ApplyCheckMode(CheckMode mode)
{
    ItemTableView *v = CurrentGridView();
    const TCategory *c = SelectedCategory();
    if (!v || !c)
        return;
    ItemGridModel *m = v->ItemModel();
    // "Every row" under a filter is every row it finds, not the ones it
    // hides.
    if (v->AllSelected()) {
        const GridQuery which = m->Which();
        const int cID = m->CategoryId();
        const DoAccess::ItemSearch search = m->Search();
        itemWrite([&](QString *message) {
            return DoAccess::SetGridCategoryChecks(dm_, which, cID, int(mode), message, search);
        });
        return;
    }
    const TIntegerArray ids = idList(SelectedItemIds());
    if (ids.isEmpty())
        return;
    const TableKind kind = TableKindOfType(c->tID);
    itemWrite([&](QString *message) { return DoAccess::SetItemChecks(dm_, kind, ids, int(mode), message); });
}

void TMainFrm::UncheckAll()
{
    const TCategory *c = SelectedCategory();
    if (!c)
        return;
    const int cID = c->cID;
    itemWrite([&](QString *message) { return DoAccess::ClearCategoryChecks(dm_, cID, message); });
}

void TMainFrm::DeleteSelectedItems()
{
    ItemTableView *v = CurrentGridView();
    const TCategory *c = SelectedCategory();
    if (!v || !c)
        return;
    ItemGridModel *m = v->ItemModel();
    const qint64 count = v->AllSelected() ? m->TotalRows() : v->SelectedRows().size();
    if (count == 0)
        return;
    // The question names what goes; Enter answers No.
    if (!AskBeforeDeleting(
            this, windowTitle(),
            tr("删除分类【%1】中选中的 %2 件宝贝？它们将从所有格式中删除。").arg(c->cName, QLocale().toString(count))))
        return;
    if (v->AllSelected()) {
        const GridQuery which = m->Which();
        const int cID = m->CategoryId();
        const DoAccess::ItemSearch search = m->Search();
        itemWrite(
            [&](QString *message) { return DoAccess::DeleteGridCategoryItems(dm_, which, cID, message, search); });
        return;
    }
    const TIntegerArray ids = idList(SelectedItemIds());
    if (ids.isEmpty())
        return;
    const TableKind kind = TableKindOfType(c->tID);
    itemWrite([&](QString *message) { return DoAccess::DeleteItems(dm_, kind, ids, message); });
}

void TMainFrm::RefreshData()
{
    if (!SelectedCategory())
        return;
    try {
        RefreshItemQueries(CurrentKeyValue());
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
}

void TMainFrm::SelectAll()
{
    if (ItemTableView *v = CurrentGridView())
        v->SelectAllRows();
}

namespace {
GridQuery gridOf(BrowseFormat format)
{
    switch (format) {
    case BrowseFormat::Taobao: return GridQuery::Baby;
    case BrowseFormat::Paipai: return GridQuery::PP;
    case BrowseFormat::Generic: break;
    }
    return GridQuery::Base;
}
} // namespace

void TMainFrm::BrowseAsFormat(BrowseFormat format)
{
    const GridQuery which = gridOf(format);
    TCategory *c = SelectedCategory();
    GridLevel *level = Level(which);
    if (!c || !level)
        return;
    const int cID = c->cID;
    // A grid's view type (tID) is the number of its query: 1 generic,
    // 2 Taobao, 3 Paipai; the view type names the item table.
    const int viewType = int(which);
    const TableKind kind = TableKindOfType(viewType);
    // The view's table gets the category's items it does not hold yet
    // (nothing is written when it holds them all).
    itemWrite([&](QString *message) { return DoAccess::ConvertFromBaseData(dm_, kind, {cID}, message); });
    c->tID = viewType;
    try {
        setLevel(level);
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
}
