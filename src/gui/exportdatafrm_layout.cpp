// The export dialog's widgets: the single-category page, the multi-category
// page with its option pages, the category tree and list and the plan grid,
// the buttons along the bottom.
#include <QCheckBox>
#include <QComboBox>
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

#include "dialogwidgets.h"
#include "exportdatafrm.h"
#include "plangrid.h"
#include "uifont.h"

namespace {

const QStringList &formatItems()
{
    static const QStringList items{QStringLiteral("淘宝助理4.X格式"), QStringLiteral("淘宝助理5.X格式"),
                                   QStringLiteral("拍拍助理格式"), QStringLiteral("通用格式")};
    return items;
}

QLabel *label(const QString &text, QWidget *parent, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setAccessibleName(text);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QComboBox *combo(const QString &name, const QString &accessible, const QStringList &items, QWidget *parent)
{
    auto *c = Named(new QComboBox(parent), name, accessible);
    c->addItems(items);
    return c;
}

QPushButton *button(const QString &name, const QString &caption, const QString &accessible, QWidget *parent)
{
    return Named(new QPushButton(caption, parent), name, accessible);
}

} // namespace

void TExportDataFrm::buildLayout()
{
    setObjectName(QStringLiteral("ExportDataFrm"));
    setWindowTitle(QStringLiteral("导出数据选项"));
    setAccessibleName(windowTitle());
    setFont(UiFont());
    resize(720, 700);
    setMinimumSize(640, 600);

    pageTabs = Named(new QTabWidget(this), QStringLiteral("pgcExport"), QStringLiteral("导出方式"));
    QWidget *filePage = buildFilePage();
    treePage = buildTreePage();
    pageTabs->addTab(filePage, QStringLiteral("导出单个分类"));
    pageTabs->addTab(treePage, QStringLiteral("导出多个分类"));

    exportButton = button(QStringLiteral("cxButton1"), QStringLiteral("&E导出"), QStringLiteral("导出"), this);
    exportButton->setDefault(true);
    cancelButton = button(QStringLiteral("cxButton2"), QStringLiteral("&C取消"), QStringLiteral("取消"), this);
    QWidget *bar = ButtonBar({exportButton, cancelButton}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(pageTabs, 1);
    box->addWidget(bar);
}

QWidget *TExportDataFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    // Built-in values: those the dialog shows when its settings cannot be
    // read.
    fileFormatCombo = combo(QStringLiteral("cbbExFile_Type"), QStringLiteral("导出格式"), formatItems(), page);
    fileFormatCombo->setCurrentIndex(2);
    fileSeparateDescCheck =
        Named(new QCheckBox(QStringLiteral("将商品描述单独保存到的HTML文件"), page),
              QStringLiteral("chkExFile_DescDefine"), QStringLiteral("将商品描述单独保存到的HTML文件"));
    fileSeparateDescCheck->setChecked(true);
    categoryCombo = Named(new QComboBox(page), QStringLiteral("cbbExFile_DataCat"), QStringLiteral("选择分类"));
    categoryCombo->setPlaceholderText(QStringLiteral("请选择分类"));
    rangeCombo = combo(QStringLiteral("cbbExFile_Range"), QStringLiteral("导出范围"),
                       {QStringLiteral("当前分类的数据"), QStringLiteral("勾选的数据")}, page);
    rangeCombo->setCurrentIndex(1);
    exportFileEdit = new ButtonEdit(QStringLiteral("btnExFile"), QStringLiteral("导出文件名"), page);
    filePicturesCheck = Named(new QCheckBox(QStringLiteral("导出图片"), page), QStringLiteral("chkExFile_ImageCheck"),
                              QStringLiteral("导出图片"));
    filePicturesCheck->setChecked(true);
    pictureFolderCombo = combo(QStringLiteral("cbbExFile_ImageDir"), QStringLiteral("图片目录"),
                               {QStringLiteral("与CSV文件同名"), QStringLiteral("images")}, page);
    pictureFolderCombo->setCurrentIndex(0);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(12);
    g->addWidget(label(QStringLiteral("导出格式"), page, fileFormatCombo), 0, 0);
    g->addWidget(fileFormatCombo, 0, 1);
    g->addWidget(fileSeparateDescCheck, 0, 2);
    g->addWidget(label(QStringLiteral("选择分类"), page, categoryCombo), 1, 0);
    g->addWidget(categoryCombo, 1, 1, 1, 2);
    g->addWidget(label(QStringLiteral("导出范围"), page, rangeCombo), 2, 0);
    g->addWidget(rangeCombo, 2, 1);
    g->addWidget(label(QStringLiteral("导出文件名"), page, exportFileEdit), 3, 0);
    g->addWidget(exportFileEdit, 3, 1, 1, 3);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(filePicturesCheck);
    pictures->addSpacing(16);
    pictures->addWidget(label(QStringLiteral("图片目录"), page, pictureFolderCombo));
    pictures->addWidget(pictureFolderCombo);
    pictures->addStretch(1);
    g->addLayout(pictures, 4, 1, 1, 3);
    g->setColumnStretch(3, 1);
    fileFormatCombo->setMinimumWidth(180);
    categoryCombo->setMinimumWidth(300);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(16, 16, 16, 16);
    box->addLayout(g);
    box->addStretch(1);
    return page;
}

QWidget *TExportDataFrm::buildTreeOptions()
{
    treeOptionTabs = Named(new QTabWidget, QStringLiteral("pgcExportDir"), QStringLiteral("导出选项"));

    auto *cats = new QWidget;
    cats->setObjectName(QStringLiteral("cxTabSheet3"));
    categoryTree = Named(new QTreeWidget(cats), QStringLiteral("cxTreeView"), QStringLiteral("数据分类"));
    categoryTree->setHeaderHidden(true);
    categoryTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    categoryTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    addCategoryButton =
        button(QStringLiteral("btnAddCat"), QStringLiteral("添加 >"), QStringLiteral("添加到需要导出的分类"), cats);
    removeCategoryButton =
        button(QStringLiteral("btnDelCat"), QStringLiteral("< 移除"), QStringLiteral("从需要导出的分类中移除"), cats);
    chosenList = Named(new QTreeWidget(cats), QStringLiteral("cxListView"), QStringLiteral("需要导出的分类"));
    chosenList->setHeaderLabels({QStringLiteral("需要导出的分类")});
    chosenList->setRootIsDecorated(false);
    chosenList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chosenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(addCategoryButton);
    middle->addWidget(removeCategoryButton);
    middle->addStretch(1);
    auto *catBox = new QHBoxLayout(cats);
    catBox->addWidget(categoryTree, 1);
    catBox->addLayout(middle);
    catBox->addWidget(chosenList, 1);

    auto *sub = new QWidget;
    sub->setObjectName(QStringLiteral("cxTabSheet4"));
    subfolderPrefixEdit =
        Named(new QLineEdit(sub), QStringLiteral("edtExDir_SubPreDef"), QStringLiteral("子目录名称前缀"));
    subfolderSuffixEdit = Named(new QLineEdit(QStringLiteral("_子目录"), sub), QStringLiteral("edtExDir_SubSufDef"),
                                QStringLiteral("子目录名称后缀"));
    for (QLineEdit *e : {subfolderPrefixEdit, subfolderSuffixEdit})
        e->setFixedWidth(110);
    auto *pattern = new QHBoxLayout;
    pattern->addWidget(label(QStringLiteral("子目录名称格式:"), sub, subfolderPrefixEdit));
    pattern->addWidget(subfolderPrefixEdit);
    pattern->addWidget(label(QStringLiteral("+"), sub));
    pattern->addWidget(label(QStringLiteral("子分类名称"), sub));
    pattern->addWidget(label(QStringLiteral("+"), sub));
    pattern->addWidget(subfolderSuffixEdit);
    pattern->addStretch(1);
    treeRangeGroup = new RadioGroup(QStringLiteral("RgExDir_Range"), QStringLiteral("选择导出范围"),
                                    {QStringLiteral("导出全部分类的数据（包含子分类）"),
                                     QStringLiteral("只导出主分类的数据"), QStringLiteral("只导出子分类的数据")},
                                    sub);
    auto *subBox = new QVBoxLayout(sub);
    subBox->addWidget(label(QStringLiteral("说明：程序会将子分类导出到子目录，请指定子目录格式，避免与图片目录重复！"), sub));
    subBox->addLayout(pattern);
    subBox->addWidget(treeRangeGroup);
    subBox->addStretch(1);

    auto *pics = new QWidget;
    pics->setObjectName(QStringLiteral("cxTabSheet5"));
    treePicturesCheck = Named(new QCheckBox(QStringLiteral("是否导出图片"), pics),
                              QStringLiteral("chkExDir_ImageCheck"), QStringLiteral("是否导出图片"));
    treePicturesCheck->setChecked(true);
    auto *treePictureModeGroup = Named(new QGroupBox(QStringLiteral("图片路径设置"), pics),
                                       QStringLiteral("GbExDir_ImageDir"), QStringLiteral("图片路径设置"));
    pictureSameNameRadio = Named(new QRadioButton(QStringLiteral("与CSV文件同目录同名"), treePictureModeGroup),
                                 QStringLiteral("rbExDir_ImageDirSame"), QStringLiteral("与CSV文件同目录同名"));
    pictureSameNameRadio->setChecked(true);
    pictureImagesRadio = Named(new QRadioButton(QStringLiteral("与CSV文件同目录，名字为images"), treePictureModeGroup),
                               QStringLiteral("rbExDir_ImageDirFix"), QStringLiteral("与CSV文件同目录，名字为images"));
    pictureGivenRadio = Named(new QRadioButton(QStringLiteral("指定目录"), treePictureModeGroup),
                              QStringLiteral("rbExDir_ImageDirGiven"), QStringLiteral("指定目录"));
    givenPictureFolderEdit =
        new ButtonEdit(QStringLiteral("btnExDir_ImageDir"), QStringLiteral("指定的图片目录"), treePictureModeGroup);
    auto *given = new QHBoxLayout;
    given->addWidget(pictureGivenRadio);
    given->addWidget(givenPictureFolderEdit, 1);
    auto *gb = new QVBoxLayout(treePictureModeGroup);
    gb->setSpacing(2);
    gb->addWidget(pictureSameNameRadio);
    gb->addWidget(pictureImagesRadio);
    gb->addLayout(given);
    auto *picBox = new QVBoxLayout(pics);
    picBox->addWidget(treePicturesCheck);
    picBox->addWidget(treePictureModeGroup);
    picBox->addStretch(1);

    treeOptionTabs->addTab(cats, QStringLiteral("导出分类"));
    treeOptionTabs->addTab(sub, QStringLiteral("子分类选项"));
    treeOptionTabs->addTab(pics, QStringLiteral("图片选项"));
    return treeOptionTabs;
}

QWidget *TExportDataFrm::buildTreePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    treeFormatCombo = combo(QStringLiteral("cbbExDir_Type"), QStringLiteral("导出格式"), formatItems(), page);
    treeFormatCombo->setCurrentIndex(2);
    treeFormatCombo->setMinimumWidth(180);
    treeSeparateDescCheck =
        Named(new QCheckBox(QStringLiteral("将商品描述单独保存到的HTML文件"), page),
              QStringLiteral("chkExDir_DescDefine"), QStringLiteral("将商品描述单独保存到的HTML文件"));
    treeSeparateDescCheck->setChecked(true);
    auto *step1 = new QHBoxLayout;
    step1->addWidget(label(QStringLiteral("第一步：请选择导出格式"), page, treeFormatCombo));
    step1->addWidget(treeFormatCombo);
    step1->addSpacing(12);
    step1->addWidget(treeSeparateDescCheck);
    step1->addStretch(1);

