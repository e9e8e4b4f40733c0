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

    pgcImport = Named(new QTabWidget(this), QStringLiteral("pgcImport"), QStringLiteral("导入方式"));
    cxTabSheet1 = buildFilePage();
    cxTabSheet2 = buildFolderPage();
    pgcImport->addTab(cxTabSheet1, QStringLiteral("导入单个文件"));
    pgcImport->addTab(cxTabSheet2, QStringLiteral("导入整个目录"));

    cxButton1 = button(QStringLiteral("cxButton1"), QStringLiteral("&I导入"), this);
    cxButton1->setDefault(true);
    cxButton2 = button(QStringLiteral("cxButton2"), QStringLiteral("&C取消"), this);
    QWidget *bar = ButtonBar({cxButton1, cxButton2}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(pgcImport, 1);
    box->addWidget(bar);
}

QWidget *TImportDataFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    cxLabel2 = label(QStringLiteral("cxLabel2"), QStringLiteral("第一步：导入文件名"), page);
    btnImFile = new ButtonEdit(QStringLiteral("btnImFile"), QStringLiteral("导入文件名"), page);
    cxLabel2->setBuddy(btnImFile);
    chkImFile_ImageCheck = Named(new QCheckBox(QStringLiteral("导入图片"), page),
                                 QStringLiteral("chkImFile_ImageCheck"), QStringLiteral("导入图片"));
    chkImFile_ImageCheck->setChecked(true);
    btnImFile_ImageDir = new ButtonEdit(QStringLiteral("btnImFile_ImageDir"), QStringLiteral("图片目录"), page);

    auto *pictures = new QHBoxLayout;
    pictures->addWidget(chkImFile_ImageCheck);
    pictures->addWidget(btnImFile_ImageDir, 1);

    cxGroupBox1 = Named(new QGroupBox(QStringLiteral("第二步：请选择数据导入到哪个分类"), page),
                        QStringLiteral("cxGroupBox1"), QStringLiteral("第二步：请选择数据导入到哪个分类"));
    auto *group = new QGridLayout(cxGroupBox1);
    rbImFile_CatNew = Named(new QRadioButton(QStringLiteral("自动生成新的分类"), cxGroupBox1),
                            QStringLiteral("rbImFile_CatNew"), QStringLiteral("自动生成新的分类"));
    rbImFile_CatNew->setChecked(true);
    rbImFile_CatExi = Named(new QRadioButton(QStringLiteral("选择已有的分类"), cxGroupBox1),
                            QStringLiteral("rbImFile_CatExi"), QStringLiteral("选择已有的分类"));
    cbbImFile_CatExi = Named(new QComboBox(cxGroupBox1), QStringLiteral("cbbImFile_CatExi"),
                             QStringLiteral("已有的分类"));
    cbbImFile_CatExi->setPlaceholderText(QStringLiteral("请选择分类"));
    cbbImFile_CatExi->setMinimumWidth(260);
    chkImFile_CatRep = Named(new QCheckBox(QStringLiteral("使用新的分类名称覆盖已有分类的名称"), cxGroupBox1),
                             QStringLiteral("chkImFile_CatRep"), QStringLiteral("使用新的分类名称覆盖已有分类的名称"));
    group->addWidget(rbImFile_CatNew, 0, 0, 1, 2);
    group->addWidget(rbImFile_CatExi, 1, 0);
    group->addWidget(cbbImFile_CatExi, 1, 1);
    group->addWidget(chkImFile_CatRep, 2, 1);
    group->setColumnStretch(2, 1);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(12, 12, 12, 12);
    box->setSpacing(8);
    box->addWidget(cxLabel2);
    box->addWidget(btnImFile);
    box->addLayout(pictures);
    box->addSpacing(8);
    box->addWidget(cxGroupBox1);
    box->addStretch(1);
    return page;
}

