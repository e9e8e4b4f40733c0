// Two programs on one database at the same time: a long 5.x import while
// other 5.x imports and exports run beside it. No run may see or delete the
// transit rows of another. On a server two imports really run at once, and
// each category must end with exactly its own items.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

#include "testhome.h"

namespace {

// Runs the items command for one category and table as JSON and parses its stdout as an array. A
// failed run or non-JSON output gives an empty array, which the callers' size checks then catch.
QJsonArray itemsOf(const QString &home, const QString &category, const QString &table)
{
    const CliResult r = RunCli({QStringLiteral("items"), category, QStringLiteral("--table"), table,
                                QStringLiteral("--json")},
                               home);
    return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

} // namespace

class TstCliConcurrency : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Programs started together on a folder with no database yet: each one
    // may be the one that makes the file, and every one of them starts.
    void programsStartedTogetherOnANewDatabaseAllStart()
    {
        // The race under test is over which program creates the database file.
        if (OnPostgres())
            QSKIP("the server's database exists before the programs start");
        // A fresh home each round, 25 times, because three programs racing to create the file may
        // collide on only some runs.
        for (int round = 0; round < 25; ++round) {
            TestHome home;
            // All three are started before any is waited on, so their init steps overlap.
            std::unique_ptr<QProcess> runs[3];
            for (auto &run : runs) {
                run = std::make_unique<QProcess>();
                run->setProcessEnvironment(SafeCliEnvironment());
                run->start(CliPath(), {QStringLiteral("--home"), home.Dir(), QStringLiteral("init")});
            }
            for (auto &run : runs) {
                QVERIFY(run->waitForFinished(60000));
                QVERIFY2(run->exitCode() == 0,
                         qPrintable(QStringLiteral("round %1: %2")
                                        .arg(round)
                                        .arg(QString::fromUtf8(run->readAllStandardError()))));
            }
        }
    }

