// The export dialog: its controls, enabling rules and settings, the single
// export with its questions, the list of categories, the plan and its grid,
// the multi-category run with every answer of the file-exists dialog, and
// that dialog itself.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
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
#include "export/exportplannedfiles.h"
#include "export/exporttexts.h"
#include "exportdatafrm.h"
#include "mymessagedlgfrm.h"
#include "plangrid.h"

using dialogtest::Started;
using guitest::AddItem;
using guitest::Count;

namespace {

// Tests the export dialog with Qt Test by driving it as a user would. Each slot builds a fresh
// test home and database, then opens TExportDataFrm either on its own through Alone or from the
// main window's action through Started. It sets controls by object name, clicks buttons, and
// checks widget state, the settings file, the ExFile plan table and the CSV packages written to
// disk. RecordingPrompt stands in for every message box, picker and folder launch: it records what
// would be shown and replays queued answers and the onDialog callback, so no run waits for a
// person. Answers must be queued before the click that asks, and the multi-category export needs
// the plan built with the query button first.
const QString kCaption = QStringLiteral("导出数据选项");
// The question asked after a successful export. Tests queue a yes or no for it and compare the
// recorded texts against it, so its absence means a run did not end in success.
const QString kSuccess = QStringLiteral("导出成功，是否打开查看导出文件？");

// Members are declared in this order so home exists before dm is opened from it, and destruction
// runs in reverse, dropping the dialog before its database. The database opens at construction,
// but the dialog is only built by open(). That lets a test add categories and items, or break the
// settings path, before the dialog reads them. Calling open() again replaces the dialog with a new
// one on the same database and settings.
struct Alone {
    TestHome home;
    RecordingPrompt prompt;
    std::unique_ptr<TDm> dm = home.OpenDb();
    std::unique_ptr<TExportDataFrm> f;
    void open()
    {
        f = std::make_unique<TExportDataFrm>(*dm);
        // open() calls FormCreate right after construction, and every test reads control state
        // only after open() returns.
        f->FormCreate();
    }
};

// The text of a package (after its byte-order mark).
QString packageText(const QString &path)
{
    // Packages start with a two-byte mark that is not part of the text.
    const QByteArray b = ReadAll(path);
    // A file shorter than the mark, including an empty one, gives an empty string, so occurrences
    // counts 0 for it.
    if (b.size() < 2)
        return QString();
    // The bytes after the mark are read as 16-bit units in the machine's byte order, and the byte
    // count is halved. For example, 10 bytes give 4 units, and an odd trailing byte is dropped.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + 2), (b.size() - 2) / 2);
}

// Tests name items with a marker such as "Zq", so this count is the number of item names a package
// holds. A category exported with two items, then given a third and merged, holds 2 + 3 = 5.
int occurrences(const QString &path, const QString &marker)
{
    return int(packageText(path).count(marker));
}

// The combo box's item texts in display order, compared whole against the expected lists.
QStringList items(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// Names of the categories in the dialog's export list, in list order, used to check what the add
// and remove buttons left there.
QStringList listed(const TExportDataFrm &f)
{
    QStringList names;
    for (const TCategory &c : f.ExportList())
        names << c.cName;
    return names;
}

// Walks every node of cxTreeView and matches on the category id stored with it. It returns nullptr
// when none matches, so callers pass only ids that are shown in the tree.
QTreeWidgetItem *treeNode(TExportDataFrm &f, int cID)
{
    for (QTreeWidgetItemIterator it(Child<QTreeWidget>(f, "cxTreeView")); *it; ++it)
        if (CategoryOf(*it)->cID == cID)
            return *it;
    return nullptr;
}

// Clears the selection first, so afterwards exactly the given ids are selected. The order of ids
// does not decide the order in which they are added to the list.
void selectInTree(TExportDataFrm &f, const QList<int> &ids)
{
    Child<QTreeWidget>(f, "cxTreeView")->clearSelection();
    for (int id : ids)
        treeNode(f, id)->setSelected(true);
}

} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data supplies rows that the slot
// of the same name reads with QFETCH, running once per row.
class TstExportDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the captions, combo box items, grid headers and selection modes, then the defaults
    // that apply when no settings file exists, including the generated file path.
    void controlsAndDefaults()
    {
        Alone a;
        a.open();
        TExportDataFrm &f = *a.f;
        QCOMPARE(f.windowTitle(), kCaption);
        QCOMPARE(Child<QTabWidget>(f, "pgcExport")->tabText(0), QStringLiteral("导出单个分类"));
        QCOMPARE(Child<QTabWidget>(f, "pgcExport")->tabText(1), QStringLiteral("导出多个分类"));
        QCOMPARE(Child<QTabWidget>(f, "pgcExportDir")->tabText(0), QStringLiteral("导出分类"));
        QCOMPARE(Child<QTabWidget>(f, "pgcExportDir")->tabText(1), QStringLiteral("子分类选项"));
        QCOMPARE(Child<QTabWidget>(f, "pgcExportDir")->tabText(2), QStringLiteral("图片选项"));
        const QStringList formats{"淘宝助理4.X格式", "淘宝助理5.X格式", "拍拍助理格式", "通用格式"};
        QCOMPARE(items(Child<QComboBox>(f, "cbbExFile_Type")), formats);
        QCOMPARE(items(Child<QComboBox>(f, "cbbExDir_Type")), formats);
        QCOMPARE(items(Child<QComboBox>(f, "cbbExFile_Range")), (QStringList{"当前分类的数据", "勾选的数据"}));
        QCOMPARE(items(Child<QComboBox>(f, "cbbExFile_ImageDir")), (QStringList{"与CSV文件同名", "images"}));
        QCOMPARE(items(Child<QComboBox>(f, "cbbExFile_DataCat")), QStringList{"全部分类"});
        QCOMPARE(Child<QTreeWidget>(f, "cxListView")->headerItem()->text(0), QStringLiteral("需要导出的分类"));
        QCOMPARE(Child<QPushButton>(f, "cxButton1")->text(), QStringLiteral("&E导出"));
        QCOMPARE(Child<QPushButton>(f, "cxButton2")->text(), QStringLiteral("&C取消"));
        QCOMPARE(Child<QPushButton>(f, "cxButton3")->text(), QStringLiteral("&Q查询导出文件"));
        QCOMPARE(Child<QPushButton>(f, "cxButton4")->text(), QStringLiteral("&D清空"));
        QCOMPARE(Child<QCheckBox>(f, "chkExFile_DescDefine")->text(), QStringLiteral("将商品描述单独保存到的HTML文件"));
        QCOMPARE(Child<QCheckBox>(f, "chkExDir_ImageCheck")->text(), QStringLiteral("是否导出图片"));
        QCOMPARE(Child<QGroupBox>(f, "GbExDir_ImageDir")->title(), QStringLiteral("图片路径设置"));
        // The radio group exposes its buttons by index, so their captions are gathered in index
        // order.
        QStringList range;
        for (int i = 0; i < Child<RadioGroup>(f, "RgExDir_Range")->Count(); ++i)
            range << Child<RadioGroup>(f, "RgExDir_Range")->Button(i)->text();
        QCOMPARE(range, (QStringList{"导出全部分类的数据（包含子分类）", "只导出主分类的数据", "只导出子分类的数据"}));
        QStringList headers;
        // Headers come from the plan model's horizontal header data, one per column.
        for (int c = 0; c < Child<PlanGridModel>(f, "AdqEx")->columnCount(); ++c)
            headers << Child<PlanGridModel>(f, "AdqEx")->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"ID", "文件路径", "导出图片", "图片路径", "分类", "上层分类"}));
        QVERIFY(Child<QTreeWidget>(f, "cxTreeView")->selectionMode() == QAbstractItemView::ExtendedSelection);
        QVERIFY(Child<QTreeWidget>(f, "cxListView")->selectionMode() == QAbstractItemView::ExtendedSelection);
        // No settings file: every key at its default.
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_Type")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(f, "cbbExDir_Type")->currentIndex(), 0); // the same format on both pages
        // With no settings file the picture folder defaults to the second item, while the built-in
        // values used after a settings failure pick the first.
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_ImageDir")->currentText(), QStringLiteral("images"));
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_Range")->currentIndex(), 0);
        QCOMPARE(Child<QLineEdit>(f, "edtExDir_SubSufDef")->text(), QString());
        QCOMPARE(Child<QLineEdit>(f, "edtExDir_SubPreDef")->text(), QString());
        QVERIFY(Child<QRadioButton>(f, "rbExDir_ImageDirSame")->isChecked());
        QCOMPARE(Child<RadioGroup>(f, "RgExDir_Range")->ItemIndex(), 0);
        // The file: the user's documents folder (not the current folder,
        // which may be a program's) and "download" + YYYYMMDDHHmm + ".csv".
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Falls back to the home folder when the platform reports no documents location, so the
        // expected prefix is built the same way as the path it is matched against.
        if (documents.isEmpty())
            documents = QDir::homePath();
        // The folder is escaped so characters in it match literally. It is followed by
        // "/download", twelve digits for year down to minute, and ".csv".
        QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(documents)
                                    + QStringLiteral("/download\\d{12}\\.csv$"))
                     .match(Child<ButtonEdit>(f, "btnExFile")->text())
                     .hasMatch(),
                 qPrintable(Child<ButtonEdit>(f, "btnExFile")->text()));
        // Opening without a settings file shows no message at all.
        QVERIFY(a.prompt.messages.isEmpty());
    }

    // A directory is created where the settings file belongs, so reading it fails. The dialog then
    // reports one error under its own caption and falls back to built-in values that differ from
    // the no-file defaults, for example the Paipai format and the ticked-rows range.
    void builtInValuesWhenSettingsFail()
    {
        Alone a;
        // mkpath on the settings file path itself leaves a folder in the file's place.
        QVERIFY(QDir().mkpath(GetSettingsFile(true)));
        a.open();
        TExportDataFrm &f = *a.f;
        QCOMPARE(a.prompt.messages.size(), 1);
        QVERIFY(a.prompt.LastText().startsWith(
            QStringLiteral("初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")));
        QCOMPARE(a.prompt.messages.first().title, kCaption);
        QCOMPARE(int(a.prompt.messages.first().icon), int(Prompt::Icon::Error));
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_Type")->currentText(), QStringLiteral("拍拍助理格式"));
        QCOMPARE(Child<QComboBox>(f, "cbbExDir_Type")->currentText(), QStringLiteral("拍拍助理格式"));
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_Range")->currentText(), QStringLiteral("勾选的数据"));
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_ImageDir")->currentText(), QStringLiteral("与CSV文件同名"));
        QCOMPARE(Child<QLineEdit>(f, "edtExDir_SubSufDef")->text(), QStringLiteral("_子目录"));
        QVERIFY(Child<QCheckBox>(f, "chkExDir_ImageCheck")->isChecked());
        QVERIFY(Child<QRadioButton>(f, "rbExDir_ImageDirSame")->isChecked());
        QCOMPARE(Child<RadioGroup>(f, "RgExDir_Range")->ItemIndex(), 0);
        // Cancelling stores the settings, which fails for the same reason and adds a second error
        // message.
        Child<QPushButton>(f, "cxButton2")->click();
        QCOMPARE(a.prompt.messages.size(), 2);
        QVERIFY(a.prompt.LastText().startsWith(
            QStringLiteral("保存参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！")));
    }

    // Each row gives the format index (0 and 1 the two assistant versions, 2 Paipai, 3 generic),
    // whether pictures are ticked on both pages, and the picture folder mode (0 same name, 1
    // fixed, 2 given). It also lists the widgets expected to be enabled, and the image folder
    // index and mode expected afterwards. In the Paipai row everything is greyed and the format
    // forces index 0 and mode 0, even though index 1 and mode 2 were set before it.
    void enablingRules_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<int>("imageDirIndex");
        QTest::addColumn<int>("modeAfter");
        const QStringList dirAll{"rbExDir_ImageDirSame", "rbExDir_ImageDirFix", "rbExDir_ImageDirGiven"};
        QTest::newRow("4.x, pictures, given folder")
            << 0 << true << 2 << QStringList{"cbbExFile_ImageDir"} + dirAll + QStringList{"btnExDir_ImageDir"} << 1 << 2;
        QTest::newRow("5.x, pictures, images") << 1 << true << 1 << QStringList{"cbbExFile_ImageDir"} + dirAll << 1 << 1;
        // Without pictures every picture control is greyed, but the earlier choices are kept:
        // index 1 and mode 2 come back unchanged.
        QTest::newRow("4.x, no pictures, given folder") << 0 << false << 2 << QStringList{} << 1 << 2;
        QTest::newRow("Paipai: the folder named like the file")
            << 2 << true << 2 << QStringList{} << 0 << 0;
        // Only the generic format enables the two separate-description boxes.
        QTest::newRow("generic: separate descriptions")
            << 3 << true << 0
            << QStringList{"chkExFile_DescDefine", "cbbExFile_ImageDir", "chkExDir_DescDefine"} + dirAll << 1 << 0;
        QTest::newRow("generic, no pictures") << 3 << false << 1
                                              << QStringList{"chkExFile_DescDefine", "chkExDir_DescDefine"} << 1 << 1;
    }
    void enablingRules()
    {
        // Each row is read into locals named after its columns.
        QFETCH(int, format);
        QFETCH(bool, pictures);
        QFETCH(int, mode);
        QFETCH(QStringList, enabled);
        QFETCH(int, imageDirIndex);
        QFETCH(int, modeAfter);
        Alone a;
        a.open();
        TExportDataFrm &f = *a.f;
        // The image folder and mode are set before the pictures and format, so the format change
        // is what recalculates enabling and any forced values.
        Child<QComboBox>(f, "cbbExFile_ImageDir")->setCurrentIndex(1);
        (mode == 0   ? Child<QRadioButton>(f, "rbExDir_ImageDirSame")
         : mode == 1 ? Child<QRadioButton>(f, "rbExDir_ImageDirFix")
                     : Child<QRadioButton>(f, "rbExDir_ImageDirGiven"))
            ->setChecked(true);
        Child<QCheckBox>(f, "chkExFile_ImageCheck")->setChecked(pictures);
        Child<QCheckBox>(f, "chkExDir_ImageCheck")->setChecked(pictures);
        Child<QComboBox>(f, "cbbExFile_Type")->setCurrentIndex(format);
        Child<QComboBox>(f, "cbbExDir_Type")->setCurrentIndex(format);
        const QStringList watched{"chkExFile_DescDefine", "cbbExFile_ImageDir", "chkExDir_DescDefine",
                                  "rbExDir_ImageDirSame", "rbExDir_ImageDirFix", "rbExDir_ImageDirGiven",
                                  "btnExDir_ImageDir"};
        // Enabled widgets are collected in the fixed watched order.
        QStringList on;
        for (const QString &n : watched)
            if (f.findChild<QWidget *>(n)->isEnabled())
                on << n;
        // The expected list is filtered through the same watched order, so the comparison does not
        // depend on the order of names in the data row.
        QStringList expected;
        for (const QString &n : watched)
            if (enabled.contains(n))
                expected << n;
        QCOMPARE(on, expected);
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_ImageDir")->currentIndex(), imageDirIndex);
        // Maps the three radio buttons back to mode 0, 1 or 2 for comparison with the row.
        const int modeNow = Child<QRadioButton>(f, "rbExDir_ImageDirSame")->isChecked()  ? 0
                            : Child<QRadioButton>(f, "rbExDir_ImageDirFix")->isChecked() ? 1
                                                                                         : 2;
        QCOMPARE(modeNow, modeAfter);
        // The check boxes and the rest of the page stay available.
        QVERIFY(Child<QCheckBox>(f, "chkExFile_ImageCheck")->isEnabled());
        QVERIFY(Child<QCheckBox>(f, "chkExDir_ImageCheck")->isEnabled());
    }

    // Opens the dialog through the main window's action, so its category lists come from the main
    // window's tree. The category inserted with the last argument false is hidden and appears in
    // neither list. That leaves three visible categories, with T恤 under 夏装.
    void categoryListsFollowTheMainWindow()
    {
        Started s;
        const int a = DoAccess::InsertCategory(s.dm(), QStringLiteral("夏装"), QString(), 0, true);
        const int b = DoAccess::InsertCategory(s.dm(), QStringLiteral("T恤"), QString(), a, true);
        DoAccess::InsertCategory(s.dm(), QStringLiteral("hidden"), QString(), 0, false);
        const int c = DoAccess::InsertCategory(s.dm(), QStringLiteral("冬装"), QString(), 0, true);
        s.w->OpenInterfaceData();
        // The main window's current category decides which entry the single-export combo box
        // starts on.
        SelectCategoryNode(b, s.w->tvwCat);
        int chosen = -1;
        QStringList combo;
        int treeNodes = 0;
        bool expanded = false;
        // onNext registers code to run once the next TExportDataFrm is shown, since the action
        // runs it modally. The code reads the lists and then cancels so the action returns.
        s.onNext<TExportDataFrm>([&](TExportDataFrm &f) {
            chosen = Child<QComboBox>(f, "cbbExFile_DataCat")->currentData().toInt();
            combo = items(Child<QComboBox>(f, "cbbExFile_DataCat"));
            for (QTreeWidgetItemIterator it(Child<QTreeWidget>(f, "cxTreeView")); *it; ++it)
                ++treeNodes;
            // The category tree in the dialog opens with its top node expanded.
            expanded = Child<QTreeWidget>(f, "cxTreeView")->topLevelItem(0)->isExpanded();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actExportDat");
        // Exactly one dialog was shown by the action.
        QCOMPARE(s.prompt.dialogs, 1);
        QCOMPARE(chosen, b);
        // Categories appear in tree order with a child indented by two ideographic spaces, and the
        // all-categories entry comes last.
        QCOMPARE(combo, (QStringList{"夏装", "\u3000\u3000T恤", "冬装", "全部分类"})); // the tree, indented
        QCOMPARE(treeNodes, 3);
        QVERIFY(expanded);
        // c exists only to give the tree a third visible root.
        Q_UNUSED(c);
        // Nothing selected in the main window: the first entry.
        s.w->tvwCat->setCurrentItem(nullptr);
        s.onNext<TExportDataFrm>([&](TExportDataFrm &f) {
            chosen = Child<QComboBox>(f, "cbbExFile_DataCat")->currentData().toInt();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actExportDat");
        QCOMPARE(chosen, a);
    }

    // ".csv" is added only when the picked name does not already end in csv. The check ignores
    // case and needs no dot, so "/o/abcsv" is kept as picked.
    void filePicker_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("path");
        QTest::newRow("no extension") << QStringLiteral("/o/shop") << QStringLiteral("/o/shop.csv");
        QTest::newRow("upper case") << QStringLiteral("/o/shop.CSV") << QStringLiteral("/o/shop.CSV");
        QTest::newRow("ends in csv without a dot") << QStringLiteral("/o/abcsv") << QStringLiteral("/o/abcsv");
    }
    // The file picker is asked for in save mode, starting from the current text and with a CSV
    // filter. The two folder pickers put the picked folder straight into their edit.
    void filePicker()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, path);
        Alone a;
        a.open();
        TExportDataFrm &f = *a.f;
        Child<ButtonEdit>(f, "btnExFile")->setText(QStringLiteral("/start.csv"));
        // The picked file is queued before the click, so the picker returns it at once.
        a.prompt.pickedFiles << chosen;
        Child<ButtonEdit>(f, "btnExFile")->Button()->click();
        QCOMPARE(Child<ButtonEdit>(f, "btnExFile")->text(), path);
        QVERIFY(a.prompt.picks.first().save);
        QCOMPARE(a.prompt.picks.first().start, QStringLiteral("/start.csv"));
        QVERIFY(a.prompt.picks.first().filter.contains(QStringLiteral("(*.csv)")));
        for (ButtonEdit *e : {Child<ButtonEdit>(f, "btnExDir"), Child<ButtonEdit>(f, "btnExDir_ImageDir")}) {
            // The picture folder picker is greyed unless the given-folder mode is chosen, so both
            // are enabled before clicking.
            e->setEnabled(true);
            a.prompt.pickedFolders << QStringLiteral("/picked");
            e->Button()->click();
            QCOMPARE(e->text(), QStringLiteral("/picked"));
        }
    }

    // The separate description files apply to the generic format only:
    // elsewhere their box is greyed out and empty, never ticked, and the
    // seller's choice comes back with the generic format and is kept.
    void separateDescriptionsShownWhereTheyApply()
    {
        Alone a;
        a.open();
        TExportDataFrm &f = *a.f;
        // The same rules are checked on the single and the multi page, whose object names differ
        // only in the page part.
        for (const char *page : {"File", "Dir"}) {
            auto *format = Child<QComboBox>(f, ("cbbEx" + QByteArray(page) + "_Type").constData());
            auto *box = Child<QCheckBox>(f, ("chkEx" + QByteArray(page) + "_DescDefine").constData());
            // Switches the format and reports whether the box's enabled and ticked states match at
            // once.
            const auto shows = [&](int index, bool enabled, bool checked) {
                format->setCurrentIndex(index);
                return box->isEnabled() == enabled && box->isChecked() == checked;
            };
            QVERIFY2(shows(0, false, false), page);
            QVERIFY2(shows(3, true, true), page); // the default choice: separate files
            // An unticked choice made under the generic format survives a trip through another
            // format.
            box->setChecked(false);
            QVERIFY2(shows(1, false, false), page);
            QVERIFY2(shows(3, true, false), page);
            // Ticked again before leaving the generic format, so the remembered choice is true
            // while the box shows unticked under Paipai.
            box->setChecked(true);
            QVERIFY2(shows(2, false, false), page);
        }
        // Cancelling saves the remembered choice, not the unticked greyed state on screen, so both
        // keys read true.
        Child<QPushButton>(f, "cxButton2")->click();
        IniFile ini;
        QVERIFY(ini.Load(GetSettingsFile(false)));
        QVERIFY(ini.ReadBool(QStringLiteral("EXPORT"), QStringLiteral("ExDescDefine"), false));
        QVERIFY(ini.ReadBool(QStringLiteral("EXPORT"), QStringLiteral("ExDir_DescDefine"), false));
        // No check box of the dialog is ticked and greyed out, whatever
        // the formats.
        for (int format = 0; format < 4; ++format) {
            // Each format gets a fresh dialog on the same settings, and cancelling at the end of
            // each pass stores them again.
            a.open();
            Child<QComboBox>(*a.f, "cbbExFile_Type")->setCurrentIndex(format);
            Child<QComboBox>(*a.f, "cbbExDir_Type")->setCurrentIndex(format);
            for (const QCheckBox *c : a.f->findChildren<QCheckBox *>())
                QVERIFY2(c->isEnabled() || !c->isChecked(), qPrintable(c->objectName()));
            Child<QPushButton>(*a.f, "cxButton2")->click();
        }
    }

    // Sets every control to a non-default value, cancels so the settings are written, and checks
    // some keys in the file. It then clears the in-memory export settings so the reopened dialog
    // must read everything back from the file.
    void settingsRoundTrip()
    {
        Alone a;
        a.open();
        {
            TExportDataFrm &f = *a.f;
            Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
            Child<QTabWidget>(f, "pgcExportDir")->setCurrentIndex(2);
            Child<QComboBox>(f, "cbbExFile_Type")->setCurrentIndex(3);
            Child<QCheckBox>(f, "chkExFile_DescDefine")->setChecked(false);
            Child<QComboBox>(f, "cbbExFile_Range")->setCurrentIndex(1);
            // Leading and trailing spaces are trimmed, and the path is stored split into a folder
            // ending in "/" and a file name.
            Child<ButtonEdit>(f, "btnExFile")->setText(QStringLiteral("  /out/商品.csv "));
            Child<QCheckBox>(f, "chkExFile_ImageCheck")->setChecked(false);
            Child<QComboBox>(f, "cbbExFile_ImageDir")->setCurrentIndex(0);
            Child<ButtonEdit>(f, "btnExDir")->setText(QStringLiteral("/out/tree"));
            Child<QLineEdit>(f, "edtExDir_SubPreDef")->setText(QStringLiteral("前"));
            Child<QLineEdit>(f, "edtExDir_SubSufDef")->setText(QStringLiteral("_子"));
            Child<ButtonEdit>(f, "btnExDir_ImageDir")->setText(QStringLiteral("/out/pics"));
            Child<QComboBox>(f, "cbbExDir_Type")->setCurrentIndex(1);
            Child<QCheckBox>(f, "chkExDir_DescDefine")->setChecked(false);
            Child<RadioGroup>(f, "RgExDir_Range")->SetItemIndex(2);
            Child<QRadioButton>(f, "rbExDir_ImageDirFix")->setChecked(true);
            Child<QCheckBox>(f, "chkExDir_ImageCheck")->setChecked(false);
            Child<QPushButton>(f, "cxButton2")->click();
        }
        // A successful save shows no message.
        QVERIFY(a.prompt.messages.isEmpty());
        IniFile ini;
        QVERIFY(ini.Load(GetSettingsFile(false)));
        QCOMPARE(ini.ReadInteger(QStringLiteral("EXPORT"), QStringLiteral("ExportPageIndex"), -1), 1);
        QCOMPARE(ini.ReadString(QStringLiteral("EXPORT"), QStringLiteral("ExFilePath"), QString()), QStringLiteral("/out/"));
        QCOMPARE(ini.ReadString(QStringLiteral("EXPORT"), QStringLiteral("ExFileName"), QString()), QStringLiteral("商品.csv"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("EXPORT"), QStringLiteral("ExDir_Range"), -1), 2);
        QCOMPARE(ini.ReadBool(QStringLiteral("EXPORT"), QStringLiteral("ExDir_ImageDirFix"), false), true);

        // Resetting the in-memory copy means any value that survives came from the settings file.
        Settings().EXPORT = ExportSettings{};
        a.open();
        TExportDataFrm &f = *a.f;
        QCOMPARE(Child<QTabWidget>(f, "pgcExport")->currentIndex(), 1);
        QCOMPARE(Child<QTabWidget>(f, "pgcExportDir")->currentIndex(), 2);
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_Type")->currentIndex(), 3);
        QVERIFY(!Child<QCheckBox>(f, "chkExFile_DescDefine")->isChecked());
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_Range")->currentIndex(), 1);
        QCOMPARE(Child<ButtonEdit>(f, "btnExFile")->text(), QStringLiteral("/out/商品.csv"));
        QVERIFY(!Child<QCheckBox>(f, "chkExFile_ImageCheck")->isChecked());
        QCOMPARE(Child<QComboBox>(f, "cbbExFile_ImageDir")->currentIndex(), 0);
        QCOMPARE(Child<ButtonEdit>(f, "btnExDir")->text(), QStringLiteral("/out/tree"));
        QCOMPARE(Child<QLineEdit>(f, "edtExDir_SubPreDef")->text(), QStringLiteral("前"));
        QCOMPARE(Child<QLineEdit>(f, "edtExDir_SubSufDef")->text(), QStringLiteral("_子"));
        QCOMPARE(Child<ButtonEdit>(f, "btnExDir_ImageDir")->text(), QStringLiteral("/out/pics"));
        QCOMPARE(Child<QComboBox>(f, "cbbExDir_Type")->currentIndex(), 1);
        QVERIFY(!Child<QCheckBox>(f, "chkExDir_DescDefine")->isChecked());
        QCOMPARE(Child<RadioGroup>(f, "RgExDir_Range")->ItemIndex(), 2);
        QVERIFY(Child<QRadioButton>(f, "rbExDir_ImageDirFix")->isChecked());
        QVERIFY(!Child<QCheckBox>(f, "chkExDir_ImageCheck")->isChecked());
        // A folder without a file name keeps the default name rule.
        Child<ButtonEdit>(f, "btnExFile")->setText(QStringLiteral("/out/"));
        // Closing the form stores the settings, as the cancel button did earlier.
        f.FormClose();
        Settings().EXPORT = ExportSettings{};
        a.open();
        QVERIFY(Child<ButtonEdit>(*a.f, "btnExFile")->text().startsWith(QStringLiteral("/out/download")));
    }

    // Two refusals that stop a single export before any file is touched, each returning focus to
    // the control at fault.
    void singleExportRefusals()
    {
        Alone a;
        DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        a.open();
        TExportDataFrm &f = *a.f;
        // The dialog is shown so focus can move and be checked.
        f.show();
        // Index -1 leaves the category combo box with no choice.
        Child<QComboBox>(f, "cbbExFile_DataCat")->setCurrentIndex(-1);
        Child<QPushButton>(f, "cxButton1")->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("请先选择导出哪个分类..."));
        QCOMPARE(a.prompt.messages.last().title, kCaption);
        QCOMPARE(f.focusWidget(), Child<QComboBox>(f, "cbbExFile_DataCat"));
        Child<QComboBox>(f, "cbbExFile_DataCat")->setCurrentIndex(0);
        Child<ButtonEdit>(f, "btnExFile")->setText(QStringLiteral("   "));
        Child<QPushButton>(f, "cxButton1")->click();
        // This message uses the application caption, unlike the category refusal, which uses the
        // dialog caption.
        QCOMPARE(a.prompt.LastText(), QStringLiteral("请先输入导出文件完整路径！"));
        QCOMPARE(a.prompt.messages.last().title, GetAppCaption());
        QCOMPARE(f.focusWidget(), Child<ButtonEdit>(f, "btnExFile")->Edit());
        // Exactly the two refusals were shown, with no export attempted.
        QCOMPARE(a.prompt.messages.size(), 2);
    }

    void singleExport_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer"); // to the file-exists dialog
        QTest::addColumn<bool>("open");  // to the success question
        QTest::addColumn<int>("names");  // item names in the file afterwards
        QTest::addColumn<bool>("asked");
        // A new file raises no file-exists question, so its answer column is unused. The package
        // holds all 3 items.
        QTest::newRow("new file, open the folder") << false << int(efCancel) << true << 3 << true;
        QTest::newRow("new file, do not open") << false << int(efCancel) << false << 3 << true;
        QTest::newRow("existing, overwrite") << true << int(efOverwrite) << false << 3 << true;
        // Merging keeps the 2 names written by the first run and adds the 3 current ones, giving
        // 5.
        QTest::newRow("existing, merge") << true << int(efMerge) << false << 5 << true;
        // Cancelling leaves the first run's file with its 2 names and skips the success question.
        QTest::newRow("existing, cancel") << true << int(efCancel) << false << 2 << false;
    }
    // Exports one category in the Paipai format to a path typed without an extension, so the
    // written package is that path plus ".csv".
    void singleExport()
    {
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(int, names);
        QFETCH(bool, asked);
        Alone a;
        const int cat = DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        for (int i = 0; i < 2; ++i)
            AddItem(*a.dm, cat, QStringLiteral("Zq%1").arg(i));
        const QString typed = a.home.Path(QStringLiteral("out/夏装"));
        const QString csv = typed + QStringLiteral(".csv");
        a.open();
        TExportDataFrm &f = *a.f;
        Child<QComboBox>(f, "cbbExFile_Type")->setCurrentIndex(2); // Paipai
        Child<ButtonEdit>(f, "btnExFile")->setText(typed);
        // For an existing file, a first run writes the package with the two items. Its messages
        // are then cleared so only the second run's are checked.
        if (exists) {
            Child<QPushButton>(f, "cxButton1")->click();
            QCOMPARE(occurrences(csv, QStringLiteral("Zq")), 2);
            a.prompt.messages.clear();
        }
        // A third item is added after the first run, so the name count tells rewritten, merged and
        // untouched files apart.
        AddItem(*a.dm, cat, QStringLiteral("Zq2"));
        // The file-exists dialog: its buttons say what they do, Enter
        // cancels.
        QStringList captions;
        QString question;
        QString defaultButton;
        // Records the file-exists dialog's button captions, its default button and its question
        // text, then clicks the row's answer.
        a.prompt.onDialog = [&](QDialog &d) {
            auto &q = static_cast<TMyMessageDlgFrm &>(d);
            for (QPushButton *b : q.findChildren<QPushButton *>()) {
                captions << b->text();
                if (b->isDefault())
                    defaultButton = b->text();
            }
            question = Child<QPlainTextEdit>(q, "Memo1")->toPlainText();
            q.Button(ExistingFileChoice(answer))->click();
        };
        // Queued before the click: the answer to the success question, which decides whether the
        // folder is opened.
        a.prompt.answers << open;
        a.prompt.openedFolders.clear();
        Child<QPushButton>(f, "cxButton1")->click();
        // The file-exists dialog is shown only when the package already exists.
        QCOMPARE(a.prompt.dialogs, exists ? 1 : 0);
        if (exists) {
            QCOMPARE(captions, (QStringList{"覆盖(&F)", "合并(&M)", "取消(&C)"}));
            QCOMPARE(defaultButton, QStringLiteral("取消(&C)"));
            // The question names the package with the platform's separators.
            QVERIFY2(question.contains(QDir::toNativeSeparators(csv)), qPrintable(question));
            QVERIFY2(!question.contains(QStringLiteral("“是”")), qPrintable(question));
        }
        QCOMPARE(a.prompt.Texts(), asked ? QStringList{kSuccess} : QStringList{});
        QCOMPARE(occurrences(csv, QStringLiteral("Zq")), names);
        // When opened, the folder is the one holding the package, not the package itself.
        QCOMPARE(a.prompt.openedFolders, open ? QStringList{a.home.Path(QStringLiteral("out"))} : QStringList{});
        // Paipai pictures go into the folder named like the package.
        QVERIFY(QFileInfo(a.home.Path(QStringLiteral("out/夏装"))).isDir());
        QVERIFY(f.isVisible() || !f.result()); // the dialog stays open
    }

    // Where the desktop has no program to show folders, "是" to the success
    // question says so and names the folder.
    void openingTheFolderWithoutALauncherSaysSo()
    {
        // launcher false makes the folder opening find no program, and the queued yes answers the
        // success question.
        Alone a;
        const int cat = DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        AddItem(*a.dm, cat, QStringLiteral("商品"));
        a.open();
        TExportDataFrm &f = *a.f;
        Child<QComboBox>(f, "cbbExFile_Range")->setCurrentIndex(0);
        Child<ButtonEdit>(f, "btnExFile")->setText(a.home.Path(QStringLiteral("out/a.csv")));
        a.prompt.launcher = false;
        a.prompt.answers << true;
        Child<QPushButton>(f, "cxButton1")->click();
        // The success question comes first, followed by the message that no program could open
        // folders.
        QCOMPARE(a.prompt.Headlines(),
                 (QStringList{kSuccess, QStringLiteral("无法打开文件夹：没有找到可以打开文件夹的程序。")}));
        // The message ends with the folder path in the platform's separators.
        QVERIFY(a.prompt.LastText().endsWith(QDir::toNativeSeparators(a.home.Path(QStringLiteral("out")))));
    }

    void singleExportFailureKeepsTheOldFile()
    {
        Alone a;
        const int cat = DoAccess::InsertCategory(*a.dm, QStringLiteral("夏装"), QString(), 0, true);
        AddItem(*a.dm, cat, QStringLiteral("商品"));
        const QString csv = a.home.Path(QStringLiteral("out/a.csv"));
        // The package already exists with known bytes, so any change to it would show.
        QVERIFY(WriteAll(csv, QByteArrayLiteral("old bytes")));
        a.open();
        TExportDataFrm &f = *a.f;
        Child<ButtonEdit>(f, "btnExFile")->setText(csv);
        // The ticked-rows range with no ticked rows leaves nothing to export.
        Child<QComboBox>(f, "cbbExFile_Range")->setCurrentIndex(1); // checked rows: there are none
        // Overwrite is chosen, so the failure happens after the user agreed to replace the file.
        a.prompt.onDialog = [](QDialog &d) { static_cast<TMyMessageDlgFrm &>(d).Button(efOverwrite)->click(); };
        Child<QPushButton>(f, "cxButton1")->click();
        // Only the error is shown; there is no success question after a failure.
        QCOMPARE(a.prompt.messages.size(), 1);
        const ShownMessage &m = a.prompt.messages.last();
        QCOMPARE(int(m.icon), int(Prompt::Icon::Error));
        // The text gives the reason, then three CRLF pairs, then the retry advice.
        QVERIFY2(m.text.startsWith(QStringLiteral("导出失败，原因：没有数据可以导出，请重新选择！\r\n\r\n\r\n"
                                                  "请重试该功能，如果仍然出现该问题，请联系我们协助解决！")),
                 qPrintable(m.text));
        // Rewriting takes the old file's place only once the new one is complete.
        QCOMPARE(ReadAll(csv), QByteArrayLiteral("old bytes"));
    }

    // Builds A containing B containing C, plus a separate root D, and checks that the export list
    // never holds a category together with one inside it.
    void listConflicts()
    {
        Alone a;
        const int A = DoAccess::InsertCategory(*a.dm, QStringLiteral("A"), QString(), 0, true);
        const int B = DoAccess::InsertCategory(*a.dm, QStringLiteral("B"), QString(), A, true);
        const int C = DoAccess::InsertCategory(*a.dm, QStringLiteral("C"), QString(), B, true);
        const int D = DoAccess::InsertCategory(*a.dm, QStringLiteral("D"), QString(), 0, true);
        a.open();
        TExportDataFrm &f = *a.f;
        selectInTree(f, {B});
        Child<QPushButton>(f, "btnAddCat")->click();
        // B alone is added as it stands.
        QCOMPARE(listed(f), QStringList{"B"});
        // A contains B: B goes, A comes.
        selectInTree(f, {A});
        Child<QPushButton>(f, "btnAddCat")->click();
        QCOMPARE(listed(f), QStringList{"A"});
        // Inside A, or A again: nothing is added.
        selectInTree(f, {C});
        Child<QPushButton>(f, "btnAddCat")->click();
        selectInTree(f, {A});
        Child<QPushButton>(f, "btnAddCat")->click();
        QCOMPARE(listed(f), QStringList{"A"});
        // A double click adds the node.
        selectInTree(f, {D});
        Q_EMIT Child<QTreeWidget>(f, "cxTreeView")->itemDoubleClicked(treeNode(f, D), 0);
        QCOMPARE(listed(f), (QStringList{"A", "D"}));
        QCOMPARE(Child<QTreeWidget>(f, "cxListView")->topLevelItemCount(), 2);
        QCOMPARE(Child<QTreeWidget>(f, "cxListView")->topLevelItem(1)->text(0), QStringLiteral("D"));
        QVERIFY(!Child<QTreeWidget>(f, "cxListView")->topLevelItem(1)->icon(0).isNull());
        QVERIFY(Child<QTreeWidget>(f, "cxTreeView")->topLevelItem(0)->isExpanded()); // the tree stays open
        // Remove: the button, or a double click on the list.
        Child<QTreeWidget>(f, "cxListView")->topLevelItem(0)->setSelected(true);
        Child<QPushButton>(f, "btnDelCat")->click();
        QCOMPARE(listed(f), QStringList{"D"});
        Q_EMIT Child<QTreeWidget>(f, "cxListView")
            ->itemDoubleClicked(Child<QTreeWidget>(f, "cxListView")->topLevelItem(0), 0);
        // The list double click removes the node just as the button does.
        QVERIFY(listed(f).isEmpty());
        // Several nodes at once, in tree order whatever the selection order.
        selectInTree(f, {D, C, B});
        Child<QPushButton>(f, "btnAddCat")->click();
        QCOMPARE(listed(f), (QStringList{"B", "D"}));
    }

    // The query button builds the plan: one ExFile row per category, shown in the grid bound to
    // the PlanGridModel named AdqEx.
    void planAndGrid()
    {
        Alone a;
        const int A = DoAccess::InsertCategory(*a.dm, QStringLiteral("A"), QString(), 0, true);
        const int B = DoAccess::InsertCategory(*a.dm, QStringLiteral("B"), QString(), A, true);
        const int C = DoAccess::InsertCategory(*a.dm, QStringLiteral("C"), QString(), B, true);
        for (int id : {A, B, C})
            AddItem(*a.dm, id, QStringLiteral("x"));
        a.open();
        TExportDataFrm &f = *a.f;
        // Shown so focus can be checked after the refusal.
        f.show();
        Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
        selectInTree(f, {A});
        Child<QPushButton>(f, "btnAddCat")->click();
        // No export folder.
        Child<ButtonEdit>(f, "btnExDir")->setText(QString());
        // With no export folder the query refuses under the dialog caption and focuses the folder
        // edit.
        Child<QPushButton>(f, "cxButton3")->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("查询导出文件失败，原因：请先选择导出目录！"));
        QCOMPARE(a.prompt.messages.last().title, kCaption);
        QCOMPARE(f.focusWidget(), Child<ButtonEdit>(f, "btnExDir")->Edit());
        // Range 0, suffix "_子", mode 0.
        const QString out = a.home.Path(QStringLiteral("out"));
        Child<ButtonEdit>(f, "btnExDir")->setText(out);
        Child<QLineEdit>(f, "edtExDir_SubSufDef")->setText(QStringLiteral("_子"));
        Child<QPushButton>(f, "cxButton3")->click();
        // Still the one earlier message: a successful query adds none.
        QCOMPARE(a.prompt.messages.size(), 1);
        QCOMPARE(Child<PlanGridModel>(f, "AdqEx")->rowCount(), 3);
        QStringList files, pictures, parents;
        for (int r = 0; r < 3; ++r) {
            files << Child<PlanGridModel>(f, "AdqEx")->Row(r).filePath;
            pictures << Child<PlanGridModel>(f, "AdqEx")->Row(r).picturePath;
            parents << Child<PlanGridModel>(f, "AdqEx")->Row(r).parentCategory;
        }
        // Each category's sub-categories beside its package, apart from its
        // pictures.
        QCOMPARE(files, (QStringList{out + "/A.csv", out + "/A_子/B.csv", out + "/A_子/B_子/C.csv"}));
        QCOMPARE(pictures, (QStringList{out + "/A", out + "/A_子/B", out + "/A_子/B_子/C"}));
        QCOMPARE(parents, (QStringList{"", "A", "B"}));
        QVERIFY(!QFileInfo::exists(out)); // nothing is created by planning
        // A changed cell is stored at once.
        const int id = Child<PlanGridModel>(f, "AdqEx")->Row(1).id;
        // Editing a cell through the model writes it to the ExFile row straight away.
        QVERIFY(Child<PlanGridModel>(f, "AdqEx")
                    ->setData(Child<PlanGridModel>(f, "AdqEx")->index(1, PlanGridModel::ColFilePath),
                              out + "/other.csv", Qt::EditRole));
        QCOMPARE(a.dm->Scalar(QStringLiteral("SELECT 文件路径 FROM ExFile WHERE id=?"), {id}).toString(), out + "/other.csv");
        // A row leaves the plan from the grid's pop-up menu.
        Child<QTableView>(f, "grdExfile")->setCurrentIndex(Child<PlanGridModel>(f, "AdqEx")->index(1, 1));
        Child<QAction>(f, "actExFileRemove")->trigger();
        QCOMPARE(Child<PlanGridModel>(f, "AdqEx")->rowCount(), 2);
        // Removal deletes the row from the table as well as from the grid.
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT COUNT(*) FROM ExFile WHERE id=?"), {id}), 0);
        // A plan that fails half-way keeps its rows and says why.
        AddFailingTrigger(*a.dm, "CREATE TRIGGER t BEFORE INSERT ON ExFile WHEN NEW.分类='C' BEGIN SELECT RAISE(ABORT,'plan full'); END");
        Child<QPushButton>(f, "cxButton3")->click();
        // The database's error text is shown as the reason.
        QCOMPARE(a.prompt.LastText(), QStringLiteral("查询导出文件失败，原因：plan full"));
        QCOMPARE(Child<PlanGridModel>(f, "AdqEx")->rowCount(), 2);
        // Cleared: the multi-category run has nothing to do.
        Child<QPushButton>(f, "cxButton4")->click();
        QCOMPARE(Child<PlanGridModel>(f, "AdqEx")->rowCount(), 0);
        QCOMPARE(Count(*a.dm, QStringLiteral("SELECT COUNT(*) FROM ExFile")), 0);
        // Exporting with an empty plan refuses and tells the user to run the query first.
        Child<QPushButton>(f, "cxButton1")->click();
        QCOMPARE(a.prompt.LastText(), QStringLiteral("当前没有CSV文件可导出，请先按上面的步骤操作，点击“查询导出文件”之后，"
                                                    "表格里面有记录才可以导出！"));
    }

    // Checks the file-exists dialog built on its own: its fixed size, icon, read-only question,
    // buttons with their choice values, default button, and how each way of closing sets its
    // value.
    void fileExistsDialog()
    {
        RecordingPrompt prompt;
        TMyMessageDlgFrm d;
        QCOMPARE(d.windowTitle(), kCaption);
        QCOMPARE(d.minimumSize(), d.maximumSize()); // fixed size
        QVERIFY(!Child<QLabel>(d, "Image1")->pixmap().isNull());
        QVERIFY(Child<QPlainTextEdit>(d, "Memo1")->isReadOnly());
        QCOMPARE(Child<QPlainTextEdit>(d, "Memo1")->frameShape(), QFrame::NoFrame);
        // The question starts with the planned file's path on its own line.
        d.SetQuestion(PlannedFileExistsQuestion(QStringLiteral("/o/a.csv")));
        QVERIFY(Child<QPlainTextEdit>(d, "Memo1")
                    ->toPlainText()
                    .startsWith(QStringLiteral("将要导出的文件：\n/o/a.csv\n\n已经存在")));
        QStringList captions;
        QList<int> values;
        for (QPushButton *b : d.findChildren<QPushButton *>()) {
            captions << b->text();
            // Each button carries its choice in the "choice" property.
            values << b->property("choice").toInt();
        }
        QCOMPARE(captions, (QStringList{"覆盖(&F)", "全部覆盖(&G)", "合并(&M)", "全部合并(&E)", "忽略(&I)", "全部忽略(&N)",
                                        "取消(&C)"}));
        // Buttons are laid out as pairs of single and all answers, with cancel last. The values
        // are 0 overwrite, 3 overwrite all, 1 merge, 4 merge all, 5 ignore, 6 ignore all and 2
        // cancel.
        QCOMPARE(values, (QList<int>{0, 3, 1, 4, 5, 6, 2}));
        QVERIFY(d.Button(efCancel)->isDefault()); // Enter never overwrites
        // Every button accepts and hides a new dialog and leaves its own choice as the value.
        for (int v : values) {
            TMyMessageDlgFrm one;
            one.show();
            one.Button(ExistingFileChoice(v))->click();
            QCOMPARE(int(one.Value()), v);
            QCOMPARE(one.result(), int(QDialog::Accepted));
            QVERIFY(!one.isVisible());
        }
        // Closed by its title bar or Escape: cancel, nothing overwritten.
        TMyMessageDlgFrm closed;
        // A dialog closed without a button reports cancel.
        closed.show();
        closed.close();
        QCOMPARE(int(closed.Value()), int(efCancel));
        TMyMessageDlgFrm escaped;
        escaped.show();
        QTest::keyClick(&escaped, Qt::Key_Escape);
        QCOMPARE(int(escaped.Value()), int(efCancel));
    }

    void existingFileChoices_data()
    {
        // Three planned files that exist (each holding its category's two
        // items); one more item per category since. Names counted per file:
        // 2 untouched, 3 rewritten, 5 merged.
        QTest::addColumn<QList<int>>("answers"); // -1: closed by the title bar
        QTest::addColumn<QList<int>>("names");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("success");
        QTest::newRow("overwrite each") << QList<int>{0, 0, 0} << QList<int>{3, 3, 3} << 3 << true;
        QTest::newRow("overwrite all") << QList<int>{3} << QList<int>{3, 3, 3} << 1 << true;
        QTest::newRow("merge each") << QList<int>{1, 1, 1} << QList<int>{5, 5, 5} << 3 << true;
        QTest::newRow("merge all") << QList<int>{4} << QList<int>{5, 5, 5} << 1 << true;
        QTest::newRow("ignore each") << QList<int>{5, 5, 5} << QList<int>{2, 2, 2} << 3 << true;
        QTest::newRow("ignore all") << QList<int>{6} << QList<int>{2, 2, 2} << 1 << true;
        // A is ignored and keeps 2 names. Merge all then covers B and C without asking again,
        // giving 5 each after two questions.
        QTest::newRow("mixed: ignore, then merge all") << QList<int>{5, 4} << QList<int>{2, 5, 5} << 2 << true;
        // A is overwritten with 3 names. Cancel at B stops the run, so B and C keep 2 and no
        // success question follows.
        QTest::newRow("cancel at the second") << QList<int>{0, 2} << QList<int>{3, 2, 2} << 2 << false;
        // -1 is turned into reject(), the title-bar close, which counts as cancel before anything
        // is written.
        QTest::newRow("closed by the title bar") << QList<int>{-1} << QList<int>{2, 2, 2} << 1 << false;
    }
    // Runs the multi-category export twice through the main window, first to create the three
    // packages and then to answer the file-exists question as each row says. The second dialog
    // must still hold the plan from the first.
    void existingFileChoices()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, names);
        QFETCH(int, questions);
        QFETCH(bool, success);
        Started s;
        QList<int> cats;
        for (const char *n : {"A", "B", "C"}) {
            const int id = DoAccess::InsertCategory(s.dm(), QString::fromLatin1(n), QString(), 0, true);
            for (int i = 0; i < 2; ++i)
                AddItem(s.dm(), id, QStringLiteral("%1Zq%2").arg(QString::fromLatin1(n)).arg(i));
            cats << id;
        }
        s.w->OpenInterfaceData();
        const QString out = s.home.Path(QStringLiteral("out"));
        // Sets the multi page, the first format, no pictures, all three roots, and range 1 (main
        // categories only), then builds the plan with the query button.
        const auto plan = [&](TExportDataFrm &f) {
            Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
            Child<QComboBox>(f, "cbbExDir_Type")->setCurrentIndex(0);
            Child<QCheckBox>(f, "chkExDir_ImageCheck")->setChecked(false);
            selectInTree(f, cats);
            Child<QPushButton>(f, "btnAddCat")->click();
            Child<ButtonEdit>(f, "btnExDir")->setText(out);
            Child<RadioGroup>(f, "RgExDir_Range")->SetItemIndex(1);
            Child<QPushButton>(f, "cxButton3")->click();
        };
        // The first run writes the three files.
        s.prompt.answers << false;
        s.onNext<TExportDataFrm>([&](TExportDataFrm &f) {
            plan(f);
            Child<QPushButton>(f, "cxButton1")->click();
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actExportDat");
        QCOMPARE(s.prompt.Texts(), QStringList{kSuccess});
        for (const char *n : {"A", "B", "C"})
            QCOMPARE(occurrences(out + QStringLiteral("/%1.csv").arg(QString::fromLatin1(n)), QStringLiteral("Zq")), 2);
        // One more item per category, so a rewritten package holds 3 names.
        for (int i = 0; i < 3; ++i)
            AddItem(s.dm(), cats.at(i), QStringLiteral("%1Zq2").arg(QChar(u'A' + i)));

        s.prompt.messages.clear();
        QStringList asked;
        QList<int> pending = answers;
        // Queued for the second run's success question, if it is asked.
        s.prompt.answers << true; // open the folder when asked
        // The second callback receives each file-exists dialog of the run.
        s.onNext<TExportDataFrm>(
            [&](TExportDataFrm &f) {
                // The plan is still there; the page and options were kept.
                QCOMPARE(Child<QTabWidget>(f, "pgcExport")->currentIndex(), 1);
                QCOMPARE(Child<PlanGridModel>(f, "AdqEx")->rowCount(), 3);
                Child<QPushButton>(f, "cxButton1")->click();
                Child<QPushButton>(f, "cxButton2")->click();
            },
            [&](QDialog &d) {
                auto &q = static_cast<TMyMessageDlgFrm &>(d);
                asked << Child<QPlainTextEdit>(q, "Memo1")->toPlainText();
                // When the row's answers run out, cancel (2) is clicked, so an unexpected extra
                // question ends the run and shows up as a count mismatch.
                const int a = pending.isEmpty() ? 2 : pending.takeFirst();
                if (a < 0)
                    q.reject();
                else
                    q.Button(ExistingFileChoice(a))->click();
            });
        s.trigger("actExportDat");
        QCOMPARE(asked.size(), questions);
        // The first question concerns A.csv, the first file of the plan.
        QVERIFY(asked.first().contains(out + QStringLiteral("/A.csv")));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(occurrences(out + QStringLiteral("/%1.csv").arg(QChar(u'A' + i)), QStringLiteral("Zq")), names.at(i));
        QCOMPARE(s.prompt.Texts(), success ? QStringList{kSuccess} : QStringList{});
        QCOMPARE(s.prompt.openedFolders, success ? QStringList{out} : QStringList{});
    }

    // An all answer applies only to the run in which it was given. Each later run asks again.
    void allAnswerLastsOneRun()
    {
        Alone a;
        const int A = DoAccess::InsertCategory(*a.dm, QStringLiteral("A"), QString(), 0, true);
        AddItem(*a.dm, A, QStringLiteral("AZq"));
        const QString out = a.home.Path(QStringLiteral("out"));
        a.open();
        TExportDataFrm &f = *a.f;
        Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
        selectInTree(f, {A});
        Child<QPushButton>(f, "btnAddCat")->click();
        Child<ButtonEdit>(f, "btnExDir")->setText(out);
        Child<QPushButton>(f, "cxButton3")->click();
        // One no for each run's success question.
        a.prompt.answers = {false, false, false};
        Child<QPushButton>(f, "cxButton1")->click(); // written
        int questions = 0;
        a.prompt.onDialog = [&](QDialog &d) {
            ++questions;
            static_cast<TMyMessageDlgFrm &>(d).Button(efMergeAll)->click();
        };
        Child<QPushButton>(f, "cxButton1")->click();
        Child<QPushButton>(f, "cxButton1")->click();
        // The first run found no file. Each of the other two asked once, and merge all did not
        // carry over.
        QCOMPARE(questions, 2); // a new run asks again
        // 1 written, then merged twice with the same item: 1 + 1 + 1 = 3 names.
        QCOMPARE(occurrences(out + QStringLiteral("/A.csv"), QStringLiteral("AZq")), 3);
    }

    void failedFileAsksWhetherToGoOn_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("lastWritten");
        QTest::newRow("go on") << true << true;
        QTest::newRow("stop") << false << false;
    }
    // The first planned file cannot be written, and a yes/no question asks whether to go on with
    // the rest of the plan.
    void failedFileAsksWhetherToGoOn()
    {
        QFETCH(bool, goOn);
        QFETCH(bool, lastWritten);
        Alone a;
        QList<int> cats;
        for (const char *n : {"A", "B"}) {
            cats << DoAccess::InsertCategory(*a.dm, QString::fromLatin1(n), QString(), 0, true);
            AddItem(*a.dm, cats.last(), QStringLiteral("x"));
        }
        const QString out = a.home.Path(QStringLiteral("out"));
        a.open();
        TExportDataFrm &f = *a.f;
        Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
        selectInTree(f, cats);
        Child<QPushButton>(f, "btnAddCat")->click();
        Child<ButtonEdit>(f, "btnExDir")->setText(out);
        Child<QCheckBox>(f, "chkExDir_ImageCheck")->setChecked(false);
        Child<QPushButton>(f, "cxButton3")->click();
        // The first file's folder cannot be made: a file is in its way.
        QVERIFY(Child<PlanGridModel>(f, "AdqEx")
                    ->setData(Child<PlanGridModel>(f, "AdqEx")->index(0, PlanGridModel::ColFilePath),
                              out + QStringLiteral("/blocked/A.csv"), Qt::EditRole));
        QVERIFY(WriteAll(out + QStringLiteral("/blocked"), "x"));
        a.prompt.answers << goOn;
        Child<QPushButton>(f, "cxButton1")->click();
        QVERIFY(!a.prompt.messages.isEmpty());
        const ShownMessage &m = a.prompt.messages.first();
        // The failure is asked as a yes/no question, with the reason first and the go-on question
        // before the retry advice.
        QCOMPARE(int(m.buttons), int(Prompt::YesNo));
        QVERIFY2(m.text.startsWith(QStringLiteral("导出失败，原因：")), qPrintable(m.text));
        QVERIFY(m.text.contains(QStringLiteral("\r\n\r\n是否继续导出？\r\n\r\n\r\n请重试该功能")));
        // Going on writes B's package; stopping leaves it unwritten.
        QCOMPARE(QFileInfo::exists(out + QStringLiteral("/B.csv")), lastWritten);
        // A run with a failed file ends without the success question.
        QCOMPARE(a.prompt.messages.size(), 1);
    }

    // Cancels from the progress window while the second category is being exported, and checks
    // that the first package is complete and the second is cut short.
    void cancelInTheProgressWindow()
    {
        Started s;
        const int A = DoAccess::InsertCategory(s.dm(), QStringLiteral("A"), QString(), 0, true);
        const int B = DoAccess::InsertCategory(s.dm(), QStringLiteral("B"), QString(), 0, true);
        {
            // The 20000 items are inserted inside one transaction, committed at the end.
            TDm::Transaction tx(s.dm());
            for (int i = 0; i < 20000; ++i)
                AddItem(s.dm(), i < 10 ? A : B, QStringLiteral("item %1").arg(i));
            tx.Commit();
        }
        s.w->OpenInterfaceData();
        const QString out = s.home.Path(QStringLiteral("out"));
        bool stillOpen = false;
        s.onNext<TExportDataFrm>([&](TExportDataFrm &f) {
            Child<QTabWidget>(f, "pgcExport")->setCurrentIndex(1);
            Child<QCheckBox>(f, "chkExDir_ImageCheck")->setChecked(false);
            selectInTree(f, {A, B});
            Child<QPushButton>(f, "btnAddCat")->click();
            Child<ButtonEdit>(f, "btnExDir")->setText(out);
            Child<QPushButton>(f, "cxButton3")->click();
            // Arranged before the click, since the export and its progress window run until the
            // click returns.
            CancelWhenShown(QStringLiteral("MulProgressFrm"), 20);
            Child<QPushButton>(f, "cxButton1")->click();
            // A cancelled run does not accept the dialog, which stays open.
            stillOpen = f.result() != QDialog::Accepted;
            Child<QPushButton>(f, "cxButton2")->click();
        });
        s.trigger("actExportDat");
        QVERIFY(stillOpen);
        // The only message of the run is that the export was cancelled.
        QCOMPARE(s.prompt.Texts(), QStringList{"导出已取消"});
        // A was finished in full with its 10 items, while B holds fewer than all 19990.
        QCOMPARE(occurrences(out + QStringLiteral("/A.csv"), QStringLiteral("item ")), 10);
        QVERIFY(occurrences(out + QStringLiteral("/B.csv"), QStringLiteral("item ")) < 19990);
    }
};

// Creates the application object and runs every test slot. The .moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstExportDialog)
#include "tst_exportdialog.moc"
