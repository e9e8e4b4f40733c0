// The database settings dialog as the main window opens it: filling from and
// storing to [ConnSet], the data link file picker, connecting to another
// database (and failing to), and the connection string dialog behind the
// string's ellipsis.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include "common/inifile.h"
#include "connstrfrm.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "dialogtestutil.h"
#include "dialogwidgets.h"
#include "itemgridmodel.h"
#include "setdbfrm.h"

using DoAccess::GridQuery;

namespace {

const QString kDefaultConnString =
    QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=Data.mdb;Persist Security Info=False");
const QString kQuestion = QStringLiteral("重新连接将会刷新主界面数据，是否继续？");
const QString kConnected = QStringLiteral("数据库连接成功，界面数据将重新打开！");
const QString kFailedPrefix = QStringLiteral("数据库连接失败，原因: ");
const QString kFailedSuffix = QStringLiteral("\n请重新配置！");

// A database file with the full schema and these visible top-level
// categories, each with one item named after it.
void makeDatabase(const QString &path, const QStringList &categories)
{
    QString message;
    QVERIFY2(DoAccess::CreateDatabase(path, &message), qPrintable(message));
    TDm dm;
    QVERIFY2(DoAccess::OpenDatabase(dm, path, &message), qPrintable(message));
    QVERIFY2(DoAccess::CreateMissingTables(dm, DoAccess::GetSchemaTableNames(), &message), qPrintable(message));
    for (const QString &c : categories) {
        const int cID = DoAccess::InsertCategory(dm, c, QString(), 0, true);
        guitest::AddItem(dm, cID, c + QStringLiteral("的商品"));
    }
}

// The program started on an application folder whose Data2.db holds the
// categories 甲 and 乙.
struct Started {
    TestHome home;
    RecordingPrompt prompt;
    std::unique_ptr<DesktopApp> app;
    TMainFrm *w = nullptr;

    explicit Started(const QByteArray &settingsIni = QByteArray())
    {
        // The program starts on Data2.db; a server is reached through the
        // dialog only.
        qunsetenv("FERROWIND_DB");
        makeDatabase(home.Path(QStringLiteral("Data2.db")), {QStringLiteral("甲"), QStringLiteral("乙")});
        if (!settingsIni.isEmpty()) {
            QDir().mkpath(home.Path(QStringLiteral("settings")));
            // {home}: the application folder.
            WriteAll(home.Path(QStringLiteral("settings/settings.ini")),
                     QByteArray(settingsIni).replace("{home}", home.Dir().toUtf8()));
        }
        app = std::make_unique<DesktopApp>();
        if (app->Start())
            w = app->MainFrm();
    }
    TDm &dm() { return *app->Dm(); }

    // Opens the dialog with "数据库配置(&S)"; `drive` works it while it is
    // open, `compose` the connection string dialog when one opens. True
    // when the dialog closed with OK.
    bool openSettings(const std::function<void(TSetDBFrm &)> &drive,
                      const std::function<void(TConnStrFrm &)> &compose = nullptr)
    {
        bool accepted = false;
        prompt.onDialog = [&](QDialog &d) {
            if (auto *f = qobject_cast<TSetDBFrm *>(&d)) {
                QObject::connect(f, &QDialog::finished, f, [this] { ++closings; });
                drive(*f);
                accepted = f->result() == QDialog::Accepted;
            } else if (auto *c = qobject_cast<TConnStrFrm *>(&d); c && compose) {
                compose(*c);
            }
        };
        closings = 0;
        w->Action(QStringLiteral("ActSetDb"))->trigger();
        prompt.onDialog = nullptr;
        return accepted;
    }
    int closings = 0;

