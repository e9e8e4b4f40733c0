// The command-line front end's global options and the init command.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {
using Result = CliResult;

// Passes the arguments as given; tests that need an application folder add --home themselves.
Result runCli(const QStringList &args)
{
    return RunCli(args);
}
} // namespace

class TstCliInit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionAndHelp()
    {
        Result r = runCli({QStringLiteral("--version")});
        QCOMPARE(r.status, 0);
        // The version is the only line of output.
        QCOMPARE(r.out.trimmed(), QStringLiteral("Ferrowind V 2.02"));
        r = runCli({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("init")));
        QVERIFY(r.out.contains(QStringLiteral("--home DIR")));
        QVERIFY(r.out.contains(QStringLiteral("--db CONNECTION")));
        r = runCli({QStringLiteral("no-such-command")});
        // An unknown command fails with any non-zero status.
        QVERIFY(r.status != 0);
    }

    void initCreatesThenLeavesAlone()
    {
        // These tests are about Data2.db in the application folder, which a server database does
        // not use.
        if (OnPostgres())
            QSKIP("about the application folder's database file");
        TestHome home;
        // The same arguments serve both runs, so the second init meets the first one's database.
        const QStringList args = {QStringLiteral("--home"), home.Dir(), QStringLiteral("init")};
        Result r = runCli(args);
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(home.Path(QStringLiteral("Data2.db"))));
        {
            TDm dm;
            QString msg;
            QVERIFY(DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("Data2.db")), &msg));
            // Between the runs a row is added to ImFile and a whole table is dropped.
            dm.Run(QStringLiteral("INSERT INTO ImFile(文件路径) VALUES(?)"), {QStringLiteral("x")});
            dm.Run(QStringLiteral("DROP TABLE BabyNewData"));
        }
        r = runCli(args);
        QCOMPARE(r.status, 0);
        TDm dm;
        QString msg;
        QVERIFY(DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("Data2.db")), &msg));
        // The second init keeps the ImFile row it found.
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM ImFile")).toInt(), 1);
        // DataType holds its 6 rows, not duplicated by the second run.
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM DataType")).toInt(), 6);
        QString err;
        // Every schema table is found, the dropped BabyNewData included, so the second init made
        // the missing table again.
        QCOMPARE(DoAccess::FindSchemaTables(dm, DoAccess::GetSchemaTableNames(), &err),
                 QList<bool>(DoAccess::GetSchemaTableNames().size(), true));
    }

    void initFailsWithTheSystemsMessage()
    {
        if (OnPostgres())
            QSKIP("about the application folder's database file");
        TestHome home;
        // A text file takes the database file's place, so opening it fails.
        QVERIFY(WriteAll(home.Path(QStringLiteral("Data2.db")), "plain text, not a database\n"));
        const Result r = runCli({QStringLiteral("--home"), home.Dir(), QStringLiteral("init")});
        QVERIFY(r.status != 0);
        // The system's message, without what its buttons would do.
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: 打开数据库失败，错误信息：\n")), qPrintable(r.err));
        // The dialog's advice for its buttons and the support text are left out.
        QVERIFY2(!r.err.contains(QStringLiteral("选择“是”")) && !r.err.contains(QStringLiteral("技术支持")),
                 qPrintable(r.err));
        // A failed init prints nothing on stdout.
        QVERIFY(r.out.isEmpty());
    }

    void homeFromEnvironment()
    {
        if (OnPostgres())
            QSKIP("about the application folder's database file");
        TestHome home;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The home comes from FERROWIND_HOME alone, without --home.
        env.insert(QStringLiteral("FERROWIND_HOME"), home.Dir());
        p.setProcessEnvironment(env);
        // Started directly, with up to 60 seconds to finish.
        p.start(CliPath(), {QStringLiteral("init")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFile::exists(home.Path(QStringLiteral("Data2.db"))));
    }

    // --db names the database on either engine; it wins over FERROWIND_DB,
    // the application folder gets no Data2.db, and a typed password is used
    // but never printed.
    void initOnTheDatabaseGiven()
    {
        TestHome home;
        const QString file = home.Path(QStringLiteral("shared/team.db"));
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("shared"))));
        // The server's test connection gets a password added; on SQLite the database is a file
        // outside the application folder.
        const QString db = OnPostgres() ? home.DbConnection() + QStringLiteral(";Password=s3cret-word")
                                        : QStringLiteral("Provider=SQLite;Data Source=") + file;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // FERROWIND_DB names a database that cannot be opened, so success proves --db was used
        // instead.
        env.insert(QStringLiteral("FERROWIND_DB"), QStringLiteral("Provider=PostgreSQL;Host=/nonexistent;Database=x"));
        const QString app = home.Path(QStringLiteral("app"));
        Result r = RunCliWith({QStringLiteral("--home"), app, QStringLiteral("--db"), db, QStringLiteral("init")}, env);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // stdout names where the database came from and never shows the password.
        QVERIFY2(r.out.contains(QStringLiteral("(given with --db)")), qPrintable(r.out));
        QVERIFY(!r.out.contains(QStringLiteral("s3cret")));
        // The application folder gets no Data2.db of its own.
        QVERIFY(!QFileInfo::exists(app + QStringLiteral("/Data2.db")));
        TDm dm;
        QString message;
        // The database named by --db holds every schema table and the 6 DataType rows.
        QVERIFY2(DoAccess::OpenConnection(db, dm, &message), qPrintable(message));
        QString err;
        QCOMPARE(DoAccess::FindSchemaTables(dm, DoAccess::GetSchemaTableNames(), &err), QList<bool>(DoAccess::GetSchemaTableNames().size(), true));
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM DataType")).toInt(), 6);
        if (!OnPostgres()) {
            // The file's path is printed, and the file exists.
            QVERIFY2(r.out.contains(QStringLiteral("database: ") + file), qPrintable(r.out));
            QVERIFY(QFileInfo(file).isFile());
        }

        // The same from the environment; a text that cannot be used fails
        // with the start-up message.
        env.insert(QStringLiteral("FERROWIND_DB"), db);
        // Now FERROWIND_DB alone names the database, and stdout says so.
        r = RunCliWith({QStringLiteral("--home"), app, QStringLiteral("init")}, env);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("(named by FERROWIND_DB)")), qPrintable(r.out));
        // A --db that cannot be used wins over a usable FERROWIND_DB, and the run fails with
        // status 1.
        r = RunCliWith({QStringLiteral("--home"), app, QStringLiteral("--db"),
                        QStringLiteral("Provider=PostgreSQL;Host=/nonexistent;Database=x"), QStringLiteral("init")},
                       env);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: 打开数据库失败，错误信息：")), qPrintable(r.err));
        // --db without a value is a usage error, status 2.
        r = RunCliWith({QStringLiteral("--db")}, env);
        QCOMPARE(r.status, 2);
    }
};

QTEST_GUILESS_MAIN(TstCliInit)
#include "tst_cli_init.moc"
