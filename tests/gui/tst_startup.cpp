// Start-up of the desktop program: from the splash window to the shown main
// window, and every failure on the way, each with its one message and no
// main window.
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTreeWidget>

#include <unistd.h>

#include "appsetup.h"
#include "common/apphome.h"
#include "common/onlineservices.h"
#include "common/version.h"
#include "database/dbconnection.h"
#include "database/doaccess_category.h"
#include "database/doaccess_schema.h"
#include "desktopapp.h"
#include "guitestutil.h"
#include "itemgridmodel.h"
#include "itemgridview.h"
#include "mainfrm.h"
#include "splashfrm.h"

using DoAccess::GridQuery;
using OnlineServices::Page;
using OnlineServices::PageUrl;

// Qt Test runs each private slot below as a test, in declaration order; a slot ending in _data
// fills the rows that the slot of the same name reads with QFETCH, so each row is a separate run
// with a fresh TestHome.
class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Starts with no database file and expects a silent start: splash, visible main window, a new
    // Data2.db with the full schema, an empty tree and an unopened base grid.
    void firstStartInAnEmptyFolder()
    {
        TestHome home;
        // Every later check of start-up messages reads this recorder's messages list, so an empty
        // list here means start-up showed nothing.
        RecordingPrompt prompt;
        DesktopApp app;
        QVERIFY(app.Start());
        // On failure the last recorded text goes into the test log, so an unexpected message is
        // visible at once.
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.LastText()));
        QVERIFY(app.SplashShown());
        TMainFrm *w = app.MainFrm();
        QVERIFY(w && w->isVisible());
        // The title is compared both with GetAppCaption and with a fixed literal, so a change to
        // either one fails the test.
        QCOMPARE(w->windowTitle(), GetAppCaption());
        QCOMPARE(w->windowTitle(), QStringLiteral("Ferrowind V2.02"));
        QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("Data2.db"))));
        QString error;
        // FindSchemaTables gives one flag per name it is given. The size check and the absence of
        // any false together mean every schema table is present in the newly created file.
        const QList<bool> present = DoAccess::FindSchemaTables(*app.Dm(), DoAccess::GetSchemaTableNames(), &error);
        QCOMPARE(present.size(), DoAccess::GetSchemaTableNames().size());
        QVERIFY(!present.contains(false));
        // An empty Category table yields no tree nodes, yet TreeReady is still set, so an empty
        // tree is not treated as a failure.
        QCOMPARE(w->tvwCat->topLevelItemCount(), 0);
        QVERIFY(w->TreeReady);
        QCOMPARE(w->CurrentGridView()->objectName(), QStringLiteral("cxgrdbtblvw_Base"));
        // With no category to select, the base model stays closed and has zero rows.
        QVERIFY(!w->Model(GridQuery::Base)->IsOpen());
        QCOMPARE(w->Model(GridQuery::Base)->rowCount(), 0);
        // Nothing is written to the settings on the way in; on the way out
        // the window keeps its size, splitters and column widths, nothing
        // else.
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("settings/settings.ini"))));
        // Closing the window is what closes the database and writes the settings; the two checks
        // that follow depend on this call.
        w->close();
        QVERIFY(!app.Dm()->IsOpen());
        const QByteArray ini = ReadAll(home.Path(QStringLiteral("settings/settings.ini")));
        // Exactly one '[' in the whole file means a single group header and no bracket anywhere
        // else, so any extra group or bracketed value fails the test.
        QVERIFY2(ini.startsWith("[WINDOW]") && ini.count('[') == 1, ini.constData());
    }

    void startWithCategoriesSelectsTheFirstTopLevelOne()
    {
        TestHome home;
        // Kept outside the block so the id of the expected selection survives after the seeding
        // handle is gone.
        int a = 0;
        {
            // The handle lives only inside this block, so it is released before the application
            // opens the same file.
            auto dm = home.OpenDb();
            // Because this row holds the lowest cID but is not shown, the selected category is the
            // first shown top-level one, not simply the lowest id.
            DoAccess::InsertCategory(*dm, QStringLiteral("hidden"), QString(), 0, false); // lowest cID, not shown
            a = DoAccess::InsertCategory(*dm, QStringLiteral("夏装"), QStringLiteral("/in/夏装.csv"), 0, true);
            // One item goes under this child. The base grid then shows only 2 rows, so it lists
            // the selected category's own items and not those of its children.
            const int b = DoAccess::InsertCategory(*dm, QStringLiteral("T恤"), QString(), a, true);
            // A second shown top-level row; together with the hidden one being left out, this
            // gives the count of 2 checked below.
            DoAccess::InsertCategory(*dm, QStringLiteral("冬装"), QString(), 0, true);
            guitest::AddItem(*dm, a, QStringLiteral("短袖"));
            guitest::AddItem(*dm, a, QStringLiteral("长袖"));
            guitest::AddItem(*dm, b, QStringLiteral("in the child"));
        }
        RecordingPrompt prompt;
        DesktopApp app;
        QVERIFY(app.Start());
        TMainFrm *w = app.MainFrm();
        QCOMPARE(w->tvwCat->topLevelItemCount(), 2);
        QCOMPARE(w->tvwCat->topLevelItem(0)->text(0), QStringLiteral("夏装"));
        // The tooltip carries the path given at insertion.
        QCOMPARE(w->tvwCat->topLevelItem(0)->toolTip(0), QStringLiteral("/in/夏装.csv"));
        QCOMPARE(w->tvwCat->topLevelItem(0)->child(0)->text(0), QStringLiteral("T恤"));
        QVERIFY(w->tvwCat->topLevelItem(0)->isExpanded());
        QVERIFY(w->SelectedCategory());
        QCOMPARE(w->SelectedCategory()->cID, a);
        ItemGridModel *m = w->Model(GridQuery::Base);
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->Value(0, QStringLiteral("商品名称")).toString(), QStringLiteral("短袖"));
        // The footer shows the row count as text, here "2".
        QCOMPARE(w->Level(GridQuery::Base)->FooterCountText(), QStringLiteral("2"));
        QVERIFY(prompt.messages.isEmpty());
    }

    // Columns: which failure to set up, the Yes/No answer to give, and the prefix the single
    // message must start with.
    void databaseStepFailures_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("prefix");
        // A 4096-byte file of 'x' already sits under the database name, so the failing step is
        // opening, not creating.
        QTest::newRow("not a database, Yes") << "garbage" << true << QStringLiteral("打开数据库失败，错误信息：");
        QTest::newRow("not a database, No") << "garbage" << false << QStringLiteral("打开数据库失败，错误信息：");
        QTest::newRow("folder cannot take the file") << "readonly" << false
                                                     << QStringLiteral("创建数据库失败，错误信息：");
    }
    void databaseStepFailures()
    {
        QFETCH(QString, setup);
        QFETCH(bool, yes);
        QFETCH(QString, prefix);
        TestHome home;
        // Only the read-only row replaces this folder.
        QString folder = home.Dir();
        if (setup == u"garbage") {
            QVERIFY(WriteAll(home.Path(QStringLiteral("Data2.db")), QByteArray(4096, 'x')));
        } else {
            // A read-only folder; the super-user writes into any folder, so
            // there a folder that cannot exist takes its place.
            folder = home.Path(QStringLiteral("ro"));
            QVERIFY(QDir().mkpath(folder));
            // Owner may read and enter but not write.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            // Write access can survive the permission change, for instance for the super-user. The
            // fallback path then lies under a regular file, which cannot hold a directory for any
            // user.
            if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
                QVERIFY(WriteAll(home.Path(QStringLiteral("file")), "x"));
                folder = home.Path(QStringLiteral("file/app"));
            }
            AppHome::Set(folder);
        }
        RecordingPrompt prompt;
        // A single answer for the single Yes/No question.
        prompt.answers = {yes};
        DesktopApp app;
        QVERIFY(!app.Start());
        QVERIFY(!app.MainFrm());
        QCOMPARE(prompt.messages.size(), 1);
        const ShownMessage &m = prompt.messages.first();
        QVERIFY2(m.text.startsWith(prefix), qPrintable(m.text));
        // This sentence about the Yes choice appears whichever database step failed.
        QVERIFY(m.text.contains(QStringLiteral("选择“是”：将退出程序，同时可查看该错误的相关解决方法；")));
        QCOMPARE(m.title, GetAppCaption());
        QCOMPARE(m.buttons, Prompt::YesNo);
        QCOMPARE(int(m.icon), int(Prompt::Icon::Question));
        // Only a Yes answer records the registration help page; No records no URL.
        QCOMPARE(prompt.urls, yes ? QStringList{PageUrl(Page::RegistrationHelp)} : QStringList{});
        // Gives write permission back so the folder can be removed afterwards. In the rows that
        // never made ro, the call finds no file and simply fails.
        QFile::setPermissions(home.Path(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void unreadableSettingsStopBeforeAnyDatabaseWork()
    {
        TestHome home;
        // A directory in the place of the settings file makes the read fail.
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("settings/settings.ini")))); // cannot be read
        RecordingPrompt prompt;
        DesktopApp app;
        QVERIFY(!app.Start());
        QVERIFY(!app.MainFrm());
        QVERIFY(!app.Dm());
        QCOMPARE(prompt.messages.size(), 1);
        const ShownMessage &m = prompt.messages.first();
        // The title is the plain name rather than GetAppCaption. The missing Data2.db and null Dm
        // show that this failure comes before any database work.
        QCOMPARE(m.title, QStringLiteral("Ferrowind"));
        QVERIFY(m.text.startsWith(
            QStringLiteral("初始化参数失败，请重新打开软件，如果仍然出现该问题，请联系我们协助解决！\r\n\r\n")));
        QCOMPARE(int(m.icon), int(Prompt::Icon::Error));
        QCOMPARE(m.buttons, Prompt::Ok);
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("Data2.db"))));
    }

    void settingsThatFailAfterTheDatabase()
    {
        TestHome home;
        // The proxy group reads; a list file of the full load does not.
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("settings/ImageFilterList.txt"))));
        RecordingPrompt prompt;
        DesktopApp app;
        QVERIFY(!app.Start());
        QVERIFY(!app.MainFrm());
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages.first().title, GetAppCaption());
        QCOMPARE(int(prompt.messages.first().icon), int(Prompt::Icon::Error));
        QVERIFY(prompt.LastText().startsWith(QStringLiteral("初始化参数失败")));
    }

    void missingDriver_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes opens the driver page") << true;
        QTest::newRow("No opens nothing") << false;
    }
    void missingDriver()
    {
        QFETCH(bool, yes);
        TestHome home;
        RecordingPrompt prompt;
        prompt.answers = {yes};
        // No SQL plugin provides this driver name, so the driver's own error text follows the
        // fixed prefix checked below.
        DesktopApp app(DesktopApp::Options{QStringLiteral("QFW_NO_SUCH_DRIVER")});
        QVERIFY(!app.Start());
        QVERIFY(!app.MainFrm());
        QCOMPARE(prompt.messages.size(), 1);
        const ShownMessage &m = prompt.messages.first();
        QCOMPARE(m.title, QStringLiteral("Ferrowind"));
        QVERIFY2(m.text.startsWith(QStringLiteral(
                     "创建主程序窗口失败，软件运行所需的数据库驱动安装错误，错误信息：\r\nDriver not loaded")),
                 qPrintable(m.text));
        QCOMPARE(m.buttons, Prompt::YesNo);
        // Yes records the driver help page, No records none.
        QCOMPARE(prompt.urls, yes ? QStringList{PageUrl(Page::DriverHelp)} : QStringList{});
        // The driver failure stops start-up before any database file is created.
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("Data2.db"))));
    }

    void treeFailureIsReportedAndTheWindowOpens()
    {
        TestHome home;
        {
            // A Category table the tree cannot read.
            QString message;
            QVERIFY(DoAccess::CreateDatabase(home.Path(QStringLiteral("Data2.db")), &message));
            TDm dm;
            // The block scope closes this handle before the application opens the file.
            QVERIFY(DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("Data2.db")), &message));
            dm.Run(QStringLiteral("CREATE TABLE Category(x TEXT)"));
        }
        RecordingPrompt prompt;
        DesktopApp app;
        QVERIFY(app.Start());
        QVERIFY(app.MainFrm()->isVisible());
        QCOMPARE(prompt.messages.size(), 1);
        // A tree failure is reported with an informational message, Start still returns true, and
        // the window stays visible.
        QVERIFY2(prompt.LastText().startsWith(QStringLiteral("打开界面数据失败，原因：")), qPrintable(prompt.LastText()));
        QCOMPARE(int(prompt.messages.first().icon), int(Prompt::Icon::Information));
    }

    void chosenDatabaseInsteadOfData2()
    {
        TestHome home;
        const QString other = home.Path(QStringLiteral("other.db"));
        QString message;
        QVERIFY2(DoAccess::CreateDatabase(other, &message), qPrintable(message));
        // Points the program at other.db through a connection string instead of Data2.db.
        DbChoice::Set(QStringLiteral("Provider=SQLite;Data Source=") + other);
        // The destructor clears the choice on every exit from this test, including the early
        // return of a failed QVERIFY, so later tests start with no choice set.
        struct Reset {
            ~Reset() { DbChoice::Set(QString()); }
        } reset;
        {
            // The category shown afterwards, together with the still-missing Data2.db, shows that
            // this handle also went to the chosen database.
            auto dm = home.OpenDb();
            DoAccess::InsertCategory(*dm, QStringLiteral("别处"), QString(), 0, true);
        }
        RecordingPrompt prompt;
        DesktopApp app;
        QVERIFY(app.Start());
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.LastText()));
        QCOMPARE(app.MainFrm()->tvwCat->topLevelItemCount(), 1);
        QCOMPARE(app.MainFrm()->SelectedCategory()->cName, QStringLiteral("别处"));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("Data2.db"))));
    }

    // The global options are read by the parser the command line uses; help,
    // version and errors need no graphical session.
    void commandLineWithoutWindow_data()
    {
        // Expected exit status plus the exact standard output and standard error of the child
        // process.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The version goes to standard output with status 0.
        QTest::newRow("version") << QStringList{"-V"} << 0 << "Ferrowind V 2.02\n" << "";
        // Every usage error exits with 2, writes nothing to standard output, and writes two lines
        // to standard error.
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << "ferrowind: unknown option --bogus\nsee 'ferrowind --help'\n";
        // The separate and the '=' spellings of --db both count toward the duplicate.
        QTest::newRow("given twice") << QStringList{"--db", "a.db", "--db=b.db"} << 2 << ""
                                     << "ferrowind: option --db given twice\nsee 'ferrowind --help'\n";
        QTest::newRow("an argument") << QStringList{"shop.csv"} << 2 << ""
                                     << "ferrowind: unexpected argument \"shop.csv\"\nsee 'ferrowind --help'\n";
    }
    void commandLineWithoutWindow()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the display variables removed, these runs must work without a display. With the
        // locale overrides removed and LANG fixed, the locale comes from LANG alone.
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FW_GUI_PATH), args);
        // Waits up to 30 s; a timeout fails the test rather than hanging it.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), status);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), out);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), err);
    }

    void dbOptionOfTheProgram()
    {
        QProcess help;
        help.start(QStringLiteral(FW_GUI_PATH), {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(30000));
        QCOMPARE(help.exitCode(), 0);
        // Help exits with 0 and writes to standard error, which must list the --db option.
        QVERIFY(QString::fromLocal8Bit(help.readAllStandardError()).contains(QStringLiteral("--db CONNECTION")));

        // A relative file is in the application folder; the program adds
        // the tables it lacks and leaves Data2.db alone.
        TestHome home;
        QString message;
        QVERIFY2(DoAccess::CreateDatabase(home.Path(QStringLiteral("other.db")), &message), qPrintable(message));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so an inherited value cannot affect which database the child process uses.
        env.remove(QStringLiteral("FERROWIND_DB"));
        // The offscreen platform lets the main window start without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FW_GUI_PATH), {QStringLiteral("--home"), home.Dir(), QStringLiteral("--db"),
                                              QStringLiteral("other.db"), QStringLiteral("--screenshot"),
                                              home.Path(QStringLiteral("shot.png"))});
        // The child process has to exit on its own, with status 0, within 60 s. If it does not,
        // its standard error is shown.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("shot.png"))));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("Data2.db"))));
        TDm dm;
        // The file is reopened only after the child process has exited, to check that every schema
        // table is now present.
        QVERIFY2(DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("other.db")), &message), qPrintable(message));
        QString error;
        const QList<bool> present = DoAccess::FindSchemaTables(dm, DoAccess::GetSchemaTableNames(), &error);
        QCOMPARE(present.size(), DoAccess::GetSchemaTableNames().size());
        QVERIFY(!present.contains(false));
    }

    void splashText()
    {
        const QDateTime at(QDate(2013, 5, 7), QTime(9, 4, 5));
        const QString text = TSplashFrm::InfoText(at);
        const QLocale l;
        // The expected prefix is built with the default QLocale, so the check holds under any
        // locale: short date, a space, long time, then two spaces.
        QVERIFY(text.startsWith(l.toString(at.date(), QLocale::ShortFormat) + u' '
                                + l.toString(at.time(), QLocale::LongFormat) + QStringLiteral("  ")));
        TSplashFrm splash(at);
        QCOMPARE(splash.windowTitle(), QStringLiteral("欢迎使用"));
        // The splash has a fixed pixel size.
        QCOMPARE(splash.size(), QSize(567, 107));
    }

    void withoutADisplayTheProgramSaysSoInOneLine()
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(FW_GUI_PATH), {});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        // Exactly one newline character in standard error, together with exit status 1.
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY(err.contains(QStringLiteral("graphical session")));
        QVERIFY(err.contains(QStringLiteral("./run")));
    }

    // Qt's file dialog is Chinese: the kinds of its entries, and its dates
    // under a system that is not.
    void fileDialogSpeaksChinese()
    {
        const char *const names[] = {"LANG", "LC_ALL", "LC_TIME", "LC_MESSAGES"};
        // Only variables that were set are kept, so the restore loop can unset the ones that were
        // not.
        QHash<QByteArray, QByteArray> kept;
        for (const char *name : names)
            if (qEnvironmentVariableIsSet(name))
                kept.insert(name, qgetenv(name));
        // Clears all four variables, sets LANG, runs BeforeApplication, and reports LC_TIME and
        // LC_MESSAGES joined by a space.
        const auto afterSetup = [&](const char *lang) {
            for (const char *name : names)
                qunsetenv(name);
            qputenv("LANG", lang);
            AppSetup::BeforeApplication();
            return qgetenv("LC_TIME") + ' ' + qgetenv("LC_MESSAGES");
        };
        // A non-Chinese system gets both variables set to zh_CN.UTF-8.
        QCOMPARE(afterSetup("C.UTF-8"), QByteArray("zh_CN.UTF-8 zh_CN.UTF-8"));
        // Both variables stay unset here, so the result is only the joining space.
        QCOMPARE(afterSetup("zh_TW.UTF-8"), QByteArray(" ")); // a Chinese system writes its own way
        for (const char *name : names) {
            if (kept.contains(name))
                qputenv(name, kept.value(name));
            else
                qunsetenv(name);
        }

        // Runs the same preparation as the program on the test's own application object before the
        // model below is built.
        AppSetup::Prepare(*qApp);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("货源")));
        QVERIFY(WriteAll(dir.filePath(QStringLiteral("夏装.csv")), QByteArray("x")));
        QFileSystemModel files;
        // The spy is attached before setRootPath so the directoryLoaded signal cannot be missed.
        QSignalSpy loaded(&files, &QFileSystemModel::directoryLoaded);
        files.setRootPath(dir.path());
        QVERIFY(loaded.wait(5000));
        QCOMPARE(files.type(files.index(dir.filePath(QStringLiteral("货源")))), QStringLiteral("文件夹"));
        // A file's kind comes from the system's type names, or Qt's fallback.
        const QString fileKind = files.type(files.index(dir.filePath(QStringLiteral("夏装.csv"))));
        // Only the absence of the English word is checked, because the file kind comes from the
        // system.
        QVERIFY2(!fileKind.contains(QLatin1String("File")), qPrintable(fileKind));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every test slot. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
