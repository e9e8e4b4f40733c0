/*
 * Implements the shared base of the import and export dialogs: one plan table, chosen at
 * construction, with a grid model over it, and a settings group loaded into the subclass's
 * controls and saved back on close. Every write to the plan, clearing it or removing rows, first
 * asks the opener to release its grid reads through the hooks. A failed write is reported with a
 * prefix for that table, and the plan is read again either way. Closing goes through done, which
 * runs FormClose at most once.
 */
#include "datadialog.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSet>
#include <QTableView>

#include "common/version.h"
#include "database/doaccess_plan.h"
#include "database/tdm.h"
#include "dialogtexts.h"
#include "plangrid.h"
#include "prompt.h"

DataDialog::DataDialog(TDm &dm, DoAccess::PlanTable table, SettingsGroup group, DataDialogHooks hooks,
                       QWidget *parent)
    : QDialog(parent), dm_(dm), hooks_(std::move(hooks)), table_(table), group_(group)
{
    planModel = new PlanGridModel(dm_, table, this);
    planModel->setObjectName(table == DoAccess::PlanTable::Import ? QStringLiteral("AdqIm")
                                                                  : QStringLiteral("AdqEx"));
    // Failures that the model reports through PostFailed are shown with the store prefix of this
    // dialog's table.
    connect(planModel, &PlanGridModel::PostFailed, this,
            [this](const QString &message) { ShowError(this, windowTitle(), planTexts().storeFailed + message); });
}

void DataDialog::loadSettings()
{
    if (LoadSettings(group_))
        loadControls();
    else
        ShowError(this, windowTitle(), DialogTexts::SettingsLoadFailed());
}

void DataDialog::FormClose()
{
    // done calls this, and the owner may call it too; the closed_ flag lets only the first call
    // save.
    if (closed_)
        return;
    closed_ = true;
    // The model is closed first, then the controls are copied into the settings and the group is
    // written. A failed write is reported but does not stop the close.
    planModel->Close();
    saveControls();
    if (!SaveSettings(group_))
        ShowError(this, windowTitle(), DialogTexts::SettingsSaveFailed());
}

void DataDialog::done(int result)
{
    // QDialog's accept and reject both end in done, so the settings are saved after a cancel as
    // well.
    FormClose();
    QDialog::done(result);
}

void DataDialog::reloadPlan()
{
    try {
        planModel->Reload();
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), planTexts().readFailed + e.message());
    }
}

void DataDialog::clearPlan()
{
    // The opener's grid statements must let go before the plan table is written.
    releaseGridReads();
    QString message;
    const bool ok = table_ == DoAccess::PlanTable::Import ? DoAccess::ClearImportPlan(dm_, &message)
                                                          : DoAccess::ClearExportPlan(dm_, &message);
    if (!ok)
        ShowError(this, windowTitle(), planTexts().clearFailed + message);
    // The plan is read again whether or not the clear succeeded, so the grid shows what the table
    // now holds.
    reloadPlan();
}

void DataDialog::allowRowRemoval(QTableView *grid, const QString &actionName)
{
    auto *remove = new QAction(tr("从表格中移除(&R)"), grid);
    remove->setObjectName(actionName);
    remove->setShortcut(QKeySequence::Delete);
    // Only the grid's own Delete: in a cell being edited the key deletes
    // text.
    remove->setShortcutContext(Qt::WidgetShortcut);
    remove->setShortcutVisibleInContextMenu(true);
    grid->addAction(remove);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(remove, &QAction::triggered, this, [this, grid] { removePlanRows(grid); });
}

void DataDialog::removePlanRows(QTableView *grid)
{
    QSet<int> rows;
    // selectedIndexes has one entry per selected cell, and the set keeps one per row. For example,
    // two full rows of a three-column grid give six indexes and two rows.
    for (const QModelIndex &i : grid->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    // With nothing selected, the current row, if there is one, is removed instead.
    if (rows.isEmpty() && grid->currentIndex().isValid())
        rows.insert(grid->currentIndex().row());
    QList<int> ids;
    // Row numbers are turned into plan ids, which is what DeletePlanRows takes.
    for (int r : std::as_const(rows))
        ids << planModel->Row(r).id;
    // With no ids there is no database call and no reload.
    if (ids.isEmpty())
        return;
    releaseGridReads();
    QString message;
    if (!DoAccess::DeletePlanRows(dm_, table_, ids, &message))
        ShowError(this, windowTitle(), planTexts().removeFailed + message);
    reloadPlan();
}

void DataDialog::releaseGridReads()
{
    // An empty hook, as in a dialog opened on its own, makes this do nothing.
    if (hooks_.releaseGridReads)
        hooks_.releaseGridReads();
}

// Falls back to the application caption when the opener gives none.
QString DataDialog::openerCaption() const { return hooks_.caption ? hooks_.caption() : GetAppCaption(); }

DataDialog::PlanTexts DataDialog::planTexts() const
{
    // The texts follow the field order of PlanTexts: read, clear, store, remove.
    if (table_ == DoAccess::PlanTable::Import)
        return {tr("读取导入文件失败，原因："), tr("清空导入文件失败，原因："), tr("保存导入信息失败，原因："),
                tr("移除导入文件失败，原因：")};
    return {tr("读取导出文件失败，原因："), tr("清空导出文件失败，原因："), tr("保存导出信息失败，原因："),
            tr("移除导出文件失败，原因：")};
}
