// The grids as a seller reads them: codes shown as their meaning, quotes
// single, pictures by name, descriptions as text, internal columns hidden,
// widths that fit, the footer and the status bar, every row reachable, a
// check box that toggles on its cell, the description pane; the window
// keeping its tree width, size, splitters and columns.
#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSplitter>
#include <QTextDocument>
#include <QTreeWidget>

#include <limits>

#include "categorytree.h"
#include "common/codec.h"
#include "common/filehelpers.h"
#include "database/doaccess_category.h"
#include "descriptionpane.h"
#include "dialogtestutil.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"

using DoAccess::GridQuery;
using guitest::AddItem;
using guitest::CheckOf;

namespace {

// Each test builds its own fixture on dialogtest::Started, whose dm(), w, trigger and prompt are
// used below; the helpers added here reach the grid view and model that the main window shows at
// the moment.
struct Started : dialogtest::Started {
    // Re-reads the window's data so the grid picks up rows the tests insert or update straight
    // through dm().
    void reload() { w->OpenInterfaceData(); }
    ItemTableView *view() { return w->CurrentGridView(); }
    ItemGridModel *model() { return view()->ItemModel(); }
    // Looks a column up by its name through ColumnOf, so the tests do not depend on where a column
    // sits in a view.
    QModelIndex cell(int row, const QString &column) { return model()->index(row, model()->ColumnOf(column)); }
    // A category with `rows` items named item0000, item0001, ...
    int category(const QString &name, int rows, bool taobao = false)
    {
        // The new category's id is returned so callers can add more items to it or select its node
        // in the tree.
        const int cID = DoAccess::InsertCategory(dm(), name, QString(), 0, true);
        // One transaction around all the inserts, so a large category, such as the 3000 rows of
        // everyRowIsReachable, goes in as a single commit.
        TDm::Transaction tx(dm());
        for (int i = 0; i < rows; ++i)
            AddItem(dm(), cID, QStringLiteral("item%1").arg(i, 4, 10, QChar(u'0')), 0, taobao);
        // The rows are committed before the id is returned, so the window reads them on the next
        // reload.
        tx.Commit();
        return cID;
    }
};

} // namespace

