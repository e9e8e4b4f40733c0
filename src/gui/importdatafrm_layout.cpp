// The import dialog's widgets: the single-file page, the folder page with
// its option pages and the plan grid, the buttons along the bottom.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogwidgets.h"
#include "importdatafrm.h"
#include "plangrid.h"
#include "uifont.h"

namespace {

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAccessibleName(text);
    return l;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    QString plain = caption;
    b->setAccessibleName(plain.remove(QRegularExpression(QStringLiteral("^&."))));
    return b;
}

} // namespace

void TImportDataFrm::buildLayout()
{
    setObjectName(QStringLiteral("ImportDataFrm"));
    setFont(UiFont());
    resize(680, 640);
    setMinimumSize(600, 560);

    pageTabs = Named(new QTabWidget(this), QStringLiteral("pgcImport"), QStringLiteral("导入方式"));
    QWidget *filePage = buildFilePage();
    folderPage = buildFolderPage();
    pageTabs->addTab(filePage, QStringLiteral("导入单个文件"));
    pageTabs->addTab(folderPage, QStringLiteral("导入整个目录"));

    importButton = button(QStringLiteral("cxButton1"), QStringLiteral("&I导入"), this);
    importButton->setDefault(true);
    cancelButton = button(QStringLiteral("cxButton2"), QStringLiteral("&C取消"), this);
    QWidget *bar = ButtonBar({importButton, cancelButton}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(pageTabs, 1);
    box->addWidget(bar);
}

QWidget *TImportDataFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    auto *fileLabel = label(QStringLiteral("cxLabel2"), QStringLiteral("第一步：导入文件名"), page);
    importFileEdit = new ButtonEdit(QStringLiteral("btnImFile"), QStringLiteral("导入文件名"), page);
    fileLabel->setBuddy(importFileEdit);
    filePicturesCheck = Named(new QCheckBox(QStringLiteral("导入图片"), page), QStringLiteral("chkImFile_ImageCheck"),
                              QStringLiteral("导入图片"));
    filePicturesCheck->setChecked(true);
    pictureFolderEdit = new ButtonEdit(QStringLiteral("btnImFile_ImageDir"), QStringLiteral("图片目录"), page);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(filePicturesCheck);
    pictures->addWidget(pictureFolderEdit, 1);

    auto *fileCategoryGroup = Named(new QGroupBox(QStringLiteral("第二步：请选择数据导入到哪个分类"), page),
                                    QStringLiteral("cxGroupBox1"), QStringLiteral("第二步：请选择数据导入到哪个分类"));
    auto *group = new QGridLayout(fileCategoryGroup);
    fileNewCategoryRadio = Named(new QRadioButton(QStringLiteral("自动生成新的分类"), fileCategoryGroup),
                                 QStringLiteral("rbImFile_CatNew"), QStringLiteral("自动生成新的分类"));
    fileNewCategoryRadio->setChecked(true);
    fileExistingCategoryRadio = Named(new QRadioButton(QStringLiteral("选择已有的分类"), fileCategoryGroup),
                                      QStringLiteral("rbImFile_CatExi"), QStringLiteral("选择已有的分类"));
    fileCategoryCombo =
        Named(new QComboBox(fileCategoryGroup), QStringLiteral("cbbImFile_CatExi"), QStringLiteral("已有的分类"));
    fileCategoryCombo->setPlaceholderText(QStringLiteral("请选择分类"));
    fileCategoryCombo->setMinimumWidth(260);
    fileRenameCheck = Named(new QCheckBox(QStringLiteral("使用新的分类名称覆盖已有分类的名称"), fileCategoryGroup),
                            QStringLiteral("chkImFile_CatRep"), QStringLiteral("使用新的分类名称覆盖已有分类的名称"));
    group->addWidget(fileNewCategoryRadio, 0, 0, 1, 2);
    group->addWidget(fileExistingCategoryRadio, 1, 0);
    group->addWidget(fileCategoryCombo, 1, 1);
    group->addWidget(fileRenameCheck, 2, 1);
    group->setColumnStretch(2, 1);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(8);
    box->addWidget(fileLabel);
    box->addWidget(importFileEdit);
    box->addLayout(pictures);
    box->addSpacing(8);
    box->addWidget(fileCategoryGroup);
    box->addStretch(1);
    return page;
}