    void importsAndExportsSideBySideLoseNothing()
    {
        TestHome home;
        const QString big = home.Path(QStringLiteral("in/big.csv"));
        const QString small = home.Path(QStringLiteral("in/small.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("20000"), big, QStringLiteral("--no-picture-files")}));
        QVERIFY(MakePackage({QStringLiteral("tb5"), QStringLiteral("30"), small, QStringLiteral("--no-picture-files")}));
        // The small import runs first, so a category with items exists for the exports to read
        // while the long import is running.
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
            // A side import runs once per eight exports, first after the fourth: on exports 4, 12,
            // 20 and so on.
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
        // At least two exports must have run, so reads really overlapped the long import.
        QVERIFY(exports >= 2);

        // Every row of every import arrived; the transit table is empty.
        r = RunCli({QStringLiteral("items"), bigCategory, QStringLiteral("--json")}, home.Dir());
        // Each item's object carries one "bID" key, so counting that key counts the items.
        QCOMPARE(r.out.count(QStringLiteral("\"bID\":")), 20000);
        r = RunCli({QStringLiteral("categories"), QStringLiteral("--json")}, home.Dir());
        // The first import plus each side import made one category named "small".
        QCOMPARE(r.out.count(QStringLiteral("\"cName\": \"small\"")), sideRuns + 1);
        // Categories 2 to sideRuns+2 are the long import's and the side imports'. Skipping the
        // long one leaves every side category, and each must hold exactly the small package's 30
        // items.
        for (int id = 2; id <= sideRuns + 2; ++id) {
            if (QString::number(id) == bigCategory)
                continue;
            r = RunCli({QStringLiteral("items"), QString::number(id), QStringLiteral("--json")}, home.Dir());
            QCOMPARE(r.out.count(QStringLiteral("\"bID\":")), 30);
        }
        // The long import's category has nothing left in the transit table.
        r = RunCli({QStringLiteral("items"), bigCategory, QStringLiteral("--table"), QStringLiteral("taobao5"),
                    QStringLiteral("--json")},
                   home.Dir());
        QCOMPARE(r.out.trimmed(), QStringLiteral("[]"));
    }

    // Two 5.x packages with pictures imported by two programs started
    // together: each category holds exactly its package's items, every
    // picture of its own package, its own description files, and each
    // Taobao row linked to its own item.
    void twoImportsAtOnceKeepTheirOwnItems()
    {
        TestHome home;
        // Per package: its CSV and picture folder, the expected row count, the base names of its
        // pictures, the category its import reports, and the process that runs it.
        struct Package {
            QString csv, pictures;
            int rows;
            QSet<QString> pictureNames;
            QString category;
            std::unique_ptr<QProcess> run;
        };
        Package packages[2];
        // Different row counts make a category holding the other package's count stand out.
        const int rows[2] = {1500, 1100};
        for (int i = 0; i < 2; ++i) {
            Package &p = packages[i];
            p.rows = rows[i];
            p.csv = home.Path(QStringLiteral("in%1/shop%1.csv").arg(i));
            p.pictures = home.Path(QStringLiteral("in%1/shop%1").arg(i));
            QVERIFY(MakePackage({QStringLiteral("tb5"), QString::number(p.rows), p.csv, QStringLiteral("--seed"),
                                 QString::number(7 + i)}));
            for (const QFileInfo &f : QDir(p.pictures).entryInfoList(QDir::Files))
                p.pictureNames.insert(f.completeBaseName());
            QVERIFY(!p.pictureNames.isEmpty());
        }
        // Disjoint picture names are needed, or a picture landing in the wrong category could not
        // be detected.
        QVERIFY(!packages[0].pictureNames.intersects(packages[1].pictureNames));

        // Both imports are started before either is waited on, so they run at the same time.
        for (Package &p : packages) {
            p.run = std::make_unique<QProcess>();
            p.run->setProcessEnvironment(SafeCliEnvironment());
            p.run->start(CliPath(), {QStringLiteral("--home"), home.Dir(), QStringLiteral("import"), p.csv,
                                     QStringLiteral("--picture-dir"), p.pictures});
        }
        for (Package &p : packages) {
            QVERIFY(p.run->waitForFinished(240000));
            QVERIFY2(p.run->exitCode() == 0, p.run->readAllStandardError().constData());
            p.category = QString::fromUtf8(p.run->readAllStandardOutput()).section(u'\n', 0, 0);
        }
        QVERIFY(packages[0].category != packages[1].category);

        QSet<QString> descriptions;
        for (int i = 0; i < 2; ++i) {
            const Package &p = packages[i];
            const Package &other = packages[1 - i];
            const QJsonArray items = itemsOf(home.Dir(), p.category, QStringLiteral("generic"));
            QCOMPARE(items.size(), p.rows);
            QHash<int, QJsonObject> byKey;
            QSet<QString> codes;
            int pictures = 0;
            for (const QJsonValue &v : items) {
                const QJsonObject item = v.toObject();
                byKey.insert(item.value(QStringLiteral("bID")).toInt(), item);
                codes.insert(item.value(QStringLiteral("商家编码")).toString());
                // Up to five picture columns per item; an empty one is null and is skipped.
                for (int n = 1; n <= 5; ++n) {
                    const QJsonValue pic = item.value(QStringLiteral("图片%1").arg(n));
                    if (pic.isNull())
                        continue;
                    ++pictures;
                    QVERIFY2(p.pictureNames.contains(pic.toString()) && !other.pictureNames.contains(pic.toString()),
                             qPrintable(pic.toString()));
                    QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("images/") + pic.toString() + QStringLiteral(".jpg"))));
                }
                // The description path is relative to the home folder. The descriptions set spans
                // both packages, so each file must belong to exactly one item of one category.
                const QString description = home.Path(item.value(QStringLiteral("商品描述")).toString());
                QVERIFY2(QFileInfo(description).isFile(), qPrintable(description));
                QVERIFY2(!descriptions.contains(description), qPrintable(description));
                descriptions.insert(description);
            }
            // With items.size() equal to rows, a set of codes of the same size means no code
            // appears twice.
            QCOMPARE(codes.size(), p.rows); // every item once, none of the other package
            QVERIFY(pictures >= p.rows);

            // The Taobao rows: one per item, linked to an item of the same
            // category with the same name and code.
            const QJsonArray taobao = itemsOf(home.Dir(), p.category, QStringLiteral("taobao4"));
            QCOMPARE(taobao.size(), p.rows);
            QSet<int> linked;
            for (const QJsonValue &v : taobao) {
                const QJsonObject row = v.toObject();
                const int bID = row.value(QStringLiteral("bID")).toInt();
                QVERIFY(byKey.contains(bID));
                QVERIFY(!linked.contains(bID));
                linked.insert(bID);
                QCOMPARE(row.value(QStringLiteral("宝贝名称")).toString(),
                         byKey.value(bID).value(QStringLiteral("商品名称")).toString());
                QCOMPARE(row.value(QStringLiteral("商家编码")).toString(),
                         byKey.value(bID).value(QStringLiteral("商家编码")).toString());
            }
            // The taobao5 transit table holds nothing for this category after the import.
            QCOMPARE(itemsOf(home.Dir(), p.category, QStringLiteral("taobao5")).size(), 0);
        }
    }

    // Checks and deletes by another program while an export runs: the
    // export ends well and writes whole rows, as many as the category held
    // at some moment of the run.
    void checksAndDeletesBesideAnExport()
    {
        TestHome home;
        const int rows = 4000;
        const QString package = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QString::number(rows), package, QStringLiteral("--no-picture-files")}));
        CliResult r = RunCli({QStringLiteral("import"), package, QStringLiteral("--no-pictures")}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QString category = r.out.section(u'\n', 0, 0);
        const QString out = home.Path(QStringLiteral("out/shop.csv"));

        int deleted = 0;
        for (int round = 0; round < 3; ++round) {
            QProcess exportRun;
            exportRun.setProcessEnvironment(SafeCliEnvironment());
            exportRun.start(CliPath(), {QStringLiteral("--home"), home.Dir(), QStringLiteral("export"), out,
                                        QStringLiteral("--format"), QStringLiteral("taobao4"), QStringLiteral("--category"),
                                        category, QStringLiteral("--pictures"), QStringLiteral("none"),
                                        QStringLiteral("--if-exists"), QStringLiteral("overwrite")});
            QVERIFY(exportRun.waitForStarted());
            // Item count when this export starts: the most rows it may write.
            const int before = rows - deleted;
            // Items are deleted from the end, ten at a time, and others
            // checked, until the export ends.
            int changes = 0;
            // At most 40 delete-and-check rounds per export, that is 400 items.
            while (!exportRun.waitForFinished(0) && exportRun.state() != QProcess::NotRunning && changes < 40) {
                QStringList ids;
                // IDs go down from the highest remaining one. The first batch is 4000 to 3991, the
                // next 3990 to 3981. This relies on the import giving the items IDs 1 to 4000.
                for (int i = 0; i < 10; ++i)
                    ids << QString::number(rows - deleted - i);
                r = RunCli(QStringList{QStringLiteral("delete-items")} + ids, home.Dir());
                QVERIFY2(r.status == 0, qPrintable(r.err));
                deleted += 10;
                // Checks a moving pair of items (1 and 2, then 2 and 3, and so on), so each round
                // writes to the database beside the export.
                r = RunCli({QStringLiteral("check"), QString::number(1 + changes), QString::number(2 + changes)},
                           home.Dir());
                QVERIFY2(r.status == 0, qPrintable(r.err));
                ++changes;
            }
            if (exportRun.state() != QProcess::NotRunning)
                QVERIFY(exportRun.waitForFinished(240000));
            QVERIFY(changes > 0);
            QVERIFY2(exportRun.exitCode() == 0, exportRun.readAllStandardError().constData());

            const QByteArray bytes = ReadAll(out);
            // The file is UTF-16LE with its byte order mark, so the text begins after the first
            // two bytes.
            QVERIFY(bytes.startsWith("\xFF\xFE"));
            const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                                    (bytes.size() - 2) / 2);
            const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            // Every line must have the header's tab count, so no row is cut short.
            const qsizetype cells = lines.first().count(u'\t');
            for (const QString &line : lines)
                QCOMPARE(line.count(u'\t'), cells);
            const qsizetype written = lines.size() - 1;
            // The count must lie between the rows left after the last delete and the rows at the
            // start. For example, a round starting at 4000 with three batches must write between
            // 3970 and 4000 rows.
            QVERIFY2(written <= before && written >= rows - deleted,
                     qPrintable(QStringLiteral("%1 rows, %2 to %3").arg(written).arg(rows - deleted).arg(before)));
        }
    }
};

QTEST_GUILESS_MAIN(TstCliConcurrency)
#include "tst_cli_concurrency.moc"
