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

    pgcExport = Named(new QTabWidget(this), QStringLiteral("pgcExport"), QStringLiteral("导出方式"));
    tsExFile = buildFilePage();
    tsExDir = buildTreePage();
    pgcExport->addTab(tsExFile, QStringLiteral("导出单个分类"));
    pgcExport->addTab(tsExDir, QStringLiteral("导出多个分类"));

    cxButton1 = button(QStringLiteral("cxButton1"), QStringLiteral("&E导出"), QStringLiteral("导出"), this);
    cxButton1->setDefault(true);
    cxButton2 = button(QStringLiteral("cxButton2"), QStringLiteral("&C取消"), QStringLiteral("取消"), this);
    QWidget *bar = ButtonBar({cxButton1, cxButton2}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(pgcExport, 1);
    box->addWidget(bar);
}

QWidget *TExportDataFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet1"));
    // Built-in values: those the dialog shows when its settings cannot be
    // read.
    cbbExFile_Type = combo(QStringLiteral("cbbExFile_Type"), QStringLiteral("导出格式"), formatItems(), page);
    cbbExFile_Type->setCurrentIndex(2);
    chkExFile_DescDefine = Named(new QCheckBox(QStringLiteral("将商品描述单独保存到的HTML文件"), page),
                                 QStringLiteral("chkExFile_DescDefine"), QStringLiteral("将商品描述单独保存到的HTML文件"));
    chkExFile_DescDefine->setChecked(true);
    cbbExFile_DataCat = Named(new QComboBox(page), QStringLiteral("cbbExFile_DataCat"), QStringLiteral("选择分类"));
    cbbExFile_DataCat->setPlaceholderText(QStringLiteral("请选择分类"));
    cbbExFile_Range = combo(QStringLiteral("cbbExFile_Range"), QStringLiteral("导出范围"),
                            {QStringLiteral("当前分类的数据"), QStringLiteral("勾选的数据")}, page);
    cbbExFile_Range->setCurrentIndex(1);
    btnExFile = new ButtonEdit(QStringLiteral("btnExFile"), QStringLiteral("导出文件名"), page);
    chkExFile_ImageCheck = Named(new QCheckBox(QStringLiteral("导出图片"), page), QStringLiteral("chkExFile_ImageCheck"),
                                 QStringLiteral("导出图片"));
    chkExFile_ImageCheck->setChecked(true);
    cbbExFile_ImageDir = combo(QStringLiteral("cbbExFile_ImageDir"), QStringLiteral("图片目录"),
                               {QStringLiteral("与CSV文件同名"), QStringLiteral("images")}, page);
    cbbExFile_ImageDir->setCurrentIndex(0);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(12);
    g->addWidget(label(QStringLiteral("导出格式"), page, cbbExFile_Type), 0, 0);
    g->addWidget(cbbExFile_Type, 0, 1);
    g->addWidget(chkExFile_DescDefine, 0, 2);
    g->addWidget(label(QStringLiteral("选择分类"), page, cbbExFile_DataCat), 1, 0);
    g->addWidget(cbbExFile_DataCat, 1, 1, 1, 2);
    g->addWidget(label(QStringLiteral("导出范围"), page, cbbExFile_Range), 2, 0);
    g->addWidget(cbbExFile_Range, 2, 1);
    g->addWidget(label(QStringLiteral("导出文件名"), page, btnExFile), 3, 0);
    g->addWidget(btnExFile, 3, 1, 1, 3);
    auto *pictures = new QHBoxLayout;
    pictures->addWidget(chkExFile_ImageCheck);
    pictures->addSpacing(16);
    pictures->addWidget(label(QStringLiteral("图片目录"), page, cbbExFile_ImageDir));
    pictures->addWidget(cbbExFile_ImageDir);
    pictures->addStretch(1);
    g->addLayout(pictures, 4, 1, 1, 3);
    g->setColumnStretch(3, 1);
    cbbExFile_Type->setMinimumWidth(180);
    cbbExFile_DataCat->setMinimumWidth(300);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(16, 16, 16, 16);
    box->addLayout(g);
    box->addStretch(1);
    return page;
}

