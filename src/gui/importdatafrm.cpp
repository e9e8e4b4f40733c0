// The import dialog: opening and closing with the IMPORT settings, the
// enabling rules, the file and folder pickers.
#include "importdatafrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "categorytree.h"
#include "common/settings.h"
#include "database/tdm.h"
#include "dialogwidgets.h"
#include "import/importrun.h"
#include "plangrid.h"
#include "prompt.h"

TImportDataFrm::TImportDataFrm(TDm &dm, TMainFrm *mainFrm, QWidget *parent)
    : QDialog(parent), dm_(dm), mainFrm_(mainFrm)
{
    AdqIm = new PlanGridModel(dm_, DoAccess::PlanTable::Import, this);
    buildLayout();
    SetKind(TableKind::Taobao4);

    for (QCheckBox *c : {chkImFile_ImageCheck, chkImDir_ImageCheck, chkImFile_CatRep, chkImDir_CatRep})
        connect(c, &QCheckBox::toggled, this, &TImportDataFrm::UpdateEnabling);
    for (QRadioButton *r : {rbImFile_CatNew, rbImFile_CatExi, rbImDir_CatNew, rbImDir_CatExi, rbImDir_ImageDirSame,
                            rbImDir_ImageDirFix, rbImDir_ImageDirGiven})
        connect(r, &QRadioButton::toggled, this, &TImportDataFrm::UpdateEnabling);
    connect(btnImFile, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::btnImFileButtonClick);
    connect(btnImFile_ImageDir, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::btnImFile_ImageDirButtonClick);
    connect(btnImDir, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::btnImDirButtonClick);
    connect(btnImDir_ImageDir, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::btnImDir_ImageDirButtonClick);
    connect(cxButton3, &QPushButton::clicked, this, &TImportDataFrm::cxButton3Click);
    connect(cxButton4, &QPushButton::clicked, this, &TImportDataFrm::cxButton4Click);
    connect(cxButton1, &QPushButton::clicked, this, &TImportDataFrm::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(AdqIm, &PlanGridModel::PostFailed, this, [this](const QString &message) {
        ShowError(this, windowTitle(), QStringLiteral("保存导入信息失败，原因：") + message);
    });
    UpdateEnabling();
}

TImportDataFrm::~TImportDataFrm() = default;

void TImportDataFrm::SetKind(TableKind kind)
{
    kind_ = kind;
    const QString caption = kind == TableKind::Paipai
        ? QStringLiteral("导入数据选项—>请选择拍拍助理CSV文件(目录)导入")
        : QStringLiteral("导入数据选项—>请选择淘宝助理CSV文件(目录)导入");
    setWindowTitle(caption);
    setAccessibleName(caption);
}

void TImportDataFrm::FormCreate()
{
    // Built-in values stay in the controls when the settings cannot be read.
    if (LoadSettings(sgImport))
        loadControls();
    else
        ShowError(this, windowTitle(), SettingsLoadFailedText());

    cbbImFile_CatExi->clear();
    cbbImDir_CatExi->clear();
    try {
        FillCategoryCombo(dm_, cbbImFile_CatExi, false, false);
        FillCategoryCombo(dm_, cbbImDir_CatExi, false, true);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), QStringLiteral("读取分类失败，原因：") + e.message());
    }
    // Nothing is chosen until the seller chooses.
    cbbImFile_CatExi->setCurrentIndex(-1);
    cbbImDir_CatExi->setCurrentIndex(-1);
    // "选择已有的分类" needs a category to choose from.
    if (cbbImFile_CatExi->count() == 0)
        rbImFile_CatNew->setChecked(true);
    if (cbbImDir_CatExi->count() == 0)
        rbImDir_CatNew->setChecked(true);
    UpdateEnabling();
    reloadPlan();
    target_ = 0;
}

void TImportDataFrm::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    AdqIm->Close();
    saveControls();
    if (!SaveSettings(sgImport))
        ShowError(this, windowTitle(), SettingsSaveFailedText());
}

