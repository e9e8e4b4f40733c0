#pragma once
#include <QDialog>

#include <functional>

#include "database/batch_edit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class TDm;

// "批量修改": the price, quantity and title of the checked or of all items
// of a category at once. The dialog turns its controls into the core's
// choice and target, shows the core's plan of the first changed rows (old
// and new values) and the count as the seller types, and on "确定" hands
// the edit to the core; the core's refusals are shown, nothing changed.
// Its parts: batcheditfrm_layout.cpp (widgets), batcheditfrm.cpp
// (reading the controls, preview, applying).
class TBatchEditFrm : public QDialog {
    Q_OBJECT
public:
    // `releaseGridReads` lets go of the opener's grid statements before the
    // edit writes (may be empty).
    TBatchEditFrm(TDm &dm, int cID, std::function<void()> releaseGridReads = {}, QWidget *parent = nullptr);

    // Opening: the counts of the category's items, the checked ones chosen
    // when there are any, the preview.
    void FormCreate();

    // The choice as the controls give it; false with the reason, in the
    // seller's words, when a control holds what cannot be read.
    bool ReadChoice(DoAccess::BatchEditChoice *choice, QString *problem) const;
    DoAccess::BatchEditTarget Target() const;

    // After "确定": how many items the edit changed and what undoes it.
    qint64 ChangedItems() const { return changed_; }
    const DoAccess::BatchEditUndo &Undo() const { return undo_; }

    // The rows the preview shows at most.
    static constexpr int kPreviewRows = 50;

private:
    // batcheditfrm_layout.cpp
    void buildLayout();
    // batcheditfrm.cpp
    // The preview follows the controls a moment after the last change.
    void schedulePreview();
    void updatePreview();
    void showPlan(const DoAccess::BatchEditPlan &plan, const DoAccess::BatchEditChoice &choice);
    void showProblem(const QString &text);
    // "确定": the edit applied, or the refusal shown.
    void apply();

    TDm &dm_;
    int cID_;
    std::function<void()> releaseGridReads_;
    qint64 changed_ = 0;
    DoAccess::BatchEditUndo undo_;
    QTimer *previewTimer_;

    // The controls, with their object names.
    QRadioButton *checkedItemsRadio; // rbCheckedItems "勾选的宝贝"
    QRadioButton *allItemsRadio;     // rbAllItems "全部宝贝"
    QLineEdit *priceEdit;            // edtPrice
    QComboBox *roundingCombo;        // cbbRounding
    QLineEdit *endingEdit;           // edtRoundEnding
    QLineEdit *quantityEdit;         // edtQuantity
    QLineEdit *prefixEdit;           // edtTitlePrefix
    QLineEdit *suffixEdit;           // edtTitleSuffix
    QLineEdit *replaceOldEdit;       // edtReplaceOld
    QLineEdit *replaceNewEdit;       // edtReplaceNew
    QLabel *problemLabel;            // lblProblem (red)
    QLabel *countLabel;              // lblCount
    QTableWidget *previewGrid;       // grdPreview
    QPushButton *okButton;           // cxButton1 "&Q确定"
    QPushButton *cancelButton;       // cxButton2 "&C取消"
};
