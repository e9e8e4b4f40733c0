#pragma once
#include <QHash>
#include <QMainWindow>

#include <functional>

#include "common/tablekind.h"
#include "common/types.h"
#include "datadialog.h"
#include "database/batch_edit.h"
#include "database/item_queries.h"

namespace OnlineServices {
enum class Page;
}

// What 勾选(&O), 反向勾选(&U) and 取消勾选(&U) do to the check marks of the
// selected rows (the numbers are the item store's modes).
enum class CheckMode { Check = 0, Toggle = 1, Uncheck = 2 };

// The views the browse actions show a category in.
enum class BrowseFormat { Generic, Taobao, Paipai };

class DescriptionPane;
class PictureStrip;
class GridLevel;
class ItemGridModel;
class ItemTableView;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QSystemTrayIcon;
class QTreeWidget;
class QTreeWidgetItem;
class DbError;
class TDm;

// The main window: the category tree on the left, the grid with its three
// views on the right and the description pane with the picture strip under
// it; menus, toolbars, pop-up menus, the status bar and the tray icon. Its parts live in
// separate files: mainfrm_layout.cpp (widgets), mainfrm_actions.cpp (the
// action table), mainfrm_items.cpp (item actions), mainfrm_category.cpp
// (category actions), mainfrm_dialogs.cpp (the import, export and database
// settings dialogs), mainfrm_batchedit.cpp (batch edit and its undo),
// mainfrm_tray.cpp (tray, status bar, online services).
class TMainFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFrm(TDm &dm, QWidget *parent = nullptr);
    ~TMainFrm() override;

    // Start-up: caption, database bootstrap, settings, category tree. False
    // when start-up must stop (the window is then never shown).
    bool FormCreate();
    bool HandleStartupError(bool ok);
    bool HandleSettingsError(bool ok);
    void OpenInterfaceData();
    void FormClose();
    bool ShowOnStart() const { return showOnStart_; }

    // Error text of the last database operation of start-up or of an item
    // action; empty after success.
    QString LastError;
    // False while the category tree is being rebuilt.
    bool TreeReady = false;

    // The grid.
    ItemTableView *CurrentGridView() const;
    ItemGridModel *Model(DoAccess::GridQuery which) const;
    GridLevel *Level(DoAccess::GridQuery which) const;
    QString SelectedItemIds();
    void ApplyCheckMode(CheckMode mode);
    void UncheckAll();
    void DeleteSelectedItems();
    void RefreshData();
    void SelectAll();
    // Copies the category's generic items the view's table does not hold
    // yet, gives the category that view type (in memory) and shows the view.
    void BrowseAsFormat(BrowseFormat format);
    // The import dialog (Taobao4, Paipai or Youa) and the export
    // dialog, each created for one use and shown modally
    // (mainfrm_dialogs.cpp).
    void OpenImportDialog(TableKind kind);
    void OpenExportDialog();
    // What the import and export dialogs ask of the window: its caption,
    // every grid statement let go before a run writes, the selected
    // category, the tree read again with a category selected.
    DataDialogHooks DialogHooks();
    // The connection text of the database in use (with its password, if
    // it has one).
    QString ConnectionInUse() const { return connection_; }
    // The database settings dialog, created for one use and shown modally;
    // after it connected to another database the tree and the grids are
    // read from that one (mainfrm_dialogs.cpp).
    void OpenDatabaseSettings();
    // "批量修改...": the batch edit dialog on the selected category; after
    // an edit the grid is read again, the status bar counts the changed
    // items and "撤销批量修改" can undo it (mainfrm_batchedit.cpp).
    void OpenBatchEditDialog();
    // "撤销批量修改": the last batch edit undone, then no longer undoable.
    void UndoLastBatchEdit();
    // Opens the three grid queries on a category (0: none).
    void OpenItemQueries(int cID);
    // Reads the three grid queries again; the active view's focus goes back
    // to the row of `key`.
    void RefreshItemQueries(const QVariant &key);
    // The key of the active view's focused row (bID, ID or pID), null when
    // there is none.
    QVariant CurrentKeyValue() const;

    // Category actions.
    void CatAdd();
    void CatChild();
    void CatEdit();
    void CatCopy();
    void CatDel();
    void CatClear();

    // Tray.
    void MinimizeToTray();
    void RestoreFromTray();
    bool TrayEnabled() const;
    QString LastBalloon() const { return lastBalloon_; }

    // Status bar panel 1: why the last item action did nothing.
    QString StatusText(int panel) const;

    QAction *Action(const QString &name) const;
    TCategory *SelectedCategory() const;

    QTreeWidget *tvwCat = nullptr;
    DescriptionPane *WebBrowser = nullptr;
    // Beside the description pane: the focused item's pictures.
    PictureStrip *lvwPictures = nullptr;
    QSystemTrayIcon *RzTrayIcon = nullptr;
    QMenu *IconPM = nullptr;
    QMenu *pmGrid = nullptr;
    QMenu *pmCat = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // mainfrm_layout.cpp
    void buildLayout();
    void buildMenus();
    void buildToolBars();
    QWidget *buildCategoryPanel();
    QWidget *buildGrid();
    QWidget *buildItemPanes();
    void buildStatusBar();
    // mainfrm_actions.cpp
    void buildActions();
    // mainfrm_tray.cpp
    void buildTray();
    void openPage(OnlineServices::Page page);
    void showAbout();

    void tvwCatChange();
    void focusedRowChanged(DoAccess::GridQuery which, int row);
    void setLevel(GridLevel *level);
    // Reads the view's query when it is not read yet; the focus goes to the
    // row of `key`, else the first row.
    void openView(ItemTableView *v, const QVariant &key);
    // Lets go of every grid statement before a write (see
    // ItemGridModel::Release); RefreshItemQueries reads again.
    void releaseReads();
    // Reads the active view again when its statement was let go.
    void reopenActiveView(const QVariant &key);
    // The tree loaded again with the category of `cID` selected (else the
    // first one) and its items shown.
    void reloadCategories(int cID);
    void itemActionFailed(const QString &message);
    void updateStatus();
    // The size, splitter positions and column widths of the last session
    // (settings.ini, section WINDOW); kept again when the window closes.
    void restoreWindowState();
    void saveWindowState();
    // "打开界面数据失败，原因：" and the error.
    void openDataFailed(const DbError &e);
    // One write of an item action: grid statements let go, the write, the
    // grids read again (focus back on the row of the key taken before);
    // a failure goes to LastError and the status bar. True on success.
    bool itemWrite(const std::function<bool(QString *)> &write);
    void itemActionSucceeded();
    // The last batch edit can no longer be undone (after an import, on
    // another database).
    void forgetBatchEdit();

    class ReadsReleased;
    friend class ReadsReleased;

    TDm &dm_;
    QString connection_;
    bool showOnStart_ = true;
    int firstCategory_ = -1;
    QHash<DoAccess::GridQuery, ItemGridModel *> models_;
    QHash<DoAccess::GridQuery, GridLevel *> levels_;
    QWidget *levelYA_ = nullptr;
    QStackedWidget *cxGrid = nullptr;
    QSplitter *cxSplitter1 = nullptr;
    QSplitter *cxSplitter2 = nullptr;
    QSplitter *cxSplitter3 = nullptr; // description pane, picture strip
    QLabel *statusPanels_[3] = {nullptr, nullptr, nullptr};
    QHash<QString, QAction *> actions_;
    QString lastBalloon_;
    bool trayEnabled_ = false;
    // What undoes the last batch edit; empty when there is none to undo.
    DoAccess::BatchEditUndo lastBatchEdit_;
};
