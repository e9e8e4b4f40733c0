#pragma once
#include <QDialog>

#include "common/tablekind.h"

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
class RadioGroup;
class TDm;
class TMainFrm;

// The import dialog: one data package, or a whole folder tree scanned into
// the import plan first, into a new or an existing category. It collects
// the options, shows and edits the plan and hands the runs to the core
// (the progress windows show them). Its parts: importdatafrm_layout.cpp
// (widgets), importdatafrm.cpp (opening, closing, settings, enabling,
// pickers), importdatafrm_run.cpp (scan, clear, import).
class TImportDataFrm : public QDialog {
    Q_OBJECT
public:
    // `mainFrm` gets its tree reloaded after an import (may be null).
    explicit TImportDataFrm(TDm &dm, TMainFrm *mainFrm = nullptr, QWidget *parent = nullptr);
    ~TImportDataFrm() override;

    // 1 Taobao, 3 Paipai (4 Youa); sets the caption.
    void SetKind(TableKind kind);
    TableKind Kind() const { return kind_; }
    // The category the last scan or single-file run filled (0: none yet).
    int TargetCategory() const { return target_; }

    // Opening: the IMPORT settings into the controls, the category lists,
    // the plan grid. Closing: the controls into the settings (once, also
    // after a cancel).
    void FormCreate();
    void FormClose();

    QTabWidget *pgcImport;
    QWidget *cxTabSheet1; // "导入单个文件"
    QWidget *cxTabSheet2; // "导入整个目录"

    QLabel *cxLabel2;
    ButtonEdit *btnImFile;
    QCheckBox *chkImFile_ImageCheck;
    ButtonEdit *btnImFile_ImageDir;
    QGroupBox *cxGroupBox1;
    QRadioButton *rbImFile_CatNew;
    QRadioButton *rbImFile_CatExi;
    QComboBox *cbbImFile_CatExi;
    QCheckBox *chkImFile_CatRep;

    QLabel *cxLabel1;
    ButtonEdit *btnImDir;
    QTabWidget *pgcImportDir;
    QWidget *cxTabSheet4; // "子目录选项"
    QWidget *cxTabSheet5; // "图片选项"
    QLabel *cxLabel8;
    QLabel *cxLabel10;
    QLineEdit *edtImDir_SubPreDef;
    QLabel *cxLabel11;
    QLabel *cxLabel13;
    QLabel *cxLabel12;
    QLineEdit *edtImDir_SubSufDef;
    RadioGroup *RgImDir_Range;
    QCheckBox *chkImDir_ImageCheck;
    QGroupBox *GbImDir_ImageDir;
    QRadioButton *rbImDir_ImageDirSame;
    QRadioButton *rbImDir_ImageDirFix;
    QRadioButton *rbImDir_ImageDirGiven;
    ButtonEdit *btnImDir_ImageDir;
    QGroupBox *GbCat;
    QRadioButton *rbImDir_CatNew;
    QRadioButton *rbImDir_CatExi;
    QComboBox *cbbImDir_CatExi;
    QCheckBox *chkImDir_CatRep;
    QLabel *cxLabel5;
    QPushButton *cxButton3; // "&Q查询导入文件"
    QLabel *cxLabel3;
    QPushButton *cxButton4; // "&C清空"
    QTableView *grdImfile;
    PlanGridModel *AdqIm;

    QPushButton *cxButton1; // "&I导入"
    QPushButton *cxButton2; // "&C取消"

public Q_SLOTS:
    // The enabling rules of both pages.
    void UpdateEnabling();
    // The ellipsis buttons.
    void btnImFileButtonClick();
    void btnImFile_ImageDirButtonClick();
    void btnImDirButtonClick();
    void btnImDir_ImageDirButtonClick();
    // "&Q查询导入文件", "&C清空", "&I导入".
    void cxButton3Click();
    void cxButton4Click();
    void cxButton1Click();

protected:
    void done(int result) override;

private:
    // importdatafrm_layout.cpp
    void buildLayout();
    QWidget *buildFilePage();
    QWidget *buildFolderPage();
    QWidget *buildFolderOptions();
    QWidget *buildCategoryGroup();
    // importdatafrm.cpp
    void loadControls();
    void saveControls();
    QString pickFolder(const QString &start);
    // importdatafrm_run.cpp
    void importSingleFile();
    void importPlan();
    void succeeded();
    void reloadPlan();
    void releaseGridReads();
    QString mainCaption() const;

    TDm &dm_;
    TMainFrm *mainFrm_;
    TableKind kind_ = TableKind::Taobao4;
    int target_ = 0;
    bool closed_ = false;
};
