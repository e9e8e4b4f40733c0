/*
 * Runs the main window's start-up and shutdown and links the category tree to three item grid
 * models, the description pane, the picture strip and the status bar. The constructor makes one
 * model per grid query and routes its failures and successes to the first status panel. FormCreate
 * starts the database, loads the settings, restores the window state, then fills the tree and
 * gives every model the first category. A category change hands the category to all models but
 * reads only the shown view's; the others are read when setLevel shows them. Statements are closed
 * before the connection, and RefreshItemQueries releases them all before reading again.
 */
#include "mainfrm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTreeWidget>

#include "categorytree.h"
#include "common/messages.h"
#include "common/onlineservices.h"
#include "common/settings.h"
#include "common/version.h"
#include "database/dbconnection.h"
#include "database/doaccess_schema.h"
#include "database/grid_access.h"
#include "database/tdm.h"
#include "database/item_pictures.h"
#include "descriptionpane.h"
#include "dialogtexts.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "picturestrip.h"
#include "prompt.h"
#include "windowstate.h"

using DoAccess::GridQuery;

TMainFrm::TMainFrm(TDm &dm, QWidget *parent) : QMainWindow(parent), dm_(dm)
{
    setObjectName(QStringLiteral("MainFrm"));
    for (GridQuery q : {GridQuery::Base, GridQuery::Baby, GridQuery::PP}) {
        auto *m = new ItemGridModel(dm_, q, this);
        // Only the Baby query's description can be edited.
        m->SetDescriptionEditable(q == GridQuery::Baby);
        connect(m, &ItemGridModel::PostFailed, this, &TMainFrm::itemActionFailed);
        connect(m, &ItemGridModel::Posted, this, &TMainFrm::itemActionSucceeded);
        // The status bar counts the items of the view shown.
        for (auto signal : {&ItemGridModel::Posted, &ItemGridModel::Reopened})
            connect(m, signal, this, [this, m] {
                // Refreshes the counts only when the signalling model backs the view shown, so an
                // edit or re-read in a hidden view leaves the status bar alone.
                if (CurrentGridView() && CurrentGridView()->ItemModel() == m)
                    updateStatus();
            });
        models_.insert(q, m);
    }
    buildActions();
    buildLayout();
    buildTray();
}

TMainFrm::~TMainFrm()
{
    // The models' statements go before the connection does.
    for (ItemGridModel *m : std::as_const(models_))
        m->CloseQuery();
}

bool TMainFrm::FormCreate()
{
    setWindowTitle(GetAppCaption());
    setAccessibleName(GetAppCaption());
    RzTrayIcon->setToolTip(windowTitle());

    // The database chosen for the program (--db, FERROWIND_DB), else the
    // file Data2.db of the application folder, created when missing; then
    // any missing table is added.
    LastError.clear();
    // LastError is cleared beforehand, so only this start's text is shown; a true result from
    // HandleStartupError means start-up stopped.
    if (HandleStartupError(DoAccess::StartDatabase(dm_, &LastError)))
        return false;
    // Records the connection actually used: the one chosen, else one built from the default
    // database path.
    connection_ = DbChoice::Chosen().isEmpty() ? TDm::ConnectionStringFor(TDm::DatabasePath()) : DbChoice::Chosen();
    if (HandleSettingsError(LoadSettings(sgAll)))
        return false;
    // Runs before the first read, so the saved column widths reach the views before any rows do.
    restoreWindowState();
    OpenInterfaceData();
    return true;
}

bool TMainFrm::HandleStartupError(bool ok)
{
    if (ok)
        return false;
    // A failed step always stops start-up, also when it left no text.
    if (LastError.isEmpty())
        LastError = FatalErrorText(tr("打开数据库失败，错误信息："), QStringLiteral("unknown error"));
    showOnStart_ = false;
    // Yes opens the registration help page; either answer stops start-up.
    if (AskYesNo(nullptr, windowTitle(), LastError))
        OpenUrlOrSay(nullptr, windowTitle(), OnlineServices::PageUrl(OnlineServices::Page::RegistrationHelp));
    return true;
}

bool TMainFrm::HandleSettingsError(bool ok)
{
    if (ok)
        return false;
    ShowError(nullptr, windowTitle(), DialogTexts::InitFailed() + QStringLiteral("\r\n\r\n") + SupportContactBlock());
    showOnStart_ = false;
    return true;
}

void TMainFrm::OpenInterfaceData()
{
    try {
        ReloadCategoryTree(dm_, tvwCat, TreeReady, &firstCategory_);
        if (tvwCat->topLevelItemCount() > 0) {
            SelectCategoryNodeFlat(firstCategory_, tvwCat);
            if (const TCategory *c = SelectedCategory())
                OpenItemQueries(c->cID);
        } else {
            // An empty tree opens every query with category 0, which also clears the description
            // and pictures.
            OpenItemQueries(0);
        }
    } catch (const DbError &e) {
        // Any DbError from filling the tree or opening the queries is shown in a dialog.
        openDataFailed(e);
    }
}

