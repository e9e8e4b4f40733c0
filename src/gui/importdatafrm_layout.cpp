// The import dialog's widgets: the single-file page, the folder page with
// its option pages and the plan grid, the buttons along the bottom.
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
#include <QVBoxLayout>

#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "importdatafrm.h"
#include "plangrid.h"
#include "uifont.h"

// `tag` makes the names (ImFile: rbImFile_CatNew, rbImFile_CatExi,
// cbbImFile_CatExi, chkImFile_CatRep).
TImportDataFrm::CategoryChoice TImportDataFrm::categoryChoice(const QString &tag, QGroupBox *group, int comboWidth)
{
    // Only creates the four controls as children of group and places none of them: the file page
    // and the folder page each lay out the same four fields in their own grid. The tag goes into
    // every object name, so ImDir and ImFile give each page its own names.
    CategoryChoice c;
    c.newCategory = Captioned<QRadioButton>(QStringLiteral("rb%1_CatNew").arg(tag), DialogTexts::NewCategory(), group);
    // The new-category choice starts checked. Both radio buttons share group as parent, so Qt
    // makes them exclusive: checking one unchecks the other.
    c.newCategory->setChecked(true);
    c.existing =
        Captioned<QRadioButton>(QStringLiteral("rb%1_CatExi").arg(tag), DialogTexts::ExistingCategory(), group);
    c.combo = Named(new QComboBox(group), QStringLiteral("cbb%1_CatExi").arg(tag), DialogTexts::ExistingCategories());
    // The placeholder shows while currentIndex is -1. chosenCategory reads that state as category
    // 0, meaning none chosen.
    c.combo->setPlaceholderText(DialogTexts::ChooseCategory());
    // comboWidth is 260 on the file page and 220 on the folder page, where the combo shares its
    // row with both radio buttons.
    c.combo->setMinimumWidth(comboWidth);
    c.rename = Captioned<QCheckBox>(QStringLiteral("chk%1_CatRep").arg(tag), DialogTexts::RenameCategory(), group);
    return c;
}

