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

TImportDataFrm::TImportDataFrm(TDm &dm, DataDialogHooks hooks, QWidget *parent)
    : DataDialog(dm, DoAccess::PlanTable::Import, sgImport, std::move(hooks), parent)
{
    buildLayout();
    SetKind(1);

    for (QCheckBox *c : {filePicturesCheck, folderPicturesCheck, fileRenameCheck, folderRenameCheck})
        connect(c, &QCheckBox::toggled, this, &TImportDataFrm::updateEnabling);
    for (QRadioButton *r : {fileNewCategoryRadio, fileExistingCategoryRadio, folderNewCategoryRadio,
                            folderExistingCategoryRadio, pictureSameNameRadio, pictureImagesRadio, pictureGivenRadio})
        connect(r, &QRadioButton::toggled, this, &TImportDataFrm::updateEnabling);
    connect(importFileEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickImportFile);
    connect(pictureFolderEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickPictureFolder);
    connect(importFolderEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickImportFolder);
    connect(givenPictureFolderEdit, &ButtonEdit::ButtonClicked, this, &TImportDataFrm::pickGivenPictureFolder);
    connect(scanButton, &QPushButton::clicked, this, &TImportDataFrm::scanFolder);
    connect(clearPlanButton, &QPushButton::clicked, this, &TImportDataFrm::clearPlan);
    connect(importButton, &QPushButton::clicked, this, &TImportDataFrm::startImport);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    updateEnabling();
}

TImportDataFrm::~TImportDataFrm() = default;

void TImportDataFrm::SetKind(TableKind kind)
{
    kind_ = kind;
    const QString caption = kind == 3 ? QStringLiteral("导入数据选项—>请选择拍拍助理CSV文件(目录)导入")
                                      : QStringLiteral("导入数据选项—>请选择淘宝助理CSV文件(目录)导入");
    setWindowTitle(caption);
    setAccessibleName(caption);
}

void TImportDataFrm::FormCreate()
{
    loadSettings();

    fileCategoryCombo->clear();
    folderCategoryCombo->clear();
    try {
        FillCategoryCombo(dm_, fileCategoryCombo, false, false);
        FillCategoryCombo(dm_, folderCategoryCombo, false, true);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), QStringLiteral("读取分类失败，原因：") + e.message());
    }
    // Nothing is chosen until the seller chooses.
    fileCategoryCombo->setCurrentIndex(-1);
    folderCategoryCombo->setCurrentIndex(-1);
    // "选择已有的分类" needs a category to choose from.
    if (fileCategoryCombo->count() == 0)
        fileNewCategoryRadio->setChecked(true);
    if (folderCategoryCombo->count() == 0)
        folderNewCategoryRadio->setChecked(true);
    updateEnabling();
    reloadPlan();
    target_ = 0;
}

void TImportDataFrm::loadControls()
{
    const ImportSettings &s = Settings().IMPORT;
    pageTabs->setCurrentIndex(qBound(0, s.ImportPageIndex, pageTabs->count() - 1));
    folderOptionTabs->setCurrentIndex(qBound(0, s.ImportDirPageIndex, folderOptionTabs->count() - 1));
    (s.ImCatSel != 0 ? fileExistingCategoryRadio : fileNewCategoryRadio)->setChecked(true);
    fileRenameCheck->setChecked(s.ImRepCat);
    importFileEdit->setText(s.ImFileName);
    filePicturesCheck->setChecked(s.ImImageCheck);
    pictureFolderEdit->setText(s.ImImageDir);
    importFolderEdit->setText(s.ImDirName);
    subfolderPrefixEdit->setText(s.ImDir_SubPreDef);
    subfolderSuffixEdit->setText(s.ImDir_SubSufDef);
    givenPictureFolderEdit->setText(s.ImDir_ImageDir);
    (s.ImDir_CatSel != 0 ? folderExistingCategoryRadio : folderNewCategoryRadio)->setChecked(true);
    folderRangeGroup->SetItemIndex(s.ImDir_Range);
    folderRenameCheck->setChecked(s.ImDir_CatRep);
    // One of the three picture-folder choices; the first that is set.
    if (s.ImDir_ImageDirSame)
        pictureSameNameRadio->setChecked(true);
    else if (s.ImDir_ImageDirFix)
        pictureImagesRadio->setChecked(true);
    else if (s.ImDir_ImageDirGiven)
        pictureGivenRadio->setChecked(true);
    else
        pictureSameNameRadio->setChecked(true);
    folderPicturesCheck->setChecked(s.ImDir_ImageCheck);
    updateEnabling();
}

