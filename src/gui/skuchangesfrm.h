#pragma once
#include <QDialog>

#include "import/skuupdate.h"

class QLabel;
class QPushButton;
class QTableWidget;

// What an update by 商家编码 will do, shown before it is done: the counts
// and a grid of the changes (商家编码, 宝贝名称, column, old value, new
// value), with "确定" to go on and "取消" to leave everything as it is.
class TSkuChangesFrm : public QDialog {
    Q_OBJECT
public:
    TSkuChangesFrm(const SkuUpdateReport &report, bool removeMissing, QWidget *parent = nullptr);

    // The counts as the dialog (and, after the update, the success message)
    // says them.
    static QString CountsText(const SkuUpdateReport &report, bool removeMissing);

private:
    QLabel *countsLabel;       // lblSkuCounts
    QTableWidget *changesGrid; // grdSkuChanges
    QPushButton *okButton;     // btnSkuOk "确定"
    QPushButton *cancelButton; // btnSkuCancel "取消"
};