    QWidget *options = buildTreeOptions();

    exportFolderEdit = new ButtonEdit(QStringLiteral("btnExDir"), QStringLiteral("导出目录"), page);
    auto *step3 = new QHBoxLayout;
    step3->addWidget(label(QStringLiteral("第三步：请选择导出目录"), page, exportFolderEdit));
    step3->addWidget(exportFolderEdit, 1);

    planButton =
        button(QStringLiteral("cxButton3"), QStringLiteral("&Q查询导出文件"), QStringLiteral("查询导出文件"), page);
    clearPlanButton = button(QStringLiteral("cxButton4"), QStringLiteral("&C清空"), QStringLiteral("清空"), page);
    auto *step4 = new QHBoxLayout;
    step4->addWidget(label(QStringLiteral("第四步："), page));
    step4->addWidget(planButton);
    step4->addSpacing(8);
    step4->addWidget(label(QStringLiteral("结过上面设置后，导出将根据下面表格的设置，可以修改导出信息"), page), 1);
    step4->addWidget(clearPlanButton);

    planGrid = MakePlanGrid(QStringLiteral("grdExfile"), QStringLiteral("导出文件"), planModel, page);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addLayout(step1);
    box->addWidget(label(QStringLiteral("第二步：请选择需要导出的分类，可以选择多个分类一起导出到指定文件夹"), page));
    box->addWidget(options, 3);
    box->addLayout(step3);
    box->addLayout(step4);
    box->addWidget(planGrid, 2);
    return page;
}