QWidget *TImportDataFrm::buildFolderOptions()
{
    folderOptionTabs = Named(new QTabWidget, QStringLiteral("pgcImportDir"), QStringLiteral("目录选项"));

    auto *subfolderPage = new QWidget;
    subfolderPage->setObjectName(QStringLiteral("cxTabSheet4"));
    auto *subfolderNote =
        label(QStringLiteral("cxLabel8"), QStringLiteral("说明：程序会将子目录导入到子分类，请指定子目录名称格式！"),
              subfolderPage);
    auto *patternLabel = label(QStringLiteral("cxLabel10"), QStringLiteral("子目录名称格式:"), subfolderPage);
    subfolderPrefixEdit =
        Named(new QLineEdit(subfolderPage), QStringLiteral("edtImDir_SubPreDef"), QStringLiteral("子目录名称前缀"));
    auto *plusLabel1 = label(QStringLiteral("cxLabel11"), QStringLiteral("+"), subfolderPage);
    auto *subcategoryLabel = label(QStringLiteral("cxLabel13"), QStringLiteral("子分类名称"), subfolderPage);
    auto *plusLabel2 = label(QStringLiteral("cxLabel12"), QStringLiteral("+"), subfolderPage);
    subfolderSuffixEdit = Named(new QLineEdit(QStringLiteral("_子目录"), subfolderPage),
                                QStringLiteral("edtImDir_SubSufDef"), QStringLiteral("子目录名称后缀"));
    for (QLineEdit *e : {subfolderPrefixEdit, subfolderSuffixEdit})
        e->setFixedWidth(110);
    auto *pattern = new QHBoxLayout;
    pattern->addWidget(patternLabel);
    pattern->addWidget(subfolderPrefixEdit);
    pattern->addWidget(plusLabel1);
    pattern->addWidget(subcategoryLabel);
    pattern->addWidget(plusLabel2);
    pattern->addWidget(subfolderSuffixEdit);
    pattern->addStretch(1);
    folderRangeGroup = new RadioGroup(QStringLiteral("RgImDir_Range"), QStringLiteral("选择导入范围"),
                                      {QStringLiteral("导入所有目录的文件"), QStringLiteral("只导入主目录的文件"),
                                       QStringLiteral("只导入子目录的文件")},
                                      subfolderPage);
    auto *sub = new QVBoxLayout(subfolderPage);
    sub->addWidget(subfolderNote);
    sub->addLayout(pattern);
    sub->addWidget(folderRangeGroup);
    sub->addStretch(1);

    auto *picturePage = new QWidget;
    picturePage->setObjectName(QStringLiteral("cxTabSheet5"));
    folderPicturesCheck = Named(new QCheckBox(QStringLiteral("是否导入图片"), picturePage),
                                QStringLiteral("chkImDir_ImageCheck"), QStringLiteral("是否导入图片"));
    folderPicturesCheck->setChecked(true);
    folderPictureModeGroup = Named(new QGroupBox(QStringLiteral("图片路径设置"), picturePage),
                                   QStringLiteral("GbImDir_ImageDir"), QStringLiteral("图片路径设置"));
    pictureSameNameRadio = Named(new QRadioButton(QStringLiteral("与CSV文件同目录同名"), folderPictureModeGroup),
                                 QStringLiteral("rbImDir_ImageDirSame"), QStringLiteral("与CSV文件同目录同名"));
    pictureSameNameRadio->setChecked(true);
    pictureImagesRadio =
        Named(new QRadioButton(QStringLiteral("与CSV文件同目录，名字为images"), folderPictureModeGroup),
              QStringLiteral("rbImDir_ImageDirFix"), QStringLiteral("与CSV文件同目录，名字为images"));
    pictureGivenRadio = Named(new QRadioButton(QStringLiteral("指定目录"), folderPictureModeGroup),
                              QStringLiteral("rbImDir_ImageDirGiven"), QStringLiteral("指定目录"));
    givenPictureFolderEdit =
        new ButtonEdit(QStringLiteral("btnImDir_ImageDir"), QStringLiteral("指定的图片目录"), folderPictureModeGroup);
    auto *given = new QHBoxLayout;
    given->addWidget(pictureGivenRadio);
    given->addWidget(givenPictureFolderEdit, 1);
    auto *gb = new QVBoxLayout(folderPictureModeGroup);
    gb->setSpacing(2);
    gb->addWidget(pictureSameNameRadio);
    gb->addWidget(pictureImagesRadio);
    gb->addLayout(given);
    auto *pics = new QVBoxLayout(picturePage);
    pics->addWidget(folderPicturesCheck);
    pics->addWidget(folderPictureModeGroup);
    pics->addStretch(1);

    folderOptionTabs->addTab(subfolderPage, QStringLiteral("子目录选项"));
    folderOptionTabs->addTab(picturePage, QStringLiteral("图片选项"));
    return folderOptionTabs;
}

