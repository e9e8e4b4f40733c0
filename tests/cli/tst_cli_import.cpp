// import, import-folder and convert from the command line.
#include <QDir>
#include <QDirIterator>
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
using Result = CliResult;

// Takes the application folder first, so each test names the home before the arguments; RunCli
// takes them the other way round.
Result runCli(const QString &home, const QStringList &args)
{
    return RunCli(args, home);
}

QJsonDocument jsonOf(const Result &r)
{
    // A parse failure only warns, with the raw stdout, and returns the null document. Lookups on
    // it then read as missing keys, so the failing comparison is the one that follows.
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(r.out.toUtf8(), &e);
    if (e.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(r.out));
    return d;
}

// Every file and folder under `dir`, with the sizes of the files.
QStringList listing(const QString &dir)
{
    // Folders end in "/" and files end in a space and their size in bytes. A 10-byte "tree/a.csv"
    // becomes "tree/a.csv 10" and the folder "tree/s_子" becomes "tree/s_子/", so a listing taken
    // before a run and one taken after compare equal only if no file appeared, vanished or changed
    // size.
    QStringList entries;
    // Hidden entries are included so that a hidden leftover of a run also shows. "." and ".." are
    // dropped so that each folder is listed once.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        entries << fi.filePath() + (fi.isDir() ? QStringLiteral("/") : u' ' + QString::number(fi.size()));
    }
    // Sorting removes the dependence on the iterator's order, which is not fixed.
    entries.sort();
    return entries;
}

// The rows of the tables a folder scan writes.
QString scanState(const QString &home)
{
    // Reads the embedded database file of the application folder. If it cannot be opened, the
    // error message is returned in place of the rows, and the comparison prints it.
    TDm dm;
    QString message;
    if (!DoAccess::OpenDatabase(dm, home + QStringLiteral("/Data2.db"), &message))
        return message;
    QStringList lines;
    // Each category becomes one line "cID cName pID isVisible", so a hidden category left by a
    // failed run also shows.
    for (const QVariant &v : dm.Column(QStringLiteral("SELECT \"cID\"||' '||\"cName\"||' '||\"pID\"||' '||\"isVisible\" FROM Category")))
        lines << v.toString();
    for (const QVariant &v : dm.Column(QStringLiteral("SELECT 文件路径||' '||\"cID\" FROM ImFile")))
        lines << v.toString();
    // BabyData is compared by row count only, after the category and ImFile lines. The whole
    // snapshot is one string, so a single QCOMPARE shows any difference.
    lines << dm.Scalar(QStringLiteral("SELECT count(*) FROM BabyData")).toString();
    return lines.join(u'\n');
}

// Nothing was made for a run that was refused: no application folder on
// the embedded database, no category on a server's.
void nothingMade(const QString &app)
{
    // On PostgreSQL the server database exists in any case, so a refused run is judged by an empty
    // category list with hidden ones included. On the embedded database the application folder
    // itself must not exist.
    if (OnPostgres())
        QCOMPARE(RunCli({"categories", "--all", "--json"}, app).out.trimmed(), QStringLiteral("[]"));
    else
        QVERIFY(!QFileInfo::exists(app));
}

} // namespace