QWidget *TExportDataFrm::buildTreeOptions()
{
    pgcExportDir = Named(new QTabWidget, QStringLiteral("pgcExportDir"), QStringLiteral("导出选项"));

    auto *cats = new QWidget;
    cats->setObjectName(QStringLiteral("cxTabSheet3"));
    cxTreeView = Named(new QTreeWidget(cats), QStringLiteral("cxTreeView"), QStringLiteral("数据分类"));
    cxTreeView->setHeaderHidden(true);
    cxTreeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnAddCat = button(QStringLiteral("btnAddCat"), QStringLiteral("添加 >"), QStringLiteral("添加到需要导出的分类"), cats);
    btnDelCat = button(QStringLiteral("btnDelCat"), QStringLiteral("< 移除"), QStringLiteral("从需要导出的分类中移除"), cats);
    cxListView = Named(new QTreeWidget(cats), QStringLiteral("cxListView"), QStringLiteral("需要导出的分类"));
    cxListView->setHeaderLabels({QStringLiteral("需要导出的分类")});
    cxListView->setRootIsDecorated(false);
    cxListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(btnAddCat);
    middle->addWidget(btnDelCat);
    middle->addStretch(1);
    auto *catBox = new QHBoxLayout(cats);
    catBox->addWidget(cxTreeView, 1);
    catBox->addLayout(middle);
    catBox->addWidget(cxListView, 1);

    auto *sub = new QWidget;
    sub->setObjectName(QStringLiteral("cxTabSheet4"));
    edtExDir_SubPreDef = Named(new QLineEdit(sub), QStringLiteral("edtExDir_SubPreDef"), QStringLiteral("子目录名称前缀"));
    edtExDir_SubSufDef = Named(new QLineEdit(QStringLiteral("_子目录"), sub), QStringLiteral("edtExDir_SubSufDef"),
                               QStringLiteral("子目录名称后缀"));
    for (QLineEdit *e : {edtExDir_SubPreDef, edtExDir_SubSufDef})
        e->setFixedWidth(110);
    auto *pattern = new QHBoxLayout;
    pattern->addWidget(label(QStringLiteral("子目录名称格式:"), sub, edtExDir_SubPreDef));
    pattern->addWidget(edtExDir_SubPreDef);
    pattern->addWidget(label(QStringLiteral("+"), sub));
    pattern->addWidget(label(QStringLiteral("子分类名称"), sub));
    pattern->addWidget(label(QStringLiteral("+"), sub));
    pattern->addWidget(edtExDir_SubSufDef);
    pattern->addStretch(1);
    RgExDir_Range = new RadioGroup(QStringLiteral("RgExDir_Range"), QStringLiteral("选择导出范围"),
                                   {QStringLiteral("导出全部分类的数据（包含子分类）"), QStringLiteral("只导出主分类的数据"),
                                    QStringLiteral("只导出子分类的数据")},
                                   sub);
    auto *subBox = new QVBoxLayout(sub);
    subBox->addWidget(label(QStringLiteral("说明：程序会将子分类导出到子目录，请指定子目录格式，避免与图片目录重复！"), sub));
    subBox->addLayout(pattern);
    subBox->addWidget(RgExDir_Range);
    subBox->addStretch(1);

    auto *pics = new QWidget;
    pics->setObjectName(QStringLiteral("cxTabSheet5"));
    chkExDir_ImageCheck = Named(new QCheckBox(QStringLiteral("是否导出图片"), pics), QStringLiteral("chkExDir_ImageCheck"),
                                QStringLiteral("是否导出图片"));
    chkExDir_ImageCheck->setChecked(true);
    GbExDir_ImageDir = Named(new QGroupBox(QStringLiteral("图片路径设置"), pics), QStringLiteral("GbExDir_ImageDir"),
                             QStringLiteral("图片路径设置"));
    rbExDir_ImageDirSame = Named(new QRadioButton(QStringLiteral("与CSV文件同目录同名"), GbExDir_ImageDir),
                                 QStringLiteral("rbExDir_ImageDirSame"), QStringLiteral("与CSV文件同目录同名"));
    rbExDir_ImageDirSame->setChecked(true);
    rbExDir_ImageDirFix = Named(new QRadioButton(QStringLiteral("与CSV文件同目录，名字为images"), GbExDir_ImageDir),
                                QStringLiteral("rbExDir_ImageDirFix"), QStringLiteral("与CSV文件同目录，名字为images"));
    rbExDir_ImageDirGiven = Named(new QRadioButton(QStringLiteral("指定目录"), GbExDir_ImageDir),
                                  QStringLiteral("rbExDir_ImageDirGiven"), QStringLiteral("指定目录"));
    btnExDir_ImageDir = new ButtonEdit(QStringLiteral("btnExDir_ImageDir"), QStringLiteral("指定的图片目录"), GbExDir_ImageDir);
    auto *given = new QHBoxLayout;
    given->addWidget(rbExDir_ImageDirGiven);
    given->addWidget(btnExDir_ImageDir, 1);
    auto *gb = new QVBoxLayout(GbExDir_ImageDir);
    gb->setSpacing(2);
    gb->addWidget(rbExDir_ImageDirSame);
    gb->addWidget(rbExDir_ImageDirFix);
    gb->addLayout(given);
    auto *picBox = new QVBoxLayout(pics);
    picBox->addWidget(chkExDir_ImageCheck);
    picBox->addWidget(GbExDir_ImageDir);
    picBox->addStretch(1);

    pgcExportDir->addTab(cats, QStringLiteral("导出分类"));
    pgcExportDir->addTab(sub, QStringLiteral("子分类选项"));
    pgcExportDir->addTab(pics, QStringLiteral("图片选项"));
    return pgcExportDir;
}