void TImportDataFrm::saveControls()
{
    ImportSettings &s = Settings().IMPORT;
    s.ImportPageIndex = pageTabs->currentIndex();
    s.ImportDirPageIndex = folderOptionTabs->currentIndex();
    s.ImCatSel = fileExistingCategoryRadio->isChecked() ? 1 : 0;
    s.ImRepCat = fileRenameCheck->isChecked();
    s.ImFileName = importFileEdit->text();
    s.ImImageCheck = filePicturesCheck->isChecked();
    s.ImImageDir = pictureFolderEdit->text();
    s.ImDirName = importFolderEdit->text();
    s.ImDir_SubPreDef = subfolderPrefixEdit->text();
    s.ImDir_SubSufDef = subfolderSuffixEdit->text();
    s.ImDir_ImageDir = givenPictureFolderEdit->text();
    s.ImDir_CatSel = folderExistingCategoryRadio->isChecked() ? 1 : 0;
    s.ImDir_Range = folderRangeGroup->ItemIndex();
    s.ImDir_CatRep = folderRenameCheck->isChecked();
    s.ImDir_ImageDirSame = pictureSameNameRadio->isChecked();
    s.ImDir_ImageDirFix = pictureImagesRadio->isChecked();
    s.ImDir_ImageDirGiven = pictureGivenRadio->isChecked();
    s.ImDir_ImageCheck = folderPicturesCheck->isChecked();
}

void TImportDataFrm::updateEnabling()
{
    // Single file.
    pictureFolderEdit->setEnabled(filePicturesCheck->isChecked());
    fileExistingCategoryRadio->setEnabled(fileCategoryCombo->count() > 0);
    fileCategoryCombo->setEnabled(fileExistingCategoryRadio->isChecked());
    fileRenameCheck->setEnabled(fileExistingCategoryRadio->isChecked());
    // Folder.
    const bool pictures = folderPicturesCheck->isChecked();
    folderPictureModeGroup->setEnabled(pictures);
    for (QRadioButton *r : {pictureSameNameRadio, pictureImagesRadio, pictureGivenRadio})
        r->setEnabled(pictures);
    givenPictureFolderEdit->setEnabled(pictures && pictureGivenRadio->isChecked());
    folderExistingCategoryRadio->setEnabled(folderCategoryCombo->count() > 0);
    folderCategoryCombo->setEnabled(folderExistingCategoryRadio->isChecked());
    folderRenameCheck->setEnabled(folderExistingCategoryRadio->isChecked());
}

void TImportDataFrm::pickImportFile()
{
    const QString chosen =
        Prompts().PickFile(this, QStringLiteral("选择导入文件"), CsvPickerFilter(), importFileEdit->text(), false);
    if (chosen.isEmpty())
        return;
    const QString path = WithCsvExtension(chosen);
    importFileEdit->setText(path);
    // The package's own picture folder when it is there.
    pictureFolderEdit->setText(DefaultPictureDir(path));
}

QString TImportDataFrm::pickFolder(const QString &start)
{
    return Prompts().PickFolder(this, QStringLiteral("选择目录"), start);
}

void TImportDataFrm::pickPictureFolder()
{
    const QString chosen = pickFolder(pictureFolderEdit->text());
    if (!chosen.isEmpty())
        pictureFolderEdit->setText(chosen);
}

void TImportDataFrm::pickImportFolder()
{
    const QString chosen = pickFolder(importFolderEdit->text());
    if (!chosen.isEmpty())
        importFolderEdit->setText(chosen);
}

void TImportDataFrm::pickGivenPictureFolder()
{
    const QString chosen = pickFolder(givenPictureFolderEdit->text());
    if (!chosen.isEmpty())
        givenPictureFolderEdit->setText(chosen);
}
