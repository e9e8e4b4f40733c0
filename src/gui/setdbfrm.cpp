#include "setdbfrm.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/apphome.h"
#include "common/settings.h"
#include "connstrfrm.h"
#include "database/dbconnection.h"
#include "database/doaccess_schema.h"
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

namespace {

const QString kFileName = QStringLiteral("FILE NAME=");

QString writeFailedText()
{
    return QStringLiteral("将参数写入配置文件失败，请重试，仍有问题请联系软件开发商！");
}

QPushButton *button(const QString &name, const QString &caption, const QString &accessible, QWidget *parent)
{
    return Named(new QPushButton(caption, parent), name, accessible);
}

// The connection text of a picked data link file.
QString dataLinkFileText(const QString &path)
{
    return kFileName + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

TSetDBFrm::TSetDBFrm(TDm &dm, Hooks hooks, QWidget *parent)
    : QDialog(parent), dm_(dm), hooks_(std::move(hooks))
{
    buildLayout();
    connect(btnConnFile, &ButtonEdit::ButtonClicked, this, &TSetDBFrm::PickConnFile);
    connect(btnConnStr, &ButtonEdit::ButtonClicked, this, &TSetDBFrm::ComposeConnStr);
    connect(cxButton1, &QPushButton::clicked, this, &TSetDBFrm::SaveButtonClick);
    connect(cxButton2, &QPushButton::clicked, this, &TSetDBFrm::RzButton1Click);
    connect(cxButton3, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetDBFrm::buildLayout()
{
    setObjectName(QStringLiteral("SetDbfrm"));
    setWindowTitle(QStringLiteral("数据库配置"));
    setFont(UiFont());
    setFixedSize(560, 250);

    cxGroupBox1 = Named(new QGroupBox(QStringLiteral("请选择数据库连接源"), this), QStringLiteral("cxGroupBox1"),
                        QStringLiteral("请选择数据库连接源"));
    rbConnFile = Named(new QRadioButton(QStringLiteral("使用数据链接文件"), cxGroupBox1),
                       QStringLiteral("rbConnFile"), QStringLiteral("使用数据链接文件"));
    btnConnFile = new ButtonEdit(QStringLiteral("btnConnFile"), QStringLiteral("数据链接文件"), cxGroupBox1);
    rbConnStr = Named(new QRadioButton(QStringLiteral("使用连接字符串"), cxGroupBox1), QStringLiteral("rbConnStr"),
                      QStringLiteral("使用连接字符串"));
    btnConnStr = new ButtonEdit(QStringLiteral("btnConnStr"), QStringLiteral("连接字符串"), cxGroupBox1);
    // A string changed by hand no longer goes with the composed password.
    connect(btnConnStr->Edit(), &QLineEdit::textEdited, this, [this] { composedPassword_.clear(); });

    // Each edit stands under its radio button, indented to the button's text.
    auto *grid = new QGridLayout(cxGroupBox1);
    grid->setContentsMargins(12, 10, 12, 12);
    grid->setVerticalSpacing(6);
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(rbConnFile, 0, 0, 1, 2);
    grid->addWidget(btnConnFile, 1, 1);
    grid->addItem(new QSpacerItem(0, 8), 2, 0);
    grid->addWidget(rbConnStr, 3, 0, 1, 2);
    grid->addWidget(btnConnStr, 4, 1);
    grid->setColumnStretch(1, 1);

    cxButton1 = button(QStringLiteral("cxButton1"), QStringLiteral("&S保存配置"), QStringLiteral("保存配置"), this);
    cxButton2 = button(QStringLiteral("cxButton2"), QStringLiteral("&O连接"), QStringLiteral("连接"), this);
    cxButton2->setDefault(true);
    cxButton3 = button(QStringLiteral("cxButton3"), QStringLiteral("&C取消"), QStringLiteral("取消"), this);
    QWidget *bar = ButtonBar({cxButton1, cxButton2, cxButton3}, this);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 6);
    body->addWidget(cxGroupBox1);
    body->addStretch(1);
    box->addLayout(body, 1);
    box->addWidget(bar);

    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TSetDBFrm::FormCreate()
{
    const bool loaded = LoadSettings(sgConnSet);
    FillControls();
    if (!loaded)
        ShowError(this, windowTitle(),
                  QStringLiteral("初始化参数失败，请重试，仍有问题请联系软件开发商！"));
}

void TSetDBFrm::FillControls()
{
    const ConnSetSettings &c = Settings().ConnSet;
    btnConnFile->setText(c.ConnFile);
    btnConnStr->setText(c.ConnString);
    if (c.ConnSelect != 0)
        rbConnStr->setChecked(true);
    else
        rbConnFile->setChecked(true);
    rbConnClick();
}

void TSetDBFrm::rbConnClick()
{
    btnConnFile->setEnabled(rbConnFile->isChecked());
    btnConnStr->setEnabled(rbConnStr->isChecked());
}

void TSetDBFrm::StoreControls()
{
    ConnSetSettings &c = Settings().ConnSet;
    // A password typed into either text opens the connection but is never
    // written to the settings file.
    c.ConnFile = WithoutPassword(btnConnFile->text());
    c.ConnString = WithoutPassword(btnConnStr->text());
    c.ConnSelect = rbConnFile->isChecked() ? 0 : 1;
}

bool TSetDBFrm::SaveConfig()
{
    StoreControls();
    if (SaveSettings(sgConnSet))
        return true;
    ShowError(this, windowTitle(), writeFailedText());
    return false;
}

void TSetDBFrm::SaveButtonClick()
{
    StoreControls();
    if (SaveSettings(sgConnSet))
        Inform(this, windowTitle(), QStringLiteral("保存配置成功！"));
    else
        ShowError(this, windowTitle(), writeFailedText());
}

void TSetDBFrm::ConnectAndSave()
{
    if (!AskYesNo(this, windowTitle(), QStringLiteral("重新连接将会刷新主界面数据，是否继续？")))
        return;
    const QString source = rbConnStr->isChecked() ? connStrWithPassword() : btnConnFile->text();
    if (hooks_.releaseConnection)
        hooks_.releaseConnection();
    QString error;
    if (DoAccess::OpenConnection(source, dm_, &error)) {
        Inform(this, windowTitle(), QStringLiteral("数据库连接成功，界面数据将重新打开！"));
        SaveConfig();
        accept();
        return;
    }
    if (hooks_.clearTree)
        hooks_.clearTree();
    Inform(this, windowTitle(),
           QStringLiteral("数据库连接失败，原因: ") + error + u'\n' + QStringLiteral("请重新配置！"));
}

void TSetDBFrm::PickConnFile()
{
    QString start = btnConnFile->text().trimmed();
    if (start.startsWith(kFileName, Qt::CaseInsensitive))
        start = start.mid(kFileName.size()).trimmed();
    if (start.isEmpty())
        start = AppHome::DirNoSep();
    const QString picked = Prompts().PickFile(this, QStringLiteral("选择数据链接文件"),
                                              QStringLiteral("数据链接文件 (*.udl)"), start, false);
    if (!picked.isNull())
        btnConnFile->setText(dataLinkFileText(picked));
}

void TSetDBFrm::ComposeConnStr()
{
    TConnStrFrm f(this);
    f.SetConnectionText(connStrWithPassword());
    if (Prompts().Exec(f) != Prompt::AnswerAccepted)
        return;
    // The string is shown without the password; the password is kept aside.
    const QString composed = f.ConnectionText();
    DbConnectionInfo info;
    QString ignored;
    composedPassword_ = ParseConnectionText(composed, &info, &ignored) ? info.password : QString();
    btnConnStr->setText(WithoutPassword(composed));
}

QString TSetDBFrm::connStrWithPassword() const
{
    const QString text = btnConnStr->text();
    DbConnectionInfo info;
    QString ignored;
    if (composedPassword_.isEmpty() || !ParseConnectionText(text, &info, &ignored) || !info.password.isEmpty())
        return text;
    info.password = composedPassword_;
    return ConnectionStringOf(info, true);
}
