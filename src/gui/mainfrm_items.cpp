// The item actions of the main window: selection, check marks, delete,
// refresh, browse as another format.
#include <QStackedWidget>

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
        TIntegerArray ids = DoAccess::GridItemIds(dm_, m->Which(), m->CategoryId());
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

void TMainFrm::ApplyCheckMode(int mode)
{
    ItemTableView *v = CurrentGridView();
    const TCategory *c = SelectedCategory();
    if (!v || !c)
        return;
    ItemGridModel *m = v->ItemModel();
    bool ok = false;
    QString message;
    try {
        if (v->AllSelected()) {
            ok = DoAccess::SetGridCategoryChecks(dm_, m->Which(), m->CategoryId(), mode, &message);
        } else {
            const QString ids = SelectedItemIds();
            if (ids.isEmpty())
                return;
            TIntegerArray list;
            for (const QString &p : ids.split(u','))
                list << p.toInt();
            ok = DoAccess::SetItemChecks(dm_, TableKindOfType(c->tID), list, mode, &message);
        }
        if (!ok) {
            itemActionFailed(message);
            return;
        }
        RefreshItemQueries(CurrentKeyValue());
        itemActionSucceeded();
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
}

void TMainFrm::UncheckAll()
{
    const TCategory *c = SelectedCategory();
    if (!c)
        return;
    QString message;
    try {
        if (!DoAccess::ClearCategoryChecks(dm_, c->cID, &message)) {
            itemActionFailed(message);
            return;
        }
        RefreshItemQueries(CurrentKeyValue());
        itemActionSucceeded();
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
}

void TMainFrm::DeleteSelectedItems()
{
    if (!AskYesNo(this, windowTitle(), QStringLiteral("您确定要删除选中的数据吗？"), Prompt::Icon::Information))
        return;
    ItemTableView *v = CurrentGridView();
    const TCategory *c = SelectedCategory();
    if (!v || !c)
        return;
    ItemGridModel *m = v->ItemModel();
    QString message;
    try {
        bool ok = false;
        if (v->AllSelected()) {
            ok = DoAccess::DeleteGridCategoryItems(dm_, m->Which(), m->CategoryId(), &message);
        } else {
            const QString ids = SelectedItemIds();
            if (ids.isEmpty())
                return;
            TIntegerArray list;
            for (const QString &p : ids.split(u','))
                list << p.toInt();
            ok = DoAccess::DeleteItems(dm_, TableKindOfType(c->tID), list, &message);
        }
        if (!ok) {
            itemActionFailed(message);
            return;
        }
        RefreshItemQueries(CurrentKeyValue());
        itemActionSucceeded();
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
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

void TMainFrm::BrowseAsFormat(TableKind kind, int viewType, QWidget *level)
{
    TCategory *c = SelectedCategory();
    if (!c || !level)
        return;
    try {
        if (!DoAccess::CategoryHasItems(dm_, kind, c->cID)) {
            QString message;
            if (!DoAccess::ConvertFromBaseData(dm_, kind, {c->cID}, &message))
                itemActionFailed(message);
            RefreshItemQueries(CurrentKeyValue());
        }
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
    c->tID = viewType;
    setLevel(level);
}

void TMainFrm::OpenImportDialog(int kind)
{
    // The import dialog comes with its own change; until then the actions
    // that open it are disabled.
    Q_UNUSED(kind);
}

void TMainFrm::OpenExportDialog() {}

void TMainFrm::OpenDatabaseSettings() {}
