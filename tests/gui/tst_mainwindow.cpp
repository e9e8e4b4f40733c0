// The main window: its action table, the grid views with their lazy models
// and footer, the item actions, browsing as another format, the
// description pane, the status bar, the tray and closing.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QSqlQuery>
#include <QTreeWidget>

#include "batcheditfrm.h"
#include "categorytree.h"
#include "common/filehelpers.h"
#include "common/codec.h"
#include "common/onlineservices.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "descriptionpane.h"
#include "editcatfrm.h"
#include "desktopapp.h"
#include "dialogtestutil.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "connstrfrm.h"
#include "exportdatafrm.h"
#include "importdatafrm.h"
#include "mainfrm.h"
#include "mymessagedlgfrm.h"
#include "setdbfrm.h"

using DoAccess::GridQuery;
using guitest::AddItem;
using guitest::CheckOf;
using guitest::Count;

namespace {

// A started program on a fresh application folder, with its grid at hand.
struct Started : dialogtest::Started {
    // Reloads the tree (the first top-level category is selected).
    void reload() { w->OpenInterfaceData(); }
    // Returns whichever grid the window shows now, so after a browse action it follows that
    // format's view rather than one fixed grid.
    ItemTableView *view() { return w->CurrentGridView(); }
    // Replaces the selection with whole rows, given as indexes into the active view's model, so
    // they follow the grid order read by the last reload. It leaves the current index alone; tests
    // that depend on the focused row call focusRow as well.
    void selectRows(std::initializer_list<int> rows)
    {
        ItemTableView *v = view();
        v->clearSelection();
        for (int r : rows)
            v->selectionModel()->select(v->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Moves the current index with NoUpdate, so the rows chosen by selectRows stay selected while
    // the focus lands on one of them.
    void focusRow(int row)
    {
        view()->selectionModel()->setCurrentIndex(view()->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    }
};

} // namespace

// Each slot builds its own Started, so each test gets a fresh application folder and database and
// no state carries from one slot to the next.
class TstMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks every action by object name against its caption, shortcut, enabled state and a
    // non-empty tooltip, then the menu order, the edit menu's layout and the accessible names of
    // named controls.
    void actionTable()
    {
        // Fails at once if the window could not be built, before any lookup reads through it.
        Started s;
        QVERIFY(s.w);
        // One expected action. An empty key means no shortcut, because a QKeySequence built from
        // an empty string is empty and compares equal to an action that has none.
        struct Row {
            const char *name;
            const char16_t *caption;
            const char *key;
            bool enabled;
        } rows[] = {
            {"actCatAdd", u"添加(&A)", "Alt+A", true},
            {"ActCatEdit", u"修改(&R)", "Alt+R", true},
            {"ActCatCopy", u"复制(&C)", "Alt+C", true},
            {"ActCatDel", u"删除(&D)", "Alt+D", true},
            {"actExportDat", u"导出数据(&D)", "Ctrl+D", true},
            {"actImportTB", u"导入淘宝CSV文件(&B)", "Ctrl+B", true},
            {"actImportPP", u"导入拍拍CSV文件(&P)", "Ctrl+P", true},
            {"actImportYA", u"导入有啊CSV文件(&Y)", "", false},
            {"actSelectAll", u"全选(&A)", "Ctrl+A", true},
            {"actCheck", u"勾选(&O)", "Ctrl+O", true},
            {"actCanCheck", u"取消勾选(&U)", "Ctrl+U", true},
            {"actRevCheck", u"反向勾选(&R)", "Space", true},
            {"actCanAllCheck", u"取消所有勾选(&I)", "Ctrl+I", true},
            {"ActCatChild", u"添加子分类(&Z)", "Alt+Z", true},
            {"actExit", u"&X退出", "", true},
            {"actMini", u"&M最小化", "", true},
            {"ActSetDb", u"数据库配置(&S)", "Ctrl+S", true},
            {"ActAbout", u"关于(&A)...", "", true},
            {"ActSysExit", u"退出(&X)", "Ctrl+X", true},
            {"actRefreshData", u"&R刷新数据", "", true},
            {"actBrowseTB", u"浏览淘宝数据(&L)", "Ctrl+L", true},
            {"actBrowsePP", u"浏览拍拍数据(&R)", "Ctrl+R", true},
            {"actBrowseBase", u"浏览通用数据格式(&U)", "", true},
            {"ActHelp", u"使用帮助(&H)", "", true},
            {"ActUpdate", u"软件升级(&C)", "", true},
            {"ActShop", u"购买软件(&B)", "", true},
            {"ActWebsite", u"访问Quorvin网站", "", true},
            {"ActCatClear", u"清空数据(&Q)", "Alt+Q", true},
            {"actBrowseYA", u"浏览有啊数据(&Y)", "", false},
            {"actImportES", u"导入EcShop数据文件(&E)", "", false},
            {"actBatchEdit", u"批量修改(&M)...", "", true},
            {"actUndoBatchEdit", u"撤销批量修改(&Z)", "", false}, // until a batch edit
        };
        // Maps each shortcut already seen to its action's name; meeting the same sequence a second
        // time fails the check below.
        QHash<QKeySequence, QString> keys;
        for (const Row &r : rows) {
            QAction *a = s.w->Action(QString::fromLatin1(r.name));
            // Passing the name makes a failure report which action is absent; QVERIFY2 returns
            // from the test, so nothing below runs on a null action.
            QVERIFY2(a, r.name);
            QCOMPARE(a->text(), QString::fromUtf16(r.caption));
            QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(r.key)));
            QCOMPARE(a->isEnabled(), r.enabled);
            QVERIFY2(!a->toolTip().isEmpty(), r.name);
            // Only actions that have a shortcut take part, since many have none and would
            // otherwise all collide on the empty sequence.
            if (!a->shortcut().isEmpty()) {
                QVERIFY2(!keys.contains(a->shortcut()), r.name); // no key reaches two actions
                keys.insert(a->shortcut(), a->objectName());
            }
        }
        // This tooltip is compared exactly; the others are only required to be non-empty.
        QCOMPARE(s.w->Action(QStringLiteral("ActCatDel"))->toolTip(), QStringLiteral("删除分类"));
        // The menus, in order.
        QStringList titles;
        // The menu bar's actions are the top-level menu titles in the order they were added, so
        // this list also pins their order.
        for (QAction *m : s.w->menuBar()->actions())
            titles << m->text();
        QCOMPARE(titles, (QStringList{u"系统(&S)"_qs, u"操作(&O)"_qs, u"编辑(&E)"_qs, u"视图(&V)"_qs, u"帮助(&H)"_qs}));
        QStringList edit;
        // Index 2 is the third title, the edit menu in the expected list. Separators are written
        // as "|" so their positions are checked along with the entries.
        for (QAction *a : s.w->menuBar()->actions().at(2)->menu()->actions())
            edit << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
        QCOMPARE(edit, (QStringList{"actSelectAll", "|", "actCheck", "actCanCheck", "actRevCheck", "actCanAllCheck", "|",
                                    "actBatchEdit", "actUndoBatchEdit"}));
        // Named controls carry a name a screen reader can read.
        for (const char *name : {"tvwCat", "cxgrdbtblvw_Base", "cxgrdbtblvw_Baby", "cxgrdbtblvw_PP", "WebBrowser",
                                 "lvwPictures", "GroupPictures", "StatusPanel1", "barCat"}) {
            // findChild searches every descendant by object name; a widget that is not found fails
            // with its name.
            auto *wdg = s.w->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(wdg, name);
            QVERIFY2(!wdg->accessibleName().isEmpty(), name);
        }
    }

