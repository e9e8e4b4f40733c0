// The command-line front end's global options and the init command.
#include <QProcess>
#include <QTest>

#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {
using Result = CliResult;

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
        QCOMPARE(r.out.trimmed(), QStringLiteral("Ferrowind V 2.02"));
        r = runCli({QStringLiteral("--help")});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("init")));
        QVERIFY(r.out.contains(QStringLiteral("--home DIR")));
        r = runCli({QStringLiteral("no-such-command")});
        QVERIFY(r.status != 0);
    }

    void initCreatesThenLeavesAlone()
    {
        TestHome home;
        const QStringList args = {QStringLiteral("--home"), home.Dir(), QStringLiteral("init")};
        Result r = runCli(args);
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(home.Path(QStringLiteral("Data2.db"))));
        {
            TDm dm;
            QString msg;
            QVERIFY(DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("Data2.db")), &msg));
            dm.Run(QStringLiteral("INSERT INTO ImFile(文件路径) VALUES(?)"), {QStringLiteral("x")});
            dm.Run(QStringLiteral("DROP TABLE BabyNewData"));
        }
        r = runCli(args);
        QCOMPARE(r.status, 0);
        TDm dm;
        QString msg;
        QVERIFY(DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("Data2.db")), &msg));
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM ImFile")).toInt(), 1);
        QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM DataType")).toInt(), 6);
        QString err;
        QCOMPARE(DoAccess::FindSchemaTables(dm, DoAccess::GetSchemaTableNames(), &err),
                 QList<bool>(9, true));
    }

    void initFailsWithTheSystemsMessage()
    {
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("Data2.db")), "plain text, not a database\n"));
        const Result r = runCli({QStringLiteral("--home"), home.Dir(), QStringLiteral("init")});
        QVERIFY(r.status != 0);
        // The system's message, without what its buttons would do.
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: 打开数据库失败，错误信息：\n")), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("选择“是”")) && !r.err.contains(QStringLiteral("技术支持")),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void homeFromEnvironment()
    {
        TestHome home;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FERROWIND_HOME"), home.Dir());
        p.setProcessEnvironment(env);
        p.start(CliPath(), {QStringLiteral("init")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QFile::exists(home.Path(QStringLiteral("Data2.db"))));
    }
};

QTEST_GUILESS_MAIN(TstCliInit)
#include "tst_cli_init.moc"
