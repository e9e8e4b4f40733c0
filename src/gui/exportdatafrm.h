#pragma once
#include <QDialog>
#include <QList>

#include "common/types.h"

class ButtonEdit;
class PlanGridModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class RadioGroup;
class TDm;
class TMainFrm;

// The export dialog: one category (or all, or the checked items) into one
// data package on the first page; a set of category trees planned into a
// folder tree and written file by file on the second, with the file-exists
// dialog for files that are there. It collects the options, shows and
// edits the plan and hands the runs to the core. Its parts:
// exportdatafrm_layout.cpp (widgets), exportdatafrm.cpp (opening, closing,
// settings, enabling, pickers, the category list), exportdatafrm_run.cpp
// (the runs and the plan).
class TExportDataFrm : public QDialog {
    Q_OBJECT
public:
    // `mainFrm` gives the selected category and lets go of its grid
    // statements before a run writes (may be null).
    explicit TExportDataFrm(TDm &dm, TMainFrm *mainFrm = nullptr, QWidget *parent = nullptr);
    ~TExportDataFrm() override;

    // Opening: the category lists and tree, the EXPORT settings into the
    // controls, the plan grid. Closing: the controls into the settings
    // (once, also after a cancel).
    void FormCreate();
    void FormClose();

    // The categories chosen for the multi-category export, in list order.
    const QList<TCategory> &ExportList() const { return exportList_; }

    QTabWidget *pgcExport;
    QWidget *tsExFile; // "导出单个分类"
    QWidget *tsExDir;  // "导出多个分类"

    // First page.
    QComboBox *cbbExFile_Type;
    QCheckBox *chkExFile_DescDefine;
    QComboBox *cbbExFile_DataCat;
    QComboBox *cbbExFile_Range;
    ButtonEdit *btnExFile;
    QCheckBox *chkExFile_ImageCheck;
    QComboBox *cbbExFile_ImageDir;

    // Second page.
    QComboBox *cbbExDir_Type;
    QCheckBox *chkExDir_DescDefine;
    QTabWidget *pgcExportDir;
    QTreeWidget *cxTreeView;
    QPushButton *btnAddCat;
    QPushButton *btnDelCat;
    QTreeWidget *cxListView;
    QLineEdit *edtExDir_SubPreDef;
    QLineEdit *edtExDir_SubSufDef;
    RadioGroup *RgExDir_Range;
    QCheckBox *chkExDir_ImageCheck;
    QGroupBox *GbExDir_ImageDir;
    QRadioButton *rbExDir_ImageDirSame;
    QRadioButton *rbExDir_ImageDirFix;
    QRadioButton *rbExDir_ImageDirGiven;
    ButtonEdit *btnExDir_ImageDir;
    ButtonEdit *btnExDir;
    QPushButton *cxButton3; // "&Q查询导出文件"
    QPushButton *cxButton4; // "&C清空"
    QTableView *grdExfile;
    PlanGridModel *AdqEx;

    QPushButton *cxButton1; // "&E导出"
    QPushButton *cxButton2; // "&C取消"

public Q_SLOTS:
    // The enabling rules of both pages.
    void UpdateEnabling();
    void btnExFileButtonClick();
    void btnExDirButtonClick();
    void btnExDir_ImageDirButtonClick();
    // Add the selected tree categories / remove the selected list items.
    void btnAddCatClick();
    void btnDelCatClick();
    // "&Q查询导出文件", "&C清空", "&E导出".
    void cxButton3Click();
    void cxButton4Click();
    void cxButton1Click();

protected:
    void done(int result) override;

private:
    // exportdatafrm_layout.cpp
    void buildLayout();
    QWidget *buildFilePage();
    QWidget *buildTreePage();
    QWidget *buildTreeOptions();
    // exportdatafrm.cpp
    void loadControls();
    void saveControls();
    void fillCategories();
    void syncList();
    // exportdatafrm_run.cpp
    void exportOneCategory();
    void exportPlannedFiles();
    void askOpenFolder(const QString &csvPath);
    void reloadPlan();
    void releaseGridReads();
    QString mainCaption() const;

    TDm &dm_;
    TMainFrm *mainFrm_;
    QList<TCategory> exportList_;
    bool closed_ = false;
};
