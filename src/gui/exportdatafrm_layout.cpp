// The export dialog's widgets: the single-category page, the multi-category
// page with its option pages, the category tree and list and the plan grid,
// the buttons along the bottom.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "exportdatafrm.h"
#include "plangrid.h"
#include "uifont.h"

namespace {

// The formats of both pages, in the order of ExportKindOfIndex.
QStringList formatItems()
{
    // Both format combos take this same list, so an index means the same format on either page.
    // Reordering the list changes which kind ExportKindOfIndex returns for each index.
    return {QCoreApplication::translate("TExportDataFrm", "淘宝助理4.X格式"),
            QCoreApplication::translate("TExportDataFrm", "淘宝助理5.X格式"),
            QCoreApplication::translate("TExportDataFrm", "拍拍助理格式"),
            QCoreApplication::translate("TExportDataFrm", "通用格式")};
}

// Makes a caption with an empty object name. When a buddy is given, a mnemonic in the text moves
// focus to that field.
QLabel *label(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *l = Captioned<QLabel>(QString(), text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// The combo is filled with items and starts at item 0, because adding items to an empty QComboBox
// selects the first one.
QComboBox *combo(const QString &name, const QString &accessible, const QStringList &items, QWidget *parent)
{
    auto *c = Named(new QComboBox(parent), name, accessible);
    c->addItems(items);
    return c;
}

} // namespace

// Builds the two-page tab widget and the bottom button bar. treePage is kept in a member because
// startExport compares the current tab against it to choose which run starts.
void TExportDataFrm::buildLayout()
{
    setObjectName(QStringLiteral("ExportDataFrm"));
    setWindowTitle(tr("导出数据选项"));
    setAccessibleName(windowTitle());
    setFont(UiFont());
    resize(720, 700);
    setMinimumSize(640, 600);

    // The single-category page is tab 0 and the tree page is tab 1. startExport tells them apart
    // by widget, not by index.
    pageTabs = Named(new QTabWidget(this), QStringLiteral("pgcExport"), tr("导出方式"));
    QWidget *filePage = buildFilePage();
    treePage = buildTreePage();
    pageTabs->addTab(filePage, tr("导出单个分类"));
    pageTabs->addTab(treePage, tr("导出多个分类"));

    exportButton = NamedButton(QStringLiteral("cxButton1"), tr("&E导出"), this);
    // As the default button, it is the one Enter presses.
    exportButton->setDefault(true);
    cancelButton = NamedButton(QStringLiteral("cxButton2"), DialogTexts::Cancel(), this);
    QWidget *bar = ButtonBar({exportButton, cancelButton}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    // Stretch 1 gives the tabs all the spare height, while the button bar keeps its own height.
    box->addWidget(pageTabs, 1);
    box->addWidget(bar);
}

// Builds the single-category page as a grid of labelled rows: format, category, range, file, and a
// picture row. Labels sit in column 0 and fields start at column 1.
QWidget *TExportDataFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    // Each field's label is also its name for screen readers.
    const QString formatText = tr("导出格式");
    const QString categoryText = tr("选择分类");
    const QString rangeText = tr("导出范围");
    const QString fileText = tr("导出文件名");
    const QString pictureFolderText = tr("图片目录");
    // Built-in values: those the dialog shows when its settings cannot be
    // read.
    fileFormatCombo = combo(QStringLiteral("cbbExFile_Type"), formatText, formatItems(), page);
    // Index 2, the third entry of formatItems, is the built-in format.
    fileFormatCombo->setCurrentIndex(2);
    fileSeparateDescCheck =
        Captioned<QCheckBox>(QStringLiteral("chkExFile_DescDefine"), DialogTexts::SeparateDescriptions(), page);
    fileSeparateDescCheck->setChecked(true);
    // This combo starts with no items. The placeholder shows while its index is -1, which
    // exportOneCategory treats as no category chosen.
    categoryCombo = Named(new QComboBox(page), QStringLiteral("cbbExFile_DataCat"), categoryText);
    categoryCombo->setPlaceholderText(DialogTexts::ChooseCategory());
    rangeCombo = combo(QStringLiteral("cbbExFile_Range"), rangeText, {tr("当前分类的数据"), tr("勾选的数据")}, page);
    // Index 1 means only the checked rows, because exportOneCategory sets checkedOnly from exactly
    // this index.
    rangeCombo->setCurrentIndex(1);
    exportFileEdit = new ButtonEdit(QStringLiteral("btnExFile"), fileText, page);
    filePicturesCheck = Captioned<QCheckBox>(QStringLiteral("chkExFile_ImageCheck"), tr("导出图片"), page);
    filePicturesCheck->setChecked(true);
    // exportOneCategory turns index 0 into imageFolderMode 0 and index 1 into mode 1.
    pictureFolderCombo = combo(QStringLiteral("cbbExFile_ImageDir"), pictureFolderText,
                               {tr("与CSV文件同名"), QStringLiteral("images")}, page);
    pictureFolderCombo->setCurrentIndex(0);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(12);
    g->addWidget(label(formatText, page, fileFormatCombo), 0, 0);
    g->addWidget(fileFormatCombo, 0, 1);
    g->addWidget(fileSeparateDescCheck, 0, 2);
    g->addWidget(label(categoryText, page, categoryCombo), 1, 0);
    // The category row spans columns 1 and 2. The file row and the picture row span columns 1 to
    // 3.
    g->addWidget(categoryCombo, 1, 1, 1, 2);
    g->addWidget(label(rangeText, page, rangeCombo), 2, 0);
    g->addWidget(rangeCombo, 2, 1);
    g->addWidget(label(fileText, page, exportFileEdit), 3, 0);
    g->addWidget(exportFileEdit, 3, 1, 1, 3);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(filePicturesCheck);
    pictures->addSpacing(16);
    pictures->addWidget(label(pictureFolderText, page, pictureFolderCombo));
    pictures->addWidget(pictureFolderCombo);
    pictures->addStretch(1);
    g->addLayout(pictures, 4, 1, 1, 3);
    // Column 3 takes all the spare width, so only the rows that span into it grow. The
    // single-column fields keep their widths.
    g->setColumnStretch(3, 1);
    fileFormatCombo->setMinimumWidth(180);
    categoryCombo->setMinimumWidth(300);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(16, 16, 16, 16);
    box->addLayout(g);
    // The stretch below holds the grid at the top of the page.
    box->addStretch(1);
    return page;
}

// Builds three option tabs for the tree page: the category picker, the subfolder pattern with the
// range, and the picture choice. The widgets are kept in members, and planExport reads its options
// from them.
QWidget *TExportDataFrm::buildTreeOptions()
{
    treeOptionTabs = Named(new QTabWidget, QStringLiteral("pgcExportDir"), tr("导出选项"));

    auto *cats = new QWidget;
    cats->setObjectName(QStringLiteral("cxTabSheet3"));
    const QString chosenText = tr("需要导出的分类");
    categoryTree = Named(new QTreeWidget(cats), QStringLiteral("cxTreeView"), tr("数据分类"));
    categoryTree->setHeaderHidden(true);
    // ExtendedSelection lets several categories be selected at once with Ctrl and Shift.
    categoryTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    categoryTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    addCategoryButton =
        Named(new QPushButton(tr("添加 >"), cats), QStringLiteral("btnAddCat"), tr("添加到需要导出的分类"));
    removeCategoryButton =
        Named(new QPushButton(tr("< 移除"), cats), QStringLiteral("btnDelCat"), tr("从需要导出的分类中移除"));
    // The chosen categories also sit in a QTreeWidget, shown flat with no root decoration and with
    // one header column.
    chosenList = Named(new QTreeWidget(cats), QStringLiteral("cxListView"), chosenText);
    chosenList->setHeaderLabels({chosenText});
    chosenList->setRootIsDecorated(false);
    chosenList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chosenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The stretches above and below centre the add and remove buttons vertically between the two
    // lists.
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(addCategoryButton);
    middle->addWidget(removeCategoryButton);
    middle->addStretch(1);
    auto *catBox = new QHBoxLayout(cats);
    // Both lists have stretch 1, so they share the width equally.
    catBox->addWidget(categoryTree, 1);
    catBox->addLayout(middle);
    catBox->addWidget(chosenList, 1);

    auto *sub = new QWidget;
    sub->setObjectName(QStringLiteral("cxTabSheet4"));
    // The prefix and suffix fields come from a shared builder, and planExport reads both. The row
    // layout they sit in is added to the page below.
    const SubfolderPattern pattern = BuildSubfolderPattern(QStringLiteral("ExDir"), sub);
    subfolderPrefixEdit = pattern.prefix;
    subfolderSuffixEdit = pattern.suffix;
    // planExport passes ItemIndex straight on as the range, so the order of these three entries is
    // the order of the range values.
    treeRangeGroup = new RadioGroup(
        QStringLiteral("RgExDir_Range"), tr("选择导出范围"),
        {tr("导出全部分类的数据（包含子分类）"), tr("只导出主分类的数据"), tr("只导出子分类的数据")}, sub);
    auto *subBox = new QVBoxLayout(sub);
    subBox->addWidget(label(tr("说明：程序会将子分类导出到子目录，请指定子目录格式，避免与图片目录重复！"), sub));
    subBox->addLayout(pattern.row);
    subBox->addWidget(treeRangeGroup);
    subBox->addStretch(1);

    auto *pics = new QWidget;
    pics->setObjectName(QStringLiteral("cxTabSheet5"));
    treePicturesCheck = Captioned<QCheckBox>(QStringLiteral("chkExDir_ImageCheck"), tr("是否导出图片"), pics);
    treePicturesCheck->setChecked(true);
    // planExport turns this group's state into 0 for sameName, 1 for images, and 2 for the given
    // folder.
    pictureMode = BuildPictureModeGroup(QStringLiteral("ExDir"), pics);
    auto *picBox = new QVBoxLayout(pics);
    picBox->addWidget(treePicturesCheck);
    picBox->addWidget(pictureMode.group);
    picBox->addStretch(1);

    treeOptionTabs->addTab(cats, tr("导出分类"));
    treeOptionTabs->addTab(sub, tr("子分类选项"));
    treeOptionTabs->addTab(pics, DialogTexts::PictureOptions());
    return treeOptionTabs;
}

// Lays out the tree page as numbered steps: the format, the option tabs, the export folder, and
// the plan buttons. The plan grid sits at the bottom.
QWidget *TExportDataFrm::buildTreePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    treeFormatCombo = combo(QStringLiteral("cbbExDir_Type"), tr("导出格式"), formatItems(), page);
    // The default is the same index 2 as on the single page, since both combos take formatItems.
    treeFormatCombo->setCurrentIndex(2);
    treeFormatCombo->setMinimumWidth(180);
    treeSeparateDescCheck =
        Captioned<QCheckBox>(QStringLiteral("chkExDir_DescDefine"), DialogTexts::SeparateDescriptions(), page);
    treeSeparateDescCheck->setChecked(true);
    auto *step1 = new QHBoxLayout;
    step1->addWidget(label(tr("第一步：请选择导出格式"), page, treeFormatCombo));
    step1->addWidget(treeFormatCombo);
    step1->addSpacing(12);
    step1->addWidget(treeSeparateDescCheck);
    step1->addStretch(1);

    // Built here, but placed below the step-two caption in the final layout.
    QWidget *options = buildTreeOptions();

    exportFolderEdit = new ButtonEdit(QStringLiteral("btnExDir"), tr("导出目录"), page);
    auto *step3 = new QHBoxLayout;
    step3->addWidget(label(tr("第三步：请选择导出目录"), page, exportFolderEdit));
    step3->addWidget(exportFolderEdit, 1);

    planButton = NamedButton(QStringLiteral("cxButton3"), tr("&Q查询导出文件"), page);
    clearPlanButton = NamedButton(QStringLiteral("cxButton4"), DialogTexts::Clear(), page);
    auto *step4 = new QHBoxLayout;
    step4->addWidget(label(tr("第四步："), page));
    step4->addWidget(planButton);
    step4->addSpacing(8);
    step4->addWidget(label(tr("结过上面设置后，导出将根据下面表格的设置，可以修改导出信息"), page), 1);
    step4->addWidget(clearPlanButton);

    // The grid shows planModel, which exportPlannedFiles reloads and counts before exporting.
    planGrid = MakePlanGrid(QStringLiteral("grdExfile"), tr("导出文件"), planModel, page);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addLayout(step1);
    box->addWidget(label(tr("第二步：请选择需要导出的分类，可以选择多个分类一起导出到指定文件夹"), page));
    // The stretches are 3 to 2, so the option tabs get three fifths of the spare height and the
    // plan grid two fifths.
    box->addWidget(options, 3);
    box->addLayout(step3);
    box->addLayout(step4);
    box->addWidget(planGrid, 2);
    return page;
}