    // With the category tree focused, Alt+R must reach the category rename, which opens one
    // dialog, while Alt+E must open the edit menu and open no further dialog.
    void altRRenamesTheCategoryAltEOpensTheEditMenu()
    {
        Started s;
        DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        s.reload();
        // Shortcuts are delivered only to the active window, so the test waits until the window
        // manager has activated it before sending keys.
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        s.w->tvwCat->setFocus();
        QTest::keyClick(s.w->tvwCat, Qt::Key_R, Qt::AltModifier);
        // prompt.dialogs counts dialogs opened through the test's prompt hooks; one means Alt+R
        // reached the rename.
        QCOMPARE(s.prompt.dialogs, 1);
        QMenu *edit = s.w->menuBar()->actions().at(2)->menu();
        QTest::keyClick(s.w->tvwCat, Qt::Key_E, Qt::AltModifier);
        // QTRY_VERIFY polls, because the menu pops up through the event loop rather than during
        // keyClick.
        QTRY_VERIFY(edit->isVisible());
        // Closing the popup keeps it from taking input, and the count is checked again to show
        // Alt+E opened no dialog.
        edit->close();
        QCOMPARE(s.prompt.dialogs, 1);
    }

    // Every letter a window offers with Alt (menu titles, buttons, the keys
    // of its actions) reaches one thing only, and so does every letter of
    // a menu's entries.
    void acceleratorsAreUniqueInEveryWindow_data()
    {
        // One row per window. The name is both the row tag and the value the test compares to
        // choose which window to build.
        QTest::addColumn<QString>("window");
        for (const char *w : {"main window", "import dialog", "export dialog", "database settings", "connection string",
                              "category name", "file exists (multi-category)", "file exists (single export)",
                              "batch edit"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void acceleratorsAreUniqueInEveryWindow()
    {
        // The window name chooses a dialog below; the main window row builds none.
        QFETCH(QString, window);
        Started s;
        // Owns the dialog built for this row; for the main window row it stays null and the
        // started window is checked instead.
        std::unique_ptr<QWidget> dialog;
        if (window == u"import dialog")
            dialog = std::make_unique<TImportDataFrm>(s.dm());
        else if (window == u"export dialog")
            dialog = std::make_unique<TExportDataFrm>(s.dm());
        else if (window == u"database settings")
            dialog = std::make_unique<TSetDBFrm>(s.dm(), TSetDBFrm::Hooks{});
        else if (window == u"connection string")
            dialog = std::make_unique<TConnStrFrm>();
        else if (window == u"category name")
            dialog = std::make_unique<TEditCatFrm>();
        else if (window == u"batch edit")
            dialog = std::make_unique<TBatchEditFrm>(s.dm(), 0);
        else if (window == u"file exists (multi-category)")
            dialog = std::make_unique<TMyMessageDlgFrm>();
        else if (window == u"file exists (single export)")
            dialog =
                std::make_unique<TMyMessageDlgFrm>(nullptr, QList<ExistingFileChoice>{efOverwrite, efMerge, efCancel});
        QWidget *w = dialog ? dialog.get() : s.w;
        // Returns the upper-cased character after the first single '&'. A "&&" pair is a literal
        // ampersand, so the extra ++i skips both characters. Trace "A&&B &Save": at i=1 the next
        // character is '&', so i moves to 2 and then 3; at i=5 the next character is 'S', so "S"
        // is returned. A trailing '&' is never read because the loop stops one short of the end.
        const auto letter = [](const QString &text) {
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if (text.at(i) != u'&')
                    continue;
                if (text.at(i + 1) != u'&')
                    return QString(text.at(i + 1).toUpper());
                ++i;
            }
            return QString();
        };
        // A multi-hash keeps every claimant of a letter; any letter counted more than once is a
        // clash, and the failure message lists who holds it.
        QMultiHash<QString, QString> taken; // letter -> what takes it
        // Texts without an accelerator give an empty letter and are skipped, so they cannot clash
        // with each other.
        const auto take = [&](const QString &l, const QString &what) {
            if (!l.isEmpty())
                taken.insert(l, what);
        };
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            take(letter(b->text()), b->objectName());
        // A label counts only when it has a buddy, since only then does its Alt+letter move the
        // focus somewhere.
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy())
                take(letter(l->text()), l->objectName());
        // The tab text itself is recorded as the claimant, because tabs usually carry no object
        // name.
        for (QTabWidget *t : w->findChildren<QTabWidget *>())
            for (int i = 0; i < t->count(); ++i)
                take(letter(t->tabText(i)), t->tabText(i));
        // A main window adds more claimants: menu titles, and action shortcuts that are Alt plus
        // one key, which compete with those titles. A menu's own entries are checked apart, per
        // menu.
        if (auto *main = qobject_cast<QMainWindow *>(w)) {
            for (QAction *m : main->menuBar()->actions())
                take(letter(m->text()), m->text());
            for (QAction *a : main->actions())
                for (const QKeySequence &k : a->shortcuts())
                    if (k.count() == 1 && k[0].keyboardModifiers() == Qt::AltModifier)
                        take(QKeySequence(k[0].key()).toString(), a->objectName());
            // Entries clash only within one menu, so each menu gets its own hash and the same
            // letter may appear in different menus. findChildren also finds submenus and any other
            // menus the window owns.
            for (QMenu *menu : main->findChildren<QMenu *>()) {
                QMultiHash<QString, QString> entries;
                for (QAction *a : menu->actions())
                    if (!letter(a->text()).isEmpty())
                        entries.insert(letter(a->text()), a->text());
                for (const QString &l : entries.uniqueKeys())
                    QVERIFY2(entries.count(l) == 1, qPrintable(menu->objectName() + u' ' + l + QStringLiteral(": ")
                                                               + entries.values(l).join(u',')));
            }
        }
        // Guards against finding no accelerators at all, in which case the uniqueness loop would
        // pass with nothing checked.
        QVERIFY(!taken.isEmpty());
        for (const QString &l : taken.uniqueKeys())
            QVERIFY2(taken.count(l) == 1, qPrintable(l + QStringLiteral(": ") + taken.values(l).join(u',')));
    }

    // Rows list the CheckMode value and the expected check of the four items, -1 for checked and 0
    // for unchecked. Item 0 starts at -1 and the others at 0; rows 0 to 2 are selected.
    void checkMarksOnASelectionOfRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("after"); // items 0..3; rows 0..2 selected
        // Check: the three selected rows become -1 and the unselected item 3 keeps 0.
        QTest::newRow("勾选") << 0 << QList<int>{-1, -1, -1, 0};
        // Toggle works row by row rather than setting one value for all: item 0 goes from -1 to 0,
        // items 1 and 2 from 0 to -1, and item 3 is untouched.
        QTest::newRow("反向勾选, each row on its own") << 1 << QList<int>{0, -1, -1, 0};
        // Uncheck: every selected row becomes 0, and item 3 was already 0.
        QTest::newRow("取消勾选") << 2 << QList<int>{0, 0, 0, 0};
    }
    void checkMarksOnASelectionOfRows()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, after);
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        QList<guitest::Item> items;
        for (int i = 0; i < 4; ++i)
            items << AddItem(s.dm(), cat, QStringLiteral("item%1").arg(i), i == 0 ? -1 : 0, true, true);
        s.reload();
        s.selectRows({0, 1, 2});
        // The focus is put inside the selection, so after the grid is read again it can be checked
        // to still stand on a selected row.
        s.focusRow(2);
        // Calls the window's method directly, so one path serves all three modes without going
        // through three actions.
        s.w->ApplyCheckMode(CheckMode(mode));
        // The check state must match in all three format tables for each item, so one action
        // writes every format's copy of a row.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), items[i].bID), after[i]);
            QCOMPARE(CheckOf(s.dm(), QStringLiteral("BabyData"), QStringLiteral("ID"), items[i].babyID), after[i]);
            QCOMPARE(CheckOf(s.dm(), QStringLiteral("PPData"), QStringLiteral("pID"), items[i].ppID), after[i]);
        }
        // The grid was read again; the focus stands on a row of the selection.
        const int focus = s.view()->currentIndex().row();
        QVERIFY(focus >= 0 && focus <= 2);
        // ColumnOf finds the check column by its header name, so the test does not depend on the
        // column order.
        const int checkColumn = s.w->Model(GridQuery::Base)->ColumnOf(QStringLiteral("选择"));
        // The grid shows the re-read value: item 3 stays unchecked, and row 1 shows Checked only
        // where the row's expected value is non-zero.
        QCOMPARE(s.view()->model()->index(3, checkColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(s.view()->model()->index(1, checkColumn).data(Qt::CheckStateRole).toInt(),
                 after[1] ? int(Qt::Checked) : int(Qt::Unchecked));
        // LastError stays empty when every write of the action succeeded.
        QVERIFY(s.w->LastError.isEmpty());
    }

    // With an empty selection the check action must write nothing; the item's check stays 0.
    void nothingSelectedChangesNothing()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const guitest::Item a = AddItem(s.dm(), cat, QStringLiteral("a"));
        s.reload();
        s.view()->clearSelection();
        s.trigger("actCheck");
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), a.bID), 0);
    }

    // Only row 0 is selected, yet every checked item of category A is cleared in both Base and
    // Baby. B is A's child and its item stays checked, so the scope is the selected category
    // alone, not its subtree.
    void uncheckAllClearsTheWholeCategory()
    {
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        // The fourth argument is A's id, which makes B a child of A.
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), a, true);
        for (int i = 0; i < 3; ++i)
            AddItem(s.dm(), a, QStringLiteral("a%1").arg(i), -1, true);
        AddItem(s.dm(), b, QStringLiteral("child"), -1, true);
        s.reload();
        s.selectRows({0});
        s.trigger("actCanAllCheck");
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=? AND 选择<>0"), {a}), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE \"cID\"=? AND 选择<>0"), {a}), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=? AND 选择<>0"), {b}), 1);
    }

    void deleteAsksFirst()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        for (int i = 0; i < 4; ++i)
            AddItem(s.dm(), cat, QStringLiteral("item%1").arg(i), 0, true, true);
        s.reload();
        // Re-counts BaseData on each call, so each phase sees the table as it stands then.
        const auto items = [&] { return Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")); };

        s.selectRows({1, 2});
        // The queued false answers No to the question, so nothing may be deleted.
        s.prompt.answers = {false};
        s.trigger("btnDelete");
        // The question names the category and the number of selected rows; its title is the window
        // title and its default is No, so pressing Enter alone deletes nothing.
        QCOMPARE(s.prompt.LastText(), QStringLiteral("删除分类【A】中选中的 2 件宝贝？它们将从所有格式中删除。"));
        QCOMPARE(s.prompt.messages.last().title, s.w->windowTitle());
        QCOMPARE(int(s.prompt.messages.last().icon), int(Prompt::Icon::Question));
        QCOMPARE(s.prompt.messages.last().defaultAnswer, Prompt::AnswerNo);
        QCOMPARE(items(), 4);

        // With nothing selected, even a queued Yes leaves all four items.
        s.view()->clearSelection();
        s.prompt.answers = {true};
        s.trigger("btnDelete");
        QCOMPARE(items(), 4);

        s.selectRows({1, 2});
        s.prompt.answers = {true};
        s.trigger("btnDelete");
        // A confirmed delete removes the two items from Base and also from the Baby and PP tables.
        QCOMPARE(items(), 2);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData")), 2);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData")), 2);
        // The grid is read again after the delete: two rows remain, the footer says 2, and row 1
        // is item3, since items 1 and 2 are gone.
        QCOMPARE(s.w->Model(GridQuery::Base)->rowCount(), 2);
        QCOMPARE(s.w->Level(GridQuery::Base)->FooterCountText(), QStringLiteral("2"));
        QCOMPARE(s.w->Model(GridQuery::Base)->Value(1, QStringLiteral("商品名称")).toString(), QStringLiteral("item3"));
    }

    // Each browse action is triggered twice; the format table keeps three rows, so the items are
    // copied once, not once per trigger.
    void browseCopiesOnceAndSwitchesTheView()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        for (int i = 0; i < 3; ++i)
            AddItem(s.dm(), cat, QStringLiteral("item%1").arg(i));
        s.reload();
        for (const char *action : {"actBrowsePP", "actBrowsePP"}) {
            s.trigger(action);
            QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData WHERE \"cID\"=?"), {cat}), 3);
        }
        QCOMPARE(s.view()->objectName(), QStringLiteral("cxgrdbtblvw_PP"));
        QCOMPARE(s.w->Model(GridQuery::PP)->rowCount(), 3);
        // The selected category's in-memory view type becomes 3 for the PP view, while the
        // Category row keeps 1, as checked at the end.
        QCOMPARE(s.w->SelectedCategory()->tID, 3);
        for (const char *action : {"actBrowseTB", "actBrowseTB"}) {
            s.trigger(action);
            QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE \"cID\"=?"), {cat}), 3);
        }
        QCOMPARE(s.view()->objectName(), QStringLiteral("cxgrdbtblvw_Baby"));
        // The Baby copy keeps the item's name under that format's own column name.
        QCOMPARE(s.w->Model(GridQuery::Baby)->Value(0, QStringLiteral("宝贝名称")).toString(), QStringLiteral("item0"));
        s.trigger("actBrowseBase");
        QCOMPARE(s.view()->objectName(), QStringLiteral("cxgrdbtblvw_Base"));
        // Browsing the generic format copies nothing, so BaseData still holds exactly the three
        // items.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 3);
        // The view type lives in memory only; the tree reload restores it.
        QCOMPARE(s.dm().Scalar(QStringLiteral("SELECT \"tID\" FROM Category WHERE \"cID\"=?"), {cat}).toInt(), 1);
    }

    void keyOfTheActiveViewWhenTheViewTypeDisagrees()
    {
        // A category browsed as Taobao, then shown in the generic view after
        // another category was browsed as generic: its view type names ID,
        // which the generic rows do not have. The actions use the active
        // view's own key.
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), 0, true);
        QList<guitest::Item> items;
        for (int i = 0; i < 3; ++i)
            items << AddItem(s.dm(), a, QStringLiteral("a%1").arg(i), 0, true);
        AddItem(s.dm(), b, QStringLiteral("b0"));
        s.reload();
        s.trigger("actBrowseTB");
        // Selects a category in the tree by its id, which reloads the grid for that category.
        SelectCategoryNode(b, s.w->tvwCat);
        s.trigger("actBrowseBase");
        SelectCategoryNode(a, s.w->tvwCat);
        // A keeps view type 2 from its earlier browse while the generic grid is shown, which is
        // the disagreement under test.
        QCOMPARE(s.w->SelectedCategory()->tID, 2);
        QCOMPARE(s.view()->objectName(), QStringLiteral("cxgrdbtblvw_Base"));
        s.selectRows({2});
        s.focusRow(2);
        // The key comes from the generic view's own key column, bID, not from the ID column that
        // the view type names.
        QCOMPARE(s.w->CurrentKeyValue().toLongLong(), items[2].bID);
        s.trigger("actCheck");
        // Only the focused row's item is checked and item 0 stays 0, so no other row was taken for
        // it.
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), items[2].bID), -1);
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), items[0].bID), 0);
        // After the grid is read again the focus returns to the same row.
        QCOMPARE(s.view()->currentIndex().row(), 2);
    }

    void lazyRowsFullFooterAndSelectAll()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        {
            // The transaction wraps all 700 inserts so they commit together at Commit.
            TDm::Transaction tx(s.dm());
            for (int i = 0; i < 700; ++i)
                AddItem(s.dm(), cat, QStringLiteral("item%1").arg(i), 0, true);
            tx.Commit();
        }
        s.reload();
        ItemGridModel *m = s.w->Model(GridQuery::Base);
        // Every row is in the grid; only a screen of them is read.
        QCOMPARE(m->rowCount(), 700);
        // RowsRead counts rows fetched so far; fewer than 700 shows the model reads rows lazily.
        QVERIFY(m->RowsRead() < 700);
        // The footer counts every row, read or not.
        QCOMPARE(s.w->Level(GridQuery::Base)->FooterCountText(), QStringLiteral("700"));
        s.trigger("actSelectAll");
        // AllSelected marks a selection of the whole grid, including rows not yet read.
        QVERIFY(s.view()->AllSelected());
        // SelectedItemIds is comma-joined, so 699 commas mean 700 ids, unread rows among them.
        QCOMPARE(s.w->SelectedItemIds().count(u',') + 1, 700);
        s.trigger("actCheck");
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE 选择=-1")), 700);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE 选择=-1")), 700);
        // A row taken out of the selection ends "every row"; the others,
        // read or not, stay selected.
        s.trigger("actSelectAll");
        // Deselecting one row through the selection model must end the whole-grid state.
        s.view()->selectionModel()->select(m->index(0, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QVERIFY(!s.view()->AllSelected());
        s.trigger("actCanCheck");
        // Unchecking the 699 still selected leaves only row 0 at -1, whose bID is read back from
        // the model.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE 选择=-1")), 1);
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"),
                         m->Value(0, QStringLiteral("bID")).toLongLong()),
                 -1);
    }

    void writesAfterAnotherProgramWroteTheFile()
    {
        // The grids hold unread rows (their statements stay open); another
        // program, say the command line, writes the database meanwhile. The
        // window's next writes must still go through.
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        {
            TDm::Transaction tx(s.dm());
            for (int i = 0; i < 600; ++i)
                AddItem(s.dm(), cat, QStringLiteral("item%1").arg(i), 0, true);
            tx.Commit();
        }
        s.reload();
        // Fewer rows read than exist means the grid's statement is still open while the other
        // connection writes.
        QVERIFY(s.w->Model(GridQuery::Base)->RowsRead() < 600);
        {
            // A second connection to the same file adds one item; its block ends before the window
            // writes again.
            TDm other;
            QString message;
            QVERIFY(DoAccess::OpenDatabase(other, s.home.Path(QStringLiteral("Data2.db")), &message));
            AddItem(other, cat, QStringLiteral("written elsewhere"));
        }
        s.selectRows({0, 1});
        s.trigger("actCheck");
        // The message shows the database's error text if the write still failed.
        QVERIFY2(s.w->LastError.isEmpty(), qPrintable(s.w->LastError));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE 选择=-1")), 2);
        // The footer reaches 601 because the grid was read again after the check and now includes
        // the row written by the other connection.
        QCOMPARE(s.w->Level(GridQuery::Base)->FooterCountText(), QStringLiteral("601"));
        // Fills in the category dialog when it opens; the cast relies on actCatAdd opening a
        // TEditCatFrm.
        s.prompt.onDialog = [](QDialog &d) {
            Child<QLineEdit>(static_cast<TEditCatFrm &>(d), "edtName")->setText(QStringLiteral("B"));
            Child<QPushButton>(static_cast<TEditCatFrm &>(d), "cxButton1")->click();
        };
        s.trigger("actCatAdd");
        // No message box means the category insert went through without an error.
        QVERIFY(s.prompt.messages.isEmpty());
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category")), 2);
    }

    void cellEditsArePostedAtOnce()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const guitest::Item a = AddItem(s.dm(), cat, QStringLiteral("a"), 0, true, true);
        s.reload();
        ItemGridModel *base = s.w->Model(GridQuery::Base);
        const QModelIndex check = base->index(0, base->ColumnOf(QStringLiteral("选择")));
        // In the Base grid only the check column can be changed; the name and description columns
        // cannot be edited.
        QVERIFY(base->flags(check) & Qt::ItemIsUserCheckable);
        QVERIFY(!(base->flags(base->index(0, base->ColumnOf(QStringLiteral("商品描述")))) & Qt::ItemIsEditable));
        QVERIFY(!(base->flags(base->index(0, base->ColumnOf(QStringLiteral("商品名称")))) & Qt::ItemIsEditable));
        // setData writes to the database at once, and the same item's PP row turns checked too.
        QVERIFY(base->setData(check, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(check.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("PPData"), QStringLiteral("pID"), a.ppID), -1);

        s.trigger("actBrowseTB");
        ItemGridModel *baby = s.w->Model(GridQuery::Baby);
        const QModelIndex desc = baby->index(0, baby->ColumnOf(QStringLiteral("宝贝描述")));
        // In the Baby grid the description is editable, and setData writes it straight to that
        // item's BabyData row.
        QVERIFY(baby->flags(desc) & Qt::ItemIsEditable);
        QVERIFY(baby->setData(desc, QStringLiteral("<p>新的描述</p>")));
        QCOMPARE(s.dm().Scalar(QStringLiteral("SELECT 宝贝描述 FROM BabyData WHERE \"ID\"=?"), {a.babyID}).toString(),
                 QStringLiteral("<p>新的描述</p>"));
    }

    void databaseFailuresShowInTheStatusBar()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const guitest::Item a = AddItem(s.dm(), cat, QStringLiteral("a"), 0, true);
        s.reload();
        // With this table gone the check action fails in the database.
        s.dm().Run(QStringLiteral("DROP TABLE YAData"));
        s.selectRows({0});
        s.trigger("actCheck");
        QVERIFY(!s.w->LastError.isEmpty());
        // The failure is shown in status panel 1 with the same text as LastError.
        QCOMPARE(s.w->StatusText(1), s.w->LastError);
        QVERIFY(s.prompt.messages.isEmpty()); // no message box for item actions
        // The Base row stays unchecked, so a failed action leaves its earlier writes undone.
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), a.bID), 0);
    }

    void descriptionPane()
    {
        Started s;
        const int cat = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        // The first item's description cell holds a file path; the file's text is GB-encoded with
        // CRLF line ends, so the pane must read and decode it.
        const QString file = DescStoreDir() + QStringLiteral("{0F}.htm");
        QVERIFY(WriteAll(file, Codec::ToGb(QStringLiteral("<h1>纯棉短袖</h1>\r\n<p>第二行</p>\r\n"))));
        AddItem(s.dm(), cat, QStringLiteral("from a file"), 0, true, false, file);
        AddItem(s.dm(), cat, QStringLiteral("inline"), 0, true, false,
                QStringLiteral("<p>内联<b>描述</b></p><img src=\"http://example.com/x.png\">"
                               "<script>document.write('ran')</script>"));
        s.reload();
        s.trigger("actBrowseTB");
        // Making a row current shows its description; Cell returns the raw cell value, here the
        // path rather than the file's text.
        s.view()->setCurrentIndex(s.view()->model()->index(0, 1));
        QCOMPARE(s.w->WebBrowser->Cell(), file);
        QVERIFY(s.w->WebBrowser->toPlainText().contains(QStringLiteral("纯棉短袖")));
        QVERIFY(s.w->WebBrowser->toPlainText().contains(QStringLiteral("第二行")));
        s.view()->setCurrentIndex(s.view()->model()->index(1, 1));
        QVERIFY(s.w->WebBrowser->toPlainText().contains(QStringLiteral("内联描述")));
        // The script's output is absent, so the pane did not run it.
        QVERIFY(!s.w->WebBrowser->toPlainText().contains(QStringLiteral("ran")));
        QVERIFY(s.w->WebBrowser->isReadOnly());
        // The picture was asked for and refused, not fetched.
        QCoreApplication::processEvents();
        s.w->WebBrowser->grab();
        QVERIFY(s.w->WebBrowser->RefusedResources().contains(QStringLiteral("http://example.com/x.png")));
    }

    void trayAndOnlineServices()
    {
        Started s;
        // The tray icon is off until the window is minimized to it.
        QVERIFY(!s.w->TrayEnabled());
        s.trigger("actMini");
        QVERIFY(s.w->TrayEnabled());
        QVERIFY(s.w->LastBalloon().contains(QStringLiteral("提示！已经最小化到这里。")));
        QVERIFY(s.w->LastBalloon().contains(s.w->windowTitle() + QStringLiteral(" -  Quorvin软件出品")));
        // Restoring shows the window un-minimized, and the tray icon stays on afterwards.
        s.w->RestoreFromTray();
        QVERIFY(s.w->isVisible());
        QVERIFY(!s.w->isMinimized());
        QVERIFY(s.w->TrayEnabled());

        // Each online action opens its page, recorded in prompt.urls in the order triggered.
        for (const char *a : {"ActHelp", "ActUpdate", "ActShop", "ActWebsite"})
            s.trigger(a);
        using OnlineServices::Page;
        QCOMPARE(s.prompt.urls, (QStringList{OnlineServices::PageUrl(Page::Help), OnlineServices::PageUrl(Page::Update),
                                             OnlineServices::PageUrl(Page::Shop), OnlineServices::PageUrl(Page::Website)}));
        // Where the desktop has no browser the entries say so, naming the page.
        s.prompt.launcher = false;
        s.trigger("ActHelp");
        QCOMPARE(s.prompt.LastText(),
                 QStringLiteral("无法打开网页：没有找到可以打开网页的浏览器。\r\n请在浏览器中打开：")
                     + OnlineServices::PageUrl(Page::Help));
        s.trigger("ActAbout");
        // The About text includes the program name and version number.
        QVERIFY(s.prompt.LastText().contains(QStringLiteral("Ferrowind V")));
        QVERIFY(s.prompt.LastText().contains(QStringLiteral("2.02")));
    }

    // Exit both hides the window and closes the database connection.
    void exitClosesTheWindowAndTheConnection()
    {
        Started s;
        s.trigger("actExit");
        QVERIFY(!s.w->isVisible());
        QVERIFY(!s.dm().IsOpen());
    }
};

// QTEST_MAIN creates the application the widgets need and runs every private slot, feeding each
// _data slot's rows to the test of the same name; the moc include is needed because the Q_OBJECT
// class lives in this file.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
