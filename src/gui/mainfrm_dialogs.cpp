// The import, export and database settings dialogs as the main window
// opens them, and what the dialogs ask of the main window.
#include <QTreeWidget>

#include <memory>

#include "categorytree.h"
#include "database/tdm.h"
#include "exportdatafrm.h"
#include "importdatafrm.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"
#include "prompt.h"
#include "setdbfrm.h"

void TMainFrm::OpenImportDialog(TableKind kind)
{
    const QVariant key = CurrentKeyValue();
    {
        DataDialogHooks hooks = DialogHooks();
        // An import that ran ends the undo of the last batch edit.
        hooks.showCategory = [this, show = hooks.showCategory](int cID) {
            forgetBatchEdit();
            show(cID);
        };
        auto dialog = std::make_unique<TImportDataFrm>(dm_, hooks, this);
        dialog->SetKind(kind);
        dialog->FormCreate();
        Prompts().Exec(*dialog);
        dialog->FormClose();
    }
    // A run let go of the grid's statement: the view is read again (after a
    // successful import the dialog has shown the new category already).
    reopenActiveView(key);
}

void TMainFrm::OpenExportDialog()
{
    const QVariant key = CurrentKeyValue();
    {
        auto dialog = std::make_unique<TExportDataFrm>(dm_, DialogHooks(), this);
        dialog->FormCreate();
        Prompts().Exec(*dialog);
        dialog->FormClose();
    }
    // An export may have copied items into the Taobao or Paipai table.
    reopenActiveView(key);
}

void TMainFrm::OpenDatabaseSettings()
{
    TSetDBFrm::Hooks hooks;
    hooks.connectionInUse = [this] { return connection_; };
    // The grids' statements go before the connection is replaced.
    hooks.releaseConnection = [this] {
        for (ItemGridModel *m : std::as_const(models_))
            m->CloseQuery();
    };
    // The new source failed after all and the old database is open again:
    // the window shows it as it did.
    hooks.connectionRestored = [this] {
        const TCategory *c = SelectedCategory();
        try {
            OpenItemQueries(c ? c->cID : 0);
        } catch (const DbError &e) {
            itemActionFailed(e.message());
        }
    };
    hooks.connectionLost = [this] {
        forgetBatchEdit();
        ClearCategoryTreeUpdating(tvwCat, TreeReady);
        OpenItemQueries(0);
    };
    QString connected;
    {
        auto dialog = std::make_unique<TSetDBFrm>(dm_, hooks, this);
        dialog->FormCreate();
        if (Prompts().Exec(*dialog) == Prompt::AnswerAccepted)
            connected = dialog->Connected();
    }
    if (!connected.isEmpty()) {
        // The kept undo names items of the database left behind.
        forgetBatchEdit();
        connection_ = connected;
        OpenInterfaceData();
    }
}

void TMainFrm::reopenActiveView(const QVariant &key)
{
    try {
        if (ItemTableView *v = CurrentGridView())
            openView(v, key);
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
}

DataDialogHooks TMainFrm::DialogHooks()
{
    DataDialogHooks hooks;
    hooks.caption = [this] { return windowTitle(); };
    hooks.releaseGridReads = [this] { releaseReads(); };
    hooks.selectedCategory = [this] {
        const TCategory *c = SelectedCategory();
        return c ? c->cID : 0;
    };
    hooks.showCategory = [this](int cID) { reloadCategories(cID); };
    return hooks;
}

void TMainFrm::reloadCategories(int cID)
{
    try {
        releaseReads();
        ReloadCategoryTree(dm_, tvwCat, TreeReady, &firstCategory_);
        if (!SelectCategoryNode(cID, tvwCat) && tvwCat->topLevelItemCount() > 0)
            SelectCategoryNodeFlat(firstCategory_, tvwCat);
        const TCategory *c = SelectedCategory();
        OpenItemQueries(c ? c->cID : 0);
    } catch (const DbError &e) {
        openDataFailed(e);
    }
}
