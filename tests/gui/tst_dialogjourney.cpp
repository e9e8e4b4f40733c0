// A seller's day through the dialogs, from the main window: a Taobao 5.x
// package of 20,000 items with pictures imported, seen in the tree and the
// grids, exported again as a Paipai package, and a folder of packages
// imported as a category tree and exported with it as Taobao 4.x packages.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "database/doaccess_category.h"
#include "dialogtestutil.h"
#include "dialogwidgets.h"
#include "export/csvlayout.h"
#include "exportdatafrm.h"
#include "importdatafrm.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "plangrid.h"

using dialogtest::Package;
using dialogtest::Started;
using guitest::Count;

namespace {

// Records of a package: its lines without those of the layout's header.
int records(const QString &path, TableKind layout)
{
    const QByteArray b = ReadAll(path);
    // A file of under two bytes gives -1, so the count comparisons fail instead of reading past
    // the data.
    if (b.size() < 2)
        return -1;
    // The first two bytes are skipped and the rest is read as UTF-16 code units; halving the
    // length drops an odd trailing byte.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + 2), (b.size() - 2) / 2);
    // Line ends are counted, not records parsed: for example, 20,003 CRLFs under a three-line
    // header give 20,000.
    return int(text.count(QStringLiteral("\r\n")) - CsvHeaderBlock(*CsvLayoutOf(layout)).count(QStringLiteral("\r\n")));
}

int filesIn(const QString &folder)
{
    // Only plain files directly in the folder count; sub-folders and their contents do not.
    return int(QDir(folder).entryList(QDir::Files).size());
}

} // namespace

class TstDialogJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importBrowseAndExport()
    {
        Started s;
        QVERIFY(s.w);
        // The clock is restarted after each phase, so each qInfo reports only the time of that
        // phase.
        QElapsedTimer clock;
        clock.start();
        const QString pkg = s.home.Path(QStringLiteral("in/夏装.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("20000"), pkg, QStringLiteral("--pictures"),
                             QStringLiteral("1"), QStringLiteral("--desc-chars"), QStringLiteral("200")}));
        const int pictureFiles = filesIn(s.home.Path(QStringLiteral("in/夏装")));
        // At least one picture file per item, so the picture counts later can be compared with
        // 20,000.
        QVERIFY(pictureFiles >= 20000);
        qInfo("package made in %lld ms", clock.restart());

        // The package, through the import dialog.
        s.prompt.pickedFiles << pkg;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(0);
            Child<ButtonEdit>(f, "btnImFile")->Button()->click();
            Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(true);
            // A new category is made for the package and gets the file's name, 夏装, as checked
            // below.
            Child<QRadioButton>(f, "rbImFile_CatNew")->setChecked(true);
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        qInfo("imported in %lld ms", clock.restart());
        const TCategory *c = s.selected();
        QVERIFY(c);
        const int summer = c->cID;
        QCOMPARE(c->cName, QStringLiteral("夏装"));
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->TotalRows(), 20000);
        QVERIFY(filesIn(s.home.Path(QStringLiteral("images"))) >= 20000);
        // Switching to the Taobao view changes the grid's query to the Baby copies; they hold the
        // same 20,000 rows.
        s.trigger("actBrowseTB");
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->Which(), DoAccess::GridQuery::Baby);
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->TotalRows(), 20000);

        // A folder of two small packages, through the folder page: the root
        // and a sub-category.
        const QString folder = s.home.Path(QStringLiteral("冬装"));
        QVERIFY(Package(QStringLiteral("tb4"), 3, folder + QStringLiteral("/外套.csv"), true, 2));
        QVERIFY(Package(QStringLiteral("tb4"), 4, folder + QStringLiteral("/外套_子目录/羽绒服.csv"), true, 3));
        s.prompt.messages.clear();
        s.prompt.pickedFolders << folder;
        int winter = 0;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->Button()->click();
            // The suffix marks 外套_子目录 as the folder of 外套's sub-categories, so 羽绒服 lands under 外套.
            Child<QLineEdit>(f, "edtImDir_SubSufDef")->setText(QStringLiteral("_子目录"));
            Child<QPushButton>(f, "cxButton3")->click();
            // The plan built by cxButton3 has one row for each of the two packages.
            QCOMPARE(Child<PlanGridModel>(f, "AdqIm")->rowCount(), 2);
            // The target category is read before OK so that the check after the import can compare
            // the selection with it.
            winter = f.TargetCategory();
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        QCOMPARE(s.selected()->cID, winter);
        QCOMPARE(s.treeTexts(), (QStringList{"夏装", "冬装", "  外套", "  羽绒服"}));
        qInfo("folder imported in %lld ms", clock.restart());

        // The big category as a Paipai package, from the first page.
        SelectCategoryNode(summer, s.w->tvwCat);
        const QString ppFile = s.home.Path(QStringLiteral("out/拍拍/夏装.csv"));
        s.prompt.messages.clear();
        // Answering Yes to open the folder is what puts out/拍拍 into openedFolders.
        s.prompt.answers << true; // open the folder
        s.onNext<TExportDataFrm>([&](TExportDataFrm &f) {
            Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(0);
            QCOMPARE(Child<QComboBox>(f, "cbbExFile_DataCat")->currentData().toInt(), summer);
            Child<QComboBox>(f, "cbbExFile_Type")->setCurrentIndex(2);
            Child<QComboBox>(f, "cbbExFile_Range")->setCurrentIndex(0);
            Child<QCheckBox>(f, "chkExFile_ImageCheck")->setChecked(true);
            // The path is given without .csv: the package is written as 夏装.csv next to a picture
            // folder of the same name.
            Child<ButtonEdit>(f, "btnExFile")->setText(s.home.Path(QStringLiteral("out/拍拍/夏装")));
            Child<QPushButton>(f, "cxButton1")->click();
            // The second button closes the dialog once the export has run.
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actExportDat");
        QCOMPARE(s.prompt.Texts(), QStringList{"导出成功，是否打开查看导出文件？"});
        QCOMPARE(s.prompt.openedFolders, QStringList{s.home.Path(QStringLiteral("out/拍拍"))});
        QCOMPARE(records(ppFile, TableKind::Paipai), 20000);
        QVERIFY(filesIn(s.home.Path(QStringLiteral("out/拍拍/夏装"))) >= 20000);
        // The export fills PPData for every item of the category.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData WHERE \"cID\"=?"), {summer}), 20000);
        qInfo("Paipai package written in %lld ms", clock.restart());

        // Both trees as Taobao 4.x packages, from the second page.
        const QString out = s.home.Path(QStringLiteral("out/tree"));
        s.prompt.messages.clear();
        // This time No is answered, so no folder is opened.
        s.prompt.answers << false;
        s.onNext<TExportDataFrm>([&](TExportDataFrm &f) {
            Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
            Child<QComboBox>(f, "cbbExDir_Type")->setCurrentIndex(0);
            Child<QCheckBox>(f, "chkExDir_ImageCheck")->setChecked(true);
            Child<QRadioButton>(f, "rbExDir_ImageDirSame")->setChecked(true);
            Child<RadioGroup>(f, "RgExDir_Range")->SetItemIndex(0);
            Child<QLineEdit>(f, "edtExDir_SubSufDef")->setText(QString());
            Child<QTreeWidget>(f, "cxTreeView")->clearSelection();
            for (QTreeWidgetItemIterator it(Child<QTreeWidget>(f, "cxTreeView")); *it; ++it)
                (*it)->setSelected(true); // every node: the list keeps only the tops
            Child<QPushButton>(f, "btnAddCat")->click();
            QCOMPARE(f.ExportList().size(), 2);
            Child<ButtonEdit>(f, "btnExDir")->setText(out);
            Child<QPushButton>(f, "cxButton3")->click();
            // Three plans: 夏装, 外套 and 羽绒服; 冬装 holds no items of its own and gets none.
            QCOMPARE(Child<PlanGridModel>(f, "AdqEx")->rowCount(), 3);
            Child<QPushButton>(f, "cxButton1")->click();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actExportDat");
        QCOMPARE(s.prompt.Texts(), QStringList{"导出成功，是否打开查看导出文件？"});
        QCOMPARE(records(out + QStringLiteral("/夏装.csv"), TableKind::Taobao4), 20000);
        // Without prefix and suffix the sub-categories go into name_子目录,
        // apart from the picture folders.
        QCOMPARE(records(out + QStringLiteral("/冬装_子目录/外套.csv"), TableKind::Taobao4), 3);
        QCOMPARE(records(out + QStringLiteral("/冬装_子目录/外套_子目录/羽绒服.csv"), TableKind::Taobao4), 4);
        QVERIFY(filesIn(out + QStringLiteral("/夏装")) >= 20000);
        QVERIFY(filesIn(out + QStringLiteral("/冬装_子目录/外套_子目录/羽绒服")) > 0);
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/冬装_子目录/外套/羽绒服.csv")));
        // The root of the folder import has no items of its own: no file.
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/冬装.csv")));
        qInfo("tree written in %lld ms", clock.restart());
    }
};

QTEST_MAIN(TstDialogJourney)
#include "tst_dialogjourney.moc"
