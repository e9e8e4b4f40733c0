// The export dialog: opening and closing with the EXPORT settings, the
// enabling rules, the pickers and the list of categories to export.
#include "exportdatafrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "categorytree.h"
#include "common/filehelpers.h"
#include "common/settings.h"
#include "database/tdm.h"
#include "dialogwidgets.h"
#include "export/exportplan.h"
#include "mainfrm.h"
#include "plangrid.h"
#include "prompt.h"

namespace {

constexpr int kPaipaiIndex = 2;
constexpr int kGenericIndex = 3;

void setIndex(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

// The single export's path as the settings keep it: the folder (with its
// trailing separator) and the file name.
void splitPath(const QString &path, QString *folder, QString *name)
{
    const qsizetype cut = path.lastIndexOf(u'/');
    *folder = path.left(cut + 1);
    *name = path.mid(cut + 1);
}

} // namespace

TExportDataFrm::TExportDataFrm(TDm &dm, TMainFrm *mainFrm, QWidget *parent)
    : QDialog(parent), dm_(dm), mainFrm_(mainFrm)
{
    AdqEx = new PlanGridModel(dm_, DoAccess::PlanTable::Export, this);
    buildLayout();
    btnExFile->setText(QDir::currentPath() + u'/' + DefaultExportFileName(QString()));

    for (QComboBox *c : {cbbExFile_Type, cbbExDir_Type})
        connect(c, &QComboBox::currentIndexChanged, this, &TExportDataFrm::UpdateEnabling);
    for (QCheckBox *c : {chkExFile_ImageCheck, chkExFile_DescDefine, chkExDir_ImageCheck})
        connect(c, &QCheckBox::toggled, this, &TExportDataFrm::UpdateEnabling);
    for (QRadioButton *r : {rbExDir_ImageDirSame, rbExDir_ImageDirFix, rbExDir_ImageDirGiven})
        connect(r, &QRadioButton::toggled, this, &TExportDataFrm::UpdateEnabling);
    connect(btnExFile, &ButtonEdit::ButtonClicked, this, &TExportDataFrm::btnExFileButtonClick);
    connect(btnExDir, &ButtonEdit::ButtonClicked, this, &TExportDataFrm::btnExDirButtonClick);
    connect(btnExDir_ImageDir, &ButtonEdit::ButtonClicked, this, &TExportDataFrm::btnExDir_ImageDirButtonClick);
    connect(btnAddCat, &QPushButton::clicked, this, &TExportDataFrm::btnAddCatClick);
    connect(btnDelCat, &QPushButton::clicked, this, &TExportDataFrm::btnDelCatClick);
    cxTreeView->setExpandsOnDoubleClick(false);
    // A double click works on the item under the mouse, as the buttons work
    // on the selection.
    connect(cxTreeView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        item->setSelected(true);
        btnAddCatClick();
    });
    connect(cxListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        item->setSelected(true);
        btnDelCatClick();
    });
    connect(cxButton3, &QPushButton::clicked, this, &TExportDataFrm::cxButton3Click);
    connect(cxButton4, &QPushButton::clicked, this, &TExportDataFrm::cxButton4Click);
    connect(cxButton1, &QPushButton::clicked, this, &TExportDataFrm::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(AdqEx, &PlanGridModel::PostFailed, this, [this](const QString &message) {
        ShowError(this, windowTitle(), QStringLiteral("保存导出信息失败，原因：") + message);
    });
    UpdateEnabling();
}

TExportDataFrm::~TExportDataFrm() = default;

void TExportDataFrm::FormCreate()
{
    fillCategories();
    // Built-in values stay in the controls when the settings cannot be read.
    if (LoadSettings(sgExport))
        loadControls();
    else
        ShowError(this, windowTitle(), SettingsLoadFailedText());
    UpdateEnabling();
    reloadPlan();
}