void TImportDataFrm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TImportDataFrm::loadControls()
{
    const ImportSettings &s = Settings().IMPORT;
    pgcImport->setCurrentIndex(qBound(0, s.ImportPageIndex, pgcImport->count() - 1));
    pgcImportDir->setCurrentIndex(qBound(0, s.ImportDirPageIndex, pgcImportDir->count() - 1));
    (s.ImCatSel != 0 ? rbImFile_CatExi : rbImFile_CatNew)->setChecked(true);
    chkImFile_CatRep->setChecked(s.ImRepCat);
    btnImFile->setText(s.ImFileName);
    chkImFile_ImageCheck->setChecked(s.ImImageCheck);
    btnImFile_ImageDir->setText(s.ImImageDir);
    btnImDir->setText(s.ImDirName);
    edtImDir_SubPreDef->setText(s.ImDir_SubPreDef);
    edtImDir_SubSufDef->setText(s.ImDir_SubSufDef);
    btnImDir_ImageDir->setText(s.ImDir_ImageDir);
    (s.ImDir_CatSel != 0 ? rbImDir_CatExi : rbImDir_CatNew)->setChecked(true);
    RgImDir_Range->SetItemIndex(s.ImDir_Range);
    chkImDir_CatRep->setChecked(s.ImDir_CatRep);
    // One of the three picture-folder choices; the first that is set.
    if (s.ImDir_ImageDirSame)
        rbImDir_ImageDirSame->setChecked(true);
    else if (s.ImDir_ImageDirFix)
        rbImDir_ImageDirFix->setChecked(true);
    else if (s.ImDir_ImageDirGiven)
        rbImDir_ImageDirGiven->setChecked(true);
    else
        rbImDir_ImageDirSame->setChecked(true);
    chkImDir_ImageCheck->setChecked(s.ImDir_ImageCheck);
    UpdateEnabling();
}

void TImportDataFrm::saveControls()
{
    ImportSettings &s = Settings().IMPORT;
    s.ImportPageIndex = pgcImport->currentIndex();
    s.ImportDirPageIndex = pgcImportDir->currentIndex();
    s.ImCatSel = rbImFile_CatExi->isChecked() ? 1 : 0;
    s.ImRepCat = chkImFile_CatRep->isChecked();
    s.ImFileName = btnImFile->text();
    s.ImImageCheck = chkImFile_ImageCheck->isChecked();
    s.ImImageDir = btnImFile_ImageDir->text();
    s.ImDirName = btnImDir->text();
    s.ImDir_SubPreDef = edtImDir_SubPreDef->text();
    s.ImDir_SubSufDef = edtImDir_SubSufDef->text();
    s.ImDir_ImageDir = btnImDir_ImageDir->text();
    s.ImDir_CatSel = rbImDir_CatExi->isChecked() ? 1 : 0;
    s.ImDir_Range = RgImDir_Range->ItemIndex();
    s.ImDir_CatRep = chkImDir_CatRep->isChecked();
    s.ImDir_ImageDirSame = rbImDir_ImageDirSame->isChecked();
    s.ImDir_ImageDirFix = rbImDir_ImageDirFix->isChecked();
    s.ImDir_ImageDirGiven = rbImDir_ImageDirGiven->isChecked();
    s.ImDir_ImageCheck = chkImDir_ImageCheck->isChecked();
}

void TImportDataFrm::UpdateEnabling()
{
    // Single file.
    btnImFile_ImageDir->setEnabled(chkImFile_ImageCheck->isChecked());
    rbImFile_CatExi->setEnabled(cbbImFile_CatExi->count() > 0);
    cbbImFile_CatExi->setEnabled(rbImFile_CatExi->isChecked());
    chkImFile_CatRep->setEnabled(rbImFile_CatExi->isChecked());
    // Folder.
    const bool pictures = chkImDir_ImageCheck->isChecked();
    GbImDir_ImageDir->setEnabled(pictures);
    for (QRadioButton *r : {rbImDir_ImageDirSame, rbImDir_ImageDirFix, rbImDir_ImageDirGiven})
        r->setEnabled(pictures);
    btnImDir_ImageDir->setEnabled(pictures && rbImDir_ImageDirGiven->isChecked());
    rbImDir_CatExi->setEnabled(cbbImDir_CatExi->count() > 0);
    cbbImDir_CatExi->setEnabled(rbImDir_CatExi->isChecked());
    chkImDir_CatRep->setEnabled(rbImDir_CatExi->isChecked());
}

void TImportDataFrm::btnImFileButtonClick()
{
    const QString chosen =
        Prompts().PickFile(this, QStringLiteral("选择导入文件"), CsvPickerFilter(), btnImFile->text(), false);
    if (chosen.isEmpty())
        return;
    const QString path = WithCsvExtension(chosen);
    btnImFile->setText(path);
    // The package's own picture folder when it is there.
    btnImFile_ImageDir->setText(DefaultPictureDir(path));
}

QString TImportDataFrm::pickFolder(const QString &start)
{
    return Prompts().PickFolder(this, QStringLiteral("选择目录"), start);
}

void TImportDataFrm::btnImFile_ImageDirButtonClick()
{
    const QString chosen = pickFolder(btnImFile_ImageDir->text());
    if (!chosen.isEmpty())
        btnImFile_ImageDir->setText(chosen);
}

void TImportDataFrm::btnImDirButtonClick()
{
    const QString chosen = pickFolder(btnImDir->text());
    if (!chosen.isEmpty())
        btnImDir->setText(chosen);
}

void TImportDataFrm::btnImDir_ImageDirButtonClick()
{
    const QString chosen = pickFolder(btnImDir_ImageDir->text());
    if (!chosen.isEmpty())
        btnImDir_ImageDir->setText(chosen);
}
