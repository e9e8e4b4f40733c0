// Two programs on one database at the same time: a long 5.x import while
// other 5.x imports and exports run beside it. No run may see or delete the
// transit rows of another.
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "testhome.h"

class TstCliConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importsAndExportsSideBySideLoseNothing()
    {
        TestHome home;
        const QString big = home.Path(QStringLiteral("in/big.csv"));
        const QString small = home.Path(QStringLiteral("in/small.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("20000"), big, QStringLiteral("--no-picture-files")}));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("30"), small, QStringLiteral("--no-picture-files")}));
        CliResult r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString exported = r.out.section(u'\n', 0, 0); // category 1, before the counts

        QProcess longImport;
        longImport.start(CliPath(), {QStringLiteral("--home"), home.Dir(), QStringLiteral("import"), big,
                                     QStringLiteral("--no-pictures")});
        QVERIFY(longImport.waitForStarted());
        // Exports only read the database and run beside the import; a side
        // import waits for the long one's batches and slips in between.
        int exports = 0;
        int sideRuns = 0;
        QElapsedTimer clock;
        clock.start();
        // (waitForFinished(0) lets the process object notice that it ended.)
        while (!longImport.waitForFinished(0) && longImport.state() != QProcess::NotRunning
               && clock.elapsed() < 240000) {
            r = RunCli({QStringLiteral("export"), home.Path(QStringLiteral("out/e.csv")), QStringLiteral("--format"),
                        QStringLiteral("taobao5"), QStringLiteral("--category"), exported,
                        QStringLiteral("--pictures"), QStringLiteral("none"), QStringLiteral("--if-exists"),
                        QStringLiteral("overwrite")},
                       home.Dir());
            QVERIFY2(r.status == 0, qPrintable(r.err));
            if (++exports % 8 == 4) {
                r = RunCli({QStringLiteral("import"), small, QStringLiteral("--no-pictures")}, home.Dir());
                QVERIFY2(r.status == 0, qPrintable(r.err));
                ++sideRuns;
            }
        }
        if (longImport.state() != QProcess::NotRunning)
            QVERIFY(longImport.waitForFinished(240000));
        QCOMPARE(longImport.exitStatus(), QProcess::NormalExit);
        QVERIFY2(longImport.exitCode() == 0, longImport.readAllStandardError().constData());
        const QString bigCategory = QString::fromUtf8(longImport.readAllStandardOutput()).section(u'\n', 0, 0);
        QVERIFY(exports >= 2);

        // Every row of every import arrived; the transit table is empty.
        r = RunCli({QStringLiteral("items"), bigCategory, QStringLiteral("--json")}, home.Dir());
        QCOMPARE(r.out.count(QStringLiteral("\"bID\":")), 20000);
        r = RunCli({QStringLiteral("categories"), QStringLiteral("--json")}, home.Dir());
        QCOMPARE(r.out.count(QStringLiteral("\"cName\": \"small\"")), sideRuns + 1);
        for (int id = 2; id <= sideRuns + 2; ++id) {
            if (QString::number(id) == bigCategory)
                continue;
            r = RunCli({QStringLiteral("items"), QString::number(id), QStringLiteral("--json")}, home.Dir());
            QCOMPARE(r.out.count(QStringLiteral("\"bID\":")), 30);
        }
        r = RunCli({QStringLiteral("items"), bigCategory, QStringLiteral("--table"), QStringLiteral("taobao5"),
                    QStringLiteral("--json")},
                   home.Dir());
        QCOMPARE(r.out.trimmed(), QStringLiteral("[]"));
    }
};

QTEST_GUILESS_MAIN(TstCliConcurrency)
#include "tst_cli_concurrency.moc"
