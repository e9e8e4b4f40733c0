#pragma once
#include <QDialog>

class QLineEdit;

// The category name dialog: the name (checked not to be blank) and, read
// only, the path the category was imported from. The caller sets the
// caption, fills the fields for a rename and reads the name after OK.
class TEditCatFrm : public QDialog {
    Q_OBJECT
public:
    explicit TEditCatFrm(QWidget *parent = nullptr);

    // For a rename: the category's name and its import path.
    void SetCategory(const QString &name, const QString &importPath);
    // The name as typed, without surrounding blanks.
    QString Name() const;

private:
    // "&Q确定": closes with OK unless the name is blank.
    void validateName();

    QLineEdit *nameEdit;       // edtName
    QLineEdit *importPathEdit; // edtUrl
};