QWidget *TImportDataFrm::buildCategoryGroup()
{
    auto *folderCategoryGroup = Named(new QGroupBox(QStringLiteral("第二步：选择导入分类")), QStringLiteral("GbCat"),
                                      QStringLiteral("第二步：选择导入分类"));
    folderNewCategoryRadio = Named(new QRadioButton(QStringLiteral("自动生成新的分类"), folderCategoryGroup),
                                   QStringLiteral("rbImDir_CatNew"), QStringLiteral("自动生成新的分类"));
    folderNewCategoryRadio->setChecked(true);
    folderExistingCategoryRadio = Named(new QRadioButton(QStringLiteral("选择已有的分类"), folderCategoryGroup),
                                        QStringLiteral("rbImDir_CatExi"), QStringLiteral("选择已有的分类"));
    folderCategoryCombo =
        Named(new QComboBox(folderCategoryGroup), QStringLiteral("cbbImDir_CatExi"), QStringLiteral("已有的分类"));
    folderCategoryCombo->setPlaceholderText(QStringLiteral("请选择分类"));
    folderCategoryCombo->setMinimumWidth(220);
    folderRenameCheck = Named(new QCheckBox(QStringLiteral("使用新的分类名称覆盖已有分类的名称"), folderCategoryGroup),
                              QStringLiteral("chkImDir_CatRep"), QStringLiteral("使用新的分类名称覆盖已有分类的名称"));
    auto *g = new QGridLayout(folderCategoryGroup);
    g->setVerticalSpacing(2);
    g->addWidget(folderNewCategoryRadio, 0, 0);
    g->addWidget(folderExistingCategoryRadio, 0, 1);
    g->addWidget(folderCategoryCombo, 0, 2);
    g->addWidget(folderRenameCheck, 1, 2);
    g->setColumnStretch(3, 1);
    return folderCategoryGroup;
}

QWidget *TImportDataFrm::buildFolderPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    auto *folderLabel = label(QStringLiteral("cxLabel1"), QStringLiteral("第一步：选择导入目录"), page);
    importFolderEdit = new ButtonEdit(QStringLiteral("btnImDir"), QStringLiteral("导入目录"), page);
    folderLabel->setBuddy(importFolderEdit);
    QWidget *options = buildFolderOptions();
    QWidget *category = buildCategoryGroup();

    auto *step3Label = label(QStringLiteral("cxLabel5"), QStringLiteral("第三步："), page);
    scanButton = button(QStringLiteral("cxButton3"), QStringLiteral("&Q查询导入文件"), page);
    auto *planNote = label(QStringLiteral("cxLabel3"),
                           QStringLiteral("结过上面设置后，导入将根据下面表格的设置，可以修改导入信息"), page);
    clearPlanButton = button(QStringLiteral("cxButton4"), QStringLiteral("&C清空"), page);
    auto *step3 = new QHBoxLayout;
    step3->addWidget(step3Label);
    step3->addWidget(scanButton);
    step3->addSpacing(8);
    step3->addWidget(planNote, 1);
    step3->addWidget(clearPlanButton);

    planGrid = MakePlanGrid(QStringLiteral("grdImfile"), QStringLiteral("导入文件"), planModel, page);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addWidget(folderLabel);
    box->addWidget(importFolderEdit);
    box->addWidget(options);
    box->addWidget(category);
    box->addLayout(step3);
    box->addWidget(planGrid, 1);
    return page;
}
