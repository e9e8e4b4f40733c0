// The main window's widgets: menus, toolbars, the category panel, the grid
// with its levels, the description pane with the picture strip and the
// status bar.
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "categorytree.h"
#include "common/filehelpers.h"
#include "database/item_pictures.h"
#include "database/tdm.h"
#include "descriptionpane.h"
#include "icons.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"
#include "picturestrip.h"
#include "uifont.h"

using DoAccess::GridQuery;

namespace {

// Makes the caption label that buildToolBars puts in place of an entry with no action. It uses the
// text as its accessible name, and its side margins keep it apart from the buttons that follow it.
QLabel *barLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAccessibleName(text);
    l->setContentsMargins(6, 0, 4, 0);
    return l;
}

} // namespace

// The menus and toolbars come first. Then come the nested splitters: cxSplitter1 holds the
// category panel on the left and cxSplitter2 on the right, and cxSplitter2 holds the grid above
// the item panes. The status bar comes last.
void TMainFrm::buildLayout()
{
    setFont(UiFont());
    setWindowIcon(Icons::Application());
    // The 1000 × 700 size is also the base of the splitter sizes set below.
    resize(1000, 700);
    // Centres the window on the primary screen. For example, an available centre of (960, 520)
    // minus the window's centre of (500, 350) moves it to (460, 170). With no primary screen the
    // window stays where it is.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // The grid's and the category panel's context-menu handlers pop up pmGrid and pmCat, which are
    // created here.
    buildMenus();
    buildToolBars();

    cxSplitter1 = new QSplitter(Qt::Horizontal, this);
    cxSplitter1->setObjectName(QStringLiteral("cxSplitter1"));
    cxSplitter1->setHandleWidth(8);
    // Neither side can be dragged down to nothing.
    cxSplitter1->setChildrenCollapsible(false);
    cxSplitter1->addWidget(buildCategoryPanel());

    // Its children are added first, and it is added to cxSplitter1 only at the end, so it sits
    // second (on the right).
    cxSplitter2 = new QSplitter(Qt::Vertical, cxSplitter1);
    cxSplitter2->setObjectName(QStringLiteral("cxSplitter2"));
    cxSplitter2->setHandleWidth(8);
    cxSplitter2->setChildrenCollapsible(false);
    cxSplitter2->addWidget(buildGrid());

    // buildItemPanes makes cxSplitter3 a child of cxSplitter2, so cxSplitter2 must already exist
    // at this point.
    cxSplitter2->addWidget(buildItemPanes());
    // The grid and the description pane both grow with the window; the
    // category tree keeps its width.
    cxSplitter2->setStretchFactor(0, 3);
    // A 3 : 1 ratio: three quarters of any height gained goes to the grid and one quarter to the
    // panes.
    cxSplitter2->setStretchFactor(1, 1);
    // Starts the panes 161 pixels high and gives the grid the rest of the 700: 539.
    cxSplitter2->setSizes({700 - 161, 161});

    cxSplitter1->addWidget(cxSplitter2);
    cxSplitter1->setStretchFactor(0, 0);
    cxSplitter1->setStretchFactor(1, 1);
    // The 146 matches the panel's minimum width, and the remaining 854 of the 1000 goes to the
    // grid side.
    cxSplitter1->setSizes({146, 1000 - 146});
    setCentralWidget(cxSplitter1);

    buildStatusBar();
}