void TExportDataFrm::fillCategories()
{
    cbbExFile_DataCat->clear();
    try {
        FillCategoryCombo(dm_, cbbExFile_DataCat, true, false);
        const TCategory *selected = mainFrm_ ? mainFrm_->SelectedCategory() : nullptr;
        cbbExFile_DataCat->setCurrentIndex(cbbExFile_DataCat->count() > 0 ? 0 : -1);
        if (selected)
            SelectComboCategory(selected->cID, cbbExFile_DataCat);
        bool ready = false;
        ReloadCategoryTree(dm_, cxTreeView, ready);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), QStringLiteral("读取分类失败，原因：") + e.message());
    }
}

void TExportDataFrm::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    AdqEx->Close();
    saveControls();
    if (!SaveSettings(sgExport))
        ShowError(this, windowTitle(), SettingsSaveFailedText());
}

void TExportDataFrm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TExportDataFrm::loadControls()
{
    const ExportSettings &s = Settings().EXPORT;
    pgcExport->setCurrentIndex(qBound(0, s.ExportPageIndex, pgcExport->count() - 1));
    pgcExportDir->setCurrentIndex(qBound(0, s.ExportDirPageIndex, pgcExportDir->count() - 1));
    setIndex(cbbExFile_Type, s.ExFormat);
    chkExFile_DescDefine->setChecked(s.ExDescDefine);
    setIndex(cbbExFile_Range, s.ExRange);
    const QString folder = s.ExFilePath.isEmpty() ? QDir::currentPath() + u'/' : s.ExFilePath;
    btnExFile->setText(folder + DefaultExportFileName(s.ExFileName));
    chkExFile_ImageCheck->setChecked(s.ExImageCheck);
    setIndex(cbbExFile_ImageDir, s.ExImageDir);

    btnExDir->setText(s.ExDirName);
    edtExDir_SubPreDef->setText(s.ExDir_SubPreDef);
    edtExDir_SubSufDef->setText(s.ExDir_SubSufDef);
    btnExDir_ImageDir->setText(s.ExDir_ImageDir);
    setIndex(cbbExDir_Type, s.ExDir_Type);
    chkExDir_DescDefine->setChecked(s.ExDir_DescDefine);
    RgExDir_Range->SetItemIndex(s.ExDir_Range);
    if (s.ExDir_ImageDirSame)
        rbExDir_ImageDirSame->setChecked(true);
    else if (s.ExDir_ImageDirFix)
        rbExDir_ImageDirFix->setChecked(true);
    else if (s.ExDir_ImageDirGiven)
        rbExDir_ImageDirGiven->setChecked(true);
    else
        rbExDir_ImageDirSame->setChecked(true);
    chkExDir_ImageCheck->setChecked(s.ExDir_ImageCheck);
}

void TExportDataFrm::saveControls()
{
    ExportSettings &s = Settings().EXPORT;
    s.ExportPageIndex = pgcExport->currentIndex();
    s.ExportDirPageIndex = pgcExportDir->currentIndex();
    s.ExFormat = cbbExFile_Type->currentIndex();
    s.ExDescDefine = chkExFile_DescDefine->isChecked();
    s.ExRange = cbbExFile_Range->currentIndex();
    splitPath(btnExFile->text().trimmed(), &s.ExFilePath, &s.ExFileName);
    s.ExImageCheck = chkExFile_ImageCheck->isChecked();
    s.ExImageDir = cbbExFile_ImageDir->currentIndex();

    s.ExDirName = btnExDir->text();
    s.ExDir_SubPreDef = edtExDir_SubPreDef->text();
    s.ExDir_SubSufDef = edtExDir_SubSufDef->text();
    s.ExDir_ImageDir = btnExDir_ImageDir->text();
    s.ExDir_Type = cbbExDir_Type->currentIndex();
    s.ExDir_DescDefine = chkExDir_DescDefine->isChecked();
    s.ExDir_Range = RgExDir_Range->ItemIndex();
    s.ExDir_ImageDirSame = rbExDir_ImageDirSame->isChecked();
    s.ExDir_ImageDirFix = rbExDir_ImageDirFix->isChecked();
    s.ExDir_ImageDirGiven = rbExDir_ImageDirGiven->isChecked();
    s.ExDir_ImageCheck = chkExDir_ImageCheck->isChecked();
}

