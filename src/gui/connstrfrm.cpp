#include "connstrfrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/apphome.h"
#include "database/doaccess_schema.h"
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

namespace {

constexpr int kDefaultPort = 5432;

QLineEdit *lineEdit(const QString &name, const QString &accessible, QWidget *parent)
{
    return Named(new QLineEdit(parent), name, accessible);
}

QFormLayout *formLayout()
{
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(6);
    return form;
}

// A row whose label has the width of the widest one of the dialog, so that
// the rows of the engine choice and of each page line up.
void addRow(QFormLayout *form, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setFixedWidth(72);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    form->addRow(label, field);
}

} // namespace

TConnStrFrm::TConnStrFrm(QWidget *parent) : QDialog(parent)
{
    buildLayout();
    connect(cbbEngine, &QComboBox::currentIndexChanged, pgcEngine, &QStackedWidget::setCurrentIndex);
    connect(btnFile, &ButtonEdit::ButtonClicked, this, &TConnStrFrm::PickDatabaseFile);
    connect(btnTest, &QPushButton::clicked, this, &TConnStrFrm::TestConnection);
    connect(btnOk, &QPushButton::clicked, this, &TConnStrFrm::ValidateAndAccept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TConnStrFrm::buildLayout()
{
    setObjectName(QStringLiteral("ConnStrFrm"));
    setWindowTitle(QStringLiteral("连接字符串"));
    setFont(UiFont());
    setFixedSize(480, 280);

    cbbEngine = Named(new QComboBox(this), QStringLiteral("cbbEngine"), QStringLiteral("数据库类型"));
    cbbEngine->addItems({QStringLiteral("SQLite 数据库文件"), QStringLiteral("PostgreSQL 数据库服务器")});
    pgcEngine = new QStackedWidget(this);
    pgcEngine->setObjectName(QStringLiteral("pgcEngine"));
    pgcEngine->addWidget(buildFilePage());
    pgcEngine->addWidget(buildServerPage());

    auto *top = formLayout();
    addRow(top, QStringLiteral("数据库类型:"), cbbEngine);

    btnTest = Named(new QPushButton(QStringLiteral("&T测试连接"), this), QStringLiteral("btnTest"),
                    QStringLiteral("测试连接"));
    btnOk = Named(new QPushButton(QStringLiteral("&Q确定"), this), QStringLiteral("btnOk"), QStringLiteral("确定"));
    btnOk->setDefault(true);
    btnCancel = Named(new QPushButton(QStringLiteral("&C取消"), this), QStringLiteral("btnCancel"),
                      QStringLiteral("取消"));
    QWidget *bar = ButtonBar({btnTest, btnOk, btnCancel}, this);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 6);
    body->addLayout(top);
    body->addWidget(pgcEngine);
    body->addStretch(1);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(body, 1);
    box->addWidget(bar);
}

QWidget *TConnStrFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsFile"));
    btnFile = new ButtonEdit(QStringLiteral("btnFile"), QStringLiteral("数据库文件"), page);
    auto *form = formLayout();
    form->setContentsMargins(0, 0, 0, 0);
    addRow(form, QStringLiteral("数据库文件:"), btnFile);
    page->setLayout(form);
    return page;
}

QWidget *TConnStrFrm::buildServerPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsServer"));
    edtHost = lineEdit(QStringLiteral("edtHost"), QStringLiteral("服务器"), page);
    edtHost->setPlaceholderText(QStringLiteral("主机名、地址或套接字目录"));
    spnPort = Named(new QSpinBox(page), QStringLiteral("spnPort"), QStringLiteral("端口"));
    spnPort->setRange(1, 65535);
    spnPort->setValue(kDefaultPort);
    spnPort->setFixedWidth(90);
    edtDatabase = lineEdit(QStringLiteral("edtDatabase"), QStringLiteral("数据库"), page);
    edtUser = lineEdit(QStringLiteral("edtUser"), QStringLiteral("用户名"), page);
    edtPassword = lineEdit(QStringLiteral("edtPassword"), QStringLiteral("密码"), page);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setPlaceholderText(QStringLiteral("可不填；不会保存到配置文件"));
    auto *form = formLayout();
    form->setContentsMargins(0, 0, 0, 0);
    addRow(form, QStringLiteral("服务器:"), edtHost);
    addRow(form, QStringLiteral("端口:"), spnPort);
    addRow(form, QStringLiteral("数据库:"), edtDatabase);
    addRow(form, QStringLiteral("用户名:"), edtUser);
    addRow(form, QStringLiteral("密码:"), edtPassword);
    page->setLayout(form);
    return page;
}

void TConnStrFrm::SetConnectionText(const QString &text)
{
    DbConnectionInfo info;
    QString ignored;
    if (!ParseConnectionText(text, &info, &ignored))
        info = DbConnectionInfo();
    cbbEngine->setCurrentIndex(info.engine == DbEngine::PostgreSQL ? 1 : 0);
    btnFile->setText(info.engine == DbEngine::SQLite ? info.path : QString());
    edtHost->setText(info.host);
    spnPort->setValue(info.port > 0 ? info.port : kDefaultPort);
    edtDatabase->setText(info.database);
    edtUser->setText(info.user);
    edtPassword->setText(info.password);
    options_ = info.options;
}

DbConnectionInfo TConnStrFrm::Info() const
{
    DbConnectionInfo info;
    if (cbbEngine->currentIndex() == 0) {
        info.engine = DbEngine::SQLite;
        info.path = btnFile->text().trimmed();
        return info;
    }
    info.engine = DbEngine::PostgreSQL;
    info.host = edtHost->text().trimmed();
    info.port = spnPort->value();
    info.database = edtDatabase->text().trimmed();
    info.user = edtUser->text().trimmed();
    info.password = edtPassword->text();
    info.options = options_;
    return info;
}

QString TConnStrFrm::ConnectionText() const { return ConnectionStringOf(Info(), true); }

void TConnStrFrm::PickDatabaseFile()
{
    const QString current = btnFile->text().trimmed();
    const QString picked = Prompts().PickFile(
        this, QStringLiteral("选择数据库文件"),
        QStringLiteral("SQLite 数据库文件 (*.db *.sqlite *.sqlite3);;All Files (*)"),
        current.isEmpty() ? AppHome::DirNoSep() : current, false);
    if (!picked.isNull())
        btnFile->setText(picked);
}

void TConnStrFrm::TestConnection()
{
    QString error;
    if (DoAccess::TryConnection(ConnectionText(), &error))
        Inform(this, windowTitle(), QStringLiteral("测试连接成功！"));
    else
        ShowError(this, windowTitle(), QStringLiteral("测试连接失败，原因: ") + error);
}

void TConnStrFrm::ValidateAndAccept()
{
    if (cbbEngine->currentIndex() == 0 && btnFile->text().trimmed().isEmpty()) {
        Inform(this, windowTitle(), QStringLiteral("请选择数据库文件！"));
        btnFile->setFocus();
        return;
    }
    accept();
}