void TImportDataFrm::buildLayout()
{
    setObjectName(QStringLiteral("ImportDataFrm"));
    setFont(UiFont());
    // The starting size is larger than the minimum so that the plan grid, which takes the folder
    // page's stretch, has room from the start.
    resize(680, 640);
    setMinimumSize(600, 560);

    pageTabs = Named(new QTabWidget(this), QStringLiteral("pgcImport"), tr("导入方式"));
    // Both pages are built before either is added. folderPage is kept because startImport compares
    // the current tab with it to choose between running the plan and importing the single file.
    QWidget *filePage = buildFilePage();
    folderPage = buildFolderPage();
    pageTabs->addTab(filePage, tr("导入单个文件"));
    pageTabs->addTab(folderPage, tr("导入整个目录"));

    importButton = NamedButton(QStringLiteral("cxButton1"), tr("&I导入"), this);
    // As the default button, Import is what Enter in any field of either page starts.
    importButton->setDefault(true);
    cancelButton = NamedButton(QStringLiteral("cxButton2"), DialogTexts::Cancel(), this);
    QWidget *bar = ButtonBar({importButton, cancelButton}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    // Stretch 1 gives all spare height to the tabs, while the button bar keeps its own height
    // along the bottom.
    box->addWidget(pageTabs, 1);
    box->addWidget(bar);
}

QWidget *TImportDataFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *fileLabel = Captioned<QLabel>(QStringLiteral("cxLabel2"), tr("第一步：导入文件名"), page);
    importFileEdit = new ButtonEdit(QStringLiteral("btnImFile"), tr("导入文件名"), page);
    fileLabel->setBuddy(importFileEdit);
    filePicturesCheck = Captioned<QCheckBox>(QStringLiteral("chkImFile_ImageCheck"), tr("导入图片"), page);
    // Pictures are on by default. importSingleFile copies this check into importPictures, and a
    // refusal about the picture folder moves focus to the edit beside it.
    filePicturesCheck->setChecked(true);
    pictureFolderEdit = new ButtonEdit(QStringLiteral("btnImFile_ImageDir"), tr("图片目录"), page);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(filePicturesCheck);
    pictures->addWidget(pictureFolderEdit, 1);

    auto *categoryGroup =
        Captioned<QGroupBox>(QStringLiteral("cxGroupBox1"), tr("第二步：请选择数据导入到哪个分类"), page);
    // categoryChoice only creates the controls inside categoryGroup; the grid below places them.
    fileCategory = categoryChoice(QStringLiteral("ImFile"), categoryGroup, 260);
    auto *group = new QGridLayout(categoryGroup);
    // The new-category choice spans two columns. The existing choice and its combo share row 1,
    // and the rename check and the two update checks sit in column 1 under the combo.
    group->addWidget(fileCategory.newCategory, 0, 0, 1, 2);
    group->addWidget(fileCategory.existing, 1, 0);
    group->addWidget(fileCategory.combo, 1, 1);
    group->addWidget(fileCategory.rename, 2, 1);
    skuUpdateCheck = Captioned<QCheckBox>(QStringLiteral("chkImFile_SkuUpdate"), tr("按商家编码更新已有的宝贝"),
                                          categoryGroup);
    skuRemoveCheck = Captioned<QCheckBox>(QStringLiteral("chkImFile_SkuRemove"), tr("删除新数据包中没有的宝贝"),
                                          categoryGroup);
    // These checks sit under the existing-category combo because importSingleFile honours the
    // update only with the existing choice, and removal only with the update.
    group->addWidget(skuUpdateCheck, 3, 1);
    group->addWidget(skuRemoveCheck, 4, 1);
    // Column 2 holds nothing and takes the stretch, so columns 0 and 1 keep their natural widths
    // instead of spreading across the group.
    group->setColumnStretch(2, 1);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(8);
    box->addWidget(fileLabel);
    box->addWidget(importFileEdit);
    box->addLayout(pictures);
    box->addSpacing(8);
    box->addWidget(categoryGroup);
    box->addStretch(1);
    return page;
}

QWidget *TImportDataFrm::buildFolderOptions()
{
    // Made without a parent; buildFolderPage puts it into the page's layout, which gives it one.
    folderOptionTabs = Named(new QTabWidget, QStringLiteral("pgcImportDir"), tr("目录选项"));

    auto *subfolderPage = new QWidget;
    subfolderPage->setObjectName(QStringLiteral("cxTabSheet4"));
    auto *subfolderNote = Captioned<QLabel>(
        QStringLiteral("cxLabel8"), tr("说明：程序会将子目录导入到子分类，请指定子目录名称格式！"), subfolderPage);
    // The four label names become the object names of the pattern's labels. scanFolder later reads
    // the prefix and suffix edits kept from the result.
    const SubfolderPattern pattern = BuildSubfolderPattern(QStringLiteral("ImDir"), subfolderPage,
                                                           {QStringLiteral("cxLabel10"), QStringLiteral("cxLabel11"),
                                                            QStringLiteral("cxLabel13"), QStringLiteral("cxLabel12")});
    subfolderPrefixEdit = pattern.prefix;
    subfolderSuffixEdit = pattern.suffix;
    // The order of the three choices is the value scanFolder passes as scan.range: 0 all folders,
    // 1 the main folder only, 2 subfolders only. Reordering them changes what each number means.
    folderRangeGroup =
        new RadioGroup(QStringLiteral("RgImDir_Range"), tr("选择导入范围"),
                       {tr("导入所有目录的文件"), tr("只导入主目录的文件"), tr("只导入子目录的文件")}, subfolderPage);
    auto *sub = new QVBoxLayout(subfolderPage);
    sub->addWidget(subfolderNote);
    sub->addLayout(pattern.row);
    sub->addWidget(folderRangeGroup);
    sub->addStretch(1);

    auto *picturePage = new QWidget;
    picturePage->setObjectName(QStringLiteral("cxTabSheet5"));
    folderPicturesCheck = Captioned<QCheckBox>(QStringLiteral("chkImDir_ImageCheck"), tr("是否导入图片"), picturePage);
    folderPicturesCheck->setChecked(true);
    // scanFolder reads this group's sameName, images and folder members to pick picture mode 0, 1
    // or 2.
    pictureMode = BuildPictureModeGroup(QStringLiteral("ImDir"), picturePage);
    auto *pics = new QVBoxLayout(picturePage);
    pics->addWidget(folderPicturesCheck);
    pics->addWidget(pictureMode.group);
    pics->addStretch(1);

    folderOptionTabs->addTab(subfolderPage, tr("子目录选项"));
    folderOptionTabs->addTab(picturePage, DialogTexts::PictureOptions());
    return folderOptionTabs;
}

