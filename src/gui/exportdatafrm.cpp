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
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "categorytree.h"
#include "common/filehelpers.h"
#include "common/settings.h"
#include "database/tdm.h"
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "export/exportplan.h"
#include "plangrid.h"
#include "prompt.h"

namespace {

// These are positions in the format combos. The Paipai format forces pictures into the
// package-named folder, and only the generic format offers separate description files.
constexpr int kPaipaiIndex = 2;
constexpr int kGenericIndex = 3;

void setIndex(QComboBox *combo, int index)
{
    // Stored settings may hold any number. An index of -1 or one past the end, such as 7 in a
    // four-item combo, selects the first item.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

// The single export's path as the settings keep it: the folder (with its
// trailing separator) and the file name.
void splitPath(const QString &path, QString *folder, QString *name)
{
    // With no '/', cut is -1, so the folder is empty and the name is the whole path.
    // "/data/out/a.csv" gives "/data/out/" and "a.csv".
    const qsizetype cut = path.lastIndexOf(u'/');
    *folder = path.left(cut + 1);
    *name = path.mid(cut + 1);
}

// The folder of the single export until one is kept: the user's documents
// (the current folder may be anything, a program folder or a checkout).
QString defaultExportFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is used when the platform reports no documents folder. The trailing '/' lets
    // a file name be appended directly.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder + u'/';
}

// A check box that applies only to some choices: where it does not apply it
// is greyed out and empty, and the seller's choice comes back with it.
void showWhereItApplies(QCheckBox *box, bool applies, bool wanted)
{
    // Blocking signals keeps the forced unchecking from reaching the toggled handlers, so the
    // choice stored in fileSeparateDesc_ or treeSeparateDesc_ is kept for when the box applies
    // again.
    const QSignalBlocker quiet(box);
    box->setEnabled(applies);
    box->setChecked(applies && wanted);
}

} // namespace

TExportDataFrm::TExportDataFrm(TDm &dm, DataDialogHooks hooks, QWidget *parent)
    : DataDialog(dm, DoAccess::PlanTable::Export, sgExport, std::move(hooks), parent)
{
    buildLayout();
    // This default path fills the field until FormCreate loads the settings.
    exportFileEdit->setText(defaultExportFolder() + DefaultExportFileName(QString()));

    for (QComboBox *c : {fileFormatCombo, treeFormatCombo})
        connect(c, &QComboBox::currentIndexChanged, this, &TExportDataFrm::updateEnabling);
    for (QCheckBox *c : {filePicturesCheck, treePicturesCheck})
        connect(c, &QCheckBox::toggled, this, &TExportDataFrm::updateEnabling);
    // Only a change made while the box is enabled counts as the seller's choice; states forced by
    // updateEnabling are not stored.
    connect(fileSeparateDescCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (fileSeparateDescCheck->isEnabled())
            fileSeparateDesc_ = on;
    });
    connect(treeSeparateDescCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (treeSeparateDescCheck->isEnabled())
            treeSeparateDesc_ = on;
    });
    for (QRadioButton *r : {pictureMode.sameName, pictureMode.images, pictureMode.given})
        connect(r, &QRadioButton::toggled, this, &TExportDataFrm::updateEnabling);
    connect(exportFileEdit, &ButtonEdit::ButtonClicked, this, &TExportDataFrm::pickExportFile);
    connect(exportFolderEdit, &ButtonEdit::ButtonClicked, this, &TExportDataFrm::pickExportFolder);
    connect(pictureMode.folder, &ButtonEdit::ButtonClicked, this, &TExportDataFrm::pickGivenPictureFolder);
    connect(addCategoryButton, &QPushButton::clicked, this, &TExportDataFrm::addCategories);
    connect(removeCategoryButton, &QPushButton::clicked, this, &TExportDataFrm::removeCategories);
    // This is turned off so that a double click on a node with children adds the category instead
    // of also expanding or collapsing the node.
    categoryTree->setExpandsOnDoubleClick(false);
    // A double click works on the item under the mouse, as the buttons work
    // on the selection.
    connect(categoryTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        item->setSelected(true);
        addCategories();
    });
    connect(chosenList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        item->setSelected(true);
        removeCategories();
    });
    connect(planButton, &QPushButton::clicked, this, &TExportDataFrm::planExport);
    connect(clearPlanButton, &QPushButton::clicked, this, &TExportDataFrm::clearPlan);
    allowRowRemoval(planGrid, QStringLiteral("actExFileRemove"));
    connect(exportButton, &QPushButton::clicked, this, &TExportDataFrm::startExport);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Running the rules once here makes the controls match the default combo indexes before any
    // setting is loaded.
    updateEnabling();
}

