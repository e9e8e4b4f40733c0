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
        auto dialog = std::make_unique<TImportDataFrm>(dm_, this, this);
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
        auto dialog = std::make_unique<TExportDataFrm>(dm_, this, this);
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
    // The grids' statements go before the connection is replaced; after a
    // failed connection the window shows nothing of the old database.
    hooks.releaseConnection = [this] {
        for (ItemGridModel *m : std::as_const(models_))
            m->CloseQuery();
    };
    hooks.clearTree = [this] {
        ClearCategoryTreeUpdating(tvwCat, TreeReady);
        OpenItemQueries(0);
    };
    bool connected = false;
    {
        auto dialog = std::make_unique<TSetDBFrm>(dm_, hooks, this);
        dialog->FormCreate();
        connected = Prompts().Exec(*dialog) == Prompt::AnswerAccepted;
    }
    if (connected)
        OpenInterfaceData();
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

void TMainFrm::ReleaseGridReads() { releaseReads(); }

void TMainFrm::ReloadCategories(int cID)
{
    try {
        releaseReads();
        ReloadCategoryTree(dm_, tvwCat, TreeReady, &firstCategory_);
        if (!SelectCategoryNode(cID, tvwCat) && tvwCat->topLevelItemCount() > 0)
            SelectCategoryNodeFlat(firstCategory_, tvwCat);
        const TCategory *c = SelectedCategory();
        OpenItemQueries(c ? c->cID : 0);
    } catch (const DbError &e) {
        Inform(this, windowTitle(), QStringLiteral("打开界面数据失败，原因：") + e.message());
    }
}
