// cleanup: what failed and interrupted imports leave behind goes, with and
// without --dry-run; nothing else is touched; nothing happens while an
// import runs.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "database/doaccess_schema.h"
#include "database/tdm.h"
#include "testhome.h"

namespace {

// A size as the report writes it below 1 MiB.
QString smallSizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 %2").arg(bytes).arg(bytes == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
    return QStringLiteral("%1 KiB").arg(double(bytes) / 1024, 0, 'f', 1);
}

QByteArray utf16(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// Everything a clean-up could change: the rows of every table, and the
// files of the application folder with their sizes.
QString snapshot(const TestHome &home)
{
    QStringList lines;
    {
        TDm dm;
        QString message;
        if (!DoAccess::OpenDatabase(dm, home.Path(QStringLiteral("Data2.db")), &message))
            return message;
        for (const QString &table : QStringList{"Category", "BaseData", "BabyData", "BabyNewData", "PPData", "ImFile", "ExFile"})
            lines << table + u' ' + dm.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toString();
        for (const QVariant &c : dm.Column(QStringLiteral("SELECT \"cID\"||' '||\"pID\"||' '||\"isVisible\" FROM Category")))
            lines << QStringLiteral("category ") + c.toString();
    }
    QDirIterator it(home.Dir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        if (!fi.fileName().startsWith(QStringLiteral("Data2.db")))
            lines << fi.filePath() + u' ' + QString::number(fi.size());
    }
    lines.sort();
    return lines.join(u'\n');
}

QJsonObject jsonOf(const CliResult &r)
{
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

QStringList storeNames(const TestHome &home, const QString &store)
{
    return QDir(home.Path(store)).entryList(QDir::Files);
}

} // namespace

class TstCliCleanup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removesWhatUnfinishedImportsLeft()
    {
        TestHome home;
        // A finished import: category 1, visible, with its pictures and
        // descriptions in the stores.
        const QString good = home.Path(QStringLiteral("in/good.csv"));
        QVERIFY(MakePackage({"tb4", "3", good}));
        CliResult r = RunCli({"import", good}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QStringList goodPictures = storeNames(home, QStringLiteral("images"));
        const QStringList goodDescriptions = storeNames(home, QStringLiteral("desc"));
        QVERIFY(!goodPictures.isEmpty());

        // A failed 5.x import: its category stays hidden with the rows stored
        // before the broken record, in the transit table; its pictures and
        // descriptions arrived in the stores.
        const QString bad = home.Path(QStringLiteral("in/bad.csv"));
        QVERIFY(MakePackage({"tb5", "4", bad, "--seed", "2"}));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::Append));
        f.write(utf16(QString(60, u'\t') + QStringLiteral("\r\n")));
        f.close();
        r = RunCli({"import", bad}, home.Dir());
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("'ferrowind-cli cleanup' removes it")), qPrintable(r.err));

        // A hidden category that holds a visible one made by hand stays.
        {
            auto dm = home.OpenDb();
            dm->Run(QStringLiteral("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('h','',0,1,0)"));
            const int hidden = dm->Scalar(QStringLiteral("SELECT max(\"cID\") FROM Category")).toInt();
            dm->Run(QStringLiteral("INSERT INTO Category(\"cName\",\"cImPath\",\"pID\",\"tID\",\"isVisible\") VALUES('v','',?,1,-1)"),
                    {hidden});
        }
        // Files nobody names, and a link (not ours to remove).
        QVERIFY(WriteAll(home.Path(QStringLiteral("images/stray.jpg")), QByteArray(2048, 'p')));
        QVERIFY(WriteAll(home.Path(QStringLiteral("desc/stray.htm")), "<p>x</p>"));
        QVERIFY(QFile::link(home.Path(QStringLiteral("images/stray.jpg")), home.Path(QStringLiteral("images/link.jpg"))));

        // The dry run counts what would go by kind and changes nothing; with
        // --verbose it names every tree and file.
        const QString before = snapshot(home);
        r = RunCli({"cleanup", "--dry-run"}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("kept hidden category 3: a visible category lies beneath it"));
        QVERIFY2(QRegularExpression(QStringLiteral("^would remove 1 hidden category with 4 items, 4 rows of the transit "
                                                   "table, [0-9]+ pictures \\([0-9.]+ KiB\\), [0-9]+ description files "
                                                   "\\([0-9.]+ KiB\\); [0-9.]+ KiB would be freed$"))
                     .match(lines.at(1))
                     .hasMatch(),
                 qPrintable(lines.at(1)));
        r = RunCli({"cleanup", "--dry-run", "--verbose"}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("would remove hidden category 2 bad (%1): 4 items").arg(bad)),
                 qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("kept hidden category 3: a visible category lies beneath it")));
        QVERIFY(r.out.contains(QStringLiteral("would remove images/stray.jpg\n")));
        QVERIFY(r.out.contains(QStringLiteral("would remove desc/stray.htm\n")));
        QVERIFY(!r.out.contains(QStringLiteral("link.jpg")));
        QVERIFY(r.out.contains(QStringLiteral("would be freed")));
        QCOMPARE(snapshot(home), before);

        // The real run removes the same and says so.
        r = RunCli({"cleanup", "--json"}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r);
        QCOMPARE(j.value("dryRun").toBool(), false);
        const QJsonArray trees = j.value("categories").toArray();
        QCOMPARE(trees.size(), 1);
        QCOMPARE(trees.at(0).toObject().value("cID").toInt(), 2);
        QCOMPARE(trees.at(0).toObject().value("items").toInt(), 4);
        QCOMPARE(j.value("transitRows").toInt(), 4);
        QStringList removedPictures;
        for (const QJsonValue &v : j.value("pictures").toArray())
            removedPictures << QFileInfo(v.toObject().value("path").toString()).fileName();
        QVERIFY(removedPictures.contains(QStringLiteral("stray.jpg")));
        QVERIFY(removedPictures.size() > 1); // the failed import's pictures too
        QVERIFY(j.value("bytes").toInteger() > 2048);

        // What remains: the finished import with every file it names, the
        // kept categories; no transit row, no stray file.
        auto dm = home.OpenDb();
        QCOMPARE(dm->Column(QStringLiteral("SELECT \"cID\" FROM Category ORDER BY \"cID\"")),
                 (QVariantList{1, 3, 4}));
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM BaseData WHERE \"cID\"=1")).toInt(), 3);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM BabyNewData")).toInt(), 0);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM BabyData WHERE \"cID\"=2")).toInt(), 0);
        QStringList pictures = storeNames(home, QStringLiteral("images"));
        pictures.removeOne(QStringLiteral("link.jpg")); // a dangling link now, left alone
        QCOMPARE(pictures, goodPictures);
        QCOMPARE(storeNames(home, QStringLiteral("desc")), goodDescriptions);

        r = RunCli({"cleanup"}, home.Dir());
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("kept hidden category 3: a visible category lies beneath it\n"
                                       "nothing to clean up\n"));
        r = RunCli({"cleanup", "-q"}, home.Dir());
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.isEmpty());
    }

    // While an import runs (held after storing its rows) nothing of it is
    // removed, nor any store file; once it was killed and its lease ran out,
    // it counts as interrupted and goes. The lock folder plays no part: it
    // may be a file.
    void leavesRunningImportsAlone()
    {
        TestHome home;
        const QString big = home.Path(QStringLiteral("in/big.csv"));
        QVERIFY(MakePackage({"tb5", "3000", big, "--no-picture-files", "--desc-chars", "200"}));
        QVERIFY(WriteAll(home.Path(QStringLiteral("locks")), "not a folder"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("images/stray.jpg")), QByteArray(100, 'p')));

        HeldCli import({"import", big, "--no-pictures"}, home.Dir(), QStringLiteral("stored"), 2);
        QVERIFY2(import.WaitHeld(), qPrintable(import.Err()));
        for (const char *dry : {"--dry-run", ""}) {
            const CliResult r = RunCli(QString::fromLatin1(dry).isEmpty() ? QStringList{"cleanup"}
                                                                          : QStringList{"cleanup", dry},
                                       home.Dir());
            QVERIFY2(r.status == 0, qPrintable(r.err));
            QVERIFY2(r.out.contains(QStringLiteral("kept hidden category 1 big (%1): an import is running on ").arg(big)),
                     qPrintable(r.out));
            QVERIFY(r.out.contains(QStringLiteral("kept the files of the picture and description stores: an import")));
            QVERIFY2(!r.out.contains(QStringLiteral("remove")), qPrintable(r.out));
        }
        QVERIFY(QFileInfo::exists(home.Path(QStringLiteral("images/stray.jpg"))));
        {
            const QJsonObject j = jsonOf(RunCli({"cleanup", "--dry-run", "--json"}, home.Dir()));
            const QJsonObject kept = j.value("running").toArray().at(0).toObject();
            QCOMPARE(kept.value("cID").toInt(), 1);
            QCOMPARE(kept.value("kind").toString(), QStringLiteral("import"));
            QVERIFY(kept.value("pid").toInt() > 0);
            QCOMPARE(j.value("storesChecked").toBool(), false);
            QCOMPARE(j.value("categories").toArray().size(), 0);
        }
        import.Kill();

        // The lease of the killed run runs out (two seconds): then it is
        // left behind, and goes with its rows and the stray file.
        QElapsedTimer clock;
        clock.start();
        CliResult r;
        do {
            QTest::qWait(200);
            r = RunCli({"cleanup", "--dry-run", "--verbose"}, home.Dir());
        } while (!r.out.contains(QStringLiteral("would remove hidden category 1 big")) && clock.elapsed() < 60000);
        QVERIFY2(r.out.contains(QStringLiteral("would remove hidden category 1 big (%1): 3000 items").arg(big)),
                 qPrintable(r.out));
        // The picture's size is the disk space it frees, not its 100 bytes.
        const qint64 pictureBlocks = BlockBytes(home.Path(QStringLiteral("images/stray.jpg")));
        QVERIFY(pictureBlocks >= 0);
        r = RunCli({"cleanup"}, home.Dir());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("removed 1 hidden category with 3000 items, ")));
        QVERIFY2(r.out.contains(QStringLiteral(", 1 picture (%1)").arg(smallSizeText(pictureBlocks))),
                 qPrintable(r.out));
        QVERIFY(r.out.endsWith(QStringLiteral(" freed\n")));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("images/stray.jpg"))));
        r = RunCli({"cleanup", "--verbose"}, home.Dir());
        QCOMPARE(r.out, QStringLiteral("nothing to clean up\n"));
        r = RunCli({"categories", "--all", "--json"}, home.Dir());
        QCOMPARE(r.out.trimmed(), QStringLiteral("[]"));
        auto dm = home.OpenDb();
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM BabyNewData")).toInt(), 0);
        QCOMPARE(dm->Scalar(QStringLiteral("SELECT count(*) FROM Run")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TstCliCleanup)
#include "tst_cli_cleanup.moc"
