#pragma once
#include <functional>

#include "common/tablekind.h"
#include "datadialog.h"
#include "dialogwidgets.h"

class ButtonEdit;
class PlanGridModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class RadioGroup;
class TDm;
struct RepeatedImport;
struct RunCounts;
struct SingleImportOptions;

// The import dialog: one data package, or a whole folder tree scanned into
// the import plan first, into a new or an existing category. It collects
// the options, shows and edits the plan and hands the runs to the core
// (the progress windows show them). Its parts: importdatafrm_layout.cpp
// (widgets), importdatafrm.cpp (opening, closing, settings, enabling,
// pickers), importdatafrm_run.cpp (scan, clear, import).
class TImportDataFrm : public DataDialog {
    Q_OBJECT
public:
    explicit TImportDataFrm(TDm &dm, DataDialogHooks hooks = {}, QWidget *parent = nullptr);
    ~TImportDataFrm() override;

    // 1 Taobao, 3 Paipai (4 Youa); sets the caption.
    void SetKind(TableKind kind);
    TableKind Kind() const { return kind_; }
    // The category the last scan or single-file run filled (0: none yet).
    int TargetCategory() const { return target_; }

    // Opening: the IMPORT settings into the controls, the category lists,
    // the plan grid.
    void FormCreate();

private:
    // The choice of the category an import fills, on either page.
    struct CategoryChoice {
        QRadioButton *newCategory = nullptr; // "自动生成新的分类"
        QRadioButton *existing = nullptr;    // "选择已有的分类"
        QComboBox *combo = nullptr;
        QCheckBox *rename = nullptr; // "使用新的分类名称覆盖已有分类的名称"
    };
    static CategoryChoice categoryChoice(const QString &tag, QGroupBox *group, int comboWidth);

    // importdatafrm_layout.cpp
    void buildLayout();
    QWidget *buildFilePage();
    QWidget *buildFolderPage();
    QWidget *buildFolderOptions();
    QWidget *buildCategoryGroup();
    // importdatafrm.cpp
    void loadControls() override;
    void saveControls() override;
    // The enabling rules of both pages.
    void updateEnabling();
    // The ellipsis buttons.
    void pickImportFile();
    void pickPictureFolder();
    void pickImportFolder();
    void pickGivenPictureFolder();
    QString pickFolder(const QString &start);
    // importdatafrm_run.cpp: "&Q查询导入文件", "&C清空", "&I导入".
    void scanFolder();
    void startImport();
    void importSingleFile();
    // The update by 商家编码: a dry run first, its changes shown; with
    // "确定" the update itself.
    void updateBySku(SingleImportOptions options);
    void importPlan();
    // The success message with what the run did; then the dialog closes.
    void succeeded(const RunCounts &counts, bool pictures);
    // Refuses a plan that holds files this dialog cannot import (of the
    // other assistant, no package, no picture folder ...), naming each with
    // its reason; true when every file can be imported.
    bool checkPlanFiles();
    // Asks before packages go again into the categories that hold their
    // items (No is the default); true to go on.
    bool confirmRepeats(const std::function<QList<RepeatedImport>()> &find);

    // The controls, with their object names.
    QTabWidget *pageTabs; // pgcImport
    QWidget *folderPage;  // cxTabSheet2 ("导入整个目录")
    // The single-file page.
    ButtonEdit *importFileEdit;              // btnImFile
    QCheckBox *filePicturesCheck;            // chkImFile_ImageCheck
    ButtonEdit *pictureFolderEdit;           // btnImFile_ImageDir
    CategoryChoice fileCategory;             // rbImFile_CatNew, rbImFile_CatExi, cbbImFile_CatExi, chkImFile_CatRep
    QCheckBox *skuUpdateCheck;               // chkImFile_SkuUpdate "按商家编码更新已有的宝贝"
    QCheckBox *skuRemoveCheck;               // chkImFile_SkuRemove "删除新数据包中没有的宝贝"
    // The folder page.
    ButtonEdit *importFolderEdit;              // btnImDir
    QTabWidget *folderOptionTabs;              // pgcImportDir
    QLineEdit *subfolderPrefixEdit;            // edtImDir_SubPreDef
    QLineEdit *subfolderSuffixEdit;            // edtImDir_SubSufDef
    RadioGroup *folderRangeGroup;              // RgImDir_Range
    QCheckBox *folderPicturesCheck;            // chkImDir_ImageCheck
    PictureModeGroup pictureMode;              // GbImDir_ImageDir and its choices, btnImDir_ImageDir
    CategoryChoice folderCategory;             // rbImDir_CatNew, rbImDir_CatExi, cbbImDir_CatExi, chkImDir_CatRep
    QPushButton *scanButton;                   // cxButton3 "&Q查询导入文件"
    QPushButton *clearPlanButton;              // cxButton4 "&C清空"
    QTableView *planGrid;                      // grdImfile
    QPushButton *importButton;                 // cxButton1 "&I导入"
    QPushButton *cancelButton;                 // cxButton2 "&C取消"

    TableKind kind_ = TableKind::Taobao4;
    int target_ = 0;
    // The seller set the single file's picture folder by hand: it no longer
    // follows the file name.
    bool pictureFolderByHand_ = false;
};
