// Where the data lives: --home, then FERROWIND_HOME, then the program's own
// folder when it holds a Data2.db (a portable installation), else the
// user's data folder. Every run here has its own stand-in for the user's
// data folder (XDG_DATA_HOME), never the real one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "testhome.h"

class TstCliHome : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderRules_data()
    {
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("environment");
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QString>("chosen"); // option, environment, portable, user
        QTest::addColumn<QString>("why");
        QTest::newRow("--home first") << true << true << true << "option" << "given with --home";
        QTest::newRow("then FERROWIND_HOME") << false << true << true << "environment" << "named by FERROWIND_HOME";
        QTest::newRow("then a portable installation")
            << false << false << true << "portable" << "the program's own folder, which holds Data2.db";
        QTest::newRow("else the user's data folder") << false << false << false << "user" << "the user's data folder";
    }
    void folderRules()
    {
        QFETCH(bool, option);
        QFETCH(bool, environment);
        QFETCH(bool, portable);
        QFETCH(QString, chosen);
        QFETCH(QString, why);
        TestHome top;
        const QString dirs[] = {top.Path(QStringLiteral("option")), top.Path(QStringLiteral("environment")),
                                top.Path(QStringLiteral("portable")), top.Path(QStringLiteral("user/ferrowind"))};
        // A copy of the program in a folder of its own, holding a database
        // when the case wants a portable installation.
        const QString program = dirs[2] + QStringLiteral("/ferrowind-cli");
        QVERIFY(QDir().mkpath(dirs[2]));
        QVERIFY(QFile::copy(CliPath(), program));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (portable)
            QCOMPARE(RunCliWith({"--home", dirs[2], "init"}, SafeCliEnvironment()).status, 0);

        QProcessEnvironment env = SafeCliEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), top.Path(QStringLiteral("user")));
        if (environment)
            env.insert(QStringLiteral("FERROWIND_HOME"), dirs[1]);
        const QStringList args = option ? QStringList{"--home", dirs[0], "init"} : QStringList{"init"};
        const CliResult r = RunCliWith(args, env, top.Dir(), program);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString expected =
            dirs[QStringList{"option", "environment", "portable", "user"}.indexOf(chosen)];
        QVERIFY2(r.out.startsWith(QStringLiteral("application folder: %1 (%2").arg(expected, why)),
                 qPrintable(r.out));
        QVERIFY(QFileInfo::exists(expected + QStringLiteral("/Data2.db")));
        // No other folder got a database.
        for (const QString &d : dirs)
            if (d != expected)
                QCOMPARE(QFileInfo::exists(d + QStringLiteral("/Data2.db")), d == dirs[2] && portable);
        // The help names the same folder.
        const CliResult help = RunCliWith(option ? QStringList{"--home", dirs[0], "--help"} : QStringList{"--help"},
                                          env, top.Dir(), program);
        QVERIFY2(help.out.contains(QStringLiteral("application folder: %1\n  (%2").arg(expected, why)),
                 qPrintable(help.out));
    }

    // Looking creates nothing: reading commands without a database (which
    // say that there is none), help, and a usage error leave the user's
    // data folder as it was (absent).
    void lookingCreatesNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("noDatabase"); // says "no database in …; 'init' makes one"
        QTest::newRow("help") << QStringList{"--help"} << 0 << false;
        QTest::newRow("command help") << QStringList{"cleanup", "--help"} << 0 << false;
        QTest::newRow("categories") << QStringList{"categories", "--json"} << 1 << true;
        QTest::newRow("items") << QStringList{"items", "1"} << 1 << true;
        QTest::newRow("browse") << QStringList{"browse", "1", "paipai"} << 1 << true;
        QTest::newRow("check") << QStringList{"check", "1"} << 1 << true;
        QTest::newRow("rename") << QStringList{"category", "rename", "1", "x"} << 1 << true;
        QTest::newRow("export") << QStringList{"export", "out", "--format", "generic", "--category", "all"} << 1
                                << true;
        QTest::newRow("dry clean-up") << QStringList{"cleanup", "--dry-run"} << 1 << true;
        QTest::newRow("usage error") << QStringList{"import", "--nothing"} << 2 << false;
        QTest::newRow("missing package") << QStringList{"import", "nothing.csv"} << 1 << false;
    }
    void lookingCreatesNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(bool, noDatabase);
        TestHome top;
        QProcessEnvironment env = SafeCliEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), top.Path(QStringLiteral("user")));
        const CliResult r = RunCliWith(args, env, top.Dir());
        QCOMPARE(r.status, status);
        QVERIFY(!QFileInfo::exists(top.Path(QStringLiteral("user"))));
        if (noDatabase && !OnPostgres()) {
            QCOMPARE(r.err, QStringLiteral("ferrowind-cli: no database in %1/ferrowind; 'ferrowind-cli init' makes "
                                           "one\n")
                                .arg(top.Path(QStringLiteral("user"))));
            QVERIFY(r.out.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstCliHome)
#include "tst_cli_home.moc"