TExportDataFrm::~TExportDataFrm() = default;

void TExportDataFrm::FormCreate()
{
    // Categories come first so that the combo and tree are filled before the settings pick
    // indexes. updateEnabling then runs explicitly, because a combo whose index does not change
    // emits no signal, and loadControls restores the separate-description choices only after the
    // format combos.
    fillCategories();
    loadSettings();
    updateEnabling();
    reloadPlan();
}

void TExportDataFrm::fillCategories()
{
    categoryCombo->clear();
    try {
        FillCategoryCombo(dm_, categoryCombo, true, false);
        // Without a hook, or when the hook yields 0 or less, the combo stays on its first entry; a
        // positive ID then selects that category.
        const int selected = hooks_.selectedCategory ? hooks_.selectedCategory() : 0;
        categoryCombo->setCurrentIndex(categoryCombo->count() > 0 ? 0 : -1);
        if (selected > 0)
            SelectComboCategory(selected, categoryCombo);
        bool ready = false;
        ReloadCategoryTree(dm_, categoryTree, ready);
    } catch (const DbError &e) {
        ShowError(this, windowTitle(), DialogTexts::ReadCategoriesFailed() + e.message());
    }
}

void TExportDataFrm::loadControls()
{
    const ExportSettings &s = Settings().EXPORT;
    // Tab indexes are clamped into range; for example, 5 with two pages opens the second page.
    pageTabs->setCurrentIndex(qBound(0, s.ExportPageIndex, pageTabs->count() - 1));
    treeOptionTabs->setCurrentIndex(qBound(0, s.ExportDirPageIndex, treeOptionTabs->count() - 1));
    setIndex(fileFormatCombo, s.ExFormat);
    fileSeparateDesc_ = s.ExDescDefine;
    setIndex(rangeCombo, s.ExRange);
    // An empty stored folder falls back to the documents folder. The stored name passes through
    // DefaultExportFileName before it is appended.
    const QString folder = s.ExFilePath.isEmpty() ? defaultExportFolder() : s.ExFilePath;
    exportFileEdit->setText(folder + DefaultExportFileName(s.ExFileName));
    filePicturesCheck->setChecked(s.ExImageCheck);
    setIndex(pictureFolderCombo, s.ExImageDir);

    exportFolderEdit->setText(s.ExDirName);
    subfolderPrefixEdit->setText(s.ExDir_SubPreDef);
    subfolderSuffixEdit->setText(s.ExDir_SubSufDef);
    pictureMode.folder->setText(s.ExDir_ImageDir);
    setIndex(treeFormatCombo, s.ExDir_Type);
    treeSeparateDesc_ = s.ExDir_DescDefine;
    treeRangeGroup->SetItemIndex(s.ExDir_Range);
    // The first flag that is set wins, in the order same name, images, given. With none set, the
    // same-name folder is chosen.
    if (s.ExDir_ImageDirSame)
        pictureMode.sameName->setChecked(true);
    else if (s.ExDir_ImageDirFix)
        pictureMode.images->setChecked(true);
    else if (s.ExDir_ImageDirGiven)
        pictureMode.given->setChecked(true);
    else
        pictureMode.sameName->setChecked(true);
    treePicturesCheck->setChecked(s.ExDir_ImageCheck);
}

void TExportDataFrm::saveControls()
{
    ExportSettings &s = Settings().EXPORT;
    s.ExportPageIndex = pageTabs->currentIndex();
    s.ExportDirPageIndex = treeOptionTabs->currentIndex();
    s.ExFormat = fileFormatCombo->currentIndex();
    s.ExDescDefine = fileSeparateDesc_;
    s.ExRange = rangeCombo->currentIndex();
    // The path is trimmed before splitting, so spaces typed around it are not stored in the folder
    // or the name.
    splitPath(exportFileEdit->text().trimmed(), &s.ExFilePath, &s.ExFileName);
    s.ExImageCheck = filePicturesCheck->isChecked();
    s.ExImageDir = pictureFolderCombo->currentIndex();

    s.ExDirName = exportFolderEdit->text();
    s.ExDir_SubPreDef = subfolderPrefixEdit->text();
    s.ExDir_SubSufDef = subfolderSuffixEdit->text();
    s.ExDir_ImageDir = pictureMode.folder->text();
    s.ExDir_Type = treeFormatCombo->currentIndex();
    // The kept choice is saved rather than the box itself, because a box greyed out for a
    // non-generic format would otherwise store false.
    s.ExDir_DescDefine = treeSeparateDesc_;
    s.ExDir_Range = treeRangeGroup->ItemIndex();
    s.ExDir_ImageDirSame = pictureMode.sameName->isChecked();
    s.ExDir_ImageDirFix = pictureMode.images->isChecked();
    s.ExDir_ImageDirGiven = pictureMode.given->isChecked();
    s.ExDir_ImageCheck = treePicturesCheck->isChecked();
}

