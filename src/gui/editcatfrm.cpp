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
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

TEditCatFrm::TEditCatFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditCatFrm"));
    setWindowTitle(QStringLiteral("添加分类"));
    setFont(UiFont());
    setFixedSize(650, 155);

    auto *nameLabel = new QLabel(QStringLiteral("分类名称:"), this);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setAccessibleName(QStringLiteral("分类名称:"));
    edtName->setFixedWidth(545);
    nameLabel->setBuddy(edtName);

    auto *urlLabel = new QLabel(QStringLiteral("导入路径:"), this);
    edtUrl = new QLineEdit(this);
    edtUrl->setObjectName(QStringLiteral("edtUrl"));
    edtUrl->setAccessibleName(QStringLiteral("导入路径:"));
    edtUrl->setReadOnly(true);
    edtUrl->setFixedWidth(545);
    QPalette ro = edtUrl->palette();
    ro.setColor(QPalette::Base, palette().color(QPalette::Window));
    edtUrl->setPalette(ro);
    urlLabel->setBuddy(edtUrl);

    cxButton1 = new QPushButton(QStringLiteral("&Q确定"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton1->setAccessibleName(QStringLiteral("确定"));
    cxButton1->setDefault(true);
    cxButton2 = new QPushButton(QStringLiteral("&C取消"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    cxButton2->setAccessibleName(QStringLiteral("取消"));

    auto *fields = new QGridLayout;
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(edtName, 0, 1);
    fields->addWidget(urlLabel, 1, 0);
    fields->addWidget(edtUrl, 1, 1);
    fields->setColumnStretch(2, 1);

    // The buttons stand on a bar along the bottom edge.
    QWidget *bar = ButtonBar({cxButton1, cxButton2}, this);

    fields->setContentsMargins(12, 14, 12, 0);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(fields);
    box->addStretch(1);
    box->addWidget(bar);
    box->setStretch(0, 0);

    connect(cxButton1, &QPushButton::clicked, this, &TEditCatFrm::ValidateName);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

QString TEditCatFrm::Name() const { return edtName->text().trimmed(); }

void TEditCatFrm::ValidateName()
{
    if (!Name().isEmpty()) {
        accept();
        return;
    }
    Inform(this, windowTitle(), DoAccess::EmptyCategoryNameText());
    edtName->setFocus();
}