QWidget *TImportDataFrm::buildCategoryGroup()
{
    // Parentless like the option tabs; buildFolderPage's layout adopts it.
    auto *categoryGroup = Captioned<QGroupBox>(QStringLiteral("GbCat"), tr("第二步：选择导入分类"), nullptr);
    folderCategory = categoryChoice(QStringLiteral("ImDir"), categoryGroup, 220);
    auto *g = new QGridLayout(categoryGroup);
    g->setVerticalSpacing(2);
    // All on one row here, with the rename check alone in row 1 under the combo; column 3 takes
    // the spare width.
    g->addWidget(folderCategory.newCategory, 0, 0);
    g->addWidget(folderCategory.existing, 0, 1);
    g->addWidget(folderCategory.combo, 0, 2);
    g->addWidget(folderCategory.rename, 1, 2);
    g->setColumnStretch(3, 1);
    return categoryGroup;
}

QWidget *TImportDataFrm::buildFolderPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    auto *folderLabel = Captioned<QLabel>(QStringLiteral("cxLabel1"), tr("第一步：选择导入目录"), page);
    importFolderEdit = new ButtonEdit(QStringLiteral("btnImDir"), tr("导入目录"), page);
    folderLabel->setBuddy(importFolderEdit);
    // Both parts come back without a parent and are added to the page's box below, between the
    // folder edit and step three.
    QWidget *options = buildFolderOptions();
    QWidget *category = buildCategoryGroup();

    auto *step3Label = Captioned<QLabel>(QStringLiteral("cxLabel5"), tr("第三步："), page);
    scanButton = NamedButton(QStringLiteral("cxButton3"), tr("&Q查询导入文件"), page);
    auto *planNote = Captioned<QLabel>(QStringLiteral("cxLabel3"),
                                       tr("结过上面设置后，导入将根据下面表格的设置，可以修改导入信息"), page);
    clearPlanButton = NamedButton(QStringLiteral("cxButton4"), DialogTexts::Clear(), page);
    auto *step3 = new QHBoxLayout;
    step3->addWidget(step3Label);
    step3->addWidget(scanButton);
    step3->addSpacing(8);
    // The note takes the row's spare width, pushing the clear button to the right edge.
    step3->addWidget(planNote, 1);
    step3->addWidget(clearPlanButton);

    // planModel is the model this grid shows, and it is what importPlan and checkPlanFiles read
    // row by row.
    planGrid = MakePlanGrid(QStringLiteral("grdImfile"), tr("导入文件"), planModel, page);
    // What each file was recognised as, beside its path.
    planGrid->setColumnWidth(PlanGridModel::ColCheck, 120);
    // moveSection changes only the visual order, putting the check column right after the file
    // path. The model's column numbers stay as they are, so code that uses ColCheck is unaffected.
    planGrid->horizontalHeader()->moveSection(PlanGridModel::ColCheck, PlanGridModel::ColFilePath + 1);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addWidget(folderLabel);
    box->addWidget(importFolderEdit);
    box->addWidget(options);
    box->addWidget(category);
    box->addLayout(step3);
    // The grid alone takes the page's spare height.
    box->addWidget(planGrid, 1);
    return page;
}