void TExportDataFrm::updateEnabling()
{
    // First page. The Paipai assistant finds a package's pictures only in
    // the folder named like it.
    showWhereItApplies(fileSeparateDescCheck, fileFormatCombo->currentIndex() == kGenericIndex, fileSeparateDesc_);
    // With Paipai, the picture folder combo is forced to its first entry and locked; otherwise it
    // is enabled only while the pictures box is checked.
    if (fileFormatCombo->currentIndex() == kPaipaiIndex) {
        pictureFolderCombo->setCurrentIndex(0);
        pictureFolderCombo->setEnabled(false);
    } else {
        pictureFolderCombo->setEnabled(filePicturesCheck->isChecked());
    }
    // Second page.
    showWhereItApplies(treeSeparateDescCheck, treeFormatCombo->currentIndex() == kGenericIndex, treeSeparateDesc_);
    const bool paipai = treeFormatCombo->currentIndex() == kPaipaiIndex;
    // Checking the same-name radio emits toggled, which can re-enter updateEnabling once; the
    // nested run finds the radio already checked.
    if (paipai)
        pictureMode.sameName->setChecked(true);
    for (QRadioButton *r : {pictureMode.sameName, pictureMode.images, pictureMode.given})
        r->setEnabled(!paipai && treePicturesCheck->isChecked());
    // The folder edit is usable only when the given radio is both enabled (not Paipai, pictures
    // on) and checked.
    pictureMode.folder->setEnabled(pictureMode.given->isEnabled() && pictureMode.given->isChecked());
}

void TExportDataFrm::pickExportFile()
{
    // The current text seeds the picker. An empty result, as from a cancel, leaves the field
    // unchanged, and a chosen name gets ".csv" when it lacks the extension.
    const QString chosen = Prompts().PickFile(this, tr("导出文件名"), CsvPickerFilter(), exportFileEdit->text(), true);
    if (!chosen.isEmpty())
        exportFileEdit->setText(WithCsvExtension(chosen));
}

void TExportDataFrm::pickExportFolder()
{
    const QString chosen = Prompts().PickFolder(this, tr("选择导出目录"), exportFolderEdit->text());
    if (!chosen.isEmpty())
        exportFolderEdit->setText(chosen);
}

void TExportDataFrm::pickGivenPictureFolder()
{
    const QString chosen = Prompts().PickFolder(this, tr("选择图片目录"), pictureMode.folder->text());
    if (!chosen.isEmpty())
        pictureMode.folder->setText(chosen);
}

// Selected items for which CategoryOf gives no category are skipped, and the list is then rebuilt.
void TExportDataFrm::addCategories()
{
    // In tree order, whatever order they were selected in.
    for (QTreeWidgetItemIterator it(categoryTree, QTreeWidgetItemIterator::Selected); *it; ++it)
        if (const TCategory *c = CategoryOf(*it))
            AddToExportList(exportList_, *c);
    syncList();
}

void TExportDataFrm::removeCategories()
{
    for (QTreeWidgetItem *item : chosenList->selectedItems()) {
        const int cID = item->data(0, Qt::UserRole).toInt();
        // Every entry with the item's cID is removed, since the list item stores only the ID, in
        // Qt::UserRole.
        exportList_.removeIf([cID](const TCategory &c) { return c.cID == cID; });
    }
    syncList();
}

void TExportDataFrm::syncList()
{
    // The list shows the chosen categories with the text and picture of
    // their tree nodes.
    QHash<int, QTreeWidgetItem *> nodes;
    // A map from cID to node over the whole tree lets each chosen category find its node in one
    // lookup. A category no longer in the tree falls back to its stored cName and gets no icon.
    for (QTreeWidgetItemIterator it(categoryTree); *it; ++it)
        if (const TCategory *c = CategoryOf(*it))
            nodes.insert(c->cID, *it);
    // The list is rebuilt from exportList_ each time, so it shows the entries in exportList_'s own
    // order.
    chosenList->clear();
    for (const TCategory &c : std::as_const(exportList_)) {
        auto *item = new QTreeWidgetItem(chosenList);
        QTreeWidgetItem *node = nodes.value(c.cID);
        item->setText(0, node ? node->text(0) : c.cName);
        item->setData(0, Qt::AccessibleTextRole, item->text(0));
        if (node)
            item->setIcon(0, node->icon(0));
        // removeCategories reads this ID back.
        item->setData(0, Qt::UserRole, c.cID);
    }
}
