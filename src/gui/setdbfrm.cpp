/*
 * Builds and runs the database settings dialog. The constructor lays out two radio-selected
 * sources, each with a button edit, and FormCreate must be called afterwards to load the [ConnSet]
 * settings and fill the controls. The connect button tests the chosen source on its own
 * connection, releases the current one through the hooks and switches dm's connection; on failure
 * it tries to reopen the connection in use and tells the opener through connectionRestored or
 * connectionLost. A password from the composing dialog is held in composedPassword_ and put back
 * into the string only when it is used, while storeControls strips passwords before settings are
 * written.
 */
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
#include "dialogtexts.h"
#include "dialogwidgets.h"
#include "prompt.h"
#include "uifont.h"

namespace {

// Prefix of a data-link connection text; pickDataLinkFile also strips it, ignoring case, to find
// the folder to start in.
const QString kFileName = QStringLiteral("FILE NAME=");

// The connection text of a picked data link file.
QString dataLinkFileText(const QString &path)
{
    // The picked path is made absolute and given native separators; for example, a picked
    // C:/data/db.udl becomes "FILE NAME=C:\data\db.udl" on Windows.
    return kFileName + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

TSetDBFrm::TSetDBFrm(TDm &dm, Hooks hooks, QWidget *parent)
    : QDialog(parent), dm_(dm), hooks_(std::move(hooks))
{
    buildLayout();
    connect(dataLinkEdit, &ButtonEdit::ButtonClicked, this, &TSetDBFrm::pickDataLinkFile);
    connect(connStringEdit, &ButtonEdit::ButtonClicked, this, &TSetDBFrm::composeConnString);
    // The edit of the chosen source is the one that can be changed.
    connect(dataLinkRadio, &QRadioButton::toggled, this, &TSetDBFrm::enableSelectedSource);
}

void TSetDBFrm::buildLayout()
{
    setObjectName(QStringLiteral("SetDbfrm"));
    setWindowTitle(tr("数据库配置"));
    setFont(UiFont());
    setFixedSize(560, 250);

    auto *sourceGroup = Captioned<QGroupBox>(QStringLiteral("cxGroupBox1"), tr("请选择数据库连接源"), this);
    dataLinkRadio = Captioned<QRadioButton>(QStringLiteral("rbConnFile"), tr("使用数据链接文件"), sourceGroup);
    dataLinkEdit = new ButtonEdit(QStringLiteral("btnConnFile"), tr("数据链接文件"), sourceGroup);
    connStringRadio = Captioned<QRadioButton>(QStringLiteral("rbConnStr"), tr("使用连接字符串"), sourceGroup);
    connStringEdit = new ButtonEdit(QStringLiteral("btnConnStr"), tr("连接字符串"), sourceGroup);
    // A string changed by hand no longer goes with the composed password.
    connect(connStringEdit->Edit(), &QLineEdit::textEdited, this, [this] { composedPassword_.clear(); });

    // Each edit stands under its radio button, indented to the button's text.
    auto *grid = new QGridLayout(sourceGroup);
    grid->setContentsMargins(12, 10, 12, 12);
    grid->setVerticalSpacing(6);
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(dataLinkRadio, 0, 0, 1, 2);
    grid->addWidget(dataLinkEdit, 1, 1);
    grid->addItem(new QSpacerItem(0, 8), 2, 0);
    grid->addWidget(connStringRadio, 3, 0, 1, 2);
    grid->addWidget(connStringEdit, 4, 1);
    grid->setColumnStretch(1, 1);

    auto *saveButton = NamedButton(QStringLiteral("cxButton1"), tr("&S保存配置"), this);
    auto *connectButton = NamedButton(QStringLiteral("cxButton2"), tr("&O连接"), this);
    // Enter presses the connect button.
    connectButton->setDefault(true);
    auto *cancelButton = NamedButton(QStringLiteral("cxButton3"), DialogTexts::Cancel(), this);
    QWidget *bar = ButtonBar({saveButton, connectButton, cancelButton}, this);
    connect(saveButton, &QPushButton::clicked, this, &TSetDBFrm::saveButtonClicked);
    connect(connectButton, &QPushButton::clicked, this, &TSetDBFrm::connectAndSave);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 6);
    body->addWidget(sourceGroup);
    body->addStretch(1);
    box->addLayout(body, 1);
    box->addWidget(bar);

    // rect() already has the fixed 560×250 size set above, so the dialog lands centred in its
    // screen's available area.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TSetDBFrm::FormCreate()
{
    const bool loaded = LoadSettings(sgConnSet);
    fillControls();
    if (!loaded)
        ShowError(this, windowTitle(), tr("初始化参数失败，请重试，仍有问题请联系软件开发商！"));
}

void TSetDBFrm::fillControls()
{
    const ConnSetSettings &c = Settings().ConnSet;
    dataLinkEdit->setText(c.ConnFile);
    connStringEdit->setText(c.ConnString);
    // Any nonzero ConnSelect means the connection string; storeControls itself writes only 0 or 1.
    if (c.ConnSelect != 0)
        connStringRadio->setChecked(true);
    else
        dataLinkRadio->setChecked(true);
    // The dialog opens on the database in use: when the stored source names
    // another one (or none), the string shows the connection in use, so
    // that "&O连接" never leaves it by accident.
    const QString inUse = hooks_.connectionInUse ? hooks_.connectionInUse() : QString();
    const QString stored = c.ConnSelect != 0 ? c.ConnString : c.ConnFile;
    // An empty inUse (no hook, or no connection) leaves the controls as stored. Example: the
    // stored data link file names another database than the one in use, so the string radio is
    // checked and shows the in-use text without its password, which goes into composedPassword_.
    if (!inUse.isEmpty() && !SameDatabase(stored, inUse)) {
        DbConnectionInfo info;
        QString ignored;
        // An in-use text that cannot be parsed keeps no password.
        composedPassword_ = ParseConnectionText(inUse, &info, &ignored) ? info.password : QString();
        connStringEdit->setText(WithoutPassword(inUse));
        connStringRadio->setChecked(true);
    }
    // Called here because setChecked on the string radio does not toggle the data-link radio when
    // it was never checked, so the toggled handler would not run.
    enableSelectedSource();
}

void TSetDBFrm::enableSelectedSource()
{
    dataLinkEdit->setEnabled(dataLinkRadio->isChecked());
    connStringEdit->setEnabled(connStringRadio->isChecked());
}

void TSetDBFrm::storeControls()
{
    ConnSetSettings &c = Settings().ConnSet;
    // A password typed into either text opens the connection but is never
    // written to the settings file.
    c.ConnFile = WithoutPassword(dataLinkEdit->text());
    c.ConnString = WithoutPassword(connStringEdit->text());
    // 0 stands for the data link file, 1 for the connection string.
    c.ConnSelect = dataLinkRadio->isChecked() ? 0 : 1;
}

bool TSetDBFrm::saveConfig()
{
    storeControls();
    if (SaveSettings(sgConnSet))
        return true;
    ShowError(this, windowTitle(), writeFailedText());
    return false;
}

void TSetDBFrm::saveButtonClicked()
{
    storeControls();
    if (SaveSettings(sgConnSet))
        Inform(this, windowTitle(), tr("保存配置成功！"));
    else
        ShowError(this, windowTitle(), writeFailedText());
}

void TSetDBFrm::connectAndSave()
{
    // Answering No, or pressing Escape, leaves everything untouched.
    if (!AskYesNo(this, windowTitle(), tr("重新连接将会刷新主界面数据，是否继续？")))
        return;
    // The string gets its kept password back; the data link text is used exactly as it stands in
    // the edit.
    const QString source = connStringRadio->isChecked() ? connStrWithPassword() : dataLinkEdit->text();
    const QString inUse = hooks_.connectionInUse ? hooks_.connectionInUse() : QString();
    const QString failed = tr("数据库连接失败，原因: ");
    const QString kept = QStringLiteral("\r\n\r\n") + tr("程序仍在使用原来的数据库：") + WithoutPassword(inUse);
    // The source is tried on a connection of its own first: a source that
    // cannot be opened leaves the program on the database it has, with the
    // window as it was.
    QString error;
    // Nothing has been released at this point, so returning here leaves the opener's connection
    // and statements as they were.
    if (!DoAccess::TryConnection(source, &error)) {
        Inform(this, windowTitle(), failed + error + u'\n' + tr("请重新配置！") + (inUse.isEmpty() ? QString() : kept));
        return;
    }
    // The hook runs only after the test succeeded, so the old connection's statements are dropped
    // only when a switch is about to be made.
    if (hooks_.releaseConnection)
        hooks_.releaseConnection();
    if (DoAccess::OpenConnection(source, dm_, &error)) {
        // connected_ keeps the full source, password included, for Connected(); saveConfig stores
        // it without the password.
        connected_ = source;
        Inform(this, windowTitle(), tr("数据库连接成功，界面数据将重新打开！"));
        // A failed write is reported by saveConfig, but the dialog is still accepted because the
        // connection has already been switched.
        saveConfig();
        accept();
        return;
    }
    // It went away between the try and the switch: back to the one in use.
    QString reopenError;
    // With nothing in use no reopen is tried, and reopenError stays empty in the box below.
    if (!inUse.isEmpty() && DoAccess::OpenConnection(inUse, dm_, &reopenError)) {
        if (hooks_.connectionRestored)
            hooks_.connectionRestored();
        Inform(this, windowTitle(), failed + error + u'\n' + tr("请重新配置！") + kept);
        return;
    }
    if (hooks_.connectionLost)
        hooks_.connectionLost();
    ShowError(this, windowTitle(),
              failed + error + u'\n' + tr("原来的数据库也无法重新打开：") + reopenError + u'\n'
                  + tr("请重新配置，或重新打开软件！"));
}

void TSetDBFrm::pickDataLinkFile()
{
    QString start = dataLinkEdit->text().trimmed();
    // A data-link text starts the picker at the file it names; any other text is used as it
    // stands, and an empty one falls back to the program's home folder.
    if (start.startsWith(kFileName, Qt::CaseInsensitive))
        start = start.mid(kFileName.size()).trimmed();
    if (start.isEmpty())
        start = AppHome::DirNoSep();
    const QString picked = Prompts().PickFile(this, tr("选择数据链接文件"), tr("数据链接文件 (*.udl)"), start, false);
    // A null result means the picker was cancelled, and the edit keeps its text.
    if (!picked.isNull())
        dataLinkEdit->setText(dataLinkFileText(picked));
}

void TSetDBFrm::composeConnString()
{
    TConnStrFrm f(this);
    // The composing dialog starts from the full string, with the kept password put back.
    f.SetConnectionText(connStrWithPassword());
    if (Prompts().Exec(f) != Prompt::AnswerAccepted)
        return;
    // The string is shown without the password; the password is kept aside.
    const QString composed = f.ConnectionText();
    DbConnectionInfo info;
    QString ignored;
    // A composed string that cannot be parsed keeps no password.
    composedPassword_ = ParseConnectionText(composed, &info, &ignored) ? info.password : QString();
    connStringEdit->setText(WithoutPassword(composed));
}

QString TSetDBFrm::connStrWithPassword() const
{
    const QString text = connStringEdit->text();
    DbConnectionInfo info;
    QString ignored;
    // The text is returned unchanged when no password is kept, when it cannot be parsed, or when
    // it already holds a password of its own, so a password typed into the edit wins over the kept
    // one. Otherwise the string is rebuilt from the parsed fields with the kept password.
    if (composedPassword_.isEmpty() || !ParseConnectionText(text, &info, &ignored) || !info.password.isEmpty())
        return text;
    info.password = composedPassword_;
    return ConnectionStringOf(info, true);
}

QString TSetDBFrm::writeFailedText() { return tr("将参数写入配置文件失败，请重试，仍有问题请联系软件开发商！"); }