QWidget *TImportDataFrm::buildFolderOptions()
{
    pgcImportDir = Named(new QTabWidget, QStringLiteral("pgcImportDir"), QStringLiteral("目录选项"));

    cxTabSheet4 = new QWidget;
    cxTabSheet4->setObjectName(QStringLiteral("cxTabSheet4"));
    cxLabel8 = label(QStringLiteral("cxLabel8"), QStringLiteral("说明：程序会将子目录导入到子分类，请指定子目录名称格式！"),
                     cxTabSheet4);
    cxLabel10 = label(QStringLiteral("cxLabel10"), QStringLiteral("子目录名称格式:"), cxTabSheet4);
    edtImDir_SubPreDef = Named(new QLineEdit(cxTabSheet4), QStringLiteral("edtImDir_SubPreDef"),
                               QStringLiteral("子目录名称前缀"));
    cxLabel11 = label(QStringLiteral("cxLabel11"), QStringLiteral("+"), cxTabSheet4);
    cxLabel13 = label(QStringLiteral("cxLabel13"), QStringLiteral("子分类名称"), cxTabSheet4);
    cxLabel12 = label(QStringLiteral("cxLabel12"), QStringLiteral("+"), cxTabSheet4);
    edtImDir_SubSufDef = Named(new QLineEdit(QStringLiteral("_子目录"), cxTabSheet4),
                               QStringLiteral("edtImDir_SubSufDef"), QStringLiteral("子目录名称后缀"));
    for (QLineEdit *e : {edtImDir_SubPreDef, edtImDir_SubSufDef})
        e->setFixedWidth(110);
    auto *pattern = new QHBoxLayout;
    pattern->addWidget(cxLabel10);
    pattern->addWidget(edtImDir_SubPreDef);
    pattern->addWidget(cxLabel11);
    pattern->addWidget(cxLabel13);
    pattern->addWidget(cxLabel12);
    pattern->addWidget(edtImDir_SubSufDef);
    pattern->addStretch(1);
    RgImDir_Range = new RadioGroup(QStringLiteral("RgImDir_Range"), QStringLiteral("选择导入范围"),
                                   {QStringLiteral("导入所有目录的文件"), QStringLiteral("只导入主目录的文件"),
                                    QStringLiteral("只导入子目录的文件")},
                                   cxTabSheet4);
    auto *sub = new QVBoxLayout(cxTabSheet4);
    sub->addWidget(cxLabel8);
    sub->addLayout(pattern);
    sub->addWidget(RgImDir_Range);
    sub->addStretch(1);

    cxTabSheet5 = new QWidget;
    cxTabSheet5->setObjectName(QStringLiteral("cxTabSheet5"));
    chkImDir_ImageCheck = Named(new QCheckBox(QStringLiteral("是否导入图片"), cxTabSheet5),
                                QStringLiteral("chkImDir_ImageCheck"), QStringLiteral("是否导入图片"));
    chkImDir_ImageCheck->setChecked(true);
    GbImDir_ImageDir = Named(new QGroupBox(QStringLiteral("图片路径设置"), cxTabSheet5),
                             QStringLiteral("GbImDir_ImageDir"), QStringLiteral("图片路径设置"));
    rbImDir_ImageDirSame = Named(new QRadioButton(QStringLiteral("与CSV文件同目录同名"), GbImDir_ImageDir),
                                 QStringLiteral("rbImDir_ImageDirSame"), QStringLiteral("与CSV文件同目录同名"));
    rbImDir_ImageDirSame->setChecked(true);
    rbImDir_ImageDirFix = Named(new QRadioButton(QStringLiteral("与CSV文件同目录，名字为images"), GbImDir_ImageDir),
                                QStringLiteral("rbImDir_ImageDirFix"), QStringLiteral("与CSV文件同目录，名字为images"));
    rbImDir_ImageDirGiven = Named(new QRadioButton(QStringLiteral("指定目录"), GbImDir_ImageDir),
                                  QStringLiteral("rbImDir_ImageDirGiven"), QStringLiteral("指定目录"));
    btnImDir_ImageDir = new ButtonEdit(QStringLiteral("btnImDir_ImageDir"), QStringLiteral("指定的图片目录"),
                                       GbImDir_ImageDir);
    auto *given = new QHBoxLayout;
    given->addWidget(rbImDir_ImageDirGiven);
    given->addWidget(btnImDir_ImageDir, 1);
    auto *gb = new QVBoxLayout(GbImDir_ImageDir);
    gb->setSpacing(2);
    gb->addWidget(rbImDir_ImageDirSame);
    gb->addWidget(rbImDir_ImageDirFix);
    gb->addLayout(given);
    auto *pics = new QVBoxLayout(cxTabSheet5);
    pics->addWidget(chkImDir_ImageCheck);
    pics->addWidget(GbImDir_ImageDir);
    pics->addStretch(1);

    pgcImportDir->addTab(cxTabSheet4, QStringLiteral("子目录选项"));
    pgcImportDir->addTab(cxTabSheet5, QStringLiteral("图片选项"));
    return pgcImportDir;
}