// Returns cxSplitter3, which holds the description group on the left and the picture strip group
// on the right.
QWidget *TMainFrm::buildItemPanes()
{
    // Reads cxSplitter3 when it is called, so it may only be called after cxSplitter3 is assigned
    // below. Each group gets a vertical layout with 4-pixel margins for the widget added to it.
    const auto group = [this](const char *name, const QString &title) {
        auto *g = new QGroupBox(title, cxSplitter3);
        g->setObjectName(QString::fromLatin1(name));
        g->setAccessibleName(title);
        auto *box = new QVBoxLayout(g);
        box->setContentsMargins(4, 4, 4, 4);
        return g;
    };
    // The description pane and, beside it, the picture strip; the strip can
    // be made narrower or closed with the splitter's handle.
    cxSplitter3 = new QSplitter(Qt::Horizontal, cxSplitter2);
    cxSplitter3->setObjectName(QStringLiteral("cxSplitter3"));
    cxSplitter3->setHandleWidth(8);
    QGroupBox *description = group("GroupDesc", tr("宝贝描述"));
    WebBrowser = new DescriptionPane(description);
    description->layout()->addWidget(WebBrowser);
    QGroupBox *pictures = group("GroupPictures", tr("宝贝图片"));
    // The strip gets a function that turns picture names into picture files by reading the
    // database.
    lvwPictures = new PictureStrip(
        [this](const QStringList &names) {
            try {
                return DoAccess::PictureFilesOf(dm_, names);
            } catch (const DbError &) {
                // The store is still looked in by the names themselves.
                QList<DoAccess::PictureFile> files;
                for (const QString &n : names)
                    files.append({n, IsSafeLocalName(n) ? StoredPictureNames(n) : QStringList()});
                return files;
            }
        },
        pictures);
    pictures->layout()->addWidget(lvwPictures);
    cxSplitter3->addWidget(description);
    cxSplitter3->addWidget(pictures);
    cxSplitter3->setCollapsible(0, false);
    cxSplitter3->setCollapsible(1, true);
    // With these stretch factors, only the description pane grows when the window widens.
    cxSplitter3->setStretchFactor(0, 1);
    cxSplitter3->setStretchFactor(1, 0);
    // Room for four thumbnails beside each other.
    const int stripWidth = 4 * lvwPictures->gridSize().width() + 40;
    // The description gets what is left of the grid side's 854 pixels. For example, a thumbnail
    // width of 100 gives a strip of 440 and a description of 414.
    cxSplitter3->setSizes({1000 - 146 - stripWidth, stripWidth});
    return cxSplitter3;
}

// Builds the five top-level menus and the two context menus from action names, where "|" stands
// for a separator.
void TMainFrm::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    const auto menu = [&](const char *headerAction, const char *menuName,
                          std::initializer_list<const char *> items) {
        // The header action only lends its text and object name to the menu; the header action
        // itself is never added to the bar.
        QAction *header = Action(QString::fromLatin1(headerAction));
        QMenu *m = bar->addMenu(header->text());
        m->setObjectName(QString::fromLatin1(menuName));
        m->menuAction()->setObjectName(header->objectName() + QStringLiteral("Menu"));
        // The accessible name drops the '&' mnemonic marks, so "&File" would read as "File".
        m->setAccessibleName(header->text().remove(u'&'));
        for (const char *item : items) {
            // Compares the text through QByteArray, because comparing the const char * values
            // would only compare pointers.
            if (QByteArray(item) == "|")
                m->addSeparator();
            else
                m->addAction(Action(QString::fromLatin1(item)));
        }
        return m;
    };
    menu("actSys", "mnuSys", {"ActSetDb", "|", "ActSysExit"});
    menu("actOper", "mnuOper", {"actImportTB", "actImportPP", "actImportYA", "|", "actExportDat"});
    menu("actRedact", "mnuRedact",
         {"actSelectAll", "|", "actCheck", "actCanCheck", "actRevCheck", "actCanAllCheck", "|", "actBatchEdit",
          "actUndoBatchEdit"});
    menu("actView", "mnuView", {"actBrowseTB", "actBrowsePP", "actBrowseYA", "actBrowseBase"});
    menu("actMenuHelp", "mnuHelp",
         {"ActHelp", "ActUpdate", "|", "ActShop", "|", "ActWebsite", "|", "ActAbout"});

    // The grid views' context menu: the same editing actions as the edit menu, with the check
    // actions in another order and without the undo of batch edit.
    pmGrid = new QMenu(this);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    for (const char *item :
         {"actSelectAll", "|", "actCheck", "actRevCheck", "actCanCheck", "actCanAllCheck", "|", "actBatchEdit"}) {
        if (QByteArray(item) == "|")
            pmGrid->addSeparator();
        else
            pmGrid->addAction(Action(QString::fromLatin1(item)));
    }
    // The category context menu, opened both from the tree and from the category bar.
    pmCat = new QMenu(this);
    pmCat->setObjectName(QStringLiteral("pmCat"));
    for (const char *item : {"actCatAdd", "ActCatEdit", "ActCatChild", "ActCatCopy", "ActCatDel", "ActCatClear"})
        pmCat->addAction(Action(QString::fromLatin1(item)));
}

