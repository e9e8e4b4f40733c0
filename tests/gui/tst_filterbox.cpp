// The filter box above the grids: the rows whose title or 商家编码 holds the
// text typed, read after a pause in the typing, the footer "N / total";
// the filter kept across the views, gone with another category or the
// clear button; 全选 and the check marks under a filter taking the rows
// found and nothing hidden.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "categorytree.h"
#include "database/doaccess_category.h"
#include "dialogtestutil.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"

using DoAccess::GridQuery;
using guitest::AddItem;
using guitest::Count;

namespace {

// The items of the category 夏装, as the packages store them: a title and a
// 商家编码 each, in the generic, Taobao and Paipai tables.
struct Stored {
    const char *title;
    const char *code;
};
const Stored kItems[] = {
    {"Nike 运动鞋 AIR", "SKU-001"},
    {"ＮＩＫＥ 全角 ａｉｒ ２０２６", "A-2"},
    {"17\"\" 显示器", "MON-17"},
    {"纯棉 T恤", "ｓｋｕ-９９"},
    {"连衣裙", "B-5"},
};

struct Started : dialogtest::Started {
    int summer = 0;
    int winter = 0;

    Started()
    {
        summer = DoAccess::InsertCategory(dm(), QStringLiteral("夏装"), QString(), 0, true);
        for (const Stored &s : kItems) {
            const guitest::Item it = AddItem(dm(), summer, QString::fromUtf8(s.title), 0, true, true);
            for (const char *table : {"BaseData", "BabyData", "PPData"})
                dm().Run(QStringLiteral("UPDATE %1 SET 商家编码=? WHERE \"bID\"=?").arg(QLatin1String(table)),
                         {QString::fromUtf8(s.code), it.bID});
        }
        winter = DoAccess::InsertCategory(dm(), QStringLiteral("冬装"), QString(), 0, true);
        AddItem(dm(), winter, QStringLiteral("Nike 羽绒服"), 0, true, true);
        AddItem(dm(), winter, QStringLiteral("围巾"), 0, true, true);
        w->OpenInterfaceData();
        SelectCategoryNode(summer, w->tvwCat);
    }
    QLineEdit *box() { return Child<QLineEdit>(*w, "edtSearch"); }
    ItemTableView *view() { return w->CurrentGridView(); }
    ItemGridModel *model() { return view()->ItemModel(); }
    QString footer() { return w->Level(model()->Which())->FooterCountText(); }
    // The titles the active view shows, as the seller reads them.
    QStringList titles()
    {
        const QString column = model()->Which() == GridQuery::Baby ? QStringLiteral("宝贝名称")
                                                                   : QStringLiteral("商品名称");
        QStringList t;
        for (int r = 0; r < model()->rowCount(); ++r)
            t << model()->index(r, model()->ColumnOf(column)).data().toString();
        return t;
    }
    // Puts the text into the box, as typed or pasted, and presses Enter (no
    // pause to wait for).
    void search(const QString &text)
    {
        box()->setText(text);
        QTest::keyClick(box(), Qt::Key_Return);
    }
};

QStringList titlesOf(std::initializer_list<int> places)
{
    QStringList t;
    for (int p : places)
        t << QString::fromUtf8(kItems[p].title).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return t;
}

} // namespace

class TstFilterBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxAboveTheGrids()
    {
        Started s;
        QLineEdit *box = s.box();
        QVERIFY(box->isClearButtonEnabled());
        QCOMPARE(box->accessibleName(), QStringLiteral("搜索宝贝"));
        QCOMPARE(Child<QLabel>(*s.w, "lblSearch")->text(), QStringLiteral("搜索："));
        QCOMPARE(Child<QLabel>(*s.w, "lblSearch")->buddy(), box);
    }

    // The grid is read once the typing stops, not at every key; then it
    // shows the rows found, the footer "found / total", the focus on the
    // first row found with its description.
    void typingFiltersAfterAPause()
    {
        Started s;
        QCOMPARE(s.footer(), QStringLiteral("5"));
        QTest::keyClicks(s.box(), QStringLiteral("nike"));
        QCOMPARE(s.model()->SearchText(), QString());
        QCOMPARE(s.model()->rowCount(), 5);
        QTRY_COMPARE(s.model()->SearchText(), QStringLiteral("nike"));
        QCOMPARE(s.titles(), titlesOf({0, 1}));
        QCOMPARE(s.footer(), QStringLiteral("2 / 5"));
        QCOMPARE(s.view()->currentIndex().row(), 0);
        QCOMPARE(s.w->CurrentKeyValue(), s.model()->Value(0, QStringLiteral("bID")));
        // The status bar keeps the category's counts.
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 5 件宝贝，已勾选 0 件"));
        // Nothing found: no rows, no description.
        s.search(QStringLiteral("无此宝贝"));
        QCOMPARE(s.model()->rowCount(), 0);
        QCOMPARE(s.footer(), QStringLiteral("0 / 5"));
    }

    // The matching of the core, through the box.
    void matchesAsTheSellerReads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("any case") << "NiKe" << titlesOf({0, 1});
        QTest::newRow("full-width letters typed") << "ＡＩＲ" << titlesOf({0, 1});
        QTest::newRow("full-width digits stored") << "2026" << titlesOf({1});
        QTest::newRow("商家编码, full-width stored") << "sku-99" << titlesOf({3});
        QTest::newRow("商家编码 and title") << "sku" << titlesOf({0, 3});
        QTest::newRow("a quote as read") << "17\" 显示" << titlesOf({2});
        QTest::newRow("Chinese word") << "纯棉" << titlesOf({3});
        QTest::newRow("spaces around") << "  连衣裙 " << titlesOf({4});
        QTest::newRow("spaces only: every row") << "   " << titlesOf({0, 1, 2, 3, 4});
    }
    void matchesAsTheSellerReads()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Started s;
        s.search(typed);
        QCOMPARE(s.titles(), found);
    }

    // Switching views keeps the filter; the view shown reads with it.
    void filterStaysAcrossViews()
    {
        Started s;
        s.search(QStringLiteral("nike"));
        for (const char *browse : {"actBrowseTB", "actBrowsePP", "actBrowseBase"}) {
            s.trigger(browse);
            QCOMPARE(s.box()->text(), QStringLiteral("nike"));
            QCOMPARE(s.titles(), titlesOf({0, 1}));
            QCOMPARE(s.footer(), QStringLiteral("2 / 5"));
        }
    }

    // Another category shows all its rows and an empty box; going back
    // does not bring the filter back. Reading the same category again (a
    // refresh) keeps it.
    void anotherCategoryClearsTheFilter()
    {
        Started s;
        s.search(QStringLiteral("nike"));
        s.w->RefreshData();
        QCOMPARE(s.footer(), QStringLiteral("2 / 5"));
        SelectCategoryNode(s.winter, s.w->tvwCat);
        QCOMPARE(s.box()->text(), QString());
        QCOMPARE(s.footer(), QStringLiteral("2"));
        QCOMPARE(s.titles(), (QStringList{QStringLiteral("Nike 羽绒服"), QStringLiteral("围巾")}));
        SelectCategoryNode(s.summer, s.w->tvwCat);
        QCOMPARE(s.footer(), QStringLiteral("5"));
        // A filter typed just before the category changed is dropped too.
        s.box()->setText(QStringLiteral("围巾"));
        SelectCategoryNode(s.winter, s.w->tvwCat);
        QTest::qWait(TMainFrm::kSearchPauseMs * 2);
        QCOMPARE(s.box()->text(), QString());
        QCOMPARE(s.footer(), QStringLiteral("2"));
    }

    void clearButtonShowsEveryRow()
    {
        Started s;
        s.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.w));
        s.search(QStringLiteral("nike"));
        // The box's own button, as the seller clicks it.
        QToolButton *clear = s.box()->findChild<QToolButton *>();
        QVERIFY(clear);
        QTRY_VERIFY(clear->isVisible());
        QTest::mouseClick(clear, Qt::LeftButton);
        // At once once the box is empty: no pause to wait for.
        QTRY_COMPARE(s.box()->text(), QString());
        QCOMPARE(s.footer(), QStringLiteral("5"));
        QCOMPARE(s.titles(), titlesOf({0, 1, 2, 3, 4}));
    }

    // 全选 under a filter selects the rows found; 勾选 and 删除 take them and
    // leave the hidden ones as they are.
    void selectAllTakesTheRowsFound()
    {
        Started s;
        s.search(QStringLiteral("nike"));
        s.trigger("actSelectAll");
        QVERIFY(s.view()->AllSelected());
        QCOMPARE(s.w->SelectedItemIds().split(u',').size(), 2);
        s.trigger("actCheck");
        for (const char *table : {"BaseData", "BabyData", "PPData"})
            QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 选择<>0").arg(QLatin1String(table))),
                     2);
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 5 件宝贝，已勾选 2 件"));
        QCOMPARE(s.footer(), QStringLiteral("2 / 5"));
        // The counts of the category follow the check boxes through new
        // searches.
        s.search(QStringLiteral("纯棉"));
        const QModelIndex box = s.model()->index(0, s.model()->ColumnOf(QStringLiteral("选择")));
        QVERIFY(s.model()->setData(box, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 5 件宝贝，已勾选 3 件"));
        s.search(QString());
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 5 件宝贝，已勾选 3 件"));
        s.search(QStringLiteral("nike"));
        s.trigger("actSelectAll");
        s.prompt.answers = {true};
        s.trigger("btnDelete");
        QVERIFY(s.prompt.LastText().contains(QStringLiteral(" 2 件宝贝")));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {s.summer}), 3);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {s.winter}), 2);
        QCOMPARE(s.footer(), QStringLiteral("0 / 3"));
    }

    // Select-all and cut in the box are the box's: they neither select the
    // grid's rows nor end the program.
    void editingKeysBelongToTheBox()
    {
        Started s;
        s.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.w));
        s.box()->setFocus();
        QTest::keyClicks(s.box(), QStringLiteral("nike"));
        QTest::keyClick(s.box(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!s.view()->AllSelected());
        QCOMPARE(s.box()->selectedText(), QStringLiteral("nike"));
        QTest::keyClick(s.box(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(s.w->isVisible());
        QCOMPARE(s.box()->text(), QString());
        // Ctrl+F from the grid comes back to the box.
        s.view()->setFocus();
        QTest::keyClick(s.view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(s.box()->hasFocus());
    }

    // Under a filter the grid still reads a screen at a time.
    void largeCategoryReadAsItScrolls()
    {
        Started s;
        const int big = DoAccess::InsertCategory(s.dm(), QStringLiteral("大"), QString(), 0, true);
        {
            TDm::Transaction tx(s.dm());
            for (int i = 0; i < 1000; ++i)
                AddItem(s.dm(), big, (i % 2 ? QStringLiteral("odd%1") : QStringLiteral("even%1")).arg(i));
            tx.Commit();
        }
        s.w->OpenInterfaceData();
        SelectCategoryNode(big, s.w->tvwCat);
        s.search(QStringLiteral("EVEN"));
        QCOMPARE(s.model()->rowCount(), 500);
        QVERIFY(s.model()->RowsRead() < 500);
        QCOMPARE(s.footer(), QStringLiteral("500 / 1000"));
        QCOMPARE(s.model()->index(499, s.model()->ColumnOf(QStringLiteral("商品名称"))).data().toString(),
                 QStringLiteral("even998"));
    }
};

QTEST_MAIN(TstFilterBox)
#include "tst_filterbox.moc"