    QString iniPath() const { return home.Path(QStringLiteral("settings/settings.ini")); }
    // The [ConnSet] values as written: ConnSelect, ConnFile, ConnString.
    QStringList storedConnSet() const
    {
        IniFile ini;
        ini.Load(iniPath());
        const QString none = QStringLiteral("<missing>");
        return {ini.ReadString(QStringLiteral("ConnSet"), QStringLiteral("ConnSelect"), none),
                ini.ReadString(QStringLiteral("ConnSet"), QStringLiteral("ConnFile"), none),
                ini.ReadString(QStringLiteral("ConnSet"), QStringLiteral("ConnString"), none)};
    }
    // The connection of the database the program started on.
    QString inUse() const
    {
        return QStringLiteral("Provider=SQLite;Data Source=") + home.Path(QStringLiteral("Data2.db"));
    }
    QStringList treeTexts() const
    {
        QStringList t;
        for (int i = 0; i < w->tvwCat->topLevelItemCount(); ++i)
            t << CategoryOf(w->tvwCat->topLevelItem(i))->cName;
        return t;
    }
};

QByteArray connSetIni(const QString &file, const QString &string, int select)
{
    return QStringLiteral("[ConnSet]\r\nConnString=%1\r\nConnFile=%2\r\nConnSelect=%3\r\n")
        .arg(string, file)
        .arg(select)
        .toUtf8();
}

} // namespace

class TstSetDbDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Beside the test server only the server's case runs; the others are
    // about files and run without it.
    void init()
    {
        if (OnPostgres() && QLatin1String(QTest::currentTestFunction()) != QLatin1String("connectingToAServer"))
            QSKIP("runs without the server");
    }

    // From Data2.db to a PostgreSQL database with a typed password: the
    // window shows the server's categories; the password is not stored.
    void connectingToAServer()
    {
        if (!OnPostgres())
            QSKIP("needs the PostgreSQL test server (runs as tst_setdbdialog_pg)");
        Started s;
        QVERIFY(s.w);
        {
            TDm dm;
            QString message;
            QVERIFY2(DoAccess::OpenConnection(s.home.DbConnection(), dm, &message), qPrintable(message));
            QVERIFY2(DoAccess::CreateMissingTables(dm, DoAccess::GetSchemaTableNames(), &message), qPrintable(message));
            for (const QString &c : {QStringLiteral("庚"), QStringLiteral("辛")})
                guitest::AddItem(dm, DoAccess::InsertCategory(dm, c, QString(), 0, true), c + QStringLiteral("的商品"));
        }
        QCOMPARE(s.treeTexts(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        s.prompt.answers = {true};
        const bool accepted = s.openSettings([&](TSetDBFrm &f) {
            Child<ButtonEdit>(f, "btnConnStr")->setText(s.home.DbConnection() + QStringLiteral(";Password=s3cret"));
            Child<QPushButton>(f, "cxButton2")->click();
        });
        QVERIFY2(accepted, qPrintable(s.prompt.Texts().join(u'|')));
        QCOMPARE(s.prompt.Texts().last(), kConnected);
        QCOMPARE(s.dm().Adc().driverName(), QStringLiteral("QPSQL"));
        QCOMPARE(s.treeTexts(), (QStringList{QStringLiteral("庚"), QStringLiteral("辛")}));
        QVERIFY(s.w->SelectedCategory());
        QCOMPARE(s.w->SelectedCategory()->cName, QStringLiteral("庚"));
        ItemGridModel *m = s.w->Model(GridQuery::Base);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->Value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("庚的商品"));
        QCOMPARE(s.storedConnSet().at(2), s.home.DbConnection());
        QVERIFY(!ReadAll(s.iniPath()).contains("s3cret"));
    }

    // The dialog opens on the database in use: the stored source when it
    // names that database, else the connection in use as the string.
    void fillsFromTheConnSetGroup_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("string"); // {inUse}: the connection in use
        QTest::addColumn<bool>("fileChosen");
        QTest::newRow("no ConnSet section") << QByteArray() << QString() << QStringLiteral("{inUse}") << false;
        QTest::newRow("data link file to another database")
            << connSetIni(QStringLiteral("FILE NAME=/srv/db/shop.udl"), QStringLiteral("a.db"), 0)
            << QStringLiteral("FILE NAME=/srv/db/shop.udl") << QStringLiteral("{inUse}") << false;
        QTest::newRow("data link file to the database in use")
            << connSetIni(QStringLiteral("FILE NAME={home}inuse.udl"), QStringLiteral("a.db"), 0)
            << QStringLiteral("FILE NAME={home}inuse.udl") << QStringLiteral("a.db") << true;
        QTest::newRow("string naming the database in use")
            << connSetIni(QStringLiteral("FILE NAME=/srv/db/shop.udl"), QStringLiteral("Data2.db"), 7)
            << QStringLiteral("FILE NAME=/srv/db/shop.udl") << QStringLiteral("Data2.db") << false;
        QTest::newRow("the desktop database's old default string")
            << connSetIni(QString(), kDefaultConnString, 1) << QString() << QStringLiteral("{inUse}") << false;
    }
    void fillsFromTheConnSetGroup()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, file);
        QFETCH(QString, string);
        QFETCH(bool, fileChosen);
        Started s(ini);
        QVERIFY(s.w);
        QVERIFY(WriteAll(s.home.Path(QStringLiteral("inuse.udl")),
                         "Provider=SQLite;Data Source=" + s.home.Path(QStringLiteral("Data2.db")).toUtf8() + "\r\n"));
        file.replace(QStringLiteral("{home}"), s.home.Dir());
        string.replace(QStringLiteral("{inUse}"), s.inUse());
        QVERIFY(s.w->Action(QStringLiteral("ActSetDb"))->isEnabled());
        QString title, group, fileRadio, stringRadio, fileText, stringText;
        QStringList captions;
        QSize size;
        bool fileChecked = false, fileEnabled = false, stringEnabled = false;
        bool enabledAfterSwitch[2] = {false, false};
        s.openSettings([&](TSetDBFrm &f) {
            title = f.windowTitle();
            size = f.size();
            group = Child<QGroupBox>(f, "cxGroupBox1")->title();
            fileRadio = Child<QRadioButton>(f, "rbConnFile")->text();
            stringRadio = Child<QRadioButton>(f, "rbConnStr")->text();
            captions = {Child<QPushButton>(f, "cxButton1")->text(), Child<QPushButton>(f, "cxButton2")->text(),
                        Child<QPushButton>(f, "cxButton3")->text()};
            fileText = Child<ButtonEdit>(f, "btnConnFile")->text();
            stringText = Child<ButtonEdit>(f, "btnConnStr")->text();
            fileChecked = Child<QRadioButton>(f, "rbConnFile")->isChecked();
            fileEnabled = Child<ButtonEdit>(f, "btnConnFile")->isEnabled();
            stringEnabled = Child<ButtonEdit>(f, "btnConnStr")->isEnabled();
            // Choosing the other source makes its edit the one that can be
            // changed.
            (fileChecked ? Child<QRadioButton>(f, "rbConnStr") : Child<QRadioButton>(f, "rbConnFile"))->click();
            enabledAfterSwitch[0] = Child<ButtonEdit>(f, "btnConnFile")->isEnabled();
            enabledAfterSwitch[1] = Child<ButtonEdit>(f, "btnConnStr")->isEnabled();
            Child<QPushButton>(f, "cxButton3")->click();
        });
        QVERIFY(s.prompt.messages.isEmpty());
        QCOMPARE(title, QStringLiteral("数据库配置"));
        QCOMPARE(size, QSize(560, 250));
        QCOMPARE(group, QStringLiteral("请选择数据库连接源"));
        QCOMPARE(fileRadio, QStringLiteral("使用数据链接文件"));
        QCOMPARE(stringRadio, QStringLiteral("使用连接字符串"));
        QCOMPARE(captions, (QStringList{QStringLiteral("&S保存配置"), QStringLiteral("&O连接"), QStringLiteral("&C取消")}));
        QCOMPARE(fileText, file);
        QCOMPARE(stringText, string);
        QCOMPARE(fileChecked, fileChosen);
        QCOMPARE(fileEnabled, fileChosen);
        QCOMPARE(stringEnabled, !fileChosen);
        QCOMPARE(enabledAfterSwitch[0], !fileChosen);
        QCOMPARE(enabledAfterSwitch[1], fileChosen);
        // Cancelled: nothing is written.
        QCOMPARE(s.closings, 1);
        QCOMPARE(ReadAll(s.iniPath()), QByteArray(ini).replace("{home}", s.home.Dir().toUtf8()));
    }

    void dataLinkFilePicker()
    {
        Started s(connSetIni(QString(), QString(), 0));
        const QString udl = s.home.Path(QStringLiteral("db/shop.udl"));
        s.prompt.pickedFiles = {udl};
        QStringList texts;
        s.openSettings([&](TSetDBFrm &f) {
            Child<QRadioButton>(f, "rbConnFile")->click();
            Child<ButtonEdit>(f, "btnConnFile")->Button()->click();
            texts << Child<ButtonEdit>(f, "btnConnFile")->text();
            Child<ButtonEdit>(f, "btnConnFile")->Button()->click(); // cancelled
            texts << Child<ButtonEdit>(f, "btnConnFile")->text();
        });
        const QString expected = QStringLiteral("FILE NAME=") + QDir::toNativeSeparators(udl);
        QCOMPARE(texts, (QStringList{expected, expected}));
        QCOMPARE(s.prompt.picks.size(), 2);
        QVERIFY2(s.prompt.picks.first().filter.contains(QStringLiteral("*.udl")),
                 qPrintable(s.prompt.picks.first().filter));
        QVERIFY(!s.prompt.picks.first().save);
        // The second picker starts at the file chosen before.
        QCOMPARE(s.prompt.picks.last().start, QDir::toNativeSeparators(udl));
    }

    void saveStoresTheChoiceWithoutPasswords_data()
    {
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("string");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("data link file chosen")
            << true << QStringLiteral("FILE NAME=/srv/db/shop.udl") << QStringLiteral("Provider=SQLite;Data Source=/srv/a.db")
            << QStringList{QStringLiteral("0"), QStringLiteral("FILE NAME=/srv/db/shop.udl"),
                           QStringLiteral("Provider=SQLite;Data Source=/srv/a.db")};
        QTest::newRow("password part of a string")
            << false << QString()
            << QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5432;Database=shop;User ID=seller;Password=s3cret")
            << QStringList{QStringLiteral("1"), QString(),
                           QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5432;Database=shop;User ID=seller")};
        QTest::newRow("password of an address")
            << false << QString() << QStringLiteral("postgresql://seller:s3cret@db.local:5432/shop")
            << QStringList{QStringLiteral("1"), QString(), QStringLiteral("postgresql://seller@db.local:5432/shop")};
    }
    void saveStoresTheChoiceWithoutPasswords()
    {
        QFETCH(bool, chooseFile);
        QFETCH(QString, file);
        QFETCH(QString, string);
        QFETCH(QStringList, stored);
        Started s;
        QString shownAfterSave;
        s.openSettings([&](TSetDBFrm &f) {
            (chooseFile ? Child<QRadioButton>(f, "rbConnFile") : Child<QRadioButton>(f, "rbConnStr"))->click();
            Child<ButtonEdit>(f, "btnConnFile")->setText(file);
            Child<ButtonEdit>(f, "btnConnStr")->setText(string);
            Child<QPushButton>(f, "cxButton1")->click();
            shownAfterSave = Child<ButtonEdit>(f, "btnConnStr")->text();
        });
        QCOMPARE(s.prompt.Texts(), QStringList{QStringLiteral("保存配置成功！")});
        QCOMPARE(int(s.prompt.messages.first().icon), int(Prompt::Icon::Information));
        QCOMPARE(s.prompt.messages.first().title, QStringLiteral("数据库配置"));
        QCOMPARE(s.closings, 0); // the dialog stays open
        QCOMPARE(s.storedConnSet(), stored);
        QVERIFY(!ReadAll(s.iniPath()).contains("s3cret"));
        // The edit keeps what was typed while the dialog is open.
        QCOMPARE(shownAfterSave, string);
        // The connection is not touched.
        QVERIFY(s.dm().IsOpen());
        QCOMPARE(s.treeTexts(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    }

    void settingsFileThatCannotBeUsed()
    {
        Started s;
        QVERIFY(QDir().mkpath(s.iniPath())); // a folder: neither read nor written
        bool filled = false;
        int messagesWhenShown = 0;
        s.openSettings([&](TSetDBFrm &f) {
            messagesWhenShown = int(s.prompt.messages.size());
            filled = Child<QRadioButton>(f, "rbConnStr")->isChecked()
                     && Child<ButtonEdit>(f, "btnConnStr")->text() == s.inUse();
            Child<QPushButton>(f, "cxButton1")->click();
        });
        QCOMPARE(messagesWhenShown, 1);
        QVERIFY(filled);
        QCOMPARE(s.prompt.Texts(),
                 (QStringList{QStringLiteral("初始化参数失败，请重试，仍有问题请联系软件开发商！"),
                              QStringLiteral("将参数写入配置文件失败，请重试，仍有问题请联系软件开发商！")}));
        for (const ShownMessage &m : std::as_const(s.prompt.messages)) {
            QCOMPARE(int(m.icon), int(Prompt::Icon::Error));
            QCOMPARE(m.title, QStringLiteral("数据库配置"));
        }
        QCOMPARE(s.closings, 0);
    }

    void connectAnsweredNoDoesNothing()
    {
        Started s;
        s.prompt.answers = {false};
        int closingsAfterNo = -1;
        const bool accepted = s.openSettings([&](TSetDBFrm &f) {
            Child<ButtonEdit>(f, "btnConnStr")
                ->setText(QStringLiteral("Provider=SQLite;Data Source=") + s.home.Path(QStringLiteral("none/x.db")));
            Child<QPushButton>(f, "cxButton2")->click();
            closingsAfterNo = s.closings;
            Child<QPushButton>(f, "cxButton3")->click();
        });
        QVERIFY(!accepted);
        QCOMPARE(closingsAfterNo, 0);
        QCOMPARE(s.prompt.messages.size(), 1);
        const ShownMessage &q = s.prompt.messages.first();
        QCOMPARE(q.text, kQuestion);
        QCOMPARE(q.title, QStringLiteral("数据库配置"));
        QCOMPARE(q.buttons, Prompt::YesNo);
        QCOMPARE(int(q.icon), int(Prompt::Icon::Question));
        QVERIFY(s.dm().IsOpen());
        QCOMPARE(s.treeTexts(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(s.w->Model(GridQuery::Base)->rowCount(), 1);
        QVERIFY(!QFileInfo::exists(s.iniPath()));
    }

    void failedConnection_data()
    {
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QString>("source"); // {home}: the application folder
        QTest::newRow("SQLite file in a folder that does not exist")
            << false << QStringLiteral("Provider=SQLite;Data Source={home}nowhere/x.db");
        QTest::newRow("PostgreSQL socket folder that does not exist")
            << false << QStringLiteral("Provider=PostgreSQL;Host=/nonexistent-socket-dir;Database=x");
        QTest::newRow("unknown provider") << false << QStringLiteral("Provider=Oracle;Data Source=x");
        QTest::newRow("data link file that does not exist") << true << QStringLiteral("FILE NAME={home}missing.udl");
    }
    void failedConnection()
    {
        QFETCH(bool, chooseFile);
        QFETCH(QString, source);
        Started s;
        source.replace(QStringLiteral("{home}"), s.home.Dir());
        SelectCategoryNode(CategoryOf(s.w->tvwCat->topLevelItem(1))->cID, s.w->tvwCat);
        int closingsAfterFailure = -1;
        const bool accepted = s.openSettings([&](TSetDBFrm &f) {
            (chooseFile ? Child<QRadioButton>(f, "rbConnFile") : Child<QRadioButton>(f, "rbConnStr"))->click();
            (chooseFile ? Child<ButtonEdit>(f, "btnConnFile") : Child<ButtonEdit>(f, "btnConnStr"))->setText(source);
            Child<QPushButton>(f, "cxButton2")->click();
            closingsAfterFailure = s.closings;
            Child<QPushButton>(f, "cxButton3")->click();
        });
        QVERIFY(!accepted);
        QCOMPARE(closingsAfterFailure, 0);
        QCOMPARE(s.prompt.messages.size(), 2);
        const ShownMessage &m = s.prompt.messages.last();
        // The reason, then what the program goes on with.
        const QString kept = QStringLiteral("\r\n\r\n程序仍在使用原来的数据库：") + s.inUse();
        QVERIFY2(m.text.startsWith(kFailedPrefix) && m.text.endsWith(kFailedSuffix + kept), qPrintable(m.text));
        QVERIFY2(m.text.size() > kFailedPrefix.size() + kFailedSuffix.size() + kept.size(), "the reason is named");
        QVERIFY2(!m.text.contains(QStringLiteral("unable to open")), qPrintable(m.text));
        QCOMPARE(int(m.icon), int(Prompt::Icon::Information));
        QCOMPARE(m.title, QStringLiteral("数据库配置"));
        // The window is as it was, on the database it had, and works.
        QVERIFY(s.dm().IsOpen());
        QCOMPARE(s.treeTexts(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(s.w->SelectedCategory()->cName, QStringLiteral("乙"));
        QCOMPARE(s.w->Model(GridQuery::Base)->rowCount(), 1);
        QCOMPARE(s.w->Model(GridQuery::Base)->Value(0, QStringLiteral("商品名称")).toString(),
                 QStringLiteral("乙的商品"));
        QVERIFY(DoAccess::InsertCategory(s.dm(), QStringLiteral("丙"), QString(), 0, true) > 0);
        QVERIFY(!QFileInfo::exists(s.iniPath()));
    }

    void connectingToAnotherDatabase_data()
    {
        QTest::addColumn<bool>("viaDataLinkFile");
        QTest::newRow("connection string with a password") << false;
        QTest::newRow("data link file") << true;
    }
    void connectingToAnotherDatabase()
    {
        QFETCH(bool, viaDataLinkFile);
        Started s;
        const QString other = s.home.Path(QStringLiteral("shop/other.db"));
        QVERIFY(QDir().mkpath(s.home.Path(QStringLiteral("shop"))));
        makeDatabase(other, {QStringLiteral("丙"), QStringLiteral("丁"), QStringLiteral("戊")});
        if (QTest::currentTestFailed())
            return;
        const QString string = QStringLiteral("Provider=SQLite;Data Source=") + other + QStringLiteral(";Password=s3cret");
        const QString udl = s.home.Path(QStringLiteral("shop/other.udl"));
        QVERIFY(WriteAll(udl, "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=SQLite;Data Source="
                                  + other.toUtf8() + "\r\n"));
        s.prompt.answers = {true, true};
        const bool accepted = s.openSettings([&](TSetDBFrm &f) {
            // A failed attempt first: the dialog stays open for another.
            Child<ButtonEdit>(f, "btnConnStr")
                ->setText(QStringLiteral("Provider=SQLite;Data Source=") + s.home.Path(QStringLiteral("none/x.db")));
            Child<QPushButton>(f, "cxButton2")->click();
            if (viaDataLinkFile) {
                Child<QRadioButton>(f, "rbConnFile")->click();
                Child<ButtonEdit>(f, "btnConnFile")->setText(QStringLiteral("FILE NAME=") + udl);
            } else {
                Child<ButtonEdit>(f, "btnConnStr")->setText(string);
            }
            Child<QPushButton>(f, "cxButton2")->click();
        });
        QVERIFY(accepted);
        QCOMPARE(s.closings, 1);
        const QStringList texts = s.prompt.Texts();
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(0), kQuestion);
        QVERIFY(texts.at(1).startsWith(kFailedPrefix));
        QCOMPARE(texts.at(2), kQuestion);
        QCOMPARE(texts.at(3), kConnected);
        QCOMPARE(int(s.prompt.messages.last().icon), int(Prompt::Icon::Information));
        // The window shows the other database, its first category selected.
        QCOMPARE(s.treeTexts(), (QStringList{QStringLiteral("丙"), QStringLiteral("丁"), QStringLiteral("戊")}));
        QVERIFY(s.w->SelectedCategory());
        QCOMPARE(s.w->SelectedCategory()->cName, QStringLiteral("丙"));
        ItemGridModel *m = s.w->Model(GridQuery::Base);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->Value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("丙的商品"));
        QCOMPARE(QFileInfo(s.dm().Adc().databaseName()).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
        // The choice is stored, without the password.
        const QStringList stored = s.storedConnSet();
        QCOMPARE(stored.at(0), viaDataLinkFile ? QStringLiteral("0") : QStringLiteral("1"));
        if (viaDataLinkFile)
            QCOMPARE(stored.at(1), QStringLiteral("FILE NAME=") + udl);
        else
            QCOMPARE(stored.at(2), QStringLiteral("Provider=SQLite;Data Source=") + other);
        QVERIFY(!ReadAll(s.iniPath()).contains("s3cret"));

        // The next start opens Data2.db all the same.
        DesktopApp next;
        QVERIFY(next.Start());
        QCOMPARE(QFileInfo(next.Dm()->Adc().databaseName()).fileName(), QStringLiteral("Data2.db"));
        QTreeWidget *tree = next.MainFrm()->tvwCat;
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(CategoryOf(tree->topLevelItem(0))->cName, QStringLiteral("甲"));
    }

    void connectionStringDialogReadsAndComposes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QStringList>("fields"); // host, port, database, user, password
        QTest::addColumn<QString>("composed");
        QTest::newRow("SQLite file") << QStringLiteral("/srv/shop/a.db") << 0 << QStringList()
                                     << QStringLiteral("Provider=SQLite;Data Source=/srv/shop/a.db");
        QTest::newRow("server with a password")
            << QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5433;Database=shop;User ID=seller;Password=pw")
            << 1 << QStringList{"db.local", "5433", "shop", "seller", "pw"}
            << QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5433;Database=shop;User ID=seller;Password=pw");
        QTest::newRow("address without a port: the usual one")
            << QStringLiteral("postgresql://seller@db.local/shop") << 1
            << QStringList{"db.local", "5432", "shop", "seller", ""}
            << QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5432;Database=shop;User ID=seller");
        QTest::newRow("client options are kept")
            << QStringLiteral("Provider=PostgreSQL;Host=db.local;Database=shop;sslmode=require") << 1
            << QStringList{"db.local", "5432", "shop", "", ""}
            << QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5432;Database=shop;sslmode=require");
        QTest::newRow("unreadable text: an empty file page")
            << QStringLiteral("Provider=Oracle;Data Source=x") << 0 << QStringList()
            << QStringLiteral("Provider=SQLite;Data Source=");
    }
    void connectionStringDialogReadsAndComposes()
    {
        QFETCH(QString, text);
        QFETCH(int, engine);
        QFETCH(QStringList, fields);
        QFETCH(QString, composed);
        TestHome home;
        TConnStrFrm f;
        f.SetConnectionText(text);
        QCOMPARE(Child<QComboBox>(f, "cbbEngine")->currentIndex(), engine);
        QCOMPARE(Child<QStackedWidget>(f, "pgcEngine")->currentIndex(), engine);
        if (engine == 1) {
            const QStringList shown{Child<QLineEdit>(f, "edtHost")->text(),
                                    QString::number(Child<QSpinBox>(f, "spnPort")->value()),
                                    Child<QLineEdit>(f, "edtDatabase")->text(), Child<QLineEdit>(f, "edtUser")->text(),
                                    Child<QLineEdit>(f, "edtPassword")->text()};
            QCOMPARE(shown, fields);
        }
        QCOMPARE(f.ConnectionText(), composed);
        // The string parses back to what the fields show.
        DbConnectionInfo info;
        QString error;
        if (Child<QComboBox>(f, "cbbEngine")->currentIndex() == 1
            || !Child<ButtonEdit>(f, "btnFile")->text().isEmpty()) {
            QVERIFY2(ParseConnectionText(f.ConnectionText(), &info, &error), qPrintable(error));
            QCOMPARE(int(info.engine), engine);
        }
    }

    void connectionStringDialogFromFields()
    {
        TestHome home;
        RecordingPrompt prompt;
        TConnStrFrm f;
        QCOMPARE(f.windowTitle(), QStringLiteral("连接字符串"));
        // Blank file: refused.
        Child<QPushButton>(f, "btnOk")->click();
        QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("请选择数据库文件！")});
        QCOMPARE(f.result(), int(QDialog::Rejected));
        // The browse button fills the file.
        prompt.pickedFiles = {QStringLiteral("/srv/shop/b.db")};
        Child<ButtonEdit>(f, "btnFile")->Button()->click();
        QCOMPARE(f.ConnectionText(), QStringLiteral("Provider=SQLite;Data Source=/srv/shop/b.db"));
        // Switching to the server page composes a server string.
        Child<QComboBox>(f, "cbbEngine")->setCurrentIndex(1);
        QCOMPARE(Child<QStackedWidget>(f, "pgcEngine")->currentIndex(), 1);
        Child<QLineEdit>(f, "edtHost")->setText(QStringLiteral("10.0.0.5"));
        Child<QSpinBox>(f, "spnPort")->setValue(6543);
        Child<QLineEdit>(f, "edtDatabase")->setText(QStringLiteral("店铺"));
        Child<QLineEdit>(f, "edtUser")->setText(QStringLiteral("seller"));
        QCOMPARE(f.ConnectionText(),
                 QStringLiteral("Provider=PostgreSQL;Host=10.0.0.5;Port=6543;Database=店铺;User ID=seller"));
        Child<QLineEdit>(f, "edtPassword")->setText(QStringLiteral("a;b"));
        QCOMPARE(f.ConnectionText(), QStringLiteral(
                                         "Provider=PostgreSQL;Host=10.0.0.5;Port=6543;Database=店铺;User ID=seller;Password=\"a;b\""));
        Child<QPushButton>(f, "btnOk")->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void testConnectionLeavesTheProgramsConnectionAlone()
    {
        Started s;
        const QString other = s.home.Path(QStringLiteral("other.db"));
        makeDatabase(other, {QStringLiteral("丙")});
        TConnStrFrm f;
        f.SetConnectionText(other);
        Child<QPushButton>(f, "btnTest")->click();
        f.SetConnectionText(s.home.Path(QStringLiteral("none/x.db")));
        Child<QPushButton>(f, "btnTest")->click();
        QCOMPARE(s.prompt.messages.size(), 2);
        QCOMPARE(s.prompt.messages.at(0).text, QStringLiteral("测试连接成功！"));
        QCOMPARE(int(s.prompt.messages.at(0).icon), int(Prompt::Icon::Information));
        QVERIFY2(s.prompt.messages.at(1).text.startsWith(QStringLiteral("测试连接失败，原因: ")),
                 qPrintable(s.prompt.messages.at(1).text));
        QCOMPARE(int(s.prompt.messages.at(1).icon), int(Prompt::Icon::Error));
        QVERIFY(s.dm().IsOpen());
        QCOMPARE(QFileInfo(s.dm().Adc().databaseName()).fileName(), QStringLiteral("Data2.db"));
        QCOMPARE(s.w->Model(GridQuery::Base)->rowCount(), 1);
    }

    // The composing dialog behind the string's ellipsis: OK takes its
    // string, cancel keeps the edit. A password typed there is not shown in
    // the edit; it goes back into the next composing, until the string is
    // edited by hand.
    void stringEllipsisOpensTheConnectionStringDialog()
    {
        Started s;
        QStringList texts;
        QStringList passwordsShown;
        QString hostShown;
        int round = 0;
        s.openSettings(
            [&](TSetDBFrm &f) {
                Child<ButtonEdit>(f, "btnConnStr")->setText(QStringLiteral("postgresql://seller@db.local/shop"));
                Child<ButtonEdit>(f, "btnConnStr")->Button()->click(); // OK with a password typed
                texts << Child<ButtonEdit>(f, "btnConnStr")->text();
                Child<ButtonEdit>(f, "btnConnStr")->Button()->click(); // cancelled
                texts << Child<ButtonEdit>(f, "btnConnStr")->text();
                QTest::keyClick(Child<ButtonEdit>(f, "btnConnStr")->Edit(), Qt::Key_End);
                QTest::keyClicks(Child<ButtonEdit>(f, "btnConnStr")->Edit(), QStringLiteral("2"));
                Child<ButtonEdit>(f, "btnConnStr")->Button()->click(); // cancelled after a hand edit
            },
            [&](TConnStrFrm &c) {
                passwordsShown << Child<QLineEdit>(c, "edtPassword")->text();
                if (round++ == 0) {
                    hostShown = Child<QLineEdit>(c, "edtHost")->text();
                    Child<QLineEdit>(c, "edtPassword")->setText(QStringLiteral("pw"));
                    Child<QPushButton>(c, "btnOk")->click();
                } else {
                    Child<QLineEdit>(c, "edtDatabase")->setText(QStringLiteral("ignored"));
                    Child<QPushButton>(c, "btnCancel")->click();
                }
            });
        QCOMPARE(hostShown, QStringLiteral("db.local"));
        const QString composed =
            QStringLiteral("Provider=PostgreSQL;Host=db.local;Port=5432;Database=shop;User ID=seller");
        QCOMPARE(texts, (QStringList{composed, composed}));
        QCOMPARE(passwordsShown, (QStringList{QString(), QStringLiteral("pw"), QString()}));
    }
};

QTEST_MAIN(TstSetDbDialog)
#include "tst_setdbdialog.moc"
