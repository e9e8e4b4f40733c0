#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The category name dialog: the name (checked not to be blank) and, read
// only, the path the category was imported from. The caller sets the
// caption, fills the fields for a rename and reads the name after OK.
class TEditCatFrm : public QDialog {
    Q_OBJECT
public:
    explicit TEditCatFrm(QWidget *parent = nullptr);

    QLineEdit *edtName;
    QLineEdit *edtUrl;
    QPushButton *cxButton1; // "&Q确定"
    QPushButton *cxButton2; // "&C取消"

    // The name as typed, without surrounding blanks.
    QString Name() const;

public Q_SLOTS:
    // "&Q确定": closes with OK unless the name is blank.
    void ValidateName();
};
