/*
 * Builds the connection-string dialog and converts between its fields and a DbConnectionInfo. A
 * combo chooses the engine and, through a signal connection, the matching page of a stacked
 * widget: page 0 holds the SQLite file field, page 1 the PostgreSQL server fields.
 * SetConnectionText parses a text into the fields, Info reads them back for the chosen engine
 * only, and ConnectionText serialises that result. The test button and OK both work from the same
 * Info, so the text that is tested is the text the dialog hands back. Client options have no field
 * and pass from SetConnectionText to Info unchanged.
 */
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
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

namespace {

// The port shown when the page is built, and whenever a parsed text carries no positive port.
constexpr int kDefaultPort = 5432;

QLineEdit *lineEdit(const QString &name, const QString &accessible, QWidget *parent)
{
    return Named(new QLineEdit(parent), name, accessible);
}

QFormLayout *formLayout()
{
    auto *form = new QFormLayout;
    // Fields with a non-fixed size policy stretch to the row width, so the edits fill the
    // fixed-size window instead of keeping their size hints.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(6);
    return form;
}

// A row whose label has the width of the widest one of the dialog, so that
// the rows of the engine choice and of each page line up.
void addRow(QFormLayout *form, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    // All labels share one fixed width, so the engine row and the rows of both pages line up; a
    // caption too long for 72 pixels needs this width raised for every row.
    label->setFixedWidth(72);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    form->addRow(label, field);
}

} // namespace

TConnStrFrm::TConnStrFrm(QWidget *parent) : QDialog(parent)
{
    buildLayout();
    // Combo index and page index must stay in step. The combo items and the pages are added in the
    // same order in buildLayout, and this connection switches the page on every index change,
    // including the changes made by SetConnectionText.
    connect(engineCombo, &QComboBox::currentIndexChanged, enginePages, &QStackedWidget::setCurrentIndex);
    connect(databaseFileEdit, &ButtonEdit::ButtonClicked, this, &TConnStrFrm::pickDatabaseFile);
}

void TConnStrFrm::buildLayout()
{
    setObjectName(QStringLiteral("ConnStrFrm"));
    setWindowTitle(tr("连接字符串"));
    setFont(UiFont());
    setFixedSize(480, 280);

    engineCombo = Named(new QComboBox(this), QStringLiteral("cbbEngine"), tr("数据库类型"));
    // Item order is the engine code used throughout: index 0 is SQLite and index 1 is PostgreSQL.
    // Info and validateAndAccept test the index directly.
    engineCombo->addItems({tr("SQLite 数据库文件"), tr("PostgreSQL 数据库服务器")});
    enginePages = new QStackedWidget(this);
    enginePages->setObjectName(QStringLiteral("pgcEngine"));
    // Pages are added in the same order as the combo items, so each index maps to its own page.
    enginePages->addWidget(buildFilePage());
    enginePages->addWidget(buildServerPage());

    auto *top = formLayout();
    addRow(top, tr("数据库类型:"), engineCombo);

    auto *testButton = NamedButton(QStringLiteral("btnTest"), tr("&T测试连接"), this);
    auto *okButton = NamedButton(QStringLiteral("btnOk"), DialogTexts::Ok(), this);
    // Enter in any field presses OK, and so also runs the blank-file check.
    okButton->setDefault(true);
    auto *cancelButton = NamedButton(QStringLiteral("btnCancel"), DialogTexts::Cancel(), this);
    QWidget *bar = ButtonBar({testButton, okButton, cancelButton}, this);
    connect(testButton, &QPushButton::clicked, this, &TConnStrFrm::testConnection);
    connect(okButton, &QPushButton::clicked, this, &TConnStrFrm::validateAndAccept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 6);
    body->addLayout(top);
    // The stack sits under the engine row. The stretch below keeps both pages aligned to the top
    // while the window height is fixed.
    body->addWidget(enginePages);
    body->addStretch(1);
    // The outer layout has no margins, so the button bar runs to the window edges; the inner body
    // carries the padding.
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(body, 1);
    box->addWidget(bar);
}

QWidget *TConnStrFrm::buildFilePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsFile"));
    databaseFileEdit = new ButtonEdit(QStringLiteral("btnFile"), tr("数据库文件"), page);
    auto *form = formLayout();
    form->setContentsMargins(0, 0, 0, 0);
    addRow(form, tr("数据库文件:"), databaseFileEdit);
    page->setLayout(form);
    return page;
}