QWidget *TImportDataFrm::buildCategoryGroup()
{
    GbCat = Named(new QGroupBox(QStringLiteral("第二步：选择导入分类")), QStringLiteral("GbCat"),
                  QStringLiteral("第二步：选择导入分类"));
    rbImDir_CatNew = Named(new QRadioButton(QStringLiteral("自动生成新的分类"), GbCat),
                           QStringLiteral("rbImDir_CatNew"), QStringLiteral("自动生成新的分类"));
    rbImDir_CatNew->setChecked(true);
    rbImDir_CatExi = Named(new QRadioButton(QStringLiteral("选择已有的分类"), GbCat),
                           QStringLiteral("rbImDir_CatExi"), QStringLiteral("选择已有的分类"));
    cbbImDir_CatExi = Named(new QComboBox(GbCat), QStringLiteral("cbbImDir_CatExi"), QStringLiteral("已有的分类"));
    cbbImDir_CatExi->setPlaceholderText(QStringLiteral("请选择分类"));
    cbbImDir_CatExi->setMinimumWidth(220);
    chkImDir_CatRep = Named(new QCheckBox(QStringLiteral("使用新的分类名称覆盖已有分类的名称"), GbCat),
                            QStringLiteral("chkImDir_CatRep"), QStringLiteral("使用新的分类名称覆盖已有分类的名称"));
    auto *g = new QGridLayout(GbCat);
    g->setVerticalSpacing(2);
    g->addWidget(rbImDir_CatNew, 0, 0);
    g->addWidget(rbImDir_CatExi, 0, 1);
    g->addWidget(cbbImDir_CatExi, 0, 2);
    g->addWidget(chkImDir_CatRep, 1, 2);
    g->setColumnStretch(3, 1);
    return GbCat;
}

QWidget *TImportDataFrm::buildFolderPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    cxLabel1 = label(QStringLiteral("cxLabel1"), QStringLiteral("第一步：选择导入目录"), page);
    btnImDir = new ButtonEdit(QStringLiteral("btnImDir"), QStringLiteral("导入目录"), page);
    cxLabel1->setBuddy(btnImDir);
    QWidget *options = buildFolderOptions();
    QWidget *category = buildCategoryGroup();

    cxLabel5 = label(QStringLiteral("cxLabel5"), QStringLiteral("第三步："), page);
    cxButton3 = button(QStringLiteral("cxButton3"), QStringLiteral("&Q查询导入文件"), page);
    cxLabel3 = label(QStringLiteral("cxLabel3"),
                     QStringLiteral("结过上面设置后，导入将根据下面表格的设置，可以修改导入信息"), page);
    cxButton4 = button(QStringLiteral("cxButton4"), QStringLiteral("&C清空"), page);
    auto *step3 = new QHBoxLayout;
    step3->addWidget(cxLabel5);
    step3->addWidget(cxButton3);
    step3->addSpacing(8);
    step3->addWidget(cxLabel3, 1);
    step3->addWidget(cxButton4);

    grdImfile = MakePlanGrid(QStringLiteral("grdImfile"), QStringLiteral("导入文件"), AdqIm, page);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addWidget(cxLabel1);
    box->addWidget(btnImDir);
    box->addWidget(options);
    box->addWidget(category);
    box->addLayout(step3);
    box->addWidget(grdImfile, 1);
    return page;
}