// Each entry either names an action, which becomes a button showing the entry's text, or has a
// null action and becomes a caption label. The bars are added to the top area in the order they
// are built.
void TMainFrm::buildToolBars()
{
    struct Item {
        const char *action; // null: a label
        QString text;
    };
    const auto toolbar = [&](const char *name, const QString &title, std::initializer_list<Item> items) {
        auto *tb = new QToolBar(title, this);
        tb->setObjectName(QString::fromLatin1(name));
        tb->setAccessibleName(title);
        // The buttons show text only. The bars cannot be moved or torn off.
        tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tb->setMovable(false);
        tb->setFloatable(false);
        for (const Item &i : items) {
            const QString &text = i.text;
            if (!i.action) {
                tb->addWidget(barLabel(text, tb));
                continue;
            }
            QAction *a = Action(QString::fromLatin1(i.action));
            tb->addAction(a);
            // widgetForAction gives the button the bar made for the action. The cast skips
            // anything that is not a QToolButton.
            if (auto *b = qobject_cast<QToolButton *>(tb->widgetForAction(a))) {
                // The button shows the bar's own caption for the action. It
                // shows no letter: the window's letters belong to the menus
                // and the category bar, and the actions carry their keys.
                b->setText(text);
                b->setAccessibleName(text);
                b->setObjectName(QStringLiteral("btn_") + a->objectName());
                // When the action changes, the button takes the action's own text again; this puts
                // the bar's caption back.
                connect(a, &QAction::changed, b, [b, text] { b->setText(text); });
            }
        }
        addToolBar(Qt::TopToolBarArea, tb);
        return tb;
    };
    toolbar("barStandard", tr("标准"),
            {{nullptr, tr("导入文件")},
             {"actImportTB", tr("淘宝助理")},
             {"actImportPP", tr("拍拍助理")},
             {"actImportYA", tr("有啊助理")}});
    toolbar("barOther", tr("其他"),
            {{"actExportDat", tr("导出数据")}, {"actRefreshData", tr("刷新数据")}, {"btnDelete", tr("删除")}});
    toolbar("barBrowse", tr("浏览"),
            {{nullptr, tr("浏览数据")},
             {"actBrowseTB", tr("淘宝")},
             {"actBrowsePP", tr("拍拍")},
             {"actBrowseYA", tr("有啊")},
             {"actBrowseBase", tr("通用")}});
    toolbar("barSystem", tr("系统"), {{"actMini", tr("最小化")}, {"actExit", tr("退出")}});
}