QWidget *TConnStrFrm::buildServerPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsServer"));
    hostEdit = lineEdit(QStringLiteral("edtHost"), tr("服务器"), page);
    hostEdit->setPlaceholderText(tr("主机名、地址或套接字目录"));
    portSpin = Named(new QSpinBox(page), QStringLiteral("spnPort"), tr("端口"));
    // The range of a TCP port. setValue clamps any value outside it, so a parsed port of 70000
    // would show as 65535.
    portSpin->setRange(1, 65535);
    portSpin->setValue(kDefaultPort);
    portSpin->setFixedWidth(90);
    databaseEdit = lineEdit(QStringLiteral("edtDatabase"), tr("数据库"), page);
    userEdit = lineEdit(QStringLiteral("edtUser"), tr("用户名"), page);
    passwordEdit = lineEdit(QStringLiteral("edtPassword"), tr("密码"), page);
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setPlaceholderText(tr("可不填；不会保存到配置文件"));
    auto *form = formLayout();
    form->setContentsMargins(0, 0, 0, 0);
    addRow(form, tr("服务器:"), hostEdit);
    addRow(form, tr("端口:"), portSpin);
    addRow(form, tr("数据库:"), databaseEdit);
    addRow(form, tr("用户名:"), userEdit);
    addRow(form, tr("密码:"), passwordEdit);
    page->setLayout(form);
    return page;
}

void TConnStrFrm::SetConnectionText(const QString &text)
{
    DbConnectionInfo info;
    QString ignored;
    // A text that fails to parse is handled as a default-constructed info, so every field is reset
    // instead of keeping values from an earlier call. The parse error text is dropped.
    if (!ParseConnectionText(text, &info, &ignored))
        info = DbConnectionInfo();
    // Any engine other than PostgreSQL selects index 0, the SQLite page.
    engineCombo->setCurrentIndex(info.engine == DbEngine::PostgreSQL ? 1 : 0);
    // Only SQLite fills the file field. The server fields below are set whatever the engine, so an
    // earlier server's values never survive a new text.
    databaseFileEdit->setText(info.engine == DbEngine::SQLite ? info.path : QString());
    hostEdit->setText(info.host);
    // A port of 0 or less shows as 5432. For example, an info with port 0 shows 5432, and Info
    // then reports 5432, not 0.
    portSpin->setValue(info.port > 0 ? info.port : kDefaultPort);
    databaseEdit->setText(info.database);
    userEdit->setText(info.user);
    passwordEdit->setText(info.password);
    // There is no field for these options, so they are kept aside. Info puts them back only for
    // PostgreSQL.
    options_ = info.options;
}

DbConnectionInfo TConnStrFrm::Info() const
{
    DbConnectionInfo info;
    // Only the fields of the chosen page are read and the other page is ignored, so switching
    // engines back and forth never mixes values.
    if (engineCombo->currentIndex() == 0) {
        info.engine = DbEngine::SQLite;
        // The SQLite result carries nothing but the engine and the trimmed path.
        info.path = databaseFileEdit->text().trimmed();
        return info;
    }
    info.engine = DbEngine::PostgreSQL;
    info.host = hostEdit->text().trimmed();
    info.port = portSpin->value();
    info.database = databaseEdit->text().trimmed();
    info.user = userEdit->text().trimmed();
    // The password is taken untrimmed, while the other server fields are trimmed.
    info.password = passwordEdit->text();
    info.options = options_;
    return info;
}

QString TConnStrFrm::ConnectionText() const { return ConnectionStringOf(Info(), true); }

void TConnStrFrm::pickDatabaseFile()
{
    const QString current = databaseFileEdit->text().trimmed();
    // The picker starts from the typed path when there is one, otherwise from the application's
    // home folder.
    const QString picked =
        Prompts().PickFile(this, tr("选择数据库文件"), tr("SQLite 数据库文件 (*.db *.sqlite *.sqlite3);;所有文件 (*)"),
                           current.isEmpty() ? AppHome::DirNoSep() : current, false);
    // A null result leaves the field unchanged.
    if (!picked.isNull())
        databaseFileEdit->setText(picked);
}

void TConnStrFrm::testConnection()
{
    QString error;
    // The test uses the same serialised text that OK would hand back. On failure the error text
    // filled in by TryConnection is appended to the message.
    if (DoAccess::TryConnection(ConnectionText(), &error))
        Inform(this, windowTitle(), tr("测试连接成功！"));
    else
        ShowError(this, windowTitle(), tr("测试连接失败，原因: ") + error);
}

void TConnStrFrm::validateAndAccept()
{
    // Only a blank SQLite file is refused. The server page is accepted even with every field
    // empty.
    if (engineCombo->currentIndex() == 0 && databaseFileEdit->text().trimmed().isEmpty()) {
        Inform(this, windowTitle(), tr("请选择数据库文件！"));
        databaseFileEdit->setFocus();
        return;
    }
    accept();
}
