#pragma once
#include <QList>

#include "common/types.h"
#include "datadialog.h"
#include "dialogwidgets.h"

class ButtonEdit;
class PlanGridModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class RadioGroup;
class TDm;

// The export dialog: one category (or all, or the checked items) into one
// data package on the first page; a set of category trees planned into a
// folder tree and written file by file on the second, with the file-exists
// dialog for files that are there. It collects the options, shows and
// edits the plan and hands the runs to the core. Its parts:
// exportdatafrm_layout.cpp (widgets), exportdatafrm.cpp (opening, closing,
// settings, enabling, pickers, the category list), exportdatafrm_run.cpp
// (the runs and the plan).
class TExportDataFrm : public DataDialog {
    Q_OBJECT
public:
    explicit TExportDataFrm(TDm &dm, DataDialogHooks hooks = {}, QWidget *parent = nullptr);
    ~TExportDataFrm() override;

    // Opening: the category lists and tree, the EXPORT settings into the
    // controls, the plan grid.
    void FormCreate();

    // The categories chosen for the multi-category export, in list order.
    const QList<TCategory> &ExportList() const { return exportList_; }

private:
    // exportdatafrm_layout.cpp
    void buildLayout();
    QWidget *buildFilePage();
    QWidget *buildTreePage();
    QWidget *buildTreeOptions();
    // exportdatafrm.cpp
    void loadControls() override;
    void saveControls() override;
    void fillCategories();
    // The enabling rules of both pages.
    void updateEnabling();
    void pickExportFile();
    void pickExportFolder();
    void pickGivenPictureFolder();
    // Add the selected tree categories / remove the selected list items.
    void addCategories();
    void removeCategories();
    void syncList();
    // exportdatafrm_run.cpp: "&Q查询导出文件", "&C清空", "&E导出".
    void planExport();
    void startExport();
    void exportOneCategory();
    void exportPlannedFiles();
    void askOpenFolder(const QString &csvPath);

    // The controls, with their object names.
    QTabWidget *pageTabs; // pgcExport
    QWidget *treePage;    // cxTabSheet2 ("导出多个分类")
    // The single-category page.
    QComboBox *fileFormatCombo;       // cbbExFile_Type
    QCheckBox *fileSeparateDescCheck; // chkExFile_DescDefine
    QComboBox *categoryCombo;         // cbbExFile_DataCat
    QComboBox *rangeCombo;            // cbbExFile_Range
    ButtonEdit *exportFileEdit;       // btnExFile
    QCheckBox *filePicturesCheck;     // chkExFile_ImageCheck
    QComboBox *pictureFolderCombo;    // cbbExFile_ImageDir
    // The multi-category page.
    QComboBox *treeFormatCombo;         // cbbExDir_Type
    QCheckBox *treeSeparateDescCheck;   // chkExDir_DescDefine
    QTabWidget *treeOptionTabs;         // pgcExportDir
    QTreeWidget *categoryTree;          // cxTreeView
    QPushButton *addCategoryButton;     // btnAddCat
    QPushButton *removeCategoryButton;  // btnDelCat
    QTreeWidget *chosenList;            // cxListView
    QLineEdit *subfolderPrefixEdit;     // edtExDir_SubPreDef
    QLineEdit *subfolderSuffixEdit;     // edtExDir_SubSufDef
    RadioGroup *treeRangeGroup;         // RgExDir_Range
    QCheckBox *treePicturesCheck;       // chkExDir_ImageCheck
    PictureModeGroup pictureMode;       // GbExDir_ImageDir and its choices, btnExDir_ImageDir
    ButtonEdit *exportFolderEdit;       // btnExDir
    QPushButton *planButton;            // cxButton3 "&Q查询导出文件"
    QPushButton *clearPlanButton;       // cxButton4 "&C清空"
    QTableView *planGrid;               // grdExfile
    QPushButton *exportButton;          // cxButton1 "&E导出"
    QPushButton *cancelButton;          // cxButton2 "&C取消"

    QList<TCategory> exportList_;
    // The seller's choice of separate description files per page; the box
    // shows it only where it applies (the generic format).
    bool fileSeparateDesc_ = true;
    bool treeSeparateDesc_ = true;
};