// Each slot builds its packages in a fresh TestHome and runs the command-line program on them. It
// checks the exit status, stdout (r.out) and stderr (r.err) of each run.
class TstCliImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The category id first (scripts read it), then the counts; with --json
    // both in one object.
    void importPrintsTheCategoryThenTheCounts()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/O'Brien 店.csv"));
        // Three items with two pictures each make six pictures. Removing one below leaves the 5
        // copied and 1 missing of the expected summary.
        QVERIFY(MakePackage({"pp", "3", pkg, "--pictures", "2"}));
        // One picture of the package is missing from its folder.
        QVERIFY(QFile::remove(QDir(home.Path(QStringLiteral("in/O'Brien 店"))).entryInfoList(QDir::Files).first().filePath()));
        // On a fresh home this import makes category 1, whose id is printed alone on the first
        // line.
        Result r = runCli(home.Dir(), {"import", pkg});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("1\nimported 1 file: 3 items, 5 pictures copied, 1 picture missing, "
                                       "3 description files written\n"));
        r = runCli(home.Dir(), {"categories", "--json"});
        // The package's file name, without ".csv", is listed as a category, together with the
        // package's full path.
        QVERIFY(r.out.contains(QStringLiteral("O'Brien 店")));
        QVERIFY(r.out.contains(pkg));
        r = runCli(home.Dir(), {"items", "1", "--table", "paipai", "--json"});
        QCOMPARE(r.status, 0);
        // The three items land in category 1 of the paipai table.
        QCOMPARE(jsonOf(r).array().size(), 3);

        // Importing the same package again makes category 2 instead of reusing category 1.
        // --no-pictures zeroes both picture counts, but the three description files are still
        // written.
        r = runCli(home.Dir(), {"import", pkg, "--no-pictures", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        QCOMPARE(j.value("category").toInt(), 2);
        QCOMPARE(j.value("files").toInt(), 1);
        QCOMPARE(j.value("items").toInt(), 3);
        QCOMPARE(j.value("picturesCopied").toInt(), 0);
        QCOMPARE(j.value("picturesMissing").toInt(), 0);
        QCOMPARE(j.value("descriptionFiles").toInt(), 3);
    }

    // A release's column that no table column takes is named once at the
    // end of the summary, in the language of the summary, and in --json.
    void importNamesTheColumnsNotKept()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/pp4.csv"));
        // Two items with one picture each make the "2 pictures copied" of the summary.
        QVERIFY(MakePackage({"pp4", "2", pkg, "--pictures", "1"}));
        Result r = runCli(home.Dir(), {"import", pkg});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, QStringLiteral("1\nimported 1 file: 2 items, 2 pictures copied, 0 pictures missing, "
                                       "2 description files written; 1 column not kept: 市场价\n"));
        // LC_ALL alone switches the summary to Chinese. RunCliWith gets --home in its own
        // arguments.
        QProcessEnvironment zh = SafeCliEnvironment();
        zh.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
        r = RunCliWith({"--home", home.Dir(), "import", pkg}, zh);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.endsWith(QStringLiteral("写入了 2 个描述文件；1 列未保留：市场价\n")), qPrintable(r.out));
        r = runCli(home.Dir(), {"import", pkg, "--json"});
        // In JSON the columns that were not kept are an array of their names.
        QCOMPARE(jsonOf(r).object().value("columnsNotKept").toArray(), QJsonArray{QStringLiteral("市场价")});
    }

    // Each failure says what is wrong and, on a line of its own, what to do;
    // the sentences of the dialogs and the support block stay out. A file
    // that is not a package is recognised before anything is made, and
    // before its picture folder is looked for.
    void importFailuresSayWhatToDo_data()
    {
        // Every "@" in the arguments and expected texts stands for the test's folder and is
        // replaced before the run. Each expected fragment is looked for on stderr on its own.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<bool>("database"); // the run got as far as the database
        // The only failure that needs no file at all.
        QTest::newRow("missing file") << QStringList{"import", "@nothing-here.csv"}
                                      << QStringList{"ferrowind-cli: 当前导入文件不存在：@nothing-here.csv\n"} << false;
        // A folder given to import gets the usual not-found message and then a line pointing to
        // import-folder with the same path.
        QTest::newRow("a folder") << QStringList{"import", "@pkgs"}
                                  << QStringList{"ferrowind-cli: 当前导入文件不存在：@pkgs\n@pkgs is a folder; import the "
                                                 "packages of a folder tree with: ferrowind-cli import-folder @pkgs\n"}
                                  << false;
        // shop.CSV holds only a byte-order mark, so only its extension decides the refusal. The
        // upper-case extension gets its own rename hint.
        QTest::newRow("capital extension")
            << QStringList{"import", "@shop.CSV"}
            << QStringList{"当前导入不是CSV文件：@shop.CSV\nThe extension must be \".csv\" in lower case: rename the file.\n"}
            << false;
        QTest::newRow("other extension")
            << QStringList{"import", "@shop.txt"}
            << QStringList{"当前导入不是CSV文件：@shop.txt\nA data package's name ends in \".csv\".\n"} << false;
        // shop.csv is a real package whose picture folder is deleted in the test. Both folders
        // that were looked for are named in one message.
        QTest::newRow("no picture folder")
            << QStringList{"import", "@shop.csv"}
            << QStringList{"ferrowind-cli: 当前导入图片目录不存在：@shop、@images\nName the picture folder with "
                           "--picture-dir DIR, or import without pictures with --no-pictures.\n"}
            << false;
        // A folder named with --picture-dir that does not exist gets only the not-found line,
        // without the hint.
        QTest::newRow("given picture folder missing")
            << QStringList{"import", "@shop.csv", "--picture-dir", "@no-such-dir"}
            << QStringList{"当前导入图片目录不存在：@no-such-dir\n"} << false;
        // No picture folder exists for utf8.csv either, yet the error is about its encoding. This
        // shows the content is checked before the picture folder is looked for.
        QTest::newRow("utf-8 text, no picture folder either")
            << QStringList{"import", "@utf8.csv"}
            << QStringList{"ferrowind-cli: 导入失败，原因：当前CSV文件：@utf8.csv\n软件无法识别，可能不是标准格式。",
                           "\nThe file is UTF-8 text; data packages are UTF-16 (little-endian, with a byte-order mark)"}
            << false;
        // --no-pictures keeps the picture-folder check out of the way, so the empty-file message
        // is what is reached.
        QTest::newRow("empty file") << QStringList{"import", "@empty.csv", "--no-pictures"}
                                    << QStringList{"ferrowind-cli: 导入失败，原因：当前CSV文件【@empty.csv】\n是空文件"}
                                    << false;
        // Four raw bytes, a NUL among them, are read as not text at all.
        QTest::newRow("garbage") << QStringList{"import", "@garbage.csv", "--no-pictures"}
                                 << QStringList{"软件无法识别，可能不是标准格式。",
                                                "\nThe file is not text: it is no data package.\n"}
                                 << false;
        // pp.csv is a paipai package. Forcing the taobao layout fails, and the hint points to
        // automatic detection.
        QTest::newRow("wrong kind") << QStringList{"import", "@pp.csv", "--kind", "taobao", "--no-pictures"}
                                    << QStringList{"不是淘宝助理格式，无法导入。",
                                                   "\nWith --kind auto the file's header tells the layout.\n"}
                                    << false;
        // Category 99 cannot exist in a fresh application folder.
        QTest::newRow("unknown category") << QStringList{"import", "@shop.csv", "--no-pictures", "--into", "99"}
                                          << QStringList{"ferrowind-cli: category 99 does not exist"} << false;
    }
    void importFailuresSayWhatToDo()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, says);
        QFETCH(bool, database);
        TestHome top;
        const QString app = top.Path(QStringLiteral("app"));
        // The three files hold only a UTF-16 little-endian byte-order mark. pkgs/a.csv gives the
        // "a folder" row a folder to name.
        for (const char *name : {"shop.CSV", "shop.txt", "pkgs/a.csv"})
            QVERIFY(WriteAll(top.Path(QString::fromLatin1(name)), "\xFF\xFE"));
        // UTF-8 text with tabs and CRLF line ends but no byte-order mark.
        QVERIFY(WriteAll(top.Path(QStringLiteral("utf8.csv")), "宝贝名称\t宝贝价格\r\n衬衫\t12\r\n"));
        QVERIFY(WriteAll(top.Path(QStringLiteral("empty.csv")), QByteArray()));
        // The explicit length keeps the embedded NUL, which a QByteArray built from a plain C
        // string would cut off.
        QVERIFY(WriteAll(top.Path(QStringLiteral("garbage.csv")), QByteArray("\x01\x02\x00\xFF", 4)));
        QVERIFY(MakePackage({"tb4", "1", top.Path(QStringLiteral("shop.csv"))}));
        // The deletion leaves shop.csv a valid package without a picture folder.
        QVERIFY(QDir(top.Path(QStringLiteral("shop"))).removeRecursively());
        QVERIFY(MakePackage({"pp", "1", top.Path(QStringLiteral("pp.csv"))}));
        // Every "@" in every argument is replaced.
        args.replaceInStrings(QStringLiteral("@"), top.Dir());
        // The home is a folder that does not exist yet, so whether the run created it can be
        // checked afterwards.
        const Result r = runCli(app, args);
        // Every row fails with status 1 and prints nothing on stdout.
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        // s is a copy, so replacing "@" does not change the fetched list.
        for (QString s : says)
            QVERIFY2(r.err.contains(s.replace(u'@', top.Dir())), qPrintable(r.err));
        // A carriage return is also forbidden, so messages end in plain "\n" line breaks.
        for (const QString &never : {QStringLiteral("请重试该功能"), QStringLiteral("技术支持"), QStringLiteral("\r")})
            QVERIFY2(!r.err.contains(never), qPrintable(r.err));
        // Refused before the database was needed: nothing was made.
        QCOMPARE(QFileInfo::exists(app), database);
    }

    // --update-by sku: its option errors, the dry run's list of changes in
    // JSON, and the counts of the update in English and Chinese.
    void importUpdateBySku()
    {
        TestHome home;
        const QString first = home.Path(QStringLiteral("a/shop.csv"));
        const QString next = home.Path(QStringLiteral("b/shop.csv"));
        // Four items with 50-character descriptions.
        QVERIFY(MakePackage({"tb4", "4", first, "--desc-chars", "50"}));
        // The second package skips the first item and changes every second one. Compared with the
        // first, that gives the items 2 to 5 of the comment below.
        QVERIFY(MakePackage({"tb4", "4", next, "--desc-chars", "50", "--skip", "1", "--change-every", "2"}));
        // Becomes category 1, the target of every --into below.
        Result r = runCli(home.Dir(), {"import", first});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Misused options end with status 2, apart from the status 1 of failures on the input.
        const struct {
            QStringList args;
            QString says;
        } wrong[] = {
            {{"--update-by", "sku"}, "--update-by goes with --into"},
            {{"--into", "1", "--update-by", "name"}, "--update-by takes sku"},
            {{"--into", "1", "--dry-run"}, "--dry-run goes with --update-by"},
            {{"--into", "1", "--remove-missing"}, "--remove-missing goes with --update-by"},
        };
        for (const auto &w : wrong) {
            r = runCli(home.Dir(), QStringList{"import", next} + w.args);
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(w.says), qPrintable(r.err));
        }
        // Snapshot of category 1, compared after the dry run to show that it changed nothing.
        const QString items = runCli(home.Dir(), {"items", "1", "--json"}).out;

        // Items 2 to 5: 2 and 4 changed, 3 the same, 5 new, 1 missing.
        r = runCli(home.Dir(), {"import", next, "--into", "1", "--update-by", "sku", "--dry-run", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        QCOMPARE(j.value("dryRun").toBool(), true);
        // A default of -1 makes a missing key fail, where a plain toInt() would read it as 0 and
        // could pass for "removed".
        for (const auto &[key, n] : {std::pair{"new", 1}, {"changed", 2}, {"unchanged", 1}, {"missing", 1}, {"removed", 0}})
            QCOMPARE(j.value(QLatin1String(key)).toInt(-1), n);
        const QJsonArray changes = j.value("changes").toArray();
        // The dry run lists four changes. The first is SKU-000002's 宝贝价格, which rose by exactly 1.
        QCOMPARE(changes.size(), 4);
        const QJsonObject c = changes.first().toObject();
        QCOMPARE(c.value("item").toString(), QStringLiteral("SKU-000002"));
        QCOMPARE(c.value("column").toString(), QStringLiteral("宝贝价格"));
        QCOMPARE(c.value("new").toDouble() - c.value("old").toDouble(), 1.0);
        QCOMPARE(runCli(home.Dir(), {"items", "1", "--json"}).out, items);

        // The real update. --remove-missing deletes item 1, which the second package lacks, so the
        // summary ends in "(1 removed)".
        r = runCli(home.Dir(), {"import", next, "--into", "1", "--update-by", "sku", "--remove-missing"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.endsWith(QStringLiteral("\nupdated by 商家编码: 1 new, 2 changed, 1 unchanged, 1 missing (1 removed)\n")),
                 qPrintable(r.out));
        QProcessEnvironment zh = SafeCliEnvironment();
        zh.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
        // Run after the update, the Chinese dry run finds items 2 to 5 all as in the package: 0
        // new, 0 changed, 4 unchanged, 0 missing.
        r = RunCliWith({"--home", home.Dir(), "import", next, "--into", "1", "--update-by", "sku", "--dry-run"}, zh);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY2(r.out.endsWith(QStringLiteral("试运行，没有做任何改动：按商家编码新增 0，修改 0，未变 4，缺少 0\n")),
                 qPrintable(r.out));
    }

    // --kind taobao, as scripts of the first command line wrote it, takes a
    // Taobao package of either release; its header tells which.
    void kindTaobaoTakesEitherRelease()
    {
        TestHome home;
        QVERIFY(MakePackage({"tb4", "2", home.Path(QStringLiteral("a.csv"))}));
        QVERIFY(MakePackage({"tb5", "3", home.Path(QStringLiteral("b.csv"))}));
        for (const QString &file : {QStringLiteral("a.csv"), QStringLiteral("b.csv")}) {
            const Result r = runCli(home.Dir(), {"import", home.Path(file), "--kind", "taobao", "--json"});
            QVERIFY2(r.status == 0, qPrintable(r.err));
            // a.csv (tb4) holds 2 items and b.csv (tb5) holds 3.
            QCOMPARE(jsonOf(r).object().value("items").toInt(), file == u"a.csv" ? 2 : 3);
        }
        // The same two packages imported as one folder give 2 + 3 = 5 items.
        const Result r = runCli(home.Dir(), {"import-folder", home.Dir(), "--kind", "taobao", "--range", "main",
                                             "--json", "--pictures", "same"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(jsonOf(r).object().value("items").toInt(), 5);
    }

    // A folder named "none" given as the picture folder is a folder.
    void pictureFolderNamedLikeAKeyword()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/shop.csv"));
        QVERIFY(MakePackage({"tb4", "2", pkg}));
        // The picture folder is renamed to "none", so the only picture folder there is can be
        // reached through that name alone.
        QVERIFY(QDir().rename(home.Path(QStringLiteral("in/shop")), home.Path(QStringLiteral("in/none"))));
        // The third argument runs the program from the "in" folder, so the relative "shop.csv" and
        // "none" are resolved there.
        const Result r = RunCli({"import", "shop.csv", "--picture-dir", "none"}, home.Dir(), home.Path(QStringLiteral("in")));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Pictures were copied, so "none" was taken as the folder; none were missing.
        QVERIFY2(!r.out.contains(QStringLiteral(" 0 pictures copied")), qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral(" 0 pictures missing")));
    }

    // --plan-only is a dry run: the plan on stdout, and nothing written, in
    // the database or on disk. The real run scans again.
    void importFolderPlanOnlyWritesNothing()
    {
        TestHome home;
        const QString app = home.Path(QStringLiteral("app"));
        const QString root = home.Path(QStringLiteral("tree"));
        // a.csv keeps its picture folder. b.csv sits in the seller folder s_子 and has none.
        QVERIFY(MakePackage({"tb4", "2", root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({"tb4", "2", root + QStringLiteral("/s_子/b.csv"), "--pictures", "0"}));
        QVERIFY(QDir(root + QStringLiteral("/s_子/b")).removeRecursively()); // its picture folder is missing
        // Removing the suffix "_子" from "s_子" gives the category name "s", the parent of b in the
        // plan.
        const QStringList args{"import-folder", root, "--suffix", "_子"};
        // Listing of the tree before any run, compared after each refused run.
        const QStringList before = listing(root);

        // On a fresh application folder: not even the database is made. The
        // missing picture folder is named as for a single import, and not
        // made in the seller's folder.
        Result r = runCli(app, args + QStringList{"--plan-only"});
        // The plan is printed even though the run fails with status 1: a header and one row per
        // package.
        QCOMPARE(r.status, 1);
        QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0).simplified(), QStringLiteral("# 文件路径 导入图片 图片路径 分类 上层分类 cID"));
        // Each row gives the package, whether pictures are imported, the picture folder, the
        // category, which is the file name, and its parent. a.csv's parent is the root folder's
        // name.
        QCOMPARE(lines.at(1).simplified(), QStringLiteral("1 %1/a.csv yes %1/a a tree").arg(root));
        QCOMPARE(lines.at(2).simplified(), QStringLiteral("2 %1/s_子/b.csv yes %1/s_子/b b s").arg(root));
        // The unusable package is named on its own line, followed by the single-import message, a
        // hint for folders and a count of the unusable packages.
        QCOMPARE(r.err, QStringLiteral("ferrowind-cli: %1/s_子/b.csv\n当前导入图片目录不存在：%1/s_子/b\nName the picture "
                                       "folders with --pictures images or --picture-dir DIR, or import without "
                                       "pictures with --no-pictures.\nferrowind-cli: 1 of the 2 packages cannot be "
                                       "imported; nothing was imported.\n")
                            .arg(root));
        QVERIFY(!QFileInfo::exists(app));
        QCOMPARE(listing(root), before);
        // Without --plan-only the run is refused the same way, and prints no plan.
        r = runCli(app, args);
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFileInfo::exists(app));
        QCOMPARE(listing(root), before);
        // An empty picture folder makes b.csv importable for the rest of the test.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/s_子/b")));

        // Beside an earlier, unfinished import: the hidden category it would
        // take over is named; nothing changes.
        const QString broken = root + QStringLiteral("/s_子/broken.csv");
        QVERIFY(MakePackage({"tb5", "2", broken}));
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::Append));
            // A row of 60 empty cells, written as raw UTF-16 code units of two bytes each, so it
            // matches the package's encoding. The scope closes the file before the run.
            const QString cells = QString(60, u'\t') + QStringLiteral("\r\n");
            f.write(reinterpret_cast<const char *>(cells.utf16()), cells.size() * 2);
        }
        // This run fails on broken.csv, and its error points to the cleanup command for what the
        // failed import left behind.
        r = runCli(app, args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("'ferrowind-cli cleanup' removes them")), qPrintable(r.err));
        // The broken package and its picture folder are removed. The next snapshots then hold only
        // the failed run's leftovers.
        QVERIFY(QFile::remove(broken));
        QVERIFY(QDir(root + QStringLiteral("/s_子/broken")).removeRecursively());
        const QString state = scanState(app);
        const QStringList after = listing(root);
        // Now every package can be imported, so the plan-only run succeeds with status 0 and
        // prints the plan as a JSON array.
        r = runCli(app, args + QStringList{"--plan-only", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonArray plan = jsonOf(r).array();
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(0).toObject().value("row").toInt(), 1);
        QCOMPARE(plan.at(0).toObject().value("file").toString(), root + QStringLiteral("/a.csv"));
        QCOMPARE(plan.at(0).toObject().value("pictures"), QJsonValue(true));
        QVERIFY(plan.at(0).toObject().value("cID").toInt() > 0); // a leftover of the failed run
        // The plan-only run left the database and the tree exactly as the snapshots show them.
        QCOMPARE(scanState(app), state);
        QCOMPARE(listing(root), after);

        // The real run: the root category first, then the plan, then the
        // counts; with --quiet the root category alone.
        r = runCli(app, args);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // Five lines: the root category's id, the header, two plan rows and the counts.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines.at(0).toInt() > 0);
        QVERIFY(lines.at(1).startsWith(u'#'));
        QCOMPARE(lines.at(4), QStringLiteral("imported 2 files: 4 items, 8 pictures copied, 0 pictures missing, "
                                             "4 description files written"));
        r = runCli(app, {"categories", "--json"});
        // The seller category "s" and the package category "b" both exist after the run.
        QVERIFY(r.out.contains(QStringLiteral("\"cName\": \"s\"")));
        QVERIFY(r.out.contains(QStringLiteral("\"cName\": \"b\"")));
        r = runCli(app, args + QStringList{"-q"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // With -q stdout is the root category's id and a newline, nothing more.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+\n$")).match(r.out).hasMatch(), qPrintable(r.out));
    }

    // A folder import names every package that cannot be imported, with the
    // hints of a single import, and makes nothing.
    void importFolderRecognisesEveryPackageFirst()
    {
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        // One good package and two bad ones.
        QVERIFY(MakePackage({"tb4", "1", root + QStringLiteral("/good.csv")}));
        QVERIFY(WriteAll(root + QStringLiteral("/empty.csv"), QByteArray()));
        QVERIFY(WriteAll(root + QStringLiteral("/utf8.csv"), "宝贝名称\t宝贝价格\r\n"));
        const Result r = runCli(home.Path(QStringLiteral("app")), {"import-folder", root, "--no-pictures"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.out.isEmpty());
        // Each unusable package is named on a line of its own before its single-import message.
        QVERIFY2(r.err.contains(QStringLiteral("ferrowind-cli: %1/empty.csv\n导入失败，原因：当前CSV文件【%1/empty.csv】\n"
                                               "是空文件，没有可以导入的数据。\n")
                                    .arg(root)),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("\nThe file is UTF-8 text; ")), qPrintable(r.err));
        // The total counts the unusable packages against all three, and the good one is not
        // imported either.
        QVERIFY(r.err.endsWith(QStringLiteral("ferrowind-cli: 2 of the 3 packages cannot be imported; nothing was "
                                              "imported.\n")));
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("app"))));
    }

    void importFolderJson()
    {
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({"pp", "2", root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({"tb5", "3", root + QStringLiteral("/b.csv")}));
        const Result r = runCli(home.Dir(), {"import-folder", root, "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        // On a fresh home the root folder's category comes first, as 1. The packages' categories
        // follow in plan order, a as 2 and b as 3.
        QCOMPARE(j.value("category").toInt(), 1);
        QCOMPARE(j.value("files").toInt(), 2);
        // 2 paipai items and 3 tb5 items.
        QCOMPARE(j.value("items").toInt(), 5);
        const QJsonArray plan = j.value("plan").toArray();
        QCOMPARE(plan.size(), 2);
        QCOMPARE(plan.at(1).toObject().value("category").toString(), QStringLiteral("b"));
        QCOMPARE(plan.at(1).toObject().value("cID").toInt(), 3);
    }

    void importFolderRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        // The folder does not exist.
        QTest::newRow("no folder") << QStringList{"import-folder", "@missing"} << "ferrowind-cli: 目录不存在：@missing";
        // A file given to import-folder gets a hint pointing to import with the same path.
        QTest::newRow("a file") << QStringList{"import-folder", "@tree/a.csv"}
                                << "is a file; import one package with: ferrowind-cli import @tree/a.csv";
        // The one package lies directly in tree, and --range sub takes none.
        QTest::newRow("nothing taken") << QStringList{"import-folder", "@tree", "--range", "sub"}
                                       << "ferrowind-cli: 当前没有CSV文件可导入\nNo \".csv\" file under @tree is taken";
    }
    void importFolderRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        TestHome home;
        QVERIFY(MakePackage({"tb4", "1", home.Path(QStringLiteral("tree/a.csv"))}));
        args.replaceInStrings(QStringLiteral("@"), home.Dir());
        const Result r = runCli(home.Path(QStringLiteral("app")), args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(says.replace(u'@', home.Dir())), qPrintable(r.err));
        // The text 查询导入文件 must never reach stderr.
        QVERIFY(!r.err.contains(QStringLiteral("查询导入文件")));
        // Nothing was left behind: no category, not even a database file.
        nothingMade(home.Path(QStringLiteral("app")));
    }

    // Importing a folder twice gives every import the tree one import
    // gives, and leaves the earlier one alone.
    void importFolderAgain()
    {
        TestHome home;
        const QString root = home.Path(QStringLiteral("tree"));
        QVERIFY(MakePackage({"tb4", "2", root + QStringLiteral("/a.csv")}));
        QVERIFY(MakePackage({"tb4", "3", root + QStringLiteral("/s_子/b.csv")}));
        const QStringList args{"import-folder", root, "--suffix", "_子"};
        // The same folder is imported twice into the same home, and both runs must succeed.
        for (int i = 0; i < 2; ++i) {
            const Result r = runCli(home.Dir(), args);
            QVERIFY2(r.status == 0, qPrintable(r.err));
        }
        Result r = runCli(home.Dir(), {"categories", "--json"});
        // Every category of the tree (root, seller and both packages) appears exactly twice, once
        // per run.
        for (const QString &name : QStringList{"a", "s", "b", "tree"})
            QCOMPARE(r.out.count(QStringLiteral("\"cName\": \"%1\"").arg(name)), 2);
        // Exporting every category still works with the duplicate names.
        r = runCli(home.Dir(), {"export", home.Path(QStringLiteral("all.csv")), "--format", "generic", "--category", "all"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
    }

    // With --progress and no terminal: plain lines, the last one at 100 %;
    // without it nothing.
    void progressLines()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/shop.csv"));
        // 50 items and no picture files. Together with --no-pictures this keeps the progress down
        // to the items.
        QVERIFY(MakePackage({"tb4", "50", pkg, "--no-picture-files"}));
        Result r = runCli(home.Dir(), {"import", pkg, "--no-pictures", "--progress"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Progress goes to stderr, one plain line per report.
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // The last report is 100 % with the current and total counts both at 50.
        QCOMPARE(lines.last(), QStringLiteral("100% 当前/总数：50/50"));
        // No escape character and no carriage return appear, since the output is not a terminal.
        for (const QString &l : lines)
            QVERIFY2(!l.contains(QChar(0x1b)) && !l.contains(u'\r'), qPrintable(l));
        r = runCli(home.Dir(), {"import", pkg, "--no-pictures"});
        // Without --progress nothing is written to stderr at all.
        QVERIFY(r.err.isEmpty());
    }

    void convertRefusesToWriteOverItsInput()
    {
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/a.csv"));
        QVERIFY(MakePackage({"tb4", "2", pkg}));
        // A symbolic link to the package, so that the same file under another name is refused too.
        QVERIFY(QFile::link(pkg, home.Path(QStringLiteral("in/link.csv"))));
        const QByteArray before = ReadAll(pkg);
        // The outputs tried are the input itself, the link and "in/a", each with both --if-exists
        // modes. After every run the input's bytes are compared with the copy taken before.
        for (const QString &out : {pkg, home.Path(QStringLiteral("in/link.csv")), home.Path(QStringLiteral("in/a"))}) {
            for (const QString &mode : QStringList{"overwrite", "merge"}) {
                const Result r = runCli(home.Path(QStringLiteral("app")),
                                        {"convert", pkg, out, "--to", "taobao4", "--if-exists", mode});
                QCOMPARE(r.status, 1);
                QVERIFY2(r.err.contains(QStringLiteral("the output file is the input file itself")), qPrintable(r.err));
                QCOMPARE(ReadAll(pkg), before);
            }
        }
    }

    // The conversion leaves the database as it found it (--keep keeps its
    // category); it prints the written path first.
    void convertTheExample_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("default") << false;
        QTest::newRow("--keep") << true;
    }
    void convertTheExample()
    {
        QFETCH(bool, keep);
        TestHome home;
        // The example package from the source tree holds 6 items.
        const QString example = SourceDir() + QStringLiteral("/examples/shop-tb4.csv");
        const QString app = home.Path(QStringLiteral("app"));
        const QString out = home.Path(QStringLiteral("out/shop-pp.csv"));
        QStringList args{"convert", example, out, "--to", "paipai"};
        if (keep)
            args << "--keep";
        // A fresh application folder. Without --keep the conversion must leave its database as it
        // found it.
        Result r = runCli(app, args);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // The written path comes first, alone on its line, and the summary follows.
        QCOMPARE(lines.at(0), out);
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("converted 1 file: 6 items, ")), qPrintable(lines.at(1)));
        const QByteArray bytes = ReadAll(out);
        // The output starts with a UTF-16 little-endian byte-order mark.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // The converted pictures go to the output's own folder, at least one per item.
        QVERIFY(QDir(home.Path(QStringLiteral("out/shop-pp"))).entryList(QDir::Files).size() >= 6);
        r = runCli(app, {"categories", "--all", "--json"});
        // Only --keep leaves a category, and hidden categories are counted too.
        QCOMPARE(jsonOf(r).array().size(), keep ? 1 : 0);
        {
            TDm dm;
            QString message;
            // Opens the database the program used, on the server or as the application folder's
            // file.
            QVERIFY(OnPostgres() ? DoAccess::OpenConnection(home.DbConnection(), dm, &message)
                                 : DoAccess::OpenDatabase(dm, app + QStringLiteral("/Data2.db"), &message));
            // Each table has rows only if --keep was given, and BabyNewData stays empty either
            // way.
            for (const QString &table : QStringList{"BaseData", "BabyData", "BabyNewData", "PPData"})
                QCOMPARE(dm.Scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt() > 0,
                         keep && table != u"BabyNewData");
        }
        // The file exists now: the default answer refuses and leaves it alone.
        r = runCli(app, {"convert", example, out, "--to", "paipai", "--json"});
        // An existing output file is refused by default with status 1.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("ferrowind-cli: file exists: ") + out), qPrintable(r.err));
        QCOMPARE(ReadAll(out), bytes);
        // --if-exists overwrite replaces the file, here with the generic format.
        r = runCli(app, {"convert", example, out, "--to", "generic", "--if-exists", "overwrite", "--json"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QJsonObject j = jsonOf(r).object();
        QCOMPARE(j.value("file").toString(), out);
        // With no --keep the JSON holds a null category, and the items imported along the way are
        // reported under "imported".
        QVERIFY(j.value("category").isNull());
        QCOMPARE(j.value("items").toInt(), 6);
        QCOMPARE(j.value("imported").toObject().value("items").toInt(), 6);
    }

    // A conversion that fails on its input removes its category too.
    void convertFailureLeavesNothing()
    {
        TestHome home;
        // One line of UTF-8 text, which is refused as not a package.
        QVERIFY(WriteAll(home.Path(QStringLiteral("in/bad.csv")), "宝贝名称\r\n"));
        const Result r = runCli(home.Path(QStringLiteral("app")),
                                {"convert", home.Path(QStringLiteral("in/bad.csv")), home.Path(QStringLiteral("out.csv")),
                                 "--to", "paipai"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("The file is UTF-8 text")), qPrintable(r.err));
        nothingMade(home.Path(QStringLiteral("app")));
        // The output file is not written either.
        QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("out.csv"))));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstCliImport)
#include "tst_cli_import.moc"