void TMainFrm::openDataFailed(const DbError &e)
{
    Inform(this, windowTitle(), tr("打开界面数据失败，原因：") + e.message());
}

void TMainFrm::FormClose()
{
    for (ItemGridModel *m : std::as_const(models_))
        m->CloseQuery();
    dm_.Close();
}

void TMainFrm::closeEvent(QCloseEvent *event)
{
    // Saved first, while the splitters and views still hold their sizes; the tray icon is hidden
    // so it does not outlive the window.
    saveWindowState();
    FormClose();
    if (RzTrayIcon)
        RzTrayIcon->hide();
    event->accept();
}

namespace {
QString viewKey(GridQuery q)
{
    // The keys under which each view's column widths are stored in the window state.
    return q == GridQuery::Baby ? QStringLiteral("Baby")
           : q == GridQuery::PP ? QStringLiteral("PP")
                                : QStringLiteral("Base");
}
} // namespace

void TMainFrm::restoreWindowState()
{
    const WindowState state = LoadWindowState();
    if (state.size.isValid()) {
        // expandedTo keeps the window at least as large as its minimum size hint; the window is
        // then centred on its screen's available area.
        resize(state.size.expandedTo(minimumSizeHint()));
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    if (state.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // A saved splitter list is used only when its length matches the splitter's panes; any other
    // list is ignored.
    if (state.treeSplitter.size() == cxSplitter1->count())
        cxSplitter1->setSizes(state.treeSplitter);
    if (state.paneSplitter.size() == cxSplitter2->count())
        cxSplitter2->setSizes(state.paneSplitter);
    if (state.pictureSplitter.size() == cxSplitter3->count())
        cxSplitter3->setSizes(state.pictureSplitter);
    for (auto it = levels_.cbegin(); it != levels_.cend(); ++it)
        if (state.columns.contains(viewKey(it.key())))
            it.value()->View()->SetColumnWidths(state.columns.value(viewKey(it.key())));
}

void TMainFrm::saveWindowState()
{
    WindowState state;
    state.maximized = isMaximized();
    // When maximized, the normal geometry's size is stored, so the window returns to it when no
    // longer maximized.
    state.size = state.maximized ? normalGeometry().size() : size();
    state.treeSplitter = cxSplitter1->sizes();
    state.paneSplitter = cxSplitter2->sizes();
    state.pictureSplitter = cxSplitter3->sizes();
    for (auto it = levels_.cbegin(); it != levels_.cend(); ++it) {
        const QHash<QString, int> widths = it.value()->View()->ColumnWidths();
        // Views with no widths to keep are left out of the state.
        if (!widths.isEmpty())
            state.columns.insert(viewKey(it.key()), widths);
    }
    // Settings that cannot be written are no reason to keep the window open.
    SaveWindowState(state);
}

TCategory *TMainFrm::SelectedCategory() const { return CategoryOf(tvwCat->currentItem()); }

ItemGridModel *TMainFrm::Model(GridQuery which) const { return models_.value(which); }

GridLevel *TMainFrm::Level(GridQuery which) const { return levels_.value(which); }

ItemTableView *TMainFrm::CurrentGridView() const
{
    for (GridLevel *l : levels_)
        if (l == cxGrid->currentWidget())
            return l->View();
    return nullptr; // the Youa level has no data view
}

void TMainFrm::setLevel(GridLevel *level)
{
    cxGrid->setCurrentWidget(level);
    if (ItemTableView *v = CurrentGridView()) {
        // Reads the shown view when needed, then points the pane at its current row, or at none
        // (-1).
        openView(v, QVariant());
        const QModelIndex cur = v->currentIndex();
        focusedRowChanged(v->ItemModel()->Which(), cur.isValid() ? cur.row() : -1);
    }
    updateStatus();
}

void TMainFrm::openView(ItemTableView *v, const QVariant &key)
{
    ItemGridModel *m = v->ItemModel();
    // An already read view keeps its current row and scroll position.
    if (m->IsRead())
        return;
    // The larger of the current column and the check column, at least 0: current 3 with check 0
    // gives 3; no current (-1) and no check column (-1) give 0.
    const int column = qMax(0, qMax(v->currentIndex().column(), m->ColumnOf(kCheckColumn)));
    m->EnsureOpen();
    if (m->rowCount() == 0) {
        // A category without items has no description to show.
        WebBrowser->ShowDescription(QString());
        lvwPictures->ShowItem({});
        return;
    }
    // RowOfKey may read further rows; a key that is missing or not given falls back to the first
    // row.
    int row = key.isValid() ? m->RowOfKey(key) : -1;
    if (row < 0)
        row = 0;
    v->setCurrentIndex(m->index(row, column));
    v->scrollTo(m->index(row, column));
}

void TMainFrm::releaseReads()
{
    // Each model keeps its category and is read again by EnsureOpen when its view is next opened.
    for (ItemGridModel *m : std::as_const(models_))
        m->Release();
}

void TMainFrm::tvwCatChange()
{
    // Ignores changes until the tree has been filled.
    if (!TreeReady)
        return;
    const TCategory *c = SelectedCategory();
    if (tvwCat->topLevelItemCount() > 0 && c) {
        try {
            OpenItemQueries(c->cID);
        } catch (const DbError &e) {
            // A failure here goes to the first status panel rather than a dialog.
            itemActionFailed(e.message());
        }
    }
}

void TMainFrm::OpenItemQueries(int cID)
{
    // The three queries take the category; the active view's is read now,
    // the others when their view is shown.
    for (ItemGridModel *m : std::as_const(models_))
        m->SetCategory(cID);
    if (ItemTableView *v = CurrentGridView())
        openView(v, QVariant());
    // No category means no item, so the pane and the pictures are cleared.
    if (cID <= 0) {
        WebBrowser->ShowDescription(QString());
        lvwPictures->ShowItem({});
    }
}

void TMainFrm::RefreshItemQueries(const QVariant &key)
{
    // Every statement goes before any is run again, so the new reads see
    // the file as it is now.
    releaseReads();
    if (ItemTableView *v = CurrentGridView())
        openView(v, key);
}

QVariant TMainFrm::CurrentKeyValue() const
{
    // The key is always the active view's own key column (bID, ID or pID,
    // matched exactly), whatever view type the category has: it exists in
    // every data view and names exactly the focused row.
    const ItemTableView *v = CurrentGridView();
    if (!v)
        return QVariant();
    const QModelIndex cur = v->currentIndex();
    if (!cur.isValid())
        return QVariant();
    return v->ItemModel()->Value(cur.row(), v->ItemModel()->KeyColumn());
}

void TMainFrm::focusedRowChanged(GridQuery which, int row)
{
    const TCategory *c = SelectedCategory();
    if (!c || !WebBrowser)
        return;
    // The pane follows the view that matches the category's view type.
    if (c->tID != int(which))
        return;
    if (CurrentGridView() && CurrentGridView()->ItemModel()->Which() != which)
        return;
    ItemGridModel *m = Model(which);
    // The description column's name depends on the query; with no focused row, the pane shows an
    // empty description and no pictures.
    const QVariant cell = row >= 0 ? m->Value(row, DoAccess::GridDescriptionColumn(which)) : QVariant();
    WebBrowser->ShowDescription(cell.toString());
    lvwPictures->ShowItem(row < 0 ? QStringList()
                                  : DoAccess::ItemPictureNames(which, [&](const QString &column) {
                                        return m->Value(row, column).toString();
                                    }));
}

void TMainFrm::updateStatus()
{
    // Panel 2: the items of the category in the view and how many are
    // checked; panel 3: the category's name and import path.
    const ItemTableView *v = CurrentGridView();
    const TCategory *c = SelectedCategory();
    // Clears the panels when there is no view, no category, or the model is not read, so counts
    // never show for rows that were not read.
    if (!v || !c || !v->ItemModel()->IsRead()) {
        statusPanels_[1]->clear();
        statusPanels_[2]->clear();
        return;
    }
    const ItemGridModel *m = v->ItemModel();
    qint64 checked = 0;
    try {
        // CheckedRows may query the database; on failure, 0 is shown and the message goes to the
        // first panel.
        checked = m->CheckedRows();
    } catch (const DbError &e) {
        itemActionFailed(e.message());
    }
    const QLocale locale;
    statusPanels_[1]->setText(
        tr("共 %1 件宝贝，已勾选 %2 件").arg(locale.toString(m->TotalRows()), locale.toString(checked)));
    const QString where = c->cImPath.isEmpty() ? c->cName : c->cName + QStringLiteral("  ") + c->cImPath;
    statusPanels_[2]->setText(where);
    statusPanels_[2]->setToolTip(where);
}

QString TMainFrm::StatusText(int panel) const
{
    if (panel < 1 || panel > 3)
        return QString();
    // Panels 1 to 3 map to statusPanels_[0] to [2]; any other number gives an empty text.
    return statusPanels_[panel - 1]->text();
}

void TMainFrm::itemActionFailed(const QString &message)
{
    // Holds the latest failure until the next success clears both it and the panel.
    LastError = message;
    statusPanels_[0]->setText(message);
    statusPanels_[0]->setToolTip(message);
}

void TMainFrm::itemActionSucceeded()
{
    LastError.clear();
    statusPanels_[0]->clear();
    statusPanels_[0]->setToolTip(QString());
}
