// The import dialog: its controls and enabling rules, the pickers, the
// settings it loads and saves, the refusals with their messages and focus,
// and imports of one package and of folder trees started from the main
// window.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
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
#include "import/importrun.h"
#include "importdatafrm.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "plangrid.h"

using dialogtest::Package;
using dialogtest::Started;
using guitest::Count;

namespace {

// Expected as the window title of both the Taobao and the Youa dialog, and as the title of each
// message the Taobao dialog shows under its own caption rather than the program's; one constant
// means a caption change is made once.
const QString kTaobaoCaption = QStringLiteral("导入数据选项—>请选择淘宝助理CSV文件(目录)导入");

// A dialog on its own (no main window) over a fresh application folder.
struct Alone {
    // The fresh application folder, declared first so that everything after it, the database
    // included, is built inside it.
    TestHome home;
    // Records the messages, picker calls and queued answers, so tests drive the dialog and then
    // read what would have been shown instead of showing real windows.
    RecordingPrompt prompt;
    // Opened from home during member initialisation, which follows declaration order, so home
    // already exists; declared before f, it is also destroyed after the dialog that holds a
    // reference to it.
    std::unique_ptr<TDm> dm = home.OpenDb();
    // Null until open() is called; a later open() assigns a new dialog, which destroys the
    // previous one first.
    std::unique_ptr<TImportDataFrm> f;
    // The kind is set before FormCreate runs, so whatever the dialog builds during creation, its
    // caption included, already sees the requested kind; the default is the Taobao kind most tests
    // use.
    void open(TableKind kind = TableKind::Taobao4)
    {
        f = std::make_unique<TImportDataFrm>(*dm);
        f->SetKind(kind);
        f->FormCreate();
    }
};

// Keeps the names whose widget is enabled, in the order of names, so the result can be compared
// with an ordered expectation: for {a, b, c} with only b disabled it returns {a, c}. A name with
// no such child returns the single entry "missing <name>" at once, which fails the comparison and
// names the widget.
QStringList enabledOf(const TImportDataFrm &f, const QStringList &names)
{
    QStringList on;
    for (const QString &n : names) {
        // findChild searches recursively by default, so widgets nested in tabs and group boxes are
        // found by object name alone.
        auto *w = f.findChild<QWidget *>(n);
        if (!w)
            return {QStringLiteral("missing ") + n};
        // isEnabled is also false when an ancestor is disabled, so this reports what the seller
        // can actually use, not only the widget's own flag.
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
    // Row counts are chosen so each range of folderRanges gives a distinct total: 2 at the top, 3
    // in the sub-folder and 4 deeper, so every folder gives 9, the chosen folder only 2, and
    // sub-folders only 3 + 4 = 7.
    QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/top.csv"), false, 1));
    QVERIFY(Package(QStringLiteral("tb4"), 3, root + QStringLiteral("/pre衣服_子目录/sub.csv"), false, 2));
    // The deepest package uses the other Taobao layout, so one scan mixes both layouts.
    QVERIFY(Package(QStringLiteral("tb5"), 4, root + QStringLiteral("/pre衣服_子目录/pre深_子目录/deep.csv"), false, 3));
    // The folder "other" has neither the prefix nor the suffix, so its one-row package never
    // reaches the plan; folderRanges checks that no category named after it appears.
    QVERIFY(Package(QStringLiteral("tb4"), 1, root + QStringLiteral("/other/skipped.csv"), false, 4));
}

// Lists the plan rows' file paths relative to root, in the model's row order, so expected lists
// can be written without knowing where the test home lives.
QStringList planFiles(TImportDataFrm &f, const QString &root)
{
    QStringList files;
    for (int r = 0; r < Child<PlanGridModel>(f, "AdqIm")->rowCount(); ++r)
        files << QDir(root).relativeFilePath(Child<PlanGridModel>(f, "AdqIm")->Row(r).filePath);
    return files;
}

} // namespace

// Each slot builds its own Alone or Started, so every test gets a new home folder and database;
// data-driven slots run once per row of their _data function.
class TstImportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The Youa row expects the Taobao caption, so only the Paipai kind has a caption of its own.
    void controlsAndCaptions_data()
    {
        QTest::addColumn<TableKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Taobao") << TableKind::Taobao4 << kTaobaoCaption;
        QTest::newRow("Paipai") << TableKind::Paipai << QStringLiteral("导入数据选项—>请选择拍拍助理CSV文件(目录)导入");
        QTest::newRow("Youa") << TableKind::Youa << kTaobaoCaption;
    }
    // One dialog per kind, opened with no settings file and no categories; every check is about
    // what it shows before the seller touches anything.
    void controlsAndCaptions()
    {
        QFETCH(TableKind, kind);
        QFETCH(QString, caption);
        Alone a;
        a.open(kind);
        TImportDataFrm &f = *a.f;
        QCOMPARE(f.windowTitle(), caption);
        QCOMPARE(f.Kind(), kind);
        // No category is targeted until something is imported.
        QCOMPARE(f.TargetCategory(), 0);
        QCOMPARE(Child<QTabWidget>(f, "pgcImport")->tabText(0), QStringLiteral("导入单个文件"));
        QCOMPARE(Child<QTabWidget>(f, "pgcImport")->tabText(1), QStringLiteral("导入整个目录"));
        QCOMPARE(Child<QTabWidget>(f, "pgcImportDir")->tabText(0), QStringLiteral("子目录选项"));
        QCOMPARE(Child<QTabWidget>(f, "pgcImportDir")->tabText(1), QStringLiteral("图片选项"));
        // Object name and expected text; the loop reads a label's text, a button's text or a group
        // box's title, so a widget of another type would compare an empty string and fail.
        const QList<QPair<QString, QString>> texts = {
            {"cxLabel2", "第一步：导入文件名"},
            {"chkImFile_ImageCheck", "导入图片"},
            {"cxGroupBox1", "第二步：请选择数据导入到哪个分类"},
            {"rbImFile_CatNew", "自动生成新的分类"},
            {"rbImFile_CatExi", "选择已有的分类"},
            {"chkImFile_CatRep", "使用新的分类名称覆盖已有分类的名称"},
            {"cxLabel1", "第一步：选择导入目录"},
            {"cxLabel8", "说明：程序会将子目录导入到子分类，请指定子目录名称格式！"},
            {"cxLabel10", "子目录名称格式:"},
            {"cxLabel13", "子分类名称"},
            {"RgImDir_Range", "选择导入范围"},
            {"chkImDir_ImageCheck", "是否导入图片"},
            {"GbImDir_ImageDir", "图片路径设置"},
            {"rbImDir_ImageDirSame", "与CSV文件同目录同名"},
            {"rbImDir_ImageDirFix", "与CSV文件同目录，名字为images"},
            {"rbImDir_ImageDirGiven", "指定目录"},
            {"GbCat", "第二步：选择导入分类"},
            {"cxLabel5", "第三步："},
            {"cxButton3", "&Q查询导入文件"},
            {"cxLabel3", "结过上面设置后，导入将根据下面表格的设置，可以修改导入信息"},
            {"cxButton4", "&D清空"},
            {"cxButton1", "&I导入"},
            {"cxButton2", "&C取消"},
        };
        for (const auto &[name, text] : texts) {
            QWidget *w = f.findChild<QWidget *>(name);
            // A missing widget fails here with its object name rather than crashing in the casts
            // below.
            QVERIFY2(w, qPrintable(name));
            QString shown;
            // Tried label first, then any QAbstractButton, which covers push, radio, check and
            // tool buttons alike, then group box.
            if (auto *l = qobject_cast<QLabel *>(w))
                shown = l->text();
            else if (auto *b = qobject_cast<QAbstractButton *>(w))
                shown = b->text();
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                shown = g->title();
            QCOMPARE(shown, text);
            // Every listed control must also carry an accessible name, so assistive tools have
            // something to announce.
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(name));
        }
        QStringList range;
        // The range group's buttons in index order; index 0 is the default checked below, and
        // settingsRoundTrip and folderRanges select by these positions, so reordering the buttons
        // changes what an index means.
        for (int i = 0; i < Child<RadioGroup>(f, "RgImDir_Range")->Count(); ++i)
            range << Child<RadioGroup>(f, "RgImDir_Range")->Button(i)->text();
        QCOMPARE(range, (QStringList{"导入所有目录的文件", "只导入主目录的文件", "只导入子目录的文件"}));
        QStringList headers;
        // Model order puts the check result last; the view, checked next, moves it to visual
        // position 2 beside the path without changing the model's order.
        for (int c = 0; c < Child<PlanGridModel>(f, "AdqIm")->columnCount(); ++c)
            headers << Child<PlanGridModel>(f, "AdqIm")->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"ID", "文件路径", "导入图片", "图片路径", "分类", "上层分类", "检查结果"}));
        // What each file was recognised as stands beside its path.
        QCOMPARE(Child<QTableView>(f, "grdImfile")->horizontalHeader()->visualIndex(PlanGridModel::ColCheck), 2);
        // The ellipsis edits: one widget with the component's name, the focus
        // going to its text.
        for (ButtonEdit *e : {Child<ButtonEdit>(f, "btnImFile"), Child<ButtonEdit>(f, "btnImFile_ImageDir"),
                              Child<ButtonEdit>(f, "btnImDir"), Child<ButtonEdit>(f, "btnImDir_ImageDir")})
            QCOMPARE(e->focusProxy(), e->Edit());
        // With no settings file every key has its default.
        QCOMPARE(Child<QTabWidget>(f, "pgcImport")->currentIndex(), 0);
        // Defaults without a file: new categories, pictures on for both pages, pictures from the
        // same-name folder, and range index 0.
        QVERIFY(Child<QRadioButton>(f, "rbImFile_CatNew")->isChecked());
        QVERIFY(Child<QCheckBox>(f, "chkImFile_ImageCheck")->isChecked());
        QVERIFY(Child<QCheckBox>(f, "chkImDir_ImageCheck")->isChecked());
        QVERIFY(Child<QRadioButton>(f, "rbImDir_ImageDirSame")->isChecked());
        // Empty with no settings file, whereas settingsFailures expects the built-in suffix when
        // the settings path exists but cannot be read.
        QCOMPARE(Child<QLineEdit>(f, "edtImDir_SubSufDef")->text(), QString());
        QCOMPARE(Child<RadioGroup>(f, "RgImDir_Range")->ItemIndex(), 0);
        // A plain opening shows no message at all.
        QVERIFY(a.prompt.messages.isEmpty());
    }

    void enablingRules_data()
    {
        // The booleans and mode describe the state the test sets up; enabled lists the watched
        // widgets expected to be enabled, in any order.
        QTest::addColumn<bool>("categories");
        QTest::addColumn<bool>("fileImages");
        QTest::addColumn<bool>("fileExisting");
        QTest::addColumn<bool>("dirImages");
        QTest::addColumn<int>("dirMode");
        QTest::addColumn<bool>("dirExisting");
        QTest::addColumn<QStringList>("enabled");
        // Controls that stay enabled in every row, whatever the categories, pictures or choices.
        const QStringList always{"btnImFile", "chkImFile_ImageCheck", "rbImFile_CatNew", "btnImDir",
                                 "chkImDir_ImageCheck", "rbImDir_CatNew"};
        // With no category in the database neither existing-category radio is enabled; pictures on
        // and the same-name mode leave the folder page's picture group enabled but not its
        // given-folder picker.
        QTest::newRow("no category to choose")
            << false << true << false << true << 0 << false
            << always + QStringList{"btnImFile_ImageDir", "GbImDir_ImageDir", "rbImDir_ImageDirSame",
                                    "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven"};
        // A category exists, so both existing-category radios are enabled, yet with new categories
        // chosen their combos and rename boxes stay off; the images-folder mode keeps the
        // given-folder picker disabled.
        QTest::newRow("categories, new ones")
            << true << true << false << true << 1 << false
            << always + QStringList{"btnImFile_ImageDir", "rbImFile_CatExi", "GbImDir_ImageDir", "rbImDir_ImageDirSame",
                                    "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven", "rbImDir_CatExi"};
        // Existing categories chosen on both pages turn on their combos and rename boxes; file
        // pictures off disable the file's picture folder, and the given mode enables the folder
        // page's picker.
        QTest::newRow("existing ones, given picture folder")
            << true << false << true << true << 2 << true
            << always + QStringList{"rbImFile_CatExi", "cbbImFile_CatExi", "chkImFile_CatRep", "GbImDir_ImageDir",
                                    "rbImDir_ImageDirSame", "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven",
                                    "btnImDir_ImageDir", "rbImDir_CatExi", "cbbImDir_CatExi", "chkImDir_CatRep"};
        // Folder pictures off disable the picture group, its three radios and the given-folder
        // picker even though the given mode is selected.
        QTest::newRow("no pictures: the given folder goes with them")
            << true << false << false << false << 2 << false
            << always + QStringList{"rbImFile_CatExi", "rbImDir_CatExi"};
    }
    // State is changed after FormCreate, so these rows test the dialog's reaction to toggles, not
    // only its initial layout.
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
        // Inserted before open() so the dialog sees a category when it fills its lists and enables
        // its radios.
        if (categories)
            DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        a.open();
        TImportDataFrm &f = *a.f;
        // Each control is set explicitly in every row, so a row never depends on the defaults
        // checked in controlsAndCaptions.
        Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(fileImages);
        (fileExisting ? Child<QRadioButton>(f, "rbImFile_CatExi") : Child<QRadioButton>(f, "rbImFile_CatNew"))
            ->setChecked(true);
        Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(dirImages);
        (dirMode == 0   ? Child<QRadioButton>(f, "rbImDir_ImageDirSame")
         : dirMode == 1 ? Child<QRadioButton>(f, "rbImDir_ImageDirFix")
                        : Child<QRadioButton>(f, "rbImDir_ImageDirGiven"))
            ->setChecked(true);
        (dirExisting ? Child<QRadioButton>(f, "rbImDir_CatExi") : Child<QRadioButton>(f, "rbImDir_CatNew"))
            ->setChecked(true);
        const QStringList watched{"btnImFile", "chkImFile_ImageCheck", "btnImFile_ImageDir", "rbImFile_CatNew",
                                  "rbImFile_CatExi", "cbbImFile_CatExi", "chkImFile_CatRep", "btnImDir",
                                  "chkImDir_ImageCheck", "GbImDir_ImageDir", "rbImDir_ImageDirSame",
                                  "rbImDir_ImageDirFix", "rbImDir_ImageDirGiven", "btnImDir_ImageDir",
                                  "rbImDir_CatNew", "rbImDir_CatExi", "cbbImDir_CatExi", "chkImDir_CatRep"};
        // Filtering watched by enabled puts the expectation in watched order, the order enabledOf
        // returns, whatever order a data row lists names in.
        QStringList expected;
        for (const QString &n : watched)
            if (enabled.contains(n))
                expected << n;
        QCOMPARE(enabledOf(f, watched), expected);
    }

    // Four categories: a visible top level with an import path, a visible child of it, a hidden
    // top level and a second visible top level; the hidden one must appear in neither combo.
    void categoryLists()
    {
        Alone a;
        const int top = DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QStringLiteral("/d/夏装.csv"), 0, true);
        const int child = DoAccess::InsertCategory(*a.dm, QStringLiteral("T恤"), QString(), top, true);
        // The false flag makes this category hidden, the same flag that leaves stray's visible
        // column at 0 in planOfAnEarlierOpening; its ID is not kept because it must not show up.
        DoAccess::InsertCategory(*a.dm, QStringLiteral("hidden"), QString(), 0, false);
        const int second = DoAccess::InsertCategory(*a.dm, QStringLiteral("冬装"), QString(), 0, true);
        a.open();
        TImportDataFrm &f = *a.f;
        // Collects each item's data as an int, the category ID, in list order.
        const auto ids = [](QComboBox *c) {
            QList<int> l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemData(i).toInt();
            return l;
        };
        // Every visible category, without "全部分类"; the folder page only
        // the top level. Nothing is chosen until the seller chooses.
        QCOMPARE(ids(Child<QComboBox>(f, "cbbImFile_CatExi")), (QList<int>{top, child, second}));
        // The folder page takes top-level categories only, so the child is left out there.
        QCOMPARE(ids(Child<QComboBox>(f, "cbbImDir_CatExi")), (QList<int>{top, second}));
        // The tree, indented, the import path as the tooltip.
        QCOMPARE(Child<QComboBox>(f, "cbbImFile_CatExi")->itemText(0), QStringLiteral("夏装"));
        // One level down is shown by two U+3000 ideographic spaces before the name.
        QCOMPARE(Child<QComboBox>(f, "cbbImFile_CatExi")->itemText(1), QStringLiteral("\u3000\u3000T恤"));
        // The tooltip carries the category's import path exactly as it was inserted.
        QCOMPARE(Child<QComboBox>(f, "cbbImFile_CatExi")->itemData(0, Qt::ToolTipRole).toString(),
                 QStringLiteral("/d/夏装.csv"));
        // -1 means no item is current, so an existing-category import without an explicit choice
        // is refused, as singleFileRefusals and folderPage check.
        QCOMPARE(Child<QComboBox>(f, "cbbImFile_CatExi")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(f, "cbbImDir_CatExi")->currentIndex(), -1);
    }

    void pickers_data()
    {
        // The path the picker returns, whether a folder named like the file exists, and the file
        // and picture folder the dialog is expected to fill in.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("sameNameFolder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("pictures");
        // A name without extension gets ".csv" appended; with no pkg/shop folder the pictures
        // default to pkg/images beside it.
        QTest::newRow("without extension") << QStringLiteral("pkg/shop") << false << QStringLiteral("pkg/shop.csv")
                                           << QStringLiteral("pkg/images");
        // An upper-case ".CSV" is kept as it is, and the existing pkg/shop folder is chosen for
        // pictures.
        QTest::newRow("upper-case CSV kept") << QStringLiteral("pkg/shop.CSV") << true << QStringLiteral("pkg/shop.CSV")
                                             << QStringLiteral("pkg/shop");
        QTest::newRow("picture folder named like the file") << QStringLiteral("pkg/shop.csv") << true
                                                            << QStringLiteral("pkg/shop.csv") << QStringLiteral("pkg/shop");
        // Any other extension is kept and ".csv" appended, so "pkg/shop.txt" becomes
        // "pkg/shop.txt.csv"; no shop folder exists here, hence pkg/images.
        QTest::newRow("other extension") << QStringLiteral("pkg/shop.txt") << false << QStringLiteral("pkg/shop.txt.csv")
                                         << QStringLiteral("pkg/images");
    }
    // Drives the file picker and the three folder pickers through the recording prompt: what each
    // starts from, what it filters, and what its answer does to the edits.
    void pickers()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, sameNameFolder);
        QFETCH(QString, file);
        QFETCH(QString, pictures);
        Alone a;
        // The folder is made before open() so it exists when the picked file's picture folder is
        // derived.
        if (sameNameFolder)
            QVERIFY(QDir().mkpath(a.home.Path(QStringLiteral("pkg/shop"))));
        a.open();
        TImportDataFrm &f = *a.f;
        // The current text becomes the picker's starting point, checked in the recorded pick.
        Child<ButtonEdit>(f, "btnImFile")->setText(QStringLiteral("/start/here.csv"));
        // The answer the recording prompt hands back to the next file picker.
        a.prompt.pickedFiles << a.home.Path(chosen);
        Child<ButtonEdit>(f, "btnImFile")->Button()->click();
        // One click, one recorded pick.
        QCOMPARE(a.prompt.picks.size(), 1);
        QCOMPARE(a.prompt.picks.first().start, QStringLiteral("/start/here.csv"));
        // The packages for what they are (TAB-separated), every text Chinese.
        QCOMPARE(a.prompt.picks.first().filter, QStringLiteral("助理数据包（制表符分隔的CSV文件） (*.csv);;所有文件 (*)"));
        // An open-file pick, not a save pick.
        QVERIFY(!a.prompt.picks.first().save);
        QCOMPARE(Child<ButtonEdit>(f, "btnImFile")->text(), a.home.Path(file));
        QCOMPARE(Child<ButtonEdit>(f, "btnImFile_ImageDir")->text(), a.home.Path(pictures));
        // A cancelled picker changes nothing; each folder picker fills its edit.
        Child<ButtonEdit>(f, "btnImFile")->Button()->click();
        // No further file answer was queued, so the click above stood for a cancelled picker and
        // left the text as it was.
        QCOMPARE(Child<ButtonEdit>(f, "btnImFile")->text(), a.home.Path(file));
        // The folder pickers are tried in turn; each is enabled by hand because the enabling rules
        // may have disabled it, the given-folder picker outside its mode for instance.
        for (ButtonEdit *e : {Child<ButtonEdit>(f, "btnImFile_ImageDir"), Child<ButtonEdit>(f, "btnImDir"),
                              Child<ButtonEdit>(f, "btnImDir_ImageDir")}) {
            e->setEnabled(true);
            // A known text proves the picker starts from the edit's current content.
            e->setText(QStringLiteral("/was"));
            // The answer is named after the widget, so a picker filling the wrong edit is caught.
            a.prompt.pickedFolders << QStringLiteral("/chosen/") + e->objectName();
            e->Button()->click();
            QCOMPARE(e->text(), QStringLiteral("/chosen/") + e->objectName());
            QCOMPARE(a.prompt.picks.last().start, QStringLiteral("/was"));
            // Recorded as a folder pick.
            QVERIFY(a.prompt.picks.last().folder);
        }
    }

    void singleFileRefusals_data()
    {
        // Setup key, expected message, whether its title is the dialog caption rather than the
        // program's caption, and the object name of the widget that must end up with focus.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("dialogCaption");
        QTest::addColumn<QString>("focus");
        // Only this refusal uses the dialog's caption; the others use the program's, and each
        // sends focus to where the seller must correct the input.
        QTest::newRow("existing category, none chosen")
            << "existing" << "请先选择已有的分类..." << true << "cbbImFile_CatExi";
        // The _edit names are the line edits inside the ButtonEdits, the focus proxies checked in
        // controlsAndCaptions.
        QTest::newRow("no such file") << "missing" << "当前导入文件不存在，无法导入，请选择CSV数据文件再导入！" << false
                                      << "btnImFile_edit";
        // UP.CSV holds the same bytes as the valid package, so this refusal comes from the
        // upper-case extension alone, unlike the file picker, which keeps such a name.
        QTest::newRow("upper-case extension") << "upper" << "当前导入不是CSV文件，无法导入，请选择CSV数据文件再导入！"
                                              << false << "btnImFile_edit";
        QTest::newRow("picture folder missing") << "pictures" << "当前导入图片目录不存在，请先选择正确的图片目录再导入数据！"
                                                << false << "btnImFile_ImageDir_edit";
    }
    // Every row starts from a valid setup, one visible category, a real package and pictures off,
    // then breaks exactly one thing before pressing import.
    void singleFileRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(bool, dialogCaption);
        QFETCH(QString, focus);
        Alone a;
        // Needed so the existing-category radio is enabled in the "existing" row.
        DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        QVERIFY(Package(QStringLiteral("tb4"), 1, a.home.Path(QStringLiteral("pkg/shop.csv")), false));
        // Same content as shop.csv under an upper-case extension.
        QVERIFY(QFile::copy(a.home.Path(QStringLiteral("pkg/shop.csv")), a.home.Path(QStringLiteral("pkg/UP.CSV"))));
        a.open();
        TImportDataFrm &f = *a.f;
        // Shown so that isVisible at the end can show the refusal left the dialog open.
        f.show();
        Child<ButtonEdit>(f, "btnImFile")->setText(a.home.Path(QStringLiteral("pkg/shop.csv")));
        // Pictures off so no picture folder is checked, except in the "pictures" row, which turns
        // them back on with a folder that does not exist.
        Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(false);
        if (setup == u"existing")
            Child<QRadioButton>(f, "rbImFile_CatExi")->setChecked(true);
        else if (setup == u"missing")
            Child<ButtonEdit>(f, "btnImFile")->setText(a.home.Path(QStringLiteral("pkg/none.csv")));
        else if (setup == u"upper")
            Child<ButtonEdit>(f, "btnImFile")->setText(a.home.Path(QStringLiteral("pkg/UP.CSV")));
        else if (setup == u"pictures") {
            Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(true);
            Child<ButtonEdit>(f, "btnImFile_ImageDir")->setText(a.home.Path(QStringLiteral("pkg/nothere")));
        }
        // Focus is put on the cancel button first, so the focus check proves the refusal moved it.
        Child<QPushButton>(f, "cxButton2")->setFocus();
        Child<QPushButton>(f, "cxButton1")->click();
        // Exactly one message, with this text.
        QCOMPARE(a.prompt.Texts(), QStringList{message});
        QCOMPARE(a.prompt.messages.first().title, dialogCaption ? kTaobaoCaption : GetAppCaption());
        QCOMPARE(int(a.prompt.messages.first().icon), int(Prompt::Icon::Information));
        QVERIFY(f.focusWidget());
        QCOMPARE(f.focusWidget()->objectName(), focus);
        // Nothing was created; the dialog stays open.
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT COUNT(*) FROM Category")), 1);
        QVERIFY(f.isVisible());
        // Still Rejected, because nothing accepted the dialog.
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }

    // Sets every saved control to a value unlike its default, closes with cancel, reads the file
    // back, then reopens the dialog with the in-memory settings cleared.
    void settingsRoundTrip()
    {
        Alone a;
        // A category must exist, or the existing-category choices would be disabled and, as the
        // end of this test shows, fall back to new categories on reopening.
        DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        a.open();
        {
            TImportDataFrm &f = *a.f;
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<QTabWidget>(f, "pgcImportDir")->setCurrentIndex(1);
            Child<QRadioButton>(f, "rbImFile_CatExi")->setChecked(true);
            Child<QCheckBox>(f, "chkImFile_CatRep")->setChecked(true);
            Child<ButtonEdit>(f, "btnImFile")->setText(QStringLiteral("/d/衣服.csv"));
            Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(false);
            Child<ButtonEdit>(f, "btnImFile_ImageDir")->setText(QStringLiteral("/d/图片"));
            Child<ButtonEdit>(f, "btnImDir")->setText(QStringLiteral("/d/目录"));
            Child<QLineEdit>(f, "edtImDir_SubPreDef")->setText(QStringLiteral("前"));
            Child<QLineEdit>(f, "edtImDir_SubSufDef")->setText(QStringLiteral("_子目录"));
            Child<ButtonEdit>(f, "btnImDir_ImageDir")->setText(QStringLiteral("/d/给定"));
            Child<QRadioButton>(f, "rbImDir_CatExi")->setChecked(true);
            Child<RadioGroup>(f, "RgImDir_Range")->SetItemIndex(2);
            Child<QCheckBox>(f, "chkImDir_CatRep")->setChecked(true);
            Child<QRadioButton>(f, "rbImDir_ImageDirGiven")->setChecked(true);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton2")->click(); // a cancel saves too
        }
        QVERIFY(a.prompt.messages.isEmpty());
        // The raw file is read so the key names are checked, not only the dialog's own round trip;
        // each default passed is the opposite of the expected value, so a missing key fails: -1
        // for the integers, true for ImDir_ImageDirSame and false for ImDir_ImageDirGiven.
        IniFile ini;
        QVERIFY(ini.Load(GetSettingsFile(false)));
        QCOMPARE(ini.ReadString(QStringLiteral("IMPORT"), QStringLiteral("ImDirName"), QString()), QStringLiteral("/d/目录"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("IMPORT"), QStringLiteral("ImDir_Range"), -1), 2);
        // 1 stands for the existing-category choice on the file page.
        QCOMPARE(ini.ReadInteger(QStringLiteral("IMPORT"), QStringLiteral("ImCatSel"), -1), 1);
        QCOMPARE(ini.ReadBool(QStringLiteral("IMPORT"), QStringLiteral("ImDir_ImageDirSame"), true), false);
        QCOMPARE(ini.ReadBool(QStringLiteral("IMPORT"), QStringLiteral("ImDir_ImageDirGiven"), false), true);

        // A new dialog shows what the file holds, not what memory held.
        Settings().IMPORT = ImportSettings{};
        // Replaces the dialog; with the in-memory settings reset just above, every value shown
        // must come from the file.
        a.open();
        TImportDataFrm &f = *a.f;
        QCOMPARE(Child<QTabWidget>(f, "pgcImport")->currentIndex(), 1);
        QCOMPARE(Child<QTabWidget>(f, "pgcImportDir")->currentIndex(), 1);
        QVERIFY(Child<QRadioButton>(f, "rbImFile_CatExi")->isChecked());
        QVERIFY(Child<QCheckBox>(f, "chkImFile_CatRep")->isChecked());
        QCOMPARE(Child<ButtonEdit>(f, "btnImFile")->text(), QStringLiteral("/d/衣服.csv"));
        QVERIFY(!Child<QCheckBox>(f, "chkImFile_ImageCheck")->isChecked());
        // Disabled because file pictures are off, yet its saved text is still restored.
        QVERIFY(!Child<ButtonEdit>(f, "btnImFile_ImageDir")->isEnabled());
        QCOMPARE(Child<ButtonEdit>(f, "btnImFile_ImageDir")->text(), QStringLiteral("/d/图片"));
        QCOMPARE(Child<QLineEdit>(f, "edtImDir_SubPreDef")->text(), QStringLiteral("前"));
        QCOMPARE(Child<QLineEdit>(f, "edtImDir_SubSufDef")->text(), QStringLiteral("_子目录"));
        QCOMPARE(Child<ButtonEdit>(f, "btnImDir_ImageDir")->text(), QStringLiteral("/d/给定"));
        QVERIFY(Child<QRadioButton>(f, "rbImDir_CatExi")->isChecked());
        QCOMPARE(Child<RadioGroup>(f, "RgImDir_Range")->ItemIndex(), 2);
        QVERIFY(Child<QCheckBox>(f, "chkImDir_CatRep")->isChecked());
        QVERIFY(Child<QRadioButton>(f, "rbImDir_ImageDirGiven")->isChecked());
        QVERIFY(!Child<QCheckBox>(f, "chkImDir_ImageCheck")->isChecked());
        // The same for the folder page: pictures off disable the given-folder picker while the
        // given mode stays selected.
        QVERIFY(!Child<ButtonEdit>(f, "btnImDir_ImageDir")->isEnabled());
        // The saved choice of an existing category falls back to a new one
        // when there is none to choose.
        f.FormClose();
        // A second fresh home with an empty database, so no category can be chosen.
        TestHome other;
        auto dm = other.OpenDb();
        // Settings that ask for existing categories on both pages.
        WriteAll(GetSettingsFile(true), QByteArrayLiteral("[IMPORT]\r\nImCatSel=1\r\nImDir_CatSel=5\r\n"));
        // Created on the stack without SetKind; FormCreate must still apply the fallback.
        TImportDataFrm empty(*dm);
        empty.FormCreate();
        QVERIFY(Child<QRadioButton>(empty, "rbImFile_CatNew")->isChecked());
        QVERIFY(Child<QRadioButton>(empty, "rbImDir_CatNew")->isChecked());
        // Disabled for lack of categories, which is why the saved choice could not stay on it.
        QVERIFY(!Child<QRadioButton>(empty, "rbImFile_CatExi")->isEnabled());
    }

    // A folder takes the settings path, so loading at open and saving at cancel both fail; each
    // must report once and leave the dialog usable.
    void settingsFailures()
    {
        Alone a;
        // A folder where the settings file belongs: it can be neither read
        // nor written.
        QVERIFY(QDir().mkpath(GetSettingsFile(true)));
        // A value placed in memory before opening; when loading fails the dialog must not show it.
        Settings().IMPORT.ImDir_SubSufDef = QStringLiteral("left in memory");
        a.open();
        // The failed load reports exactly one message.
        QCOMPARE(a.prompt.messages.size(), 1);
        // Checked with startsWith, so detail after the fixed text does not break the test.
        QVERIFY(a.prompt.LastText().startsWith(
            QStringLiteral("初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")));
        QCOMPARE(int(a.prompt.messages.last().icon), int(Prompt::Icon::Error));
        // Titled with the dialog's caption, as the Taobao kind gives.
        QCOMPARE(a.prompt.messages.last().title, kTaobaoCaption);
        // The built-in values stay; the dialog works.
        QCOMPARE(Child<QLineEdit>(*a.f, "edtImDir_SubSufDef")->text(), QStringLiteral("_子目录"));
        // Cancel saves, the save fails, and that adds the second message.
        Child<QPushButton>(*a.f, "cxButton2")->click();
        QCOMPARE(a.prompt.messages.size(), 2);
        QVERIFY(a.prompt.LastText().startsWith(
            QStringLiteral("保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")));
        QCOMPARE(int(a.prompt.messages.last().icon), int(Prompt::Icon::Error));
        // Closed once: saving is not tried again.
        a.f->FormClose();
        // Still two after FormClose: the close did not try to save again.
        QCOMPARE(a.prompt.messages.size(), 2);
    }

    // The whole path from the main window's Taobao action: picker, import, success message, the
    // new category selected in the reloaded tree and the grid showing its rows.
    void singleFileFromTheMainWindow()
    {
        // A started main window with its own home, database and recording prompt.
        Started s;
        QVERIFY(s.w);
        const QString pkg = s.home.Path(QStringLiteral("pkg/衣服.csv"));
        // Thirty rows of the 5.x layout; the images folder checked at the end must receive
        // pictures from it.
        QVERIFY(Package(QStringLiteral("tb5"), 30, pkg));
        // The answer for the file picker clicked inside the callback.
        s.prompt.pickedFiles << pkg;
        TableKind kindAfter = TableKindFromNumber(-1);
        // Registers what to do with the next import dialog; trigger then opens it through the
        // action, and the checks after trigger run once it has closed.
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            QCOMPARE(f.windowTitle(), kTaobaoCaption);
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(0);
            Child<ButtonEdit>(f, "btnImFile")->Button()->click();
            // The picked file's same-name folder is taken for pictures, the rule pickers checks.
            QCOMPARE(Child<ButtonEdit>(f, "btnImFile_ImageDir")->text(), s.home.Path(QStringLiteral("pkg/衣服")));
            Child<QPushButton>(f, "cxButton1")->click();
            // Read after the import, while the dialog still exists.
            kindAfter = f.Kind();
        });
        s.trigger("actImportTB");
        // The action opened exactly one dialog.
        QCOMPARE(s.prompt.dialogs, 1);
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        QCOMPARE(s.prompt.messages.first().title, kTaobaoCaption);
        QCOMPARE(kindAfter, TableKind::Taobao4); // the 5.x package raised it to 2 on the way
        // The category is visible, selected in the reloaded tree, and its
        // rows are in the grid.
        const TCategory *c = s.selected();
        QVERIFY(c);
        QCOMPARE(c->cName, QStringLiteral("衣服"));
        QCOMPARE(c->cImPath, pkg);
        // The new category's visible flag reads back as -1.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {c->cID}), -1);
        // The main grid shows all 30 rows, filtered to the new category.
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->TotalRows(), 30);
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->CategoryId(), c->cID);
        // All 30 rows land in BabyData under the category, none in BabyNewData.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData WHERE \"cID\"=?"), {c->cID}), 30);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyNewData")), 0);
        QVERIFY(!QDir(s.home.Path(QStringLiteral("images"))).isEmpty());
        // The choices are kept for the next opening.
        IniFile ini;
        QVERIFY(ini.Load(GetSettingsFile(false)));
        // The imported file's path is saved as ImFileName.
        QCOMPARE(ini.ReadString(QStringLiteral("IMPORT"), QStringLiteral("ImFileName"), QString()), pkg);
    }

    void singleFileIntoAnExistingCategory_data()
    {
        // Whether the rename box is checked, and the name the category must have afterwards.
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("name");
        QTest::newRow("keeps its name") << false << QStringLiteral("我的店");
        QTest::newRow("takes the file's name") << true << QStringLiteral("衣服");
    }
    // Imports a Paipai package into a chosen existing category; a second category makes the combo
    // choice matter.
    void singleFileIntoAnExistingCategory()
    {
        QFETCH(bool, rename);
        QFETCH(QString, name);
        Started s;
        const int mine = DoAccess::InsertCategory(s.dm(), QStringLiteral("我的店"), QString(), 0, true);
        DoAccess::InsertCategory(s.dm(), QStringLiteral("其他"), QString(), 0, true);
        s.w->OpenInterfaceData();
        const QString pkg = s.home.Path(QStringLiteral("pkg/衣服.csv"));
        // Five Paipai rows.
        QVERIFY(Package(QStringLiteral("pp"), 5, pkg, false));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<ButtonEdit>(f, "btnImFile")->setText(pkg);
            Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(false);
            Child<QRadioButton>(f, "rbImFile_CatExi")->setChecked(true);
            // Chooses the category by its ID in the combo.
            SelectComboCategory(mine, Child<QComboBox>(f, "cbbImFile_CatExi"));
            Child<QCheckBox>(f, "chkImFile_CatRep")->setChecked(rename);
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportPP");
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        QCOMPARE(s.prompt.messages.first().title, QStringLiteral("导入数据选项—>请选择拍拍助理CSV文件(目录)导入"));
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cID, mine);
        // Renamed to the file's base name only when the rename box was checked.
        QCOMPARE(s.selected()->cName, name);
        // The five rows go to both PPData and BaseData under the chosen category.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData WHERE \"cID\"=?"), {mine}), 5);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {mine}), 5);
        QCOMPARE(s.w->CurrentGridView()->ItemModel()->TotalRows(), 5);
    }

    void folderRanges_data()
    {
        // Range index, expected plan files relative to the root, tree texts that must be present,
        // and the BaseData row total.
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<int>("rows");
        const QString top = QStringLiteral("top.csv");
        const QString sub = QStringLiteral("pre衣服_子目录/sub.csv");
        const QString deep = QStringLiteral("pre衣服_子目录/pre深_子目录/deep.csv");
        // All three packages, 2 + 3 + 4 = 9 rows; sub-folder categories drop prefix and suffix, so
        // "pre衣服_子目录" shows as 衣服 and "pre深_子目录" as 深, while file categories take the file's base
        // name.
        QTest::newRow("every folder") << 0 << QStringList{deep, sub, top}
                                      << QStringList{"in", "  top", "  衣服", "  深", "  deep", "  sub"} << 9;
        // Index 1 keeps the package at the top only: 2 rows.
        QTest::newRow("the chosen folder only") << 1 << QStringList{top} << QStringList{"in", "  top"} << 2;
        // Index 2 skips the top file: 3 + 4 = 7 rows.
        QTest::newRow("sub-folders only") << 2 << QStringList{deep, sub}
                                          << QStringList{"in", "  衣服", "  深", "  deep", "  sub"} << 7;
    }
    // Scans the tree from the main window with a given range, imports the plan, then checks plan,
    // tree, selection and row counts.
    void folderRanges()
    {
        QFETCH(int, range);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tree);
        QFETCH(int, rows);
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        makeTree(root);
        // -1 makes the later comparison fail if the callback never ran.
        int planned = -1;
        int target = 0;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            // The prefix is typed with spaces around it, yet the sub-folders still match in the
            // ranges that reach them, so the spaces are not part of the prefix that is matched.
            Child<QLineEdit>(f, "edtImDir_SubPreDef")->setText(QStringLiteral(" pre "));
            Child<QLineEdit>(f, "edtImDir_SubSufDef")->setText(QStringLiteral("_子目录"));
            Child<RadioGroup>(f, "RgImDir_Range")->SetItemIndex(range);
            // Pictures off, so the packages need no picture folders.
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            planned = Child<PlanGridModel>(f, "AdqIm")->rowCount();
            QCOMPARE(planFiles(f, root), files);
            QCOMPARE(Child<QTableView>(f, "grdImfile")->model()->rowCount(), int(files.size()));
            // The category the plan targets, read before import; the main window must select it
            // afterwards.
            target = f.TargetCategory();
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(planned, int(files.size()));
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        // The tree in its order: the root with its sub-categories (visible
        // ones only; categories without a package of the range stay as the
        // scan made them).
        QStringList shown = s.treeTexts();
        // The root category comes first in the tree.
        QCOMPARE(shown.first(), QStringLiteral("in"));
        for (const QString &t : tree)
            QVERIFY2(shown.contains(t), qPrintable(t));
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cID, target);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), rows);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyNewData")), 0);
        // The unmatched "other" folder's package produced no category.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"cName\"='skipped'")), 0);
    }

    // The folder page alone: refusals in the order a seller meets them, then a scan, plan edits
    // stored in the database at once, and clearing.
    void folderPage()
    {
        Alone a;
        const QString root = a.home.Path(QStringLiteral("in"));
        makeTree(root);
        // A category so the existing-category radio is enabled; it is also the 1 in the later
        // Category count.
        DoAccess::InsertCategory(*a.dm, QStringLiteral("我的店"), QString(), 0, true);
        a.open();
        TImportDataFrm &f = *a.f;
        f.show();
        Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);

        // Importing before any scan.
        Child<QPushButton>(f, "cxButton1")->click();
        // The first refusal: import with nothing scanned.
        QCOMPARE(a.prompt.LastText(), QStringLiteral("当前没有CSV文件可导入，请先按上面的步骤操作，点击“查询导入文件”之后，"
                                                    "表格里面有记录才可以导入！"));
        QCOMPARE(a.prompt.messages.last().title, kTaobaoCaption);
        // An existing root, none chosen; a folder that is not there.
        Child<ButtonEdit>(f, "btnImDir")->setText(root);
        Child<QRadioButton>(f, "rbImDir_CatExi")->setChecked(true);
        // Scanning with an existing category chosen but none selected is refused, with focus on
        // the folder page's combo.
        Child<QPushButton>(f, "cxButton3")->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("请先选择已有的分类..."));
        QCOMPARE(f.focusWidget(), Child<QComboBox>(f, "cbbImDir_CatExi"));
        Child<QRadioButton>(f, "rbImDir_CatNew")->setChecked(true);
        // A folder that does not exist is refused with its path, focus going to the folder edit's
        // line edit.
        Child<ButtonEdit>(f, "btnImDir")->setText(root + QStringLiteral("/gone"));
        Child<QPushButton>(f, "cxButton3")->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("导入目录不存在：") + root + QStringLiteral("/gone"));
        QCOMPARE(f.focusWidget(), Child<ButtonEdit>(f, "btnImDir")->Edit());
        // None of the refusals created a category.
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT COUNT(*) FROM Category")), 1);

        // Scanned: the plan in the grid; a changed cell is stored at once.
        Child<ButtonEdit>(f, "btnImDir")->setText(root);
        Child<QLineEdit>(f, "edtImDir_SubSufDef")->setText(QStringLiteral("_子目录"));
        Child<QLineEdit>(f, "edtImDir_SubPreDef")->setText(QStringLiteral("pre"));
        Child<QPushButton>(f, "cxButton3")->click();
        // Three rows: top, sub and deep; "other" is left out.
        QCOMPARE(Child<PlanGridModel>(f, "AdqIm")->rowCount(), 3);
        // The scan itself showed no message; the three are the earlier refusals.
        QCOMPARE(a.prompt.messages.size(), 3);
        const int id = Child<PlanGridModel>(f, "AdqIm")->Row(0).id;
        QVERIFY(Child<PlanGridModel>(f, "AdqIm")->Row(0).pictures);
        // Each accepted edit is written to the ImFile table at once, as the queries below show.
        QVERIFY(Child<PlanGridModel>(f, "AdqIm")
                    ->setData(Child<PlanGridModel>(f, "AdqIm")->index(0, PlanGridModel::ColPictures), Qt::Unchecked,
                              Qt::CheckStateRole));
        // The quote is stored verbatim, checked by reading the column back.
        QVERIFY(Child<PlanGridModel>(f, "AdqIm")
                    ->setData(Child<PlanGridModel>(f, "AdqIm")->index(0, PlanGridModel::ColCategory),
                              QStringLiteral("改'名"), Qt::EditRole));
        // The ID column refuses edits and is not flagged editable.
        QVERIFY(!Child<PlanGridModel>(f, "AdqIm")
                     ->setData(Child<PlanGridModel>(f, "AdqIm")->index(0, PlanGridModel::ColId), 99, Qt::EditRole));
        // Unchecked pictures read back as 0.
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT 导入图片 FROM ImFile WHERE id=?"), {id}), 0);
        QCOMPARE(a.dm->Scalar(QStringLiteral("SELECT 分类 FROM ImFile WHERE id=?"), {id}).toString(), QStringLiteral("改'名"));
        QVERIFY(
            !(Child<PlanGridModel>(f, "AdqIm")->flags(Child<PlanGridModel>(f, "AdqIm")->index(0, PlanGridModel::ColId))
              & Qt::ItemIsEditable));
        // The plan survives the dialog; "&D清空" empties it.
        QCOMPARE(DoAccess::ReadImportPlan(*a.dm).size(), 3);
        // Clearing empties the grid and the stored plan together.
        Child<QPushButton>(f, "cxButton4")->click();
        QCOMPARE(Child<PlanGridModel>(f, "AdqIm")->rowCount(), 0);
        QVERIFY(DoAccess::ReadImportPlan(*a.dm).isEmpty());
        // Clearing shows no message.
        QCOMPARE(a.prompt.messages.size(), 3);
    }

    // Rewrites the one scanned row to read a package outside the folder, without pictures; the
    // import must follow the edited row, not the scan.
    void editedPlanIsWhatIsImported()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), true, 1));
        // Outside the root, so the scan finds only a.csv; b's 6 rows, not a's 2, must be imported.
        QVERIFY(Package(QStringLiteral("tb4"), 6, s.home.Path(QStringLiteral("elsewhere/b.csv")), false, 2));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QPushButton>(f, "cxButton3")->click();
            QCOMPARE(Child<PlanGridModel>(f, "AdqIm")->rowCount(), 1);
            // The row now reads another package, without pictures.
            QVERIFY(Child<PlanGridModel>(f, "AdqIm")
                        ->setData(Child<PlanGridModel>(f, "AdqIm")->index(0, PlanGridModel::ColFilePath),
                                  s.home.Path(QStringLiteral("elsewhere/b.csv")), Qt::EditRole));
            QVERIFY(Child<PlanGridModel>(f, "AdqIm")
                        ->setData(Child<PlanGridModel>(f, "AdqIm")->index(0, PlanGridModel::ColPictures), Qt::Unchecked,
                                  Qt::CheckStateRole));
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 6);
        // Either no images folder or an empty one: nothing was copied.
        QVERIFY(!QFileInfo::exists(s.home.Path(QStringLiteral("images"))) || QDir(s.home.Path(QStringLiteral("images"))).isEmpty());
    }

    // A plan scanned at one opening and left by cancel is shown and run at the next opening of the
    // same kind.
    void planOfAnEarlierOpening()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false));
        // Scanned at an earlier opening, then the dialog was closed.
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actImportTB");
        // A hidden category unrelated to the plan; its visible flag must still read 0 after the
        // import.
        const int stray = DoAccess::InsertCategory(s.dm(), QStringLiteral("stray"), QString(), 0, false);
        int shownPlan = 0;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            QCOMPARE(Child<QTabWidget>(f, "pgcImport")->currentIndex(), 1); // the page is remembered
            shownPlan = Child<PlanGridModel>(f, "AdqIm")->rowCount();
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        // The kept plan's one row was shown on reopening.
        QCOMPARE(shownPlan, 1);
        QCOMPARE(s.prompt.Headlines(), QStringList{"导入成功！"});
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cName, QStringLiteral("in"));
        // Exactly the root and its one file category.
        QCOMPARE(s.treeTexts(), (QStringList{"in", "  a"}));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT \"isVisible\" FROM Category WHERE \"cID\"=?"), {stray}), 0);
    }

    // A package that fails half-way stops the run: the ones before it are
    // stored, nothing is visible, the message names the file.
    void failingPackageStopsThePlan()
    {
        // Three packages of 2 rows each.
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/b.csv"), false, 2));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/c.csv"), false, 3));
        // The disk fills up after the first package's rows.
        AddFailingTrigger(s.dm(), QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON BabyData WHEN "
                                                 "(SELECT COUNT(*) FROM BabyData) >= 2 BEGIN SELECT RAISE(ABORT, "
                                                 "'disk full'); END"));
        // With the trigger refusing inserts once BabyData holds 2 rows, a's 2 rows fit and b's
        // first row raises the error.
        bool stillOpen = false;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            Child<QPushButton>(f, "cxButton1")->click();
            // Anything but Accepted means the failure left the dialog open; cancel then closes it
            // so trigger can return.
            stillOpen = f.result() != QDialog::Accepted;
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actImportTB");
        QVERIFY(stillOpen);
        // Only the error, no success message.
        QCOMPARE(s.prompt.messages.size(), 1);
        const ShownMessage &m = s.prompt.messages.first();
        QCOMPARE(int(m.icon), int(Prompt::Icon::Error));
        QCOMPARE(m.title, kTaobaoCaption);
        QVERIFY2(m.text.startsWith(QStringLiteral("导入失败，原因：")), qPrintable(m.text));
        // The message names both the failing file and the database's error text.
        QVERIFY2(m.text.contains(QStringLiteral("b.csv")) && m.text.contains(QStringLiteral("disk full")),
                 qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("请重试该功能，如果仍然出现该问题，请联系我们协助解决！")));
        // No category was made visible.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"isVisible\"=-1")), 0);
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 0);
        QCOMPARE(DoAccess::ReadImportPlan(s.dm()).size(), 3); // kept for a retry
    }

    // Before "&I导入" the grid shows what each file is, or what keeps it
    // from being imported; such files are named with their reasons and
    // nothing is imported until they are mended or removed from the plan
    // (the Delete key, the pop-up menu).
    void planGridNamesWhatCannotBeImported()
    {
        // A folder with one valid package and three that cannot be imported as they stand.
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        // a is a valid 4.x package, b plain text, c a Paipai package in the Taobao dialog, and d a
        // 5.x package given a missing picture folder below.
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false, 1));
        QVERIFY(WriteAll(root + QStringLiteral("/b.csv"), QByteArrayLiteral("not a package\r\n")));
        QVERIFY(Package(QStringLiteral("pp"), 2, root + QStringLiteral("/c.csv"), false, 2));
        QVERIFY(Package(QStringLiteral("tb5"), 3, root + QStringLiteral("/d.csv"), false, 3));
        QStringList checks, refusal;
        bool problemInRed = false;
        QString tooltip;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            auto *plan = Child<PlanGridModel>(f, "AdqIm");
            auto *grid = Child<QTableView>(f, "grdImfile");
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            QCOMPARE(plan->rowCount(), 4);
            // Rows are looked up by file name each time, since removals shift the rows after them.
            const auto rowOf = [&](const QString &name) {
                for (int r = 0; r < plan->rowCount(); ++r)
                    if (plan->Row(r).filePath.endsWith(u'/' + name))
                        return r;
                return -1;
            };
            // d's pictures from a folder that is not there: checked again.
            const int d = rowOf(QStringLiteral("d.csv"));
            QVERIFY(plan->setData(plan->index(d, PlanGridModel::ColPicturePath), root + QStringLiteral("/gone"),
                                  Qt::EditRole));
            // Pictures checked after the path change, so d's check reports the missing folder.
            QVERIFY(plan->setData(plan->index(d, PlanGridModel::ColPictures), Qt::Checked, Qt::CheckStateRole));
            // Collected in a, b, c, d order to match the expected list.
            for (const char *name : {"a.csv", "b.csv", "c.csv", "d.csv"})
                checks << plan->index(rowOf(QString::fromLatin1(name)), PlanGridModel::ColCheck).data().toString();
            const QModelIndex c = plan->index(rowOf(QStringLiteral("c.csv")), PlanGridModel::ColCheck);
            // c's problem is drawn with a red component in its foreground, while a valid row sets
            // no foreground at all.
            problemInRed = c.data(Qt::ForegroundRole).value<QBrush>().color().red() > 0
                           && !plan->index(rowOf(QStringLiteral("a.csv")), PlanGridModel::ColCheck)
                                   .data(Qt::ForegroundRole)
                                   .isValid();
            // c's tooltip points the seller to the Paipai import.
            tooltip = c.data(Qt::ToolTipRole).toString();
            // The check column is read-only.
            QVERIFY(!(plan->flags(c) & Qt::ItemIsEditable));

            Child<QPushButton>(f, "cxButton1")->click();
            // The first refusal lists b, c and d.
            refusal << s.prompt.LastText();
            // b by the Delete key, c by the pop-up menu; d mended.
            f.show();
            // Shown and active so setFocus takes effect and the key press reaches the grid as it
            // would from the seller.
            f.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            grid->setFocus();
            grid->setCurrentIndex(plan->index(rowOf(QStringLiteral("b.csv")), PlanGridModel::ColFilePath));
            // Delete removes b: four rows become three.
            QTest::keyClick(grid, Qt::Key_Delete);
            QCOMPARE(plan->rowCount(), 3);
            grid->setCurrentIndex(plan->index(rowOf(QStringLiteral("c.csv")), PlanGridModel::ColCategory));
            // The removal action sits in the grid's own actions under ActionsContextMenu, which is
            // what puts it in the grid's pop-up menu.
            QVERIFY(grid->actions().contains(Child<QAction>(f, "actImFileRemove")));
            QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
            // Triggering it removes c, the current row: three rows become two.
            Child<QAction>(f, "actImFileRemove")->trigger();
            QCOMPARE(plan->rowCount(), 2);
            Child<QPushButton>(f, "cxButton1")->click();
            // The second refusal names d only.
            refusal << s.prompt.LastText();
            // Unchecking pictures drops the need for the missing folder, and d is then recognised
            // as a 5.x package.
            QVERIFY(plan->setData(plan->index(rowOf(QStringLiteral("d.csv")), PlanGridModel::ColPictures),
                                  Qt::Unchecked, Qt::CheckStateRole));
            QCOMPARE(plan->index(rowOf(QStringLiteral("d.csv")), PlanGridModel::ColCheck).data().toString(),
                     QStringLiteral("淘宝助理5.X格式"));
            // a's 2 rows and d's 3 make the 5 rows expected below.
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(checks, (QStringList{"淘宝助理4.X格式", "UTF-8 文本，不是数据包", "不是淘宝助理格式", "图片目录不存在"}));
        QVERIFY(problemInRed);
        QVERIFY2(tooltip.contains(QStringLiteral("请偿试使用拍拍助理格式导入！")), qPrintable(tooltip));
        const QString native = QDir::toNativeSeparators(root);
        // The refusal lists each problem file with its reason on its own CRLF-ended line, then
        // says how to go on.
        QCOMPARE(refusal.at(0), QStringLiteral("下面的文件无法导入，没有导入任何数据：\r\n\r\n")
                                    + native + QStringLiteral("/b.csv：UTF-8 文本，不是数据包\r\n")
                                    + native + QStringLiteral("/c.csv：不是淘宝助理格式\r\n")
                                    + native + QStringLiteral("/d.csv：图片目录不存在\r\n\r\n")
                                    + QStringLiteral("请改正这些文件，或者在表格中选中它们，按 Delete 键从表格中移除，再导入。"));
        // With b removed, only d stood in the way.
        QVERIFY2(!refusal.at(1).contains(QStringLiteral("b.csv")) && refusal.at(1).contains(QStringLiteral("d.csv")),
                 qPrintable(refusal.at(1)));
        QVERIFY2(s.prompt.LastText().startsWith(QStringLiteral("导入成功！")), qPrintable(s.prompt.LastText()));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 5);
        // c was removed, so nothing went to PPData.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData")), 0);
        QCOMPARE(s.treeTexts(), (QStringList{"in", "  a", "  d"}));
    }

    // Starts a large import and cancels it from its progress window; nothing may remain visible or
    // stored.
    void cancelInTheProgressWindow()
    {
        Started s;
        const QString pkg = s.home.Path(QStringLiteral("big.csv"));
        // 20000 rows, so the import lasts long enough for its progress window to be cancelled.
        QVERIFY(Package(QStringLiteral("tb4"), 20000, pkg, false));
        bool stillOpen = false;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<ButtonEdit>(f, "btnImFile")->setText(pkg);
            Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(false);
            // Arranged before the click that opens the progress window.
            CancelWhenShown(QStringLiteral("ProgressFrm"), 1);
            Child<QPushButton>(f, "cxButton1")->click();
            stillOpen = f.result() != QDialog::Accepted;
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actImportTB");
        QVERIFY(stillOpen);
        // The only message is the cancel notice.
        QCOMPARE(s.prompt.Texts(), QStringList{"导入已取消"});
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM Category WHERE \"isVisible\"=-1")), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 0);
        QCOMPARE(s.w->tvwCat->topLevelItemCount(), 0);
    }

    // A plan that was carried out is done: it is gone from the dialog, and
    // "&I导入" pressed again imports nothing twice.
    void finishedPlanIsNotImportedTwice()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("配件"));
        // 4 + 3 = 7 rows in total, checked after each run.
        QVERIFY(Package(QStringLiteral("tb4"), 4, root + QStringLiteral("/a.csv"), false, 1));
        QVERIFY(Package(QStringLiteral("tb4"), 3, root + QStringLiteral("/b.csv"), false, 2));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.messages.size(), 1);
        QVERIFY(s.prompt.LastText().startsWith(QStringLiteral("导入成功！")));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 7);
        // A successful run empties the stored plan.
        QVERIFY(DoAccess::ReadImportPlan(s.dm()).isEmpty());
        // The grid shows the imported root's items.
        QVERIFY(s.selected());
        QCOMPARE(s.selected()->cName, QStringLiteral("配件"));

        int shownPlan = -1;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            // The reopened dialog shows the emptied plan.
            shownPlan = Child<PlanGridModel>(f, "AdqIm")->rowCount();
            // Import on an empty plan only shows the empty-plan message; cancel then closes.
            Child<QPushButton>(f, "cxButton1")->click();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(shownPlan, 0);
        QCOMPARE(s.prompt.LastText(), EmptyImportPlanText());
        // Still 7: nothing was imported twice.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 7);
    }

    // A package imported into a category once more (the category's import
    // path is the package's and it holds the items) asks first, No being
    // the default; a plan kept with rows of finished categories asks too.
    void importingTheSamePackageAgainAsksFirst_data()
    {
        // The answer given to the question and the resulting item count in the category.
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("items");
        // No keeps the first import's 5 items; Yes adds 5 more, 10 in all.
        QTest::newRow("No: nothing more") << false << 5;
        QTest::newRow("Yes: imported again") << true << 10;
    }
    // Imports the same package twice into one existing category; the second time must ask,
    // defaulting to No.
    void importingTheSamePackageAgainAsksFirst()
    {
        QFETCH(bool, again);
        QFETCH(int, items);
        Started s;
        const int shop = DoAccess::InsertCategory(s.dm(), QStringLiteral("配件"), QString(), 0, true);
        s.w->OpenInterfaceData();
        const QString pkg = s.home.Path(QStringLiteral("pkg/配件.csv"));
        QVERIFY(Package(QStringLiteral("tb4"), 5, pkg, false));
        // One full round through the dialog; a declined question leaves the dialog open, so it is
        // cancelled to let trigger return.
        const auto importInto = [&] {
            s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
                Child<ButtonEdit>(f, "btnImFile")->setText(pkg);
                Child<QCheckBox>(f, "chkImFile_ImageCheck")->setChecked(false);
                Child<QRadioButton>(f, "rbImFile_CatExi")->setChecked(true);
                SelectComboCategory(shop, Child<QComboBox>(f, "cbbImFile_CatExi"));
                Child<QPushButton>(f, "cxButton1")->click();
                // Accepted only when the import ran.
                if (f.result() != QDialog::Accepted)
                    Child<QPushButton>(f, "cxButton2")->click();
            });
            s.trigger("actImportTB");
        };
        importInto();
        QCOMPARE(s.prompt.messages.size(), 1); // no question the first time
        s.prompt.messages.clear();
        // The queued answer for the question.
        s.prompt.answers = {again};
        importInto();
        const ShownMessage &question = s.prompt.messages.first();
        QCOMPARE(question.buttons, Prompt::YesNo);
        QCOMPARE(question.defaultAnswer, Prompt::AnswerNo);
        // The question names the category, its item count and the package path in native form.
        QVERIFY2(question.text.contains(QStringLiteral("配件")) && question.text.contains(QStringLiteral("5 件宝贝"))
                     && question.text.contains(QDir::toNativeSeparators(pkg)),
                 qPrintable(question.text));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData WHERE \"cID\"=?"), {shop}), items);
    }

    // A plan row pointing at a category that was already imported must ask before running, No
    // being the default.
    void keptPlanOfFinishedCategoriesAsksFirst()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 3, root + QStringLiteral("/a.csv"), false));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        // The plan of the finished import written back, as an earlier
        // version of the program left it.
        const int a = DoAccess::FindCategoryByPath(s.dm(), QDir::toNativeSeparators(root + QStringLiteral("/a.csv")));
        // Found by the package path in native separators.
        QVERIFY(a > 0);
        QString message;
        // Writes a row for a.csv back into the stored plan, tied to category a.
        QVERIFY(DoAccess::AddImportPlanRow(s.dm(), root + QStringLiteral("/a.csv"), QString(), QStringLiteral("a"),
                                           &message, false, a, QStringLiteral("in")));
        s.prompt.messages.clear();
        s.prompt.answers = {false};
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QPushButton>(f, "cxButton1")->click();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actImportTB");
        // After No, the question is the only message.
        QCOMPARE(s.prompt.messages.size(), 1);
        QCOMPARE(s.prompt.messages.first().defaultAnswer, Prompt::AnswerNo);
        // Still the first import's 3 rows.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 3);
    }

    // The plan outlives the dialog; the Paipai dialog never runs a plan of
    // Taobao packages, and names them.
    void planOfTheOtherAssistantIsNotRun()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false));
        // Scanned under the Taobao action, then cancelled: the plan stays stored.
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actImportTB");
        bool stillOpen = false;
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QPushButton>(f, "cxButton1")->click();
            stillOpen = f.result() != QDialog::Accepted;
            Child<QPushButton>(f, "cxButton2")->click();
        });
        // The Paipai dialog finds the Taobao plan.
        s.trigger("actImportPP");
        QVERIFY(stillOpen);
        QCOMPARE(s.prompt.messages.size(), 1);
        // A refusal, shown as information.
        QCOMPARE(int(s.prompt.messages.first().icon), int(Prompt::Icon::Information));
        QVERIFY2(s.prompt.LastText().contains(QDir::toNativeSeparators(root + QStringLiteral("/a.csv"))),
                 qPrintable(s.prompt.LastText()));
        // Names the file with the reason it is not a Paipai package.
        QVERIFY2(s.prompt.LastText().contains(QStringLiteral("a.csv：不是拍拍助理格式")), qPrintable(s.prompt.LastText()));
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData")), 0);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM PPData")), 0);
        // The plan is kept as it was.
        QCOMPARE(DoAccess::ReadImportPlan(s.dm()).size(), 1);
    }

    // A failed run keeps its plan; the retry imports each package once.
    void retryAfterAFailureImportsEachPackageOnce()
    {
        Started s;
        const QString root = s.home.Path(QStringLiteral("in"));
        // 2 and 3 rows.
        QVERIFY(Package(QStringLiteral("tb4"), 2, root + QStringLiteral("/a.csv"), false, 1));
        QVERIFY(Package(QStringLiteral("tb4"), 3, root + QStringLiteral("/b.csv"), false, 2));
        // The first run fails at b, after a's rows are stored.
        AddFailingTrigger(s.dm(), QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON BabyData WHEN "
                                                 "(SELECT COUNT(*) FROM BabyData) >= 2 BEGIN SELECT RAISE(ABORT, "
                                                 "'disk full'); END"));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<QTabWidget>(f, "pgcImport")->setCurrentIndex(1);
            Child<ButtonEdit>(f, "btnImDir")->setText(root);
            Child<QCheckBox>(f, "chkImDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton3")->click();
            // The first run fails at b, with a's 2 rows already stored.
            Child<QPushButton>(f, "cxButton1")->click();
            // Dropping the trigger lets the retry succeed within the same opening.
            s.dm().Run(QStringLiteral("DROP TRIGGER full"));
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QVERIFY2(s.prompt.messages.first().text.contains(QStringLiteral("disk full")),
                 qPrintable(s.prompt.messages.first().text));
        QVERIFY(s.prompt.LastText().startsWith(QStringLiteral("导入成功！")));
        // 5 = 2 + 3: a was not imported again, which would give 7.
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BaseData")), 5);
        QCOMPARE(Count(s.dm(), QStringLiteral("SELECT COUNT(*) FROM BabyData")), 5);
    }

    // The single file's picture folder follows a typed or pasted file name
    // until the seller sets it by hand.
    void pictureFolderFollowsTheFileName()
    {
        Alone a;
        const QString withFolder = a.home.Path(QStringLiteral("pkg/衣服.csv"));
        // The expected results show a folder named like this package beside it, while the second
        // package falls back to images.
        QVERIFY(Package(QStringLiteral("tb4"), 1, withFolder));
        const QString other = a.home.Path(QStringLiteral("other/裤子.csv"));
        QVERIFY(Package(QStringLiteral("tb4"), 1, other, false));
        a.open();
        TImportDataFrm &f = *a.f;
        QLineEdit *file = Child<ButtonEdit>(f, "btnImFile")->Edit();
        QLineEdit *pictures = Child<ButtonEdit>(f, "btnImFile_ImageDir")->Edit();
        // As the seller types or pastes: the text is edited, not set.
        const auto type = [](QLineEdit *e, const QString &text) {
            // QLineEdit emits textEdited for paste but not for setText, so pasting over a full
            // selection imitates the seller.
            e->selectAll();
            // The system clipboard is overwritten.
            QGuiApplication::clipboard()->setText(text);
            e->paste();
        };
        type(file, withFolder);
        QCOMPARE(pictures->text(), a.home.Path(QStringLiteral("pkg/衣服")));
        type(file, other);
        // Changing the file changes the followed folder with it.
        QCOMPARE(pictures->text(), a.home.Path(QStringLiteral("other/images")));
        // Set by hand, it stays.
        type(pictures, a.home.Path(QStringLiteral("mine")));
        type(file, withFolder);
        QCOMPARE(pictures->text(), a.home.Path(QStringLiteral("mine")));
        // Emptied, it follows again.
        pictures->selectAll();
        // Deleting the selection is an edit too; an empty folder edit follows the file name again.
        pictures->del();
        type(file, other);
        QCOMPARE(pictures->text(), a.home.Path(QStringLiteral("other/images")));
    }

    // The success message says what the import did, and warns when the
    // pictures the items name were not found; the package's columns that no
    // table column takes are named last.
    void successSaysWhatWasImported_data()
    {
        QTest::addColumn<QStringList>("package"); // layout and generator options
        QTest::addColumn<bool>("pictureFiles");
        QTest::addColumn<QString>("counts"); // a pattern: the numbers of pictures are captured
        QTest::addColumn<int>("icon");
        // Pictures found: information icon; the pattern captures the number of pictures copied.
        QTest::newRow("pictures found") << QStringList{"tb4"} << true << QStringLiteral("导入宝贝 3 件，复制图片 (\\d+) 张。$")
                                        << int(Prompt::Icon::Information);
        // The generator writes no picture files, so none are copied, the missing ones are counted
        // and a warning icon is used.
        QTest::newRow("pictures missing")
            << QStringList{"tb4"} << false
            << QStringLiteral(
                   "导入宝贝 3 件，复制图片 0 张，缺少图片 (\\d+) 张。\r\n\r\n注意：.*请检查图片目录是否正确。$")
            << int(Prompt::Icon::Warning);
        // One extra column in a 5.x package: the message names the column no table keeps.
        QTest::newRow("a column not kept")
            << QStringList{"tb5", "--extra-columns", "1"} << true
            << QStringLiteral("导入宝贝 3 件，复制图片 (\\d+) 张。\r\n\r\n数据包中有 1 列没有保留：附加字段1$")
            << int(Prompt::Icon::Information);
    }
    // Builds the package, imports it with its picture folder, then matches the single message
    // against the row's pattern.
    void successSaysWhatWasImported()
    {
        QFETCH(QStringList, package);
        QFETCH(bool, pictureFiles);
        QFETCH(QString, counts);
        QFETCH(int, icon);
        Started s;
        const QString pkg = s.home.Path(QStringLiteral("pkg/衣服.csv"));
        // Layout, 3 items, the path and the description length option; the row's further options
        // are appended after them.
        QStringList args{package.first(), QStringLiteral("3"), pkg, QStringLiteral("--desc-chars"), QStringLiteral("60")};
        if (!pictureFiles)
            args << QStringLiteral("--no-picture-files");
        QVERIFY(MakePackage(args + package.mid(1)));
        // The picture folder the dialog is pointed at must exist, or the import would be refused.
        QDir().mkpath(s.home.Path(QStringLiteral("pkg/衣服")));
        s.onNext<TImportDataFrm>([&](TImportDataFrm &f) {
            Child<ButtonEdit>(f, "btnImFile")->setText(pkg);
            Child<ButtonEdit>(f, "btnImFile_ImageDir")->setText(s.home.Path(QStringLiteral("pkg/衣服")));
            Child<QPushButton>(f, "cxButton1")->click();
        });
        s.trigger("actImportTB");
        QCOMPARE(s.prompt.messages.size(), 1);
        const ShownMessage &m = s.prompt.messages.first();
        QCOMPARE(int(m.icon), icon);
        QVERIFY2(m.text.startsWith(QStringLiteral("导入成功！\r\n\r\n")), qPrintable(m.text));
        // DotMatchesEverythingOption lets .* in the pattern span the CRLF lines of the warning.
        const QRegularExpressionMatch found =
            QRegularExpression(counts, QRegularExpression::DotMatchesEverythingOption).match(m.text);
        QVERIFY2(found.hasMatch(), qPrintable(m.text));
        const int pictures = found.captured(1).toInt();
        // In every row the message reports a positive picture number, copied or missing.
        QVERIFY(pictures > 0);
        // When picture files exist, the copied number equals the files now in the images folder.
        if (pictureFiles)
            QCOMPARE(pictures, int(QDir(s.home.Path(QStringLiteral("images"))).entryList(QDir::Files).size()));
    }

    // The Youa action is disabled and triggering it opens no dialog.
    void youaStaysUnavailable()
    {
        Started s;
        QVERIFY(!s.w->Action(QStringLiteral("actImportYA"))->isEnabled());
        s.trigger("actImportYA");
        QCOMPARE(s.prompt.dialogs, 0);
    }

    // "按商家编码更新已有的宝贝" goes with "选择已有的分类", and "删除新数据包中没有的宝贝"
    // with it. "&I导入" shows the counts and the changes first: "取消"
    // leaves the category as it was, "确定" updates it.
    void updateBySku()
    {
        // A category is first filled from one package, then the dialog updates it from a second
        // package by SKU.
        Alone a;
        const QString first = a.home.Path(QStringLiteral("a/shop.csv"));
        const QString next = a.home.Path(QStringLiteral("b/shop.csv"));
        // The first package, 4 items, imported directly below so the dialog starts with a category
        // to update.
        QVERIFY(Package(QStringLiteral("tb4"), 4, first));
        // The next package comes from MakePackage with skip and change options; the counts
        // expected below describe what it holds.
        QVERIFY(MakePackage({QStringLiteral("tb4"), QStringLiteral("4"), next, QStringLiteral("--desc-chars"),
                             QStringLiteral("60"), QStringLiteral("--skip"), QStringLiteral("1"),
                             QStringLiteral("--change-every"), QStringLiteral("2")}));
        SingleImportOptions o;
        o.filePath = first;
        o.pictureDir = DefaultPictureDir(first);
        TableKind kind = TableKind::Taobao4;
        int category = 0;
        QString msg;
        // Imports the first package without the dialog; category receives the new category's ID,
        // used to select it in the combo.
        QVERIFY2(RunSingleImport(*a.dm, kind, o, &category, &msg), qPrintable(msg));
        a.open();
        TImportDataFrm &f = *a.f;
        f.show();
        auto *update = Child<QCheckBox>(f, "chkImFile_SkuUpdate");
        auto *remove = Child<QCheckBox>(f, "chkImFile_SkuRemove");
        QCOMPARE(update->accessibleName(), QStringLiteral("按商家编码更新已有的宝贝"));
        QCOMPARE(remove->accessibleName(), QStringLiteral("删除新数据包中没有的宝贝"));
        // The update box is enabled only with existing categories, and the remove box only while
        // update is checked.
        Child<QRadioButton>(f, "rbImFile_CatNew")->setChecked(true);
        QVERIFY(!update->isEnabled());
        Child<QRadioButton>(f, "rbImFile_CatExi")->setChecked(true);
        QVERIFY(update->isEnabled() && !remove->isEnabled());
        update->setChecked(true);
        QVERIFY(remove->isEnabled());
        remove->setChecked(true);
        auto *combo = Child<QComboBox>(f, "cbbImFile_CatExi");
        combo->setCurrentIndex(combo->findData(category));
        Child<ButtonEdit>(f, "btnImFile")->setText(next);
        Child<ButtonEdit>(f, "btnImFile_ImageDir")->setText(DefaultPictureDir(next));
        // Each item as "bID SKU price", sorted on that whole string, so before and after compare
        // item by item.
        const auto itemsNow = [&] {
            QStringList rows;
            for (const QVariant &v : a.dm->Column(
                     QStringLiteral("SELECT \"bID\" || ' ' || \"商家编码\" || ' ' || \"商品价格\" FROM BaseData ORDER BY 1")))
                rows << v.toString();
            return rows;
        };
        const QStringList before = itemsNow();

        // Items 2 to 5: 2 and 4 at a new price, 3 the same, 5 new, 1 gone.
        QStringList counts;
        int rows = 0;
        QStringList cells;
        bool accept = false;
        // Called for the next dialog the prompt shows; accept decides which button closes it, so
        // one handler serves both runs.
        a.prompt.onDialog = [&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("SkuChangesFrm"));
            counts << Child<QLabel>(d, "lblSkuCounts")->text();
            auto *grid = Child<QTableWidget>(d, "grdSkuChanges");
            rows = grid->rowCount();
            for (int k = 0; k < grid->columnCount(); ++k)
                cells << grid->item(0, k)->text();
            // btnSkuCancel on the first run, btnSkuOk on the second.
            Child<QPushButton>(d, accept ? "btnSkuOk" : "btnSkuCancel")->click();
        };
        Child<QPushButton>(f, "cxButton1")->click();
        // 1 new, 2 changed, 1 unchanged, and 1 missing from the new package and to be deleted.
        QCOMPARE(counts, QStringList{QStringLiteral("按商家编码更新：新增宝贝 1 件，修改 2 件，没有变化 1 件，"
                                                    "新数据包中没有的 1 件（将删除 1 件）。")});
        // Four rows in the change list.
        QCOMPARE(rows, 4);
        QCOMPARE(cells.mid(0, 1), QStringList{QStringLiteral("SKU-000002")});
        QCOMPARE(cells.at(2), QStringLiteral("宝贝价格"));
        // The first row shows the item's SKU, then the changed field in column 2, and old and new
        // prices in columns 3 and 4 that differ by 1.
        QCOMPARE(cells.at(4).toDouble() - cells.at(3).toDouble(), 1.0);
        // Cancel shows no message, changes no item and leaves the dialog open.
        QVERIFY(a.prompt.messages.isEmpty());
        QCOMPARE(itemsNow(), before);
        QVERIFY(f.isVisible());

        accept = true;
        Child<QPushButton>(f, "cxButton1")->click();
        // Confirmed, the import succeeds and its message ends with what was done.
        QCOMPARE(a.prompt.Headlines(), QStringList{ImportSucceededText()});
        QVERIFY2(a.prompt.LastText().endsWith(QStringLiteral("已按商家编码更新：新增宝贝 1 件，修改 2 件，没有变化 1 件，"
                                                             "新数据包中没有的 1 件（已删除 1 件）。")),
                 qPrintable(a.prompt.LastText()));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        const QStringList after = itemsNow();
        // Four items: item 1 deleted, item 5 added.
        QCOMPARE(after.size(), 4);
        QVERIFY(!after.join(u' ').contains(QStringLiteral("SKU-000001")));
        // With item 1 gone, item 2 sorts first after the update as it sorted second before, and
        // its bID and SKU are unchanged.
        QCOMPARE(after.first().section(u' ', 0, 1), before.at(1).section(u' ', 0, 1)); // item 2 kept its bID
        QVERIFY(after.first() != before.at(1));                                       // at its new price
    }
};

// QTEST_MAIN supplies main and the application object the widgets need; the .moc include after it
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstImportDialog)
#include "tst_importdialog.moc"