// No state carries between tests, because each slot constructs its own Started.
class TstGrids : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What a cell shows of the value stored; the stored value stays.
    void cellsShowWhatTheSellerMeans_data()
    {
        QTest::addColumn<QString>("browse"); // the browse action; empty: the generic view
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        const QString tb = QStringLiteral("actBrowseTB");
        const QString pp = QStringLiteral("actBrowsePP");
        // The Taobao table stores 新旧程度 as integers, while the Paipai rows below store it as
        // strings. The same code 1 therefore reads 二手 in the Taobao view and 全新 in the Paipai
        // view.
        QTest::newRow("Taobao new") << tb << "新旧程度" << QVariant(0) << "全新";
        QTest::newRow("Taobao second-hand") << tb << "新旧程度" << QVariant(1) << "二手";
        QTest::newRow("Taobao idle") << tb << "新旧程度" << QVariant(2) << "闲置";
        QTest::newRow("Taobao fixed price") << tb << "出售方式" << QVariant("b") << "一口价";
        QTest::newRow("Taobao auction") << tb << "出售方式" << QVariant("a") << "拍卖";
        QTest::newRow("Taobao seller pays") << tb << "运费承担" << QVariant(2) << "卖家";
        QTest::newRow("Taobao buyer pays") << tb << "运费承担" << QVariant(1) << "买家";
        QTest::newRow("Taobao into the warehouse") << tb << "放入仓库" << QVariant(-2) << "仓库";
        // The picture field holds entries ended by ';', and each entry starts with a name before
        // ':'. Only the names are shown, joined by a space: "p1:0:0:|;p2:1:0:|;" gives "p1 p2".
        QTest::newRow("Taobao pictures") << tb << "新图片" << QVariant("p1:0:0:|;p2:1:0:|;") << "p1 p2";
        QTest::newRow("Paipai new") << pp << "新旧程度" << QVariant("1") << "全新";
        QTest::newRow("Paipai second-hand") << pp << "新旧程度" << QVariant("2") << "二手";
        QTest::newRow("Paipai fixed price") << pp << "出售方式" << QVariant("b") << "一口价";
        QTest::newRow("Paipai by template") << pp << "运费承担" << QVariant("3") << "模板";
        QTest::newRow("Paipai at once") << pp << "上架选项" << QVariant("1") << "立即";
        // A Paipai id of -1 is shown as an empty cell.
        QTest::newRow("Paipai without a shop id") << pp << "id" << QVariant(-1) << "";
        // Only the file name of a Windows path is shown: C:\pics\a1.jpg gives a1.jpg.
        QTest::newRow("Paipai picture path") << pp << "图片" << QVariant("C:\\pics\\a1.jpg") << "a1.jpg";
        QTest::newRow("quotes single") << QString() << "商品名称" << QVariant("新款\"\"爆款\"\"T恤")
                                       << "新款\"爆款\"T恤";
        QTest::newRow("picture by its name") << QString() << "图片1" << QVariant("images/b2.jpg") << "b2.jpg";
        // A code with no known meaning is shown as stored: 7 stays "7".
        QTest::newRow("an unknown code as it is") << tb << "新旧程度" << QVariant(7) << "7";
        // Amounts as every export writes them: an amount no number can
        // write is an empty cell, never "inf".
        QTest::newRow("an amount") << QString() << "商品价格" << QVariant(12.5) << "12.5";
        // Infinity is a double with no written number, so its cell is empty.
        QTest::newRow("an infinite amount") << QString() << "商品价格"
                                            << QVariant(std::numeric_limits<double>::infinity()) << "";
    }
    void cellsShowWhatTheSellerMeans()
    {
        QFETCH(QString, browse);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        Started s;
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const guitest::Item item = AddItem(s.dm(), cID, QStringLiteral("item"), 0, true, true);
        // The browse action decides which table gets the stored value: empty means BaseData, the
        // TB action BabyData, and the PP action PPData.
        const QString table = browse == u"actBrowseTB"   ? QStringLiteral("BabyData")
                              : browse == u"actBrowsePP" ? QStringLiteral("PPData")
                                                         : QStringLiteral("BaseData");
        // Each table has its own key column. The item's id in that table comes from the Item that
        // AddItem returned.
        const QString key = table == u"BabyData" ? QStringLiteral("ID")
                            : table == u"PPData" ? QStringLiteral("pID")
                                                 : QStringLiteral("bID");
        const qint64 id = table == u"BabyData" ? item.babyID : table == u"PPData" ? item.ppID : item.bID;
        // Column and key are quoted as identifiers. The stored value is bound as a parameter, so
        // an integer or a string reaches the table as given.
        s.dm().Run(QStringLiteral("UPDATE %1 SET \"%2\"=? WHERE \"%3\"=?").arg(table, column, key), {stored, id});
        // The reload must come before the view switch so that the view reads the updated row. With
        // no browse action, the view left after the reload is the one checked.
        s.reload();
        if (!browse.isEmpty())
            s.trigger(browse.toLatin1().constData());
        const QModelIndex c = s.cell(0, column);
        QVERIFY(c.isValid());
        QCOMPARE(c.data(Qt::DisplayRole).toString(), shown);
        // EditRole returns the raw value. Comparing both sides as strings lets QVariant(0) match
        // the stored 0.
        QCOMPARE(c.data(Qt::EditRole).toString(), stored.toString()); // kept for editing and export
    }

    // A description column shows the start of the description's text, not
    // the path of its file.
    void descriptionColumnShowsText()
    {
        Started s;
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        // The description file sits in DescStoreDir and is written GB-encoded through Codec::ToGb,
        // so the cell's text only matches if the grid decodes that encoding and strips the markup.
        const QString file = DescStoreDir() + QStringLiteral("{0A}.htm");
        QVERIFY(WriteAll(file, Codec::ToGb(QStringLiteral("<h1>纯棉短袖</h1><p>第二行</p>"))));
        AddItem(s.dm(), cID, QStringLiteral("item"), 0, false, false, file);
        s.reload();
        const QString shown = s.cell(0, QStringLiteral("商品描述")).data().toString();
        // On failure, QVERIFY2 prints the text the cell actually showed.
        QVERIFY2(shown.startsWith(QStringLiteral("纯棉短袖")) && shown.contains(QStringLiteral("第二行")),
                 qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral(".htm")));
    }

    void internalColumnsHiddenWidthsFit()
    {
        Started s;
        const int cID = s.category(QStringLiteral("A"), 3, true);
        // Every BabyData row gets the same full timestamp, so the column's width can be measured
        // against that exact string.
        s.dm().Run(QStringLiteral("UPDATE BabyData SET 修改时间='2026-12-01 09:30:00'"));
        Q_UNUSED(cID);
        s.reload();
        for (const char *browse : {"actBrowseBase", "actBrowseTB", "actBrowsePP"}) {
            s.trigger(browse);
            ItemTableView *v = s.view();
            for (const char *internal : {"bID", "cID", "pID", "ID", "TmpID"}) {
                const int c = s.model()->ColumnOf(QString::fromLatin1(internal));
                // A negative ColumnOf means the view has no such column, which passes; a column
                // that does exist must be hidden.
                QVERIFY2(c < 0 || v->isColumnHidden(c), internal);
            }
        }
        ItemTableView *v = s.view();
        s.trigger("actBrowseTB");
        // The view is fetched again after the trigger, since CurrentGridView returns a different
        // view once the browse action changes it.
        v = s.view();
        const int time = s.model()->ColumnOf(QStringLiteral("修改时间"));
        // The width must exceed the timestamp's advance in the view's own font, so the text is not
        // cut.
        QVERIFY(v->columnWidth(time) > v->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-01 09:30:00")));
    }

    // "合计:" and the count stay in view when the grid scrolls sideways.
    void footerStaysInView()
    {
        Started s;
        s.category(QStringLiteral("A"), 3);
        s.reload();
        s.w->show();
        ItemTableView *v = s.view();
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
        // This ensures the grid really scrolled; a grid narrower than its viewport would make the
        // footer check meaningless.
        QVERIFY(v->horizontalScrollBar()->value() > 0);
        QWidget *footer = s.w->findChild<QWidget *>(QStringLiteral("cxgrdbtblvw_Base_Footer"));
        QVERIFY(footer);
        // The footer is grabbed as an image. Pixels in its leftmost 80 columns, from the third
        // pixel row down, count as ink when their lightness differs from the window background by
        // more than 80.
        const QImage shot = footer->grab().toImage();
        const QColor background = footer->palette().window().color();
        int inked = 0;
        for (int x = 0; x < 80 && x < shot.width(); ++x)
            for (int y = 2; y < shot.height(); ++y)
                if (qAbs(QColor(shot.pixel(x, y)).lightness() - background.lightness()) > 80)
                    ++inked;
        // More than 20 inked pixels means text is still drawn at the left edge after the sideways
        // scroll.
        QVERIFY2(inked > 20, "no text at the left of the footer");
        QCOMPARE(s.w->Level(GridQuery::Base)->FooterCountText(), QStringLiteral("3"));
    }

    void statusBarCountsItemsAndChecks()
    {
        Started s;
        const int cID =
            DoAccess::InsertCategory(s.dm(), QStringLiteral("夏装"), QStringLiteral("/in/夏装.csv"), 0, true);
        // The -1 passed for item a makes it start checked, hence 已勾选 1 件 for the three items.
        AddItem(s.dm(), cID, QStringLiteral("a"), -1, true);
        AddItem(s.dm(), cID, QStringLiteral("b"), 0, true);
        AddItem(s.dm(), cID, QStringLiteral("c"), 0, true);
        s.reload();
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 3 件宝贝，已勾选 1 件"));
        QVERIFY(s.w->StatusText(3).contains(QStringLiteral("夏装")));
        s.trigger("actSelectAll");
        // Select-all followed by check marks all three rows, and the status bar follows.
        s.trigger("actCheck");
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 3 件宝贝，已勾选 3 件"));
        // Unchecking through the model's setData updates the status bar at once, with no reload:
        // three checked become two.
        QVERIFY(s.model()->setData(s.cell(0, QStringLiteral("选择")), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(s.w->StatusText(2), QStringLiteral("共 3 件宝贝，已勾选 2 件"));
    }

    // Ctrl+End and the scroll bar reach the last row of a large category.
    void everyRowIsReachable()
    {
        Started s;
        s.category(QStringLiteral("A"), 3000);
        s.reload();
        s.w->show();
        ItemTableView *v = s.view();
        // Fewer than 3000 rows read shows the model reads on demand. Ctrl+End and the scroll bar
        // must still reach row 2999.
        QVERIFY(s.model()->RowsRead() < 3000);
        v->setFocus();
        QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(v->currentIndex().row(), 2999);
        // The last row's data is fetched when asked for, even though it was never scrolled
        // through.
        QCOMPARE(s.cell(2999, QStringLiteral("商品名称")).data().toString(), QStringLiteral("item2999"));
        QTest::keyClick(v, Qt::Key_Home, Qt::ControlModifier);
        v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
        // After Ctrl+Home, the scroll bar is dragged to its maximum; the row two pixels above the
        // viewport's bottom must then be the last one.
        QCOMPARE(v->rowAt(v->viewport()->height() - 2), 2999);
    }

    // A check box toggles when its cell is clicked, not only the box.
    void clickingTheCheckCellToggles()
    {
        Started s;
        const int cID = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const guitest::Item item = AddItem(s.dm(), cID, QStringLiteral("a"), 0, true);
        s.reload();
        s.w->show();
        ItemTableView *v = s.view();
        const QRect r = v->visualRect(s.cell(0, QStringLiteral("选择")));
        // The click lands 3 pixels inside the cell's right edge, away from the box itself.
        const QPoint away(r.right() - 3, r.center().y()); // beside the box
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, away);
        // One click stores -1 (checked) in BaseData, and the second click stores 0 again.
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), item.bID), -1);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, away);
        QCOMPARE(CheckOf(s.dm(), QStringLiteral("BaseData"), QStringLiteral("bID"), item.bID), 0);
    }

    void descriptionPaneEmptyPlacesAndCategories()
    {
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), 0, true);
        // Here the description is given as HTML text, with a picture that cannot be loaded.
        AddItem(s.dm(), a, QStringLiteral("a"), 0, false, false, QStringLiteral("<p>描述</p><img src=\"x.png\">"));
        s.reload();
        // Making a row current is what fills the description pane.
        s.view()->setCurrentIndex(s.cell(0, QStringLiteral("商品名称")));
        QVERIFY(s.w->WebBrowser->toPlainText().contains(QStringLiteral("描述")));
        // A picture not loaded leaves an empty place, no broken-picture sign.
        const QVariant picture =
            s.w->WebBrowser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("x.png")));
        // A non-null image is returned, so the missing picture takes up a place instead of showing
        // a broken sign.
        QVERIFY(!picture.value<QImage>().isNull());
        // A category without items: nothing in the pane.
        SelectCategoryNode(b, s.w->tvwCat);
        QVERIFY(s.w->WebBrowser->toPlainText().isEmpty());
        // The pane grows with the window; the category tree keeps its width.
        s.w->show();
        s.w->resize(1000, 700);
        // processEvents lets the layout apply the new size before anything is measured.
        QCoreApplication::processEvents();
        const int paneHeight = s.w->WebBrowser->height();
        const int treeWidth = s.w->tvwCat->width();
        s.w->resize(1400, 900);
        QCoreApplication::processEvents();
        QVERIFY(s.w->WebBrowser->height() > paneHeight);
        // Only the pane grows when the window does; the tree keeps its width.
        QCOMPARE(s.w->tvwCat->width(), treeWidth);
    }

    // Size, splitters and column widths come back after a restart.
    void theWindowRemembers()
    {
        TestHome home;
        RecordingPrompt prompt;
        {
            // The handle from OpenDb is destroyed at the end of this block, before the first
            // DesktopApp starts.
            auto dm = home.OpenDb();
            const int cID = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);
            AddItem(*dm, cID, QStringLiteral("a"));
        }
        QList<int> tree, pane, pictures;
        int nameWidth = 0;
        {
            // The first app lives in its own block, so it is gone before the second one starts and
            // reads what was kept.
            DesktopApp app;
            QVERIFY(app.Start());
            TMainFrm *w = app.MainFrm();
            w->resize(1200, 820);
            auto *s1 = w->findChild<QSplitter *>(QStringLiteral("cxSplitter1"));
            auto *s2 = w->findChild<QSplitter *>(QStringLiteral("cxSplitter2"));
            // The resize is processed before setSizes, so the splitters divide the new width.
            QCoreApplication::processEvents();
            // Both sizes add up to the window width of 1200, less the handle's width.
            s1->setSizes({260, 1200 - 260 - s1->handleWidth()});
            s2->setSizes({400, 300});
            // The picture strip closed beside the description pane.
            auto *s3 = w->findChild<QSplitter *>(QStringLiteral("cxSplitter3"));
            s3->setSizes({s3->width(), 0});
            // What the splitters report is recorded, not what was asked, because a splitter may
            // adjust the sizes it is given.
            tree = s1->sizes();
            pane = s2->sizes();
            pictures = s3->sizes();
            ItemTableView *v = w->CurrentGridView();
            const int name = v->ItemModel()->ColumnOf(QStringLiteral("商品名称"));
            v->setColumnWidth(name, 333);
            // The width is likewise read back as the view applied it.
            nameWidth = v->columnWidth(name);
            w->close();
        }
        DesktopApp again;
        QVERIFY(again.Start());
        TMainFrm *w = again.MainFrm();
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), QSize(1200, 820));
        QCOMPARE(w->findChild<QSplitter *>(QStringLiteral("cxSplitter1"))->sizes(), tree);
        QCOMPARE(w->findChild<QSplitter *>(QStringLiteral("cxSplitter2"))->sizes(), pane);
        QCOMPARE(w->findChild<QSplitter *>(QStringLiteral("cxSplitter3"))->sizes(), pictures);
        // This checks that the strip came back closed, not merely equal to what was recorded.
        QCOMPARE(pictures.at(1), 0);
        ItemTableView *v = w->CurrentGridView();
        QCOMPARE(v->columnWidth(v->ItemModel()->ColumnOf(QStringLiteral("商品名称"))), nameWidth);
    }
};

// The macro supplies main() and runs every private slot; the .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TstGrids)
#include "tst_grids.moc"
