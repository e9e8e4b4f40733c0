// The import dialog: its controls and enabling rules, the pickers, the
// settings it loads and saves, the refusals with their messages and focus,
// and imports of one package and of folder trees started from the main
// window.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "common/filehelpers.h"
#include "common/inifile.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/version.h"
#include "database/doaccess_category.h"
#include "database/doaccess_plan.h"
#include "dialogtestutil.h"
#include "dialogwidgets.h"
#include "import/folderplan.h"
#include "importdatafrm.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "plangrid.h"

using dialogtest::Package;
using dialogtest::Started;
using guitest::Count;

namespace {

const QString kTaobaoCaption = QStringLiteral("导入数据选项—>请选择淘宝助理CSV文件(目录)导入");

// A dialog on its own (no main window) over a fresh application folder.
struct Alone {
    TestHome home;
    RecordingPrompt prompt;
    std::unique_ptr<TDm> dm = home.OpenDb();
    std::unique_ptr<TImportDataFrm> f;
    void open(TableKind kind = TableKind::Taobao4)
    {
        f = std::make_unique<TImportDataFrm>(*dm);
        f->SetKind(kind);
        f->FormCreate();
    }
};

QStringList enabledOf(const TImportDataFrm &f, const QStringList &names)
{
    QStringList on;
    for (const QString &n : names) {
        auto *w = f.findChild<QWidget *>(n);
        if (!w)
            return {QStringLiteral("missing ") + n};
        if (w->isEnabled())
            on << n;
    }
    return on;
}

// The folder tree of the folder tests: a package at the top, one in a
// sub-folder and one deeper, both named with the prefix and suffix, and a
// sub-folder without them.
void makeTree(const QString &root)
{
    QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/top.csv"), false, 1));
    QVERIFY(Package(QStringLiteral("tb4"), 3, root + QStringLiteral("/pre衣服_子目录/sub.csv"), false, 2));
    QVERIFY(Package(QStringLiteral("tb5"), 4, root + QStringLiteral("/pre衣服_子目录/pre深_子目录/deep.csv"), false, 3));
    QVERIFY(Package(QStringLiteral("tb4"), 1, root + QStringLiteral("/other/skipped.csv"), false, 4));
}

QStringList planFiles(TImportDataFrm &f, const QString &root)
{
    QStringList files;
    for (int r = 0; r < f.AdqIm->rowCount(); ++r)
        files << QDir(root).relativeFilePath(f.AdqIm->Row(r).filePath);
    return files;
}

} // namespace

class TstImportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsAndCaptions_data()
    {
        QTest::addColumn<TableKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Taobao") << TableKind::Taobao4 << kTaobaoCaption;
        QTest::newRow("Paipai") << TableKind::Paipai << QStringLiteral("导入数据选项—>请选择拍拍助理CSV文件(目录)导入");
        QTest::newRow("Youa") << TableKind::Youa << kTaobaoCaption;
    }
    void controlsAndCaptions()
    {
        QFETCH(TableKind, kind);
        QFETCH(QString, caption);
        Alone a;
        a.open(kind);
        TImportDataFrm &f = *a.f;
        QCOMPARE(f.windowTitle(), caption);
        QCOMPARE(f.Kind(), kind);
        QCOMPARE(f.TargetCategory(), 0);
        QCOMPARE(f.pgcImport->tabText(0), QStringLiteral("导入单个文件"));
        QCOMPARE(f.pgcImport->tabText(1), QStringLiteral("导入整个目录"));
        QCOMPARE(f.pgcImportDir->tabText(0), QStringLiteral("子目录选项"));
        QCOMPARE(f.pgcImportDir->tabText(1), QStringLiteral("图片选项"));
        const QList<QPair<QString, QString>> texts = {
            {"cxLabel2", "第一步：导入文件名"}, {"chkImFile_ImageCheck", "导入图片"},
            {"cxGroupBox1", "第二步：请选择数据导入到哪个分类"}, {"rbImFile_CatNew", "自动生成新的分类"},
            {"rbImFile_CatExi", "选择已有的分类"}, {"chkImFile_CatRep", "使用新的分类名称覆盖已有分类的名称"},
            {"cxLabel1", "第一步：选择导入目录"}, {"cxLabel8", "说明：程序会将子目录导入到子分类，请指定子目录名称格式！"},
            {"cxLabel10", "子目录名称格式:"}, {"cxLabel13", "子分类名称"}, {"RgImDir_Range", "选择导入范围"},
            {"chkImDir_ImageCheck", "是否导入图片"}, {"GbImDir_ImageDir", "图片路径设置"},
            {"rbImDir_ImageDirSame", "与CSV文件同目录同名"}, {"rbImDir_ImageDirFix", "与CSV文件同目录，名字为images"},
            {"rbImDir_ImageDirGiven", "指定目录"}, {"GbCat", "第二步：选择导入分类"}, {"cxLabel5", "第三步："},
            {"cxButton3", "&Q查询导入文件"}, {"cxLabel3", "结过上面设置后，导入将根据下面表格的设置，可以修改导入信息"},
            {"cxButton4", "&C清空"}, {"cxButton1", "&I导入"}, {"cxButton2", "&C取消"},
        };
        for (const auto &[name, text] : texts) {
            QWidget *w = f.findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            QString shown;
            if (auto *l = qobject_cast<QLabel *>(w))
                shown = l->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                shown = b->text();
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                shown = g->title();
            QCOMPARE(shown, text);
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
        }
        QStringList range;
        for (int i = 0; i < f.RgImDir_Range->Count(); ++i)
            range << f.RgImDir_Range->Button(i)->text();
        QCOMPARE(range, (QStringList{"导入所有目录的文件", "只导入主目录的文件", "只导入子目录的文件"}));
        QStringList headers;
        for (int c = 0; c < f.AdqIm->columnCount(); ++c)
            headers << f.AdqIm->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"ID", "文件路径", "导入图片", "图片路径", "分类", "上层分类"}));
        // The ellipsis edits: one widget with the component's name, the focus
        // going to its text.
        for (ButtonEdit *e : {f.btnImFile, f.btnImFile_ImageDir, f.btnImDir, f.btnImDir_ImageDir})
            QCOMPARE(e->focusProxy(), e->Edit());
        // With no settings file every key has its default.
        QCOMPARE(f.pgcImport->currentIndex(), 0);
        QVERIFY(f.rbImFile_CatNew->isChecked());
        QVERIFY(f.chkImFile_ImageCheck->isChecked());
        QVERIFY(f.chkImDir_ImageCheck->isChecked());
        QVERIFY(f.rbImDir_ImageDirSame->isChecked());
        QCOMPARE(f.edtImDir_SubSufDef->text(), QString());
        QCOMPARE(f.RgImDir_Range->ItemIndex(), 0);
        QVERIFY(a.prompt.messages.isEmpty());
    }

    void enablingRules_data()
    {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<bool>("fileImages");
        QTest::addColumn<bool>("fileExisting");
        QTest::addColumn<bool>("dirImages");
        QTest::addColumn<int>("dirMode");
        QTest::addColumn<bool>("dirExisting");
        QTest::addColumn<QStringList>("enabled");
        const QStringList always{"btnImFile", "chkImFile_ImageCheck", "rbImFile_CatNew", "btnImDir",
                                 "chkImDir_ImageCheck", "rbImDir_CatNew"};
        QTest::newRow("no category to choose")
            << false << true << false << true << 0 << false
            << always + QStringList{"btnImFile_ImageDir", "GbImDir_ImageDir", "rbImDir_ImageDirSame",
                                    "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven"};
        QTest::newRow("categories, new ones")
            << true << true << false << true << 1 << false
            << always + QStringList{"btnImFile_ImageDir", "rbImFile_CatExi", "GbImDir_ImageDir", "rbImDir_ImageDirSame",
                                    "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven", "rbImDir_CatExi"};
        QTest::newRow("existing ones, given picture folder")
            << true << false << true << true << 2 << true
            << always + QStringList{"rbImFile_CatExi", "cbbImFile_CatExi", "chkImFile_CatRep", "GbImDir_ImageDir",
                                    "rbImDir_ImageDirSame", "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven",
                                    "btnImDir_ImageDir", "rbImDir_CatExi", "cbbImDir_CatExi", "chkImDir_CatRep"};
        QTest::newRow("no pictures: the given folder goes with them")
            << true << false << false << false << 2 << false
            << always + QStringList{"rbImFile_CatExi", "rbImDir_CatExi"};
    }
    void enablingRules()
    {
        QFETCH(bool, categories);
        QFETCH(bool, fileImages);
        QFETCH(bool, fileExisting);
        QFETCH(bool, dirImages);
        QFETCH(int, dirMode);
        QFETCH(bool, dirExisting);
        QFETCH(QStringList, enabled);
        Alone a;
        if (categories)
            DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        a.open();
        TImportDataFrm &f = *a.f;
        f.chkImFile_ImageCheck->setChecked(fileImages);
        (fileExisting ? f.rbImFile_CatExi : f.rbImFile_CatNew)->setChecked(true);
        f.chkImDir_ImageCheck->setChecked(dirImages);
        (dirMode == 0 ? f.rbImDir_ImageDirSame : dirMode == 1 ? f.rbImDir_ImageDirFix : f.rbImDir_ImageDirGiven)
            ->setChecked(true);
        (dirExisting ? f.rbImDir_CatExi : f.rbImDir_CatNew)->setChecked(true);
        const QStringList watched{"btnImFile", "chkImFile_ImageCheck", "btnImFile_ImageDir", "rbImFile_CatNew",
                                  "rbImFile_CatExi", "cbbImFile_CatExi", "chkImFile_CatRep", "btnImDir",
                                  "chkImDir_ImageCheck", "GbImDir_ImageDir", "rbImDir_ImageDirSame",
                                  "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven", "btnImDir_ImageDir",
                                  "rbImDir_CatNew", "rbImDir_CatExi", "cbbImDir_CatExi", "chkImDir_CatRep"};
        QStringList expected;
        for (const QString &n : watched)
            if (enabled.contains(n))
                expected << n;
        QCOMPARE(enabledOf(f, watched), expected);
    }

    void categoryLists()
    {
        Alone a;
        const int top = DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QStringLiteral("/d/夏装.csv"), 0, true);
        const int child = DoAccess::InsertCategory(*a.dm, QStringLiteral("T恤"), QString(), top, true);
        DoAccess::InsertCategory(*a.dm, QStringLiteral("hidden"), QString(), 0, false);
        const int second = DoAccess::InsertCategory(*a.dm, QStringLiteral("冬装"), QString(), 0, true);
        a.open();
        TImportDataFrm &f = *a.f;
        const auto ids = [](QComboBox *c) {
            QList<int> l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemData(i).toInt();
            return l;
        };
        // Every visible category, without "全部分类"; the folder page only
        // the top level. Nothing is chosen until the seller chooses.
        QCOMPARE(ids(f.cbbImFile_CatExi), (QList<int>{top, child, second}));
        QCOMPARE(ids(f.cbbImDir_CatExi), (QList<int>{top, second}));
        QCOMPARE(f.cbbImFile_CatExi->itemText(0), QStringLiteral("夏装 | /d/夏装.csv"));
        QCOMPARE(f.cbbImFile_CatExi->currentIndex(), -1);
        QCOMPARE(f.cbbImDir_CatExi->currentIndex(), -1);
    }

    void pickers_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("sameNameFolder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pictures");
        QTest::newRow("without extension") << QStringLiteral("pkg/shop") << false << QStringLiteral("pkg/shop.csv")
                                           << QStringLiteral("pkg/images");
        QTest::newRow("upper-case CSV kept") << QStringLiteral("pkg/shop.CSV") << true << QStringLiteral("pkg/shop.CSV")
                                             << QStringLiteral("pkg/shop");
        QTest::newRow("picture folder named like the file") << QStringLiteral("pkg/shop.csv") << true
                                                            << QStringLiteral("pkg/shop.csv") << QStringLiteral("pkg/shop");
        QTest::newRow("other extension") << QStringLiteral("pkg/shop.txt") << false << QStringLiteral("pkg/shop.txt.csv")
                                         << QStringLiteral("pkg/images");
    }
    void pickers()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, sameNameFolder);
        QFETCH(QString, file);
        QFETCH(QString, pictures);
        Alone a;
        if (sameNameFolder)
            QVERIFY(QDir().mkpath(a.home.Path(QStringLiteral("pkg/shop"))));
        a.open();
        TImportDataFrm &f = *a.f;
        f.btnImFile->setText(QStringLiteral("/start/here.csv"));
        a.prompt.pickedFiles << a.home.Path(chosen);
        f.btnImFile->Button()->click();
        QCOMPARE(a.prompt.picks.size(), 1);
        QCOMPARE(a.prompt.picks.first().start, QStringLiteral("/start/here.csv"));
        QVERIFY(a.prompt.picks.first().filter.startsWith(QStringLiteral("逗号分隔符文件 (*.csv)")));
        QVERIFY(!a.prompt.picks.first().save);
        QCOMPARE(f.btnImFile->text(), a.home.Path(file));
        QCOMPARE(f.btnImFile_ImageDir->text(), a.home.Path(pictures));
        // A cancelled picker changes nothing; each folder picker fills its edit.
        f.btnImFile->Button()->click();
        QCOMPARE(f.btnImFile->text(), a.home.Path(file));
        for (ButtonEdit *e : {f.btnImFile_ImageDir, f.btnImDir, f.btnImDir_ImageDir}) {
            e->setEnabled(true);
            e->setText(QStringLiteral("/was"));
            a.prompt.pickedFolders << QStringLiteral("/chosen/") + e->objectName();
            e->Button()->click();
            QCOMPARE(e->text(), QStringLiteral("/chosen/") + e->objectName());
            QCOMPARE(a.prompt.picks.last().start, QStringLiteral("/was"));
            QVERIFY(a.prompt.picks.last().folder);
        }
    }

    void singleFileRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialogCaption");
        QTest::addColumn<QString>("focus");
        QTest::newRow("existing category, none chosen")
            << "existing" << "请先选择已有的分类..." << true << "cbbImFile_CatExi";
        QTest::newRow("no such file") << "missing" << "当前导入文件不存在，无法导入，请选择CSV数据文件再导入！" << false
                                      << "btnImFile_edit";
        QTest::newRow("upper-case extension") << "upper" << "当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！"
                                              << false << "btnImFile_edit";
        QTest::newRow("picture folder missing") << "pictures" << "当前导入图片目录不存在，请先选择正确的图片目录再导入数据！"
                                                << false << "btnImFile_ImageDir_edit";
    }
    void singleFileRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(bool, dialogCaption);
        QFETCH(QString, focus);
        Alone a;
        DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        QVERIFY(Package(QStringLiteral("tb4"), 1, a.home.Path(QStringLiteral("pkg/shop.csv")), false));
        QVERIFY(QFile::copy(a.home.Path(QStringLiteral("pkg/shop.csv")), a.home.Path(QStringLiteral("pkg/UP.CSV"))));
        a.open();
        TImportDataFrm &f = *a.f;
        f.show();
        f.btnImFile->setText(a.home.Path(QStringLiteral("pkg/shop.csv")));
        f.chkImFile_ImageCheck->setChecked(false);
        if (setup == u"existing")
            f.rbImFile_CatExi->setChecked(true);
        else if (setup == u"missing")
            f.btnImFile->setText(a.home.Path(QStringLiteral("pkg/none.csv")));
        else if (setup == u"upper")
            f.btnImFile->setText(a.home.Path(QStringLiteral("pkg/UP.CSV")));
        else if (setup == u"pictures") {
            f.chkImFile_ImageCheck->setChecked(true);
            f.btnImFile_ImageDir->setText(a.home.Path(QStringLiteral("pkg/nothere")));
        }
        f.cxButton2->setFocus();
        f.cxButton1->click();
        QCOMPARE(a.prompt.Texts(), QStringList{message});
        QCOMPARE(a.prompt.messages.first().title, dialogCaption ? kTaobaoCaption : GetAppCaption());
        QCOMPARE(int(a.prompt.messages.first().icon), int(Prompt::Icon::Information));
        QVERIFY(f.focusWidget());
        QCOMPARE(f.focusWidget()->objectName(), focus);
        // Nothing was created; the dialog stays open.
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT COUNT(*) FROM Category")), 1);
        QVERIFY(f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    void settingsRoundTrip()
    {
        Alone a;
        DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        a.open();
        {
            TImportDataFrm &f = *a.f;
            f.pgcImport->setCurrentIndex(1);
            f.pgcImportDir->setCurrentIndex(1);
            f.rbImFile_CatExi->setChecked(true);
            f.chkImFile_CatRep->setChecked(true);
            f.btnImFile->setText(QStringLiteral("/d/衣服.csv"));
            f.chkImFile_ImageCheck->setChecked(false);
            f.btnImFile_ImageDir->setText(QStringLiteral("/d/图片"));
            f.btnImDir->setText(QStringLiteral("/d/目录"));
            f.edtImDir_SubPreDef->setText(QStringLiteral("前"));
            f.edtImDir_SubSufDef->setText(QStringLiteral("_子目录"));
            f.btnImDir_ImageDir->setText(QStringLiteral("/d/给定"));
            f.rbImDir_CatExi->setChecked(true);
            f.RgImDir_Range->SetItemIndex(2);
            f.chkImDir_CatRep->setChecked(true);
            f.rbImDir_ImageDirGiven->setChecked(true);
            f.chkImDir_ImageCheck->setChecked(false);
            f.cxButton2->click(); // a cancel saves too
        }
        QVERIFY(a.prompt.messages.isEmpty());
        IniFile ini;
        QVERIFY(ini.Load(GetSettingsFile(false)));
        QCOMPARE(ini.ReadString(QStringLiteral("IMPORT"), QStringLiteral("ImDirName"), QString()), QStringLiteral("/d/目录"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("IMPORT"), QStringLiteral("ImDir_Range"), -1), 2);
        QCOMPARE(ini.ReadInteger(QStringLiteral("IMPORT"), QStringLiteral("ImCatSel"), -1), 1);
        QCOMPARE(ini.ReadBool(QStringLiteral("IMPORT"), QStringLiteral("ImDir_ImageDirSame"), true), false);
        QCOMPARE(ini.ReadBool(QStringLiteral("IMPORT"), QStringLiteral("ImDir_ImageDirGiven"), false), true);

        // A new dialog shows what the file holds, not what memory held.
        Settings().IMPORT = ImportSettings{};
        a.open();
        TImportDataFrm &f = *a.f;
        QCOMPARE(f.pgcImport->currentIndex(), 1);
        QCOMPARE(f.pgcImportDir->currentIndex(), 1);
        QVERIFY(f.rbImFile_CatExi->isChecked());
        QVERIFY(f.chkImFile_CatRep->isChecked());
        QCOMPARE(f.btnImFile->text(), QStringLiteral("/d/衣服.csv"));
        QVERIFY(!f.chkImFile_ImageCheck->isChecked());
        QVERIFY(!f.btnImFile_ImageDir->isEnabled());
        QCOMPARE(f.btnImFile_ImageDir->text(), QStringLiteral("/d/图片"));
        QCOMPARE(f.edtImDir_SubPreDef->text(), QStringLiteral("前"));
        QCOMPARE(f.edtImDir_SubSufDef->text(), QStringLiteral("_子目录"));
        QCOMPARE(f.btnImDir_ImageDir->text(), QStringLiteral("/d/给定"));
        QVERIFY(f.rbImDir_CatExi->isChecked());
        QCOMPARE(f.RgImDir_Range->ItemIndex(), 2);
        QVERIFY(f.chkImDir_CatRep->isChecked());
        QVERIFY(f.rbImDir_ImageDirGiven->isChecked());
        QVERIFY(!f.chkImDir_ImageCheck->isChecked());
        QVERIFY(!f.btnImDir_ImageDir->isEnabled());
        // The saved choice of an existing category falls back to a new one
        // when there is none to choose.
        f.FormClose();
        TestHome other;
        auto dm = other.OpenDb();
        WriteAll(GetSettingsFile(true), QByteArrayLiteral("[IMPORT]\r\nImCatSel=1\r\nImDir_CatSel=5\r\n"));
        TImportDataFrm empty(*dm);
        empty.FormCreate();
        QVERIFY(empty.rbImFile_CatNew->isChecked());
        QVERIFY(empty.rbImDir_CatNew->isChecked());
        QVERIFY(!empty.rbImFile_CatExi->isEnabled());
    }

    void settingsFailures()
    {
        Alone a;
        // A folder where the settings file belongs: it can be neither read
        // nor written.
        QVERIFY(QDir().mkpath(GetSettingsFile(true)));
        Settings().IMPORT.ImDir_SubSufDef = QStringLiteral("left in memory");
        a.open();
        QCOMPARE(a.prompt.messages.size(), 1);
        QVERIFY(a.prompt.LastText().startsWith(
            QStringLiteral("初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")));
        QCOMPARE(int(a.prompt.messages.last().icon), int(Prompt::Icon::Error));
        QCOMPARE(a.prompt.messages.last().title, kTaobaoCaption);
        // The built-in values stay; the dialog works.
        QCOMPARE(a.f->edtImDir_SubSufDef->text(), QStringLiteral("_子目录"));
        a.f->cxButton2->click();
        QCOMPARE(a.prompt.messages.size(), 2);
        QVERIFY(a.prompt.LastText().startsWith(
            QStringLiteral("保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")));
        QCOMPARE(int(a.prompt.messages.last().icon), int(Prompt::Icon::Error));
        // Closed once: saving is not tried again.
        a.f->FormClose();
        QCOMPARE(a.prompt.messages.size(), 2);
    }

    void singleFileFromTheMainWindow()
    {
        Started s;
        QVERIFY(s.w);
        const QString pkg = s.home.Path(QStringLiteral("pkg/衣服.csv"));
        QVERIFY(Package(QStringLiteral("tb5"), 30, pkg));
        s.prompt.pickedFiles << pkg;
        TableKind kindAfter = TableKindFromNumber(-1);
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            QCOMPARE(f.windowTitle(), kTaobaoCaption);
            f.pgcImport->setCurrentIndex(0);
            f.btnImFile->Button()->click();
            QCOMPARE(f.btnImFile_ImageDir->text(), s.home.Path(QStringLiteral("pkg/衣服")));
            f.cxButton1->click();
            kindAfter = f.Kind();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.dialogs, 1);
        QCOMPARE(s.prompt.Texts(), QStringList{"导入成功！"});
        QCOMPARE(s.prompt.messages.first().title, kTaobaoCaption);
        QCOMPARE(kindAfter, TableKind::Taobao4); // the 5.x package raised it to 2 on the way
        // The category is visible, selected in the reloaded tree, and its
        // rows are in the grid.
        const TCategory *c = s.selected();
        QVERIFY(c);
        QCOMPARE(c->cName, QStringLiteral("衣服"));
        QCOMPARE(c->cImPath, pkg);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {c->cID}), -1);
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->TotalRows(), 30);
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->CategoryId(), c->cID);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE \"cID\"=?"), {c->cID}), 30);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyNewData")), 0);
        QVERIFY(!QDir(s.home.Path(QStringLiteral("images"))).isEmpty());
        // The choices are kept for the next opening.
        IniFile ini;
        QVERIFY(ini.Load(GetSettingsFile(false)));
        QCOMPARE(ini.ReadString(QStringLiteral("IMPORT"), QStringLiteral("ImFileName"), QString()), pkg);
    }

    void singleFileIntoAnExistingCategory_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::newRow("keeps its name") << false << QStringLiteral("我的店");
        QTest::newRow("takes the file's name") << true << QStringLiteral("衣服");
    }
    void singleFileIntoAnExistingCategory()
    {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        Started s;
        const int mine = DoAccess::InsertCategory(s.dm(), QStringLiteral("我的店"), QString(), 0, true);
        DoAccess::InsertCategory(s.dm(), QStringLiteral("其他"), QString(), 0, true);
        s.w->OpenInterfaceData();
        const QString pkg = s.home.Path(QStringLiteral("pkg/衣服.csv"));
        QVERIFY(Package(QStringLiteral("pp"), 5, pkg, false));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            f.btnImFile->setText(pkg);
            f.chkImFile_ImageCheck->setChecked(false);
            f.rbImFile_CatExi->setChecked(true);
            SelectComboCategory(mine, f.cbbImFile_CatExi);
            f.chkImFile_CatRep->setChecked(rename);
            f.cxButton1->click();
        });
        s.trigger("actImportPP");
        QCOMPARE(s.prompt.Texts(), QStringList{"导入成功！"});
        QCOMPARE(s.prompt.messages.first().title, QStringLiteral("导入数据选项—>请选择拍拍助理CSV文件(目录)导入"));
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cID, mine);
        QCOMPARE(s.selected()->cName, name);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData WHERE \"cID\"=?"), {mine}), 5);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {mine}), 5);
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->TotalRows(), 5);
    }

    void folderRanges_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<int>("rows");
        const QString top = QStringLiteral("top.csv");
        const QString sub = QStringLiteral("pre衣服_子目录/sub.csv");
        const QString deep = QStringLiteral("pre衣服_子目录/pre深_子目录/deep.csv");
        QTest::newRow("every folder") << 0 << QStringList{deep, sub, top}
                                      << QStringList{"in", "  top", "  衣服", "  深", "  deep", "  sub"} << 9;
        QTest::newRow("the chosen folder only") << 1 << QStringList{top} << QStringList{"in", "  top"} << 2;
        QTest::newRow("sub-folders only") << 2 << QStringList{deep, sub}
                                          << QStringList{"in", "  衣服", "  深", "  deep", "  sub"} << 7;
    }
    void folderRanges()
    {
        QFETCH(int, range);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tree);
        QFETCH(int, rows);
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        makeTree(root);
        int planned = -1;
        int target = 0;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            f.pgcImport->setCurrentIndex(1);
            f.btnImDir->setText(root);
            f.edtImDir_SubPreDef->setText(QStringLiteral(" pre "));
            f.edtImDir_SubSufDef->setText(QStringLiteral("_子目录"));
            f.RgImDir_Range->SetItemIndex(range);
            f.chkImDir_ImageCheck->setChecked(false);
            f.cxButton3->click();
            planned = f.AdqIm->rowCount();
            QCOMPARE(planFiles(f, root), files);
            QCOMPARE(f.grdImfile->model()->rowCount(), int(files.size()));
            target = f.TargetCategory();
            f.cxButton1->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(planned, int(files.size()));
        QCOMPARE(s.prompt.Texts(), QStringList{"导入成功！"});
        // The tree in its order: the root with its sub-categories (visible
        // ones only; categories without a package of the range stay as the
        // scan made them).
        QStringList shown = s.treeTexts();
        QCOMPARE(shown.first(), QStringLiteral("in"));
        for (const QString &t : tree)
            QVERIFY2(shown.contains(t), qPrintable(t));
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cID, target);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), rows);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyNewData")), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"cName\"='skipped'")), 0);
    }

    void folderPage()
    {
        Alone a;
        const QString root = a.home.Path(QStringLiteral("in"));
        makeTree(root);
        DoAccess::InsertCategory(*a.dm, QStringLiteral("我的店"), QString(), 0, true);
        a.open();
        TImportDataFrm &f = *a.f;
        f.show();
        f.pgcImport->setCurrentIndex(1);

        // Importing before any scan.
        f.cxButton1->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("当前没有CSV文件可导入，请先按上面的步骤操作，点击“查询导入文件”之后，"
                                                    "表格里面有记录才可以导入！"));
        QCOMPARE(a.prompt.messages.last().title, kTaobaoCaption);
        // An existing root, none chosen; a folder that is not there.
        f.btnImDir->setText(root);
        f.rbImDir_CatExi->setChecked(true);
        f.cxButton3->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("请先选择已有的分类..."));
        QCOMPARE(f.focusWidget(), f.cbbImDir_CatExi);
        f.rbImDir_CatNew->setChecked(true);
        f.btnImDir->setText(root + QStringLiteral("/gone"));
        f.cxButton3->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("导入目录不存在：") + root + QStringLiteral("/gone"));
        QCOMPARE(f.focusWidget(), f.btnImDir->Edit());
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT COUNT(*) FROM Category")), 1);

        // Scanned: the plan in the grid; a changed cell is stored at once.
        f.btnImDir->setText(root);
        f.edtImDir_SubSufDef->setText(QStringLiteral("_子目录"));
        f.edtImDir_SubPreDef->setText(QStringLiteral("pre"));
        f.cxButton3->click();
        QCOMPARE(f.AdqIm->rowCount(), 3);
        QCOMPARE(a.prompt.messages.size(), 3);
        const int id = f.AdqIm->Row(0).id;
        QVERIFY(f.AdqIm->Row(0).pictures);
        QVERIFY(f.AdqIm->setData(f.AdqIm->index(0, PlanGridModel::ColPictures), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(f.AdqIm->setData(f.AdqIm->index(0, PlanGridModel::ColCategory), QStringLiteral("改'名"), Qt::EditRole));
        QVERIFY(!f.AdqIm->setData(f.AdqIm->index(0, PlanGridModel::ColId), 99, Qt::EditRole));
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT 导入图片 FROM ImFile WHERE id=?"), {id}), 0);
        QCOMPARE(a.dm->Scalar(QStringLiteral("SELECT 分类 FROM ImFile WHERE id=?"), {id}).toString(), QStringLiteral("改'名"));
        QVERIFY(!(f.AdqIm->flags(f.AdqIm->index(0, PlanGridModel::ColId)) & Qt::ItemIsEditable));
        // The plan survives the dialog; "&C清空" empties it.
        QCOMPARE(DoAccess::ReadImportPlan(*a.dm).size(), 3);
        f.cxButton4->click();
        QCOMPARE(f.AdqIm->rowCount(), 0);
        QVERIFY(DoAccess::ReadImportPlan(*a.dm).isEmpty());
        QCOMPARE(a.prompt.messages.size(), 3);
    }

    void editedPlanIsWhatIsImported()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), true, 1));
        QVERIFY(Package(QStringLiteral("tb4"), 6, s.home.Path(QStringLiteral("elsewhere/b.csv")), false, 2));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            f.pgcImport->setCurrentIndex(1);
            f.btnImDir->setText(root);
            f.cxButton3->click();
            QCOMPARE(f.AdqIm->rowCount(), 1);
            // The row now reads another package, without pictures.
            QVERIFY(f.AdqIm->setData(f.AdqIm->index(0, PlanGridModel::ColFilePath),
                                     s.home.Path(QStringLiteral("elsewhere/b.csv")), Qt::EditRole));
            QVERIFY(f.AdqIm->setData(f.AdqIm->index(0, PlanGridModel::ColPictures), Qt::Unchecked, Qt::CheckStateRole));
            f.cxButton1->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.Texts(), QStringList{"导入成功！"});
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 6);
        QVERIFY(!QFileInfo::exists(s.home.Path(QStringLiteral("images"))) || QDir(s.home.Path(QStringLiteral("images"))).isEmpty());
    }

    void planOfAnEarlierOpening()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false));
        // Scanned at an earlier opening, then the dialog was closed.
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            f.pgcImport->setCurrentIndex(1);
            f.btnImDir->setText(root);
            f.chkImDir_ImageCheck->setChecked(false);
            f.cxButton3->click();
            f.cxButton2->click();
        });
        s.trigger("actImportTB");
        const int stray = DoAccess::InsertCategory(s.dm(), QStringLiteral("stray"), QString(), 0, false);
        int shownPlan = 0;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            QCOMPARE(f.pgcImport->currentIndex(), 1); // the page is remembered
            shownPlan = f.AdqIm->rowCount();
            f.cxButton1->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(shownPlan, 1);
        QCOMPARE(s.prompt.Texts(), QStringList{"导入成功！"});
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cName, QStringLiteral("in"));
        QCOMPARE(s.treeTexts(), (QStringList{"in", "  a"}));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {stray}), 0);
    }

    void failingPackageStopsThePlan()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false));
        QVERIFY(WriteAll(root + QStringLiteral("/b.csv"), QByteArrayLiteral("not a package\r\n")));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/c.csv"), false, 2));
        bool stillOpen = false;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            f.pgcImport->setCurrentIndex(1);
            f.btnImDir->setText(root);
            f.chkImDir_ImageCheck->setChecked(false);
            f.cxButton3->click();
            f.cxButton1->click();
            stillOpen = f.result() != QDialog::Accepted;
            f.cxButton2->click();
        });
        s.trigger("actImportTB");
        QVERIFY(stillOpen);
        QCOMPARE(s.prompt.messages.size(), 1);
        const ShownMessage &m = s.prompt.messages.first();
        QCOMPARE(int(m.icon), int(Prompt::Icon::Error));
        QCOMPARE(m.title, kTaobaoCaption);
        QVERIFY2(m.text.startsWith(QStringLiteral("导入失败，原因：")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("b.csv")), qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("请重试该功能，如果仍然出现该问题，请联系我们协助解决！")));
        // The package before it is stored, nothing is visible, c is not read.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"isVisible\"=-1")), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData")), 2);
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 0);
    }

    void cancelInTheProgressWindow()
    {
        Started s;
        const QString pkg = s.home.Path(QStringLiteral("big.csv"));
        QVERIFY(Package(QStringLiteral("tb4"), 20000, pkg, false));
        bool stillOpen = false;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            f.btnImFile->setText(pkg);
            f.chkImFile_ImageCheck->setChecked(false);
            CancelWhenShown(QStringLiteral("ProgressFrm"), 1);
            f.cxButton1->click();
            stillOpen = f.result() != QDialog::Accepted;
            f.cxButton2->click();
        });
        s.trigger("actImportTB");
        QVERIFY(stillOpen);
        QCOMPARE(s.prompt.Texts(), QStringList{"导入已取消"});
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"isVisible\"=-1")), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 0);
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 0);
    }

    void youaStaysUnavailable()
    {
        Started s;
        QVERIFY(!s.w->Action(QStringLiteral("actImportYA"))->isEnabled());
        s.trigger("actImportYA");
        QCOMPARE(s.prompt.dialogs, 0);
    }
};

QTEST_MAIN(TstImportDialog)
#include "tst_importdialog.moc"