void TExportDataFrm::UpdateEnabling()
{
    // First page. The Paipai assistant finds a package's pictures only in
    // the folder named like it.
    chkExFile_DescDefine->setEnabled(cbbExFile_Type->currentIndex() == kGenericIndex);
    if (cbbExFile_Type->currentIndex() == kPaipaiIndex) {
        cbbExFile_ImageDir->setCurrentIndex(0);
        cbbExFile_ImageDir->setEnabled(false);
    } else {
        cbbExFile_ImageDir->setEnabled(chkExFile_ImageCheck->isChecked());
    }
    // Second page.
    chkExDir_DescDefine->setEnabled(cbbExDir_Type->currentIndex() == kGenericIndex);
    const bool paipai = cbbExDir_Type->currentIndex() == kPaipaiIndex;
    if (paipai)
        rbExDir_ImageDirSame->setChecked(true);
    for (QRadioButton *r : {rbExDir_ImageDirSame, rbExDir_ImageDirFix, rbExDir_ImageDirGiven})
        r->setEnabled(!paipai && chkExDir_ImageCheck->isChecked());
    btnExDir_ImageDir->setEnabled(rbExDir_ImageDirGiven->isEnabled() && rbExDir_ImageDirGiven->isChecked());
}

void TExportDataFrm::btnExFileButtonClick()
{
    const QString chosen =
        Prompts().PickFile(this, QStringLiteral("导出文件名"), CsvPickerFilter(), btnExFile->text(), true);
    if (!chosen.isEmpty())
        btnExFile->setText(WithCsvExtension(chosen));
}

void TExportDataFrm::btnExDirButtonClick()
{
    const QString chosen = Prompts().PickFolder(this, QStringLiteral("选择导出目录"), btnExDir->text());
    if (!chosen.isEmpty())
        btnExDir->setText(chosen);
}

void TExportDataFrm::btnExDir_ImageDirButtonClick()
{
    const QString chosen = Prompts().PickFolder(this, QStringLiteral("选择图片目录"), btnExDir_ImageDir->text());
    if (!chosen.isEmpty())
        btnExDir_ImageDir->setText(chosen);
}

void TExportDataFrm::btnAddCatClick()
{
    // In tree order, whatever order they were selected in.
    for (QTreeWidgetItemIterator it(cxTreeView, QTreeWidgetItemIterator::Selected); *it; ++it)
        if (const TCategory *c = CategoryOf(*it))
            AddToExportList(exportList_, *c);
    syncList();
}

void TExportDataFrm::btnDelCatClick()
{
    for (QTreeWidgetItem *item : cxListView->selectedItems()) {
        const int cID = item->data(0, Qt::UserRole).toInt();
        exportList_.removeIf([cID](const TCategory &c) { return c.cID == cID; });
    }
    syncList();
}

void TExportDataFrm::syncList()
{
    // The list shows the chosen categories with the text and picture of
    // their tree nodes.
    QHash<int, QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(cxTreeView); *it; ++it)
        if (const TCategory *c = CategoryOf(*it))
            nodes.insert(c->cID, *it);
    cxListView->clear();
    for (const TCategory &c : std::as_const(exportList_)) {
        auto *item = new QTreeWidgetItem(cxListView);
        QTreeWidgetItem *node = nodes.value(c.cID);
        item->setText(0, node ? node->text(0) : c.cName);
        item->setData(0, Qt::AccessibleTextRole, item->text(0));
        if (node)
            item->setIcon(0, node->icon(0));
        item->setData(0, Qt::UserRole, c.cID);
    }
}
