// Ctrl-C (SIGINT) or SIGTERM during a long command: the run stops at the
// next record, is undone as a failure or a cancel in a window undoes it,
// what the command printed reaches its pipe, it says so and ends with 130.
// Without a terminal nothing is drawn, and the signal still stops the run.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "database/doaccess_category.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {

void startCli(QProcess &p, const TestHome &home, const QStringList &args)
{
    p.setProcessEnvironment(SafeCliEnvironment());
    p.setWorkingDirectory(home.Dir());
    p.start(CliPath(), QStringList{QStringLiteral("--home"), home.Dir()} + args);
}

} // namespace

class TstCliInterrupt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importStopsAndIsUndone_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("plain") << QStringList{};
        QTest::newRow("json") << QStringList{"--json"};
    }

    void importStopsAndIsUndone()
    {
        QFETCH(QStringList, options);
        TestHome home;
        const int rows = 20000;
        const QString big = home.Path(QStringLiteral("in/big.csv"));
        QVERIFY(MakePackage({"tb4", QString::number(rows), big, "--no-picture-files", "--desc-chars", "200"}));

        auto dm = home.OpenDb();
        QProcess import;
        startCli(import, home, QStringList{"import", big, "--no-pictures"} + options);
        QVERIFY(import.waitForStarted());
        // Interrupted once the first rows have been stored (looked at in the
        // database: a quick look, long before the last record).
        QElapsedTimer clock;
        clock.start();
        int stored = 0;
        while (stored == 0 && clock.elapsed() < 120000 && import.state() == QProcess::Running) {
            import.waitForFinished(20);
            stored = dm->Scalar(QStringLiteral("SELECT count(*) FROM BabyData")).toInt();
        }
        QVERIFY2(stored > 0 && stored < rows, qPrintable(QString::number(stored)));
        QCOMPARE(::kill(pid_t(import.processId()), SIGINT), 0);
        QVERIFY(import.waitForFinished(120000));
        const QString err = QString::fromUtf8(import.readAllStandardError());
        QCOMPARE(import.exitStatus(), QProcess::NormalExit);
        QVERIFY2(import.exitCode() == 130, qPrintable(err));
        QVERIFY2(err.startsWith(QStringLiteral("ferrowind-cli: 导入已取消\n")), qPrintable(err));
        QVERIFY2(err.contains(QStringLiteral("'ferrowind-cli cleanup' removes it")), qPrintable(err));
        QCOMPARE(import.readAllStandardOutput(), QByteArray());

        // Undone as a failure: the category stays hidden with part of the
        // rows, and the clean-up removes it.
        CliResult r = RunCli({"categories", "--all", "--json"}, home.Dir());
        QVERIFY2(r.out.contains(QStringLiteral("\"isVisible\": false")), qPrintable(r.out));
        r = RunCli({"cleanup", "--verbose"}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString removed = r.out.section(QStringLiteral("removed hidden category 1 big ("), 1).section(u'\n', 0, 0);
        const int items = removed.section(QStringLiteral("): "), 1).section(u' ', 0, 0).toInt();
        QVERIFY2(items > 0 && items < rows, qPrintable(r.out));
    }

    // An export of a category tree interrupted before its first record:
    // the plan it printed reaches the pipe whole, and no file appears.
    void exportTreeStopsAndKeepsWhatItPrinted()
    {
        TestHome home;
        // A category with many sub-categories of one item each: a plan that
        // fills the program's stdout pipe, made one page small, several
        // times over.
        const int subs = 100;
        int top = 0;
        {
            auto dm = home.OpenDb();
            top = DoAccess::InsertCategory(*dm, QStringLiteral("shop"), QString(), 0, true);
            TDm::Transaction tx(*dm);
            for (int i = 0; i <= subs; ++i) {
                const int c = i == 0 ? top
                                     : DoAccess::InsertCategory(*dm, QStringLiteral("sub %1").arg(i), QString(), top, true);
                InsertRow(*dm, QStringLiteral("BaseData"),
                          {{QStringLiteral("商品名称"), QStringLiteral("item")}, {QStringLiteral("cID"), c},
                           {QStringLiteral("选择"), 0}});
            }
            tx.Commit();
        }
        constexpr int kPipe = 4096;
        QProcess run;
        run.setChildProcessModifier([] { ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipe); });
        startCli(run, home, {"export-tree", "out", "--format", "generic", "--categories", QString::number(top),
                             "--pictures", "none"});
        // The plan comes before anything is written. Once its first part is
        // here, the program waits with the rest until it is read: it is
        // interrupted before its first record.
        QVERIFY(run.waitForReadyRead(120000));
        QByteArray printed = run.readAllStandardOutput();
        QCOMPARE(::kill(pid_t(run.processId()), SIGTERM), 0);
        QVERIFY(run.waitForFinished(120000));
        printed += run.readAllStandardOutput();
        const QString err = QString::fromUtf8(run.readAllStandardError());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QVERIFY2(run.exitCode() == 130, qPrintable(err));
        QCOMPARE(err, QStringLiteral("ferrowind-cli: 导出已取消\n"));

        QVERIFY(printed.size() > 3 * kPipe);
        const QString plan = QString::fromUtf8(printed);
        const QString out = home.Path(QStringLiteral("out"));
        QVERIFY2(plan.contains(out + QStringLiteral("/shop.csv")), qPrintable(plan));
        QVERIFY2(plan.contains(out + QStringLiteral("/shop_子目录/sub %1.csv").arg(subs)), qPrintable(plan));
        QVERIFY(!plan.contains(QStringLiteral("exported")));
        QDirIterator files(out, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
    }
};

QTEST_GUILESS_MAIN(TstCliInterrupt)
#include "tst_cli_interrupt.moc"
