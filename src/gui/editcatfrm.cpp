/*
 * Shows a fixed-size dialog, centred on its screen, with an editable category name and a read-only
 * import path. OK does not accept directly: it goes through validateName, which accepts only a
 * name that is not blank after trimming. Cancel rejects. Callers fill the fields with SetCategory
 * before showing the dialog and read Name after it is accepted.
 */
#include "editcatfrm.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "database/category_records.h"
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

TEditCatFrm::TEditCatFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditCatFrm"));
    setWindowTitle(tr("添加分类"));
    setFont(UiFont());
    setFixedSize(650, 155);

    const QString nameText = tr("分类名称:");
    const QString pathText = tr("导入路径:");
    auto *nameLabel = new QLabel(nameText, this);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("edtName"));
    nameEdit->setAccessibleName(nameText);
    nameEdit->setFixedWidth(545);
    nameLabel->setBuddy(nameEdit);

    auto *urlLabel = new QLabel(pathText, this);
    importPathEdit = new QLineEdit(this);
    importPathEdit->setObjectName(QStringLiteral("edtUrl"));
    importPathEdit->setAccessibleName(pathText);
    importPathEdit->setReadOnly(true);
    importPathEdit->setFixedWidth(545);
    // A read-only edit still paints the normal editable background; painting it in the window
    // colour shows that the path cannot be changed.
    QPalette ro = importPathEdit->palette();
    ro.setColor(QPalette::Base, palette().color(QPalette::Window));
    importPathEdit->setPalette(ro);
    urlLabel->setBuddy(importPathEdit);

    auto *okButton = NamedButton(QStringLiteral("cxButton1"), DialogTexts::Ok(), this);
    // Because this is the default button, Enter in either edit also runs the name check.
    okButton->setDefault(true);
    auto *cancelButton = NamedButton(QStringLiteral("cxButton2"), DialogTexts::Cancel(), this);

    auto *fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(nameEdit, 0, 1);
    fields->addWidget(urlLabel, 1, 0);
    fields->addWidget(importPathEdit, 1, 1);
    // The empty third column takes the spare width, which keeps the fixed-width edits next to
    // their labels.
    fields->setColumnStretch(2, 1);

    // The buttons stand on a bar along the bottom edge.
    QWidget *bar = ButtonBar({okButton, cancelButton}, this);

    fields->setContentsMargins(12, 14, 12, 0);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(fields);
    box->addStretch(1);
    box->addWidget(bar);
    // The fields keep their natural height and the stretch below fills the rest of the fixed 155
    // pixels, holding the bar at the bottom.
    box->setStretch(0, 0);

    connect(okButton, &QPushButton::clicked, this, &TEditCatFrm::validateName);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TEditCatFrm::SetCategory(const QString &name, const QString &importPath)
{
    nameEdit->setText(name);
    importPathEdit->setText(importPath);
}

QString TEditCatFrm::Name() const { return nameEdit->text().trimmed(); }

void TEditCatFrm::validateName()
{
    // Name trims the text, so "  Shoes " is accepted as "Shoes" and a name of spaces only counts
    // as blank. In that case the dialog stays open and the focus returns to the name.
    if (!Name().isEmpty()) {
        accept();
        return;
    }
    Inform(this, windowTitle(), DoAccess::EmptyCategoryNameText());
    nameEdit->setFocus();
}
