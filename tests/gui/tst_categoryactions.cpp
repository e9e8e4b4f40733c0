// The category actions of the main window with their name dialog and
// questions: add, add a child (and the depth rule), rename, copy, delete,
// empty.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "categorytree.h"
#include "database/doaccess_category.h"
#include "desktopapp.h"
#include "editcatfrm.h"
#include "import/importsession.h"
#include "dialogtestutil.h"
#include "itemgridmodel.h"
#include "mainfrm.h"

using DoAccess::GridQuery;
using guitest::AddItem;
using guitest::Count;

namespace {

// A started program that names the categories it is asked to add.
struct Started : dialogtest::Started {
    // Window titles of the name dialogs answered by typeName, or by a test's own handler, in the
    // order they were shown; the tests compare them to tell the add dialog from the rename dialog.
    QStringList captions; // of the dialogs shown

    // The next dialog gets this name and OK.
    void typeName(const QString &name)
    {
        // The handler is not cleared after it runs: childDepthRule relies on the name typed for
        // one dialog also answering the next ActCatChild, and a later typeName simply replaces it.
        prompt.onDialog = [this, name](QDialog &d) {
            // The cast holds only while the dialog that comes up is the category name dialog,
            // which is the only kind these tests let the actions open.
            auto &f = static_cast<TEditCatFrm &>(d);
            captions << f.windowTitle();
            Child<QLineEdit>(f, "edtName")->setText(name);
            // Pressing OK inside the handler ends the dialog, so the action goes on with the typed
            // name as if the seller had confirmed it.
            Child<QPushButton>(f, "cxButton1")->click();
        };
    }
    // The category actions work on the current item of the main window's tree, so this selection
    // is what decides which category the next triggered action touches.
    QTreeWidgetItem *node(int cID)
    {
        SelectCategoryNode(cID, w->tvwCat);
        return w->tvwCat->currentItem();
    }
    // Reads the stored name from the Category table, so a test sees what reached the database
    // rather than what the tree shows.
    QString rowName(int cID)
    {
        return dm().Scalar(QStringLiteral("SELECT \"cName\" FROM Category WHERE \"cID\"=?"), {cID}).toString();
    }
};

} // namespace

class TstCategoryActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dialog on its own, without the main window: a blank name is refused in a message titled
    // like the dialog, and trimming shows only in what Name() returns.
    void nameDialog()
    {
        RecordingPrompt prompt;
        TEditCatFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("添加分类"));
        QCOMPARE(f.size(), QSize(650, 155));
        QVERIFY(Child<QLineEdit>(f, "edtUrl")->isReadOnly());
        QCOMPARE(Child<QPushButton>(f, "cxButton1")->text(), QStringLiteral("&Q确定"));
        QCOMPARE(Child<QPushButton>(f, "cxButton2")->text(), QStringLiteral("&C取消"));
        f.show();
        // Focus is put on Cancel before OK is clicked, so the focus check below shows that the
        // refusal moves focus back to the name edit.
        Child<QLineEdit>(f, "edtName")->setText(QStringLiteral("   "));
        Child<QPushButton>(f, "cxButton2")->setFocus();
        Child<QPushButton>(f, "cxButton1")->click();
        QCOMPARE(prompt.LastText(), QStringLiteral("分类名称不能为空..."));
        QCOMPARE(prompt.messages.last().title, QStringLiteral("添加分类"));
        QVERIFY(f.isVisible());
        // Rejected here means only that the dialog has not finished: it is still visible and waits
        // for a usable name.
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(Child<QLineEdit>(f, "edtName")->text(), QStringLiteral("   ")); // the check does not change it
        QCOMPARE(f.focusWidget(), Child<QLineEdit>(f, "edtName"));
        Child<QLineEdit>(f, "edtName")->setText(QStringLiteral("  夏装 "));
        Child<QPushButton>(f, "cxButton1")->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.Name(), QStringLiteral("夏装"));
    }

    void addFollowsTheSelection()
    {
        Started s;
        // Nothing selected: a top-level category, its name trimmed.
        s.typeName(QStringLiteral("  夏装 "));
        // The action retitles the dialog: its default caption is 添加分类, but the add from the main
        // window shows 添加数据分类.
        s.trigger("actCatAdd");
        QCOMPARE(s.captions, QStringList{"添加数据分类"});
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 1);
        const int top = CategoryOf(s.w->tvwCat->topLevelItem(0))->cID;
        QCOMPARE(s.rowName(top), QStringLiteral("夏装"));
        QCOMPARE(s.w->tvwCat->topLevelItem(0)->text(0), QStringLiteral("夏装"));

        s.node(top);
        s.typeName(QStringLiteral("T恤"));
        s.trigger("ActCatChild");
        QTreeWidgetItem *child = s.w->tvwCat->topLevelItem(0)->child(0);
        QVERIFY(child);
        // Ancestors lists the chain from the root id 0 down to the parent, so a child of a
        // top-level category has two entries.
        QCOMPARE(CategoryOf(child)->Ancestors, (TIntegerArray{0, top}));
        QVERIFY(s.w->tvwCat->topLevelItem(0)->isExpanded());

        // A second-level node selected: Add makes another child of its parent.
        s.w->tvwCat->setCurrentItem(child);
        s.typeName(QStringLiteral("衬衫"));
        s.trigger("actCatAdd");
        QCOMPARE(s.w->tvwCat->topLevelItem(0)->childCount(), 2);
        QCOMPARE(s.w->tvwCat->topLevelItem(0)->child(1)->text(0), QStringLiteral("衬衫"));
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 1);

        // Cancel adds nothing.
        s.prompt.onDialog = nullptr;
        s.trigger("actCatAdd");
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category")), 3);
    }

    void childDepthRule()
    {
        Started s;
        // A, B and C make three levels, so C already sits at the deepest level a child may have.
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), a, true);
        const int c = DoAccess::InsertCategory(s.dm(), QStringLiteral("C"), QString(), b, true);
        s.w->OpenInterfaceData();
        s.node(c);
        s.typeName(QStringLiteral("D"));
        s.trigger("ActCatChild");
        // The refusal comes before any dialog opens and is titled with the main window's title,
        // not the dialog's.
        QCOMPARE(s.prompt.LastText(), QStringLiteral("很抱歉，只能添加两层子分类！"));
        QCOMPARE(s.prompt.messages.last().title, s.w->windowTitle());
        QCOMPARE(s.prompt.dialogs, 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category")), 3);
        // Under the second level the child lands on the third.
        s.node(b);
        s.trigger("ActCatChild");
        // The handler from typeName("D") is still set: the two children of B are C and the new D.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"pID\"=?"), {b}), 2);
        // Nothing selected: nothing happens.
        s.w->tvwCat->setCurrentItem(nullptr);
        s.trigger("ActCatChild");
        // The one dialog counted is the one for B; with no current item the action opens nothing.
        QCOMPARE(s.prompt.dialogs, 1);
    }

    void renameKeepsThePath()
    {
        Started s;
        // The import path is stored with the category and has to outlive the rename unchanged.
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("old"), QStringLiteral("/in/old.csv"), 0, true);
        s.w->OpenInterfaceData();
        QString shownPath, shownName;
        s.prompt.onDialog = [&](QDialog &d) {
            auto &f = static_cast<TEditCatFrm &>(d);
            s.captions << f.windowTitle();
            shownName = Child<QLineEdit>(f, "edtName")->text();
            shownPath = Child<QLineEdit>(f, "edtUrl")->text();
            Child<QLineEdit>(f, "edtName")->setText(QStringLiteral(" it's new "));
            Child<QPushButton>(f, "cxButton1")->click();
        };
        // No node is picked here: after OpenInterfaceData the single category is already current,
        // and the checks at the end read that same item.
        s.trigger("ActCatEdit");
        QCOMPARE(s.captions, QStringList{"修改数据分类"});
        QCOMPARE(shownName, QStringLiteral("old"));
        QCOMPARE(shownPath, QStringLiteral("/in/old.csv"));
        // The name comes back trimmed of its spaces and with its apostrophe intact.
        QCOMPARE(s.rowName(a), QStringLiteral("it's new"));
        QCOMPARE(s.dm().Scalar(QStringLiteral("SELECT \"cImPath\" FROM Category WHERE \"cID\"=?"), {a}).toString(),
                 QStringLiteral("/in/old.csv"));
        // The tree shows the name; the import path is its tooltip.
        QCOMPARE(s.w->tvwCat->currentItem()->text(0), QStringLiteral("it's new"));
        QCOMPARE(s.w->tvwCat->currentItem()->toolTip(0), QStringLiteral("/in/old.csv"));
    }

    // The copy of a second-level category keeps its name and path but none of its items, and lands
    // on the top level.
    void copyMakesAnEmptyTopLevelCategory()
    {
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QStringLiteral("/in/B.csv"), a, true);
        AddItem(s.dm(), b, QStringLiteral("item"));
        s.w->OpenInterfaceData();
        s.node(b);
        s.trigger("ActCatCopy");
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 2);
        const TCategory *copy = CategoryOf(s.w->tvwCat->topLevelItem(1));
        QCOMPARE(copy->cName, QStringLiteral("B"));
        QCOMPARE(copy->cImPath, QStringLiteral("/in/B.csv"));
        QCOMPARE(copy->Ancestors, TIntegerArray{0});
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {copy->cID}), 0);
        // Count returns the scalar of its query, here the parent id; 0 means the copy has no
        // parent.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT \"pID\" FROM Category WHERE \"cID\"=?"), {copy->cID}), 0);
        // After a reload it is still there, visible.
        s.w->OpenInterfaceData();
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 2);
    }

    void deleteTakesTheWholeSubtree_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No changes nothing") << false;
        QTest::newRow("Yes removes all three levels") << true;
    }
    void deleteTakesTheWholeSubtree()
    {
        QFETCH(bool, yes);
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), a, true);
        const int c = DoAccess::InsertCategory(s.dm(), QStringLiteral("C"), QString(), b, true);
        const int other = DoAccess::InsertCategory(s.dm(), QStringLiteral("Other"), QString(), 0, true);
        // One item per category, stored in BaseData, BabyData and PPData alike, as the per-table
        // counts below show.
        for (int cat : {a, b, c, other})
            AddItem(s.dm(), cat, QStringLiteral("item"), 0, true, true);
        s.w->OpenInterfaceData();
        // The grid shows the current category's own item only, not those of its sub-categories.
        QCOMPARE(s.w->Model(GridQuery::Base)->rowCount(), 1);
        s.prompt.answers = {yes};
        s.node(a);
        s.trigger("ActCatDel");
        // The question names what goes; Enter answers No.
        QCOMPARE(s.prompt.LastText(), QStringLiteral("删除分类【A】及其 2 个子分类和 3 件宝贝？"));
        QCOMPARE(s.prompt.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(int(s.prompt.messages.last().icon), int(Prompt::Icon::Question));
        QCOMPARE(s.prompt.messages.last().defaultAnswer, Prompt::AnswerNo);
        // Yes leaves only Other: 1 category and 1 row per table; No leaves all 4.
        const int left = yes ? 1 : 4;
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category")), left);
        for (const char *t : {"BaseData", "BabyData", "PPData"})
            QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), left);
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), yes ? 1 : 2);
        if (yes) {
            // The tree moved on to the remaining category; the grids follow it.
            QCOMPARE(s.w->SelectedCategory()->cID, other);
            QCOMPARE(s.w->Model(GridQuery::Base)->CategoryId(), other);
        }
    }

    void emptyClearsOnlyTheCategoryItself()
    {
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), a, true);
        AddItem(s.dm(), a, QStringLiteral("a1"), 0, true);
        AddItem(s.dm(), a, QStringLiteral("a2"), 0, true);
        AddItem(s.dm(), b, QStringLiteral("b1"), 0, true);
        s.w->OpenInterfaceData();
        // The first ActCatClear is answered No and changes nothing; the second is answered Yes.
        s.prompt.answers = {false, true};
        s.trigger("ActCatClear");
        // The count in the question covers A's 2 items only; B's item is not part of it.
        QCOMPARE(s.prompt.LastText(), QStringLiteral("清空分类【A】的 2 件宝贝？它的子分类的宝贝保留。"));
        QCOMPARE(s.prompt.messages.last().defaultAnswer, Prompt::AnswerNo);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {a}), 2);
        s.trigger("ActCatClear");
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {a}), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE \"cID\"=?"), {a}), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {b}), 1);
        // The grid of A is empty afterwards, while the node of B stays under A.
        QCOMPARE(s.w->Model(GridQuery::Base)->rowCount(), 0);
        QCOMPARE(s.w->tvwCat->topLevelItem(0)->childCount(), 1);
    }

    // While an import (of any program on the database) stores rows for a
    // category, deleting it is refused with the run named, and nothing is
    // deleted; emptying it takes only the items it holds already.
    void deleteRefusedWhileAnImportUsesTheCategory()
    {
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        AddItem(s.dm(), a, QStringLiteral("a1"), 0, true);
        s.w->OpenInterfaceData();
        ImportSession run(s.dm(), QStringLiteral("import"));
        // Staging adds one Category row for the run, so the table holds 2 rows: A and the staged
        // one.
        const int staged = run.StoreCategoryFor(a, QStringLiteral("shop"), QStringLiteral("/x/shop.csv"));
        s.prompt.answers = {true};
        s.node(a);
        s.trigger("ActCatDel");
        // The host running the import varies, so only the words before and after its name are
        // checked.
        QVERIFY2(s.prompt.LastText().startsWith(QStringLiteral("分类【A】正在被主机 ")), qPrintable(s.prompt.LastText()));
        QVERIFY(s.prompt.LastText().endsWith(QStringLiteral("使用，不能删除！请等它结束后再试。")));
        QCOMPARE(int(s.prompt.messages.last().icon), int(Prompt::Icon::Information));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category")), 2);
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 1);
        // Emptying is still allowed during the import: A's own item goes, but the staged category
        // is kept.
        s.prompt.answers = {true};
        s.trigger("ActCatClear");
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {a}), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"cID\"=?"), {staged}), 1);
    }

    void failuresAreReportedWithTheActionsText()
    {
        Started s;
        // Without the table the insert fails; the message starts with the action's own text and
        // goes on with the reason.
        s.dm().Run(QStringLiteral("DROP TABLE Category"));
        s.typeName(QStringLiteral("A"));
        s.trigger("actCatAdd");
        QVERIFY2(s.prompt.LastText().startsWith(QStringLiteral("添加数据分类失败，原因：")), qPrintable(s.prompt.LastText()));
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 0);
    }

    // The category helpers on plain widgets and an opened database, without the main window.
    void comboAndTreeHelpers()
    {
        TestHome home;
        auto dm = home.OpenDb();
        const int a = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QStringLiteral("/in/A.csv"), 0, true);
        // The last argument false makes a category that neither combo and neither tree lists.
        DoAccess::InsertCategory(*dm, QStringLiteral("hidden"), QString(), 0, false);
        const int b = DoAccess::InsertCategory(*dm, QStringLiteral("B"), QString(), a, true);
        QComboBox all, top;
        FillCategoryCombo(*dm, &all, true, false);
        FillCategoryCombo(*dm, &top, false, true);
        QStringList texts;
        for (int i = 0; i < all.count(); ++i)
            texts << all.itemText(i);
        // The tree, indented; the path is the tooltip.
        QCOMPARE(texts, (QStringList{"A", "\u3000\u3000B", "全部分类"}));
        QCOMPARE(all.itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("/in/A.csv"));
        QCOMPARE(all.itemData(2).toInt(), 0);
        QCOMPARE(top.count(), 1);
        SelectComboCategory(b, &all);
        QCOMPARE(all.currentIndex(), 1);
        // An id found in no entry leaves the current index where it was.
        SelectComboCategory(999, &all); // no match: unchanged
        QCOMPARE(all.currentIndex(), 1);

        QTreeWidget tree;
        bool ready = false;
        int first = 0;
        // The reload sets the flag to true and reports the id of the first category it shows, here
        // A.
        ReloadCategoryTree(*dm, &tree, ready, &first);
        QVERIFY(ready);
        QCOMPARE(first, a);
        QCOMPARE(tree.topLevelItemCount(), 1);
        QVERIFY(SelectCategoryNode(b, &tree));
        QCOMPARE(CategoryOf(tree.currentItem())->Ancestors, (TIntegerArray{0, a}));
        QVERIFY(!SelectCategoryNode(999, &tree));
        // The flat search finds B even though it sits under A rather than on the top level.
        QVERIFY(SelectCategoryNodeFlat(b, &tree)); // done, though b is not on the top level
        QCOMPARE(CategoryOf(tree.currentItem())->cID, b);
        // Only the children of the given node are removed; the node itself stays in the tree.
        FreeCategoryNodes(tree.topLevelItem(0));
        QCOMPARE(tree.topLevelItem(0)->childCount(), 0);
        ClearCategoryTreeUpdating(&tree, ready);
        QVERIFY(ready);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }

    void nothingSelectedDoesNothing()
    {
        Started s;
        // A fresh program has no category, so each of these actions returns without a dialog or a
        // message.
        for (const char *a : {"ActCatEdit", "ActCatCopy", "ActCatDel", "ActCatClear", "ActCatChild"})
            s.trigger(a);
        QCOMPARE(s.prompt.dialogs, 0);
        QVERIFY(s.prompt.messages.isEmpty());
    }
};

QTEST_MAIN(TstCategoryActions)
#include "tst_categoryactions.moc"