QWidget *TExportDataFrm::buildTreePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("cxTabSheet2"));
    cbbExDir_Type = combo(QStringLiteral("cbbExDir_Type"), QStringLiteral("导出格式"), formatItems(), page);
    cbbExDir_Type->setCurrentIndex(2);
    cbbExDir_Type->setMinimumWidth(180);
    chkExDir_DescDefine = Named(new QCheckBox(QStringLiteral("将商品描述单独保存到的HTML文件"), page),
                                QStringLiteral("chkExDir_DescDefine"), QStringLiteral("将商品描述单独保存到的HTML文件"));
    chkExDir_DescDefine->setChecked(true);
    auto *step1 = new QHBoxLayout;
    step1->addWidget(label(QStringLiteral("第一步：请选择导出格式"), page, cbbExDir_Type));
    step1->addWidget(cbbExDir_Type);
    step1->addSpacing(12);
    step1->addWidget(chkExDir_DescDefine);
    step1->addStretch(1);

    QWidget *options = buildTreeOptions();

    btnExDir = new ButtonEdit(QStringLiteral("btnExDir"), QStringLiteral("导出目录"), page);
    auto *step3 = new QHBoxLayout;
    step3->addWidget(label(QStringLiteral("第三步：请选择导出目录"), page, btnExDir));
    step3->addWidget(btnExDir, 1);

    cxButton3 = button(QStringLiteral("cxButton3"), QStringLiteral("&Q查询导出文件"), QStringLiteral("查询导出文件"), page);
    cxButton4 = button(QStringLiteral("cxButton4"), QStringLiteral("&C清空"), QStringLiteral("清空"), page);
    auto *step4 = new QHBoxLayout;
    step4->addWidget(label(QStringLiteral("第四步："), page));
    step4->addWidget(cxButton3);
    step4->addSpacing(8);
    step4->addWidget(label(QStringLiteral("结过上面设置后，导出将根据下面表格的设置，可以修改导出信息"), page), 1);
    step4->addWidget(cxButton4);

    grdExfile = MakePlanGrid(QStringLiteral("grdExfile"), QStringLiteral("导出文件"), AdqEx, page);

    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    box->addLayout(step1);
    box->addWidget(label(QStringLiteral("第二步：请选择需要导出的分类，可以选择多个分类一起导出到指定文件夹"), page));
    box->addWidget(options, 3);
    box->addLayout(step3);
    box->addLayout(step4);
    box->addWidget(grdExfile, 2);
    return page;
}