// The category panel is the fixed button bar above the tree, and both open pmCat on a right-click.
QWidget *TMainFrm::buildCategoryPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelCat"));
    // Matches the 146 pixels that cxSplitter1 first gives the panel.
    panel->setMinimumWidth(146);
    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);

    // The category bar: fixed, two buttons a row so that all six fit the
    // panel's width; the long "添加子分类(&Z)" and "清空数据(&Q)" take a row each.
    auto *bar = new QWidget(panel);
    bar->setObjectName(QStringLiteral("barCat"));
    bar->setAccessibleName(tr("分类"));
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    struct Cell {
        const char *name;
        int row, column, span;
    };
    // The grid has two columns; the entries with a span of 2 fill a whole row.
    for (const Cell &cell : {Cell{"actCatAdd", 0, 0, 1}, Cell{"ActCatEdit", 0, 1, 1}, Cell{"ActCatChild", 1, 0, 2},
                             Cell{"ActCatCopy", 2, 0, 1}, Cell{"ActCatDel", 2, 1, 1}, Cell{"ActCatClear", 3, 0, 2}}) {
        const char *name = cell.name;
        QAction *a = Action(QString::fromLatin1(name));
        auto *b = new QToolButton(bar);
        // Through the default action, the button takes the action's text and enabled state and
        // triggers the action when clicked.
        b->setDefaultAction(a);
        b->setObjectName(QStringLiteral("btn_") + a->objectName());
        b->setAccessibleName(a->iconText());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        // Expanding lets the two buttons of a row share the panel's width.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(b, cell.row, cell.column, 1, cell.span);
    }
    box->addWidget(bar);

    tvwCat = new QTreeWidget(panel);
    tvwCat->setObjectName(QStringLiteral("tvwCat"));
    tvwCat->setAccessibleName(tr("数据分类"));
    tvwCat->setHeaderHidden(true);
    tvwCat->setColumnCount(1);
    tvwCat->setIndentation(27);
    tvwCat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree has no editing in place, and only one category can be selected at a time.
    tvwCat->setSelectionMode(QAbstractItemView::SingleSelection);
    tvwCat->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tree reports the click point in its viewport's coordinates, so the point is mapped from
    // the viewport.
    connect(tvwCat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmCat->popup(tvwCat->viewport()->mapToGlobal(p)); });
    connect(tvwCat, &QTreeWidget::currentItemChanged, this, [this] { tvwCatChange(); });
    box->addWidget(tvwCat, 1);
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint &p) { pmCat->popup(bar->mapToGlobal(p)); });
    return panel;
}

// Makes one GridLevel for each of Base, Baby and PP, each with its own model. It keeps them in
// levels_ by query and stacks them in cxGrid, where only one is shown at a time.
QWidget *TMainFrm::buildGrid()
{
    cxGrid = new QStackedWidget(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setAccessibleName(tr("数据表格"));
    for (GridQuery q : {GridQuery::Base, GridQuery::Baby, GridQuery::PP}) {
        const GridLayoutDef &layout = GridLayoutOf(q);
        auto *level = new GridLevel(layout, cxGrid);
        level->SetItemModel(Model(q));
        ItemTableView *v = level->View();
        v->setAccessibleName(q == GridQuery::Base   ? tr("通用数据")
                             : q == GridQuery::Baby ? tr("淘宝数据")
                                                    : tr("拍拍数据"));
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint &p) { pmGrid->popup(v->viewport()->mapToGlobal(p)); });
        // Passes on the level's query and the new current row, or -1 when the current index is
        // invalid.
        connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, q](const QModelIndex &cur) { focusedRowChanged(q, cur.isValid() ? cur.row() : -1); });
        levels_.insert(q, level);
        cxGrid->addWidget(level);
    }
    // The Youa level: no data, no columns, never made active.
    levelYA_ = new QWidget(cxGrid);
    levelYA_->setObjectName(QStringLiteral("cxgrdlvl_YA"));
    auto *ya = new QTableView(levelYA_);
    ya->setObjectName(QStringLiteral("cxgrdbtblvw_YA"));
    ya->setAccessibleName(tr("有啊数据"));
    auto *yaBox = new QVBoxLayout(levelYA_);
    yaBox->setContentsMargins(0, 0, 0, 0);
    yaBox->addWidget(ya);
    cxGrid->addWidget(levelYA_);
    // The Base level is the one shown at first.
    cxGrid->setCurrentWidget(Level(GridQuery::Base));
    return cxGrid;
}

// Makes three sunken panels and keeps them in statusPanels_. The first two have fixed widths of
// 400 and 195; the third, with a width of 0, is not fixed and takes stretch 1, so it fills the
// rest of the bar.
void TMainFrm::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setFixedHeight(27);
    bar->setSizeGripEnabled(true);
    const int widths[3] = {400, 195, 0};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setAccessibleName(tr("状态栏%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            panel->setFixedWidth(widths[i]);
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        statusPanels_[i] = panel;
    }
}
