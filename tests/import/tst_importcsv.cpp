/*
 * Drives ImportCsvFile over CSV packages in the Taobao 4.x, Taobao 5.x and Paipai layouts. Some
 * are built in memory by the helpers below, some are written by the package generator, and some
 * are read from small packages kept in the source tree. init gives each test function a fresh home
 * folder and database, and cleanup drops them. A test writes its package as UTF-16 through
 * writePackage and imports it through import, which fills a Run. It then reads the stored rows
 * back to check cell rewrites, description and picture files, layout recognition, failures,
 * progress, run counts and header-name mapping.
 */
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include "common/codec.h"
#include "common/progress.h"
#include "common/runcounts.h"
#include "database/tdm.h"
#include "import/importcsv.h"
#include "importtestutil.h"
#include "testhome.h"

using namespace importtest;

namespace {

// Line end of the header and of every record in the packages built here.
const QString kCrLf = QStringLiteral("\r\n");

// Adds the outer quotes only; a quote inside s must already be doubled by the caller, as the
// doubled-quote rows do.
QString q(const QString &s) { return u'"' + s + u'"'; }

// A Taobao 4.x package (no 闪电发货 column, as the assistant writes it).
QString tb4Package(const QList<QHash<QString, QString>> &records, bool flashColumn = false)
{
    // The table has a 闪电发货 column that this layout list leaves out. Inserting it right after 保修
    // gives the package whose fields match the table one to one.
    QStringList cols = LayoutColumns(TableKind::Taobao4);
    if (flashColumn)
        cols.insert(cols.indexOf(QStringLiteral("保修")) + 1, QStringLiteral("闪电发货"));
    // Fields not named in a record come out empty, so each test sets only the cells it checks.
    QString text = HeaderLine(cols) + kCrLf;
    for (const auto &r : records)
        text += Record(cols, r) + kCrLf;
    return text;
}

// A Taobao 5.x package: two LF-ended lines, the Chinese line and records
// ended by CR LF.
QString tb5Package(const QList<QHash<QString, QString>> &records, const QStringList &extra = {})
{
    // The header part is three lines. The first is "version 1.00". The second holds the English
    // names, title then the placeholders c1, c2 and so on. The third is the Chinese names, ended
    // by CR LF. The first two lines end in LF alone. With extra {"x"}, both header lines end in
    // "\tx" and each record ends in "\t\"x\"".
    QStringList cols = LayoutColumns(TableKind::Taobao5);
    QStringList english;
    for (int i = 0; i < cols.size(); ++i)
        english << (i == 0 ? QStringLiteral("title") : QStringLiteral("c%1").arg(i));
    QString text = QStringLiteral("version 1.00\n") + (english + extra).join(u'\t') + u'\n'
        + HeaderLine(cols + extra) + kCrLf;
    for (const auto &r : records) {
        QString line = Record(cols, r);
        for (const QString &e : extra)
            line += QStringLiteral("\t\"") + e + u'"';
        text += line + kCrLf;
    }
    return text;
}

// after is appended to the header line, so a test can add header names that no record field fills,
// such as "\t多余\t列".
QString ppPackage(const QList<QHash<QString, QString>> &records, const QString &after = {})
{
    const QStringList cols = LayoutColumns(TableKind::Paipai);
    QString text = HeaderLine(cols) + after + kCrLf;
    for (const auto &r : records)
        text += Record(cols, r) + kCrLf;
    return text;
}

// The outcome of one import. kind goes in as the layout asked for and may come back raised,
// because ImportCsvFile takes it by reference.
struct Run {
    bool ok = false;
    QString message;
    TableKind kind = TableKind::Taobao4;
    SilentProgress progress;
    RunCounts counts;
};

} // namespace

class TstImportCsv : public QObject {
    Q_OBJECT

private:
    // Recreated for each test function by init. cleanup resets dm_ before home_, so the database
    // opened from the home is closed before the home itself is destroyed.
    std::unique_ptr<TestHome> home_;
    std::unique_ptr<TDm> dm_;

    // Encodes the text as a UTF-16 package before writing. A failed write ends the whole test
    // program through qFatal, not just the current test.
    QString writePackage(const QString &name, const QString &text)
    {
        const QString path = home_->Path(name);
        if (!WriteAll(path, Utf16Package(text)))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // cID defaults to 7, the value several tests read back from the cID column. The picture store
    // is always home/images, created before the run so that tests can list it afterwards.
    void import(Run &run, const QString &path, TableKind kind, bool pictures = false,
                const QString &pictureDir = QString(), int cID = 7)
    {
        ImportFileOptions o;
        o.filePath = path;
        o.targetCategory = cID;
        o.importPictures = pictures;
        o.pictureSourceDir = pictureDir;
        o.pictureStoreDir = home_->Path(QStringLiteral("images"));
        QDir().mkpath(o.pictureStoreDir);
        o.progress = &run.progress;
        o.counts = &run.counts;
        // The run writes into run.kind, so the caller sees the layout the file was really read as.
        run.kind = kind;
        run.ok = ImportCsvFile(*dm_, run.kind, o, &run.message);
    }

private slots:
    void init()
    {
        home_ = std::make_unique<TestHome>();
        dm_ = home_->OpenDb();
    }
    void cleanup()
    {
        dm_.reset();
        home_.reset();
    }

    void tb4WithoutFlashColumnShifts();
    void tb4WithFlashColumnMapsOneToOne();
    void cellRewrites_data();
    void cellRewrites();
    void valuesDoNotLeakBetweenRows();
    void descriptionFile();
    void taobaoPictures_data();
    void taobaoPictures();
    void pictureNamesStayInTheirFolder();
    void tb5RaisesKind();
    void tb5ExtraColumnsDropped();
    void paipai();
    void paipaiUnsafeNames();
    void recognition_data();
    void recognition();
    void lastRowWithoutName();
    void failureKeepsEarlierRows();
    void failureWhenDescriptionCannotBeSaved();
    void failureAcrossBatches();
    void progressLabel();
    void progressFollowsTheBytesRead();
    void countsWhatWasStoredAndCopied();
    void ownPackagesWithRealTraits();
    void generatedPackages_data();
    void generatedPackages();
    void releasesReadByName_data();
    void releasesReadByName();
    void headerNames_data();
    void headerNames();
};

// The 4.x package lacks 闪电发货, so its fields after 保修 sit one place left of the table's columns.
// Each value must still land under its own name, and 闪电发货 must stay NULL.
void TstImportCsv::tb4WithoutFlashColumnShifts()
{
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("宝贝"))}, {QStringLiteral("保修"), QStringLiteral("1")},
         {QStringLiteral("自动重发"), QStringLiteral("7")}, {QStringLiteral("放入仓库"), QStringLiteral("8")},
         {QStringLiteral("宝贝链接"), q(QStringLiteral("link"))}},
    }));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    QCOMPARE(run.kind, TableKind::Taobao4);
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("宝贝名称")].toString(), QStringLiteral("宝贝"));
    QCOMPARE(rows[0][QStringLiteral("保修")].toInt(), 1);
    QVERIFY(rows[0][QStringLiteral("闪电发货")].isNull());
    QCOMPARE(rows[0][QStringLiteral("自动重发")].toInt(), 7);
    QCOMPARE(rows[0][QStringLiteral("放入仓库")].toInt(), 8);
    QCOMPARE(rows[0][QStringLiteral("宝贝链接")].toString(), QStringLiteral("link"));
    QCOMPARE(rows[0][QStringLiteral("cID")].toInt(), 7);
    // An imported row has 选择 set to 0 even though the package gives no value for it.
    QCOMPARE(rows[0][QStringLiteral("选择")].toInt(), 0);
}

void TstImportCsv::tb4WithFlashColumnMapsOneToOne()
{
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("x"))}, {QStringLiteral("保修"), QStringLiteral("1")},
         {QStringLiteral("闪电发货"), QStringLiteral("1")}, {QStringLiteral("自动重发"), QStringLiteral("7")},
         {QStringLiteral("宝贝链接"), q(QStringLiteral("link"))}},
    }, true));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    QCOMPARE(rows.size(), 1);
    // With the 闪电发货 field present, its value is stored and the later fields stay under their
    // names.
    QCOMPARE(rows[0][QStringLiteral("闪电发货")].toInt(), 1);
    QCOMPARE(rows[0][QStringLiteral("自动重发")].toInt(), 7);
    QCOMPARE(rows[0][QStringLiteral("宝贝链接")].toString(), QStringLiteral("link"));
}

// Each row gives one column, the raw field text and the stored value; a null QVariant means the
// cell must be NULL. Examples: "12,34" becomes ",12,34,", with a comma added at each end that
// lacks one; 12.345 is stored as 12.35; 9.70802e-39 rounds to 0.0; "1e3" gives the integer 1000.
// "12,5" is no number and gives NULL. Doubled quotes inside a cell are kept as they are, and a
// lone quote gives an empty string.
void TstImportCsv::cellRewrites_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QVariant>("stored");
    const QVariant null;
    QTest::newRow("shop category gets commas") << "店铺类目" << "\"12,34\"" << QVariant(",12,34,");
    QTest::newRow("shop category keeps its commas") << "店铺类目" << "\",12,\"" << QVariant(",12,");
    QTest::newRow("shop category, leading comma only") << "店铺类目" << "\",12\"" << QVariant(",12,");
    QTest::newRow("empty shop category") << "店铺类目" << "\"\"" << QVariant("");
    QTest::newRow("properties get a semicolon") << "宝贝属性" << "\"a:b\"" << QVariant("a:b;");
    QTest::newRow("properties keep theirs") << "宝贝属性" << "\"a:b;\"" << QVariant("a:b;");
    QTest::newRow("empty properties") << "宝贝属性" << "\"\"" << QVariant("");
    QTest::newRow("empty price") << "宝贝价格" << "" << null;
    QTest::newRow("price not a number") << "宝贝价格" << "abc" << null;
    QTest::newRow("price with comma") << "宝贝价格" << "12,5" << null;
    QTest::newRow("price rounded") << "宝贝价格" << "12.345" << QVariant(12.35);
    QTest::newRow("price exponent") << "平邮" << "9.70802e-39" << QVariant(0.0);
    QTest::newRow("quoted integer") << "宝贝数量" << "\"7\"" << QVariant(7);
    QTest::newRow("integer exponent") << "宝贝数量" << "1e3" << QVariant(1000);
    QTest::newRow("doubled quote stays") << "宝贝名称" << "\"a\"\"b\"" << QVariant("a\"\"b");
    QTest::newRow("lone quote") << "心情故事" << "\"" << QVariant("");
}

void TstImportCsv::cellRewrites()
{
    QFETCH(QString, column);
    QFETCH(QString, cell);
    QFETCH(QVariant, stored);
    // Every record needs a name; the tested column is added to it or overrides it.
    QHash<QString, QString> r{{QStringLiteral("宝贝名称"), q(QStringLiteral("n"))}};
    r.insert(column, cell);
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package({r}));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    QCOMPARE(rows.size(), 1);
    const QVariant got = rows[0][column];
    // The comparison depends on the expected type: NULL must stay NULL, doubles compare by value,
    // and integers compare through toLongLong so the width the database returns does not matter.
    if (stored.isNull()) {
        QVERIFY2(got.isNull(), qPrintable(got.toString()));
    } else if (stored.typeId() == QMetaType::Double) {
        QCOMPARE(got.toDouble(), stored.toDouble());
    } else if (stored.typeId() == QMetaType::Int) {
        QCOMPARE(got.toLongLong(), stored.toLongLong());
    } else {
        QCOMPARE(got.toString(), stored.toString());
    }
}

// Rows b, c and e leave price and code empty between rows that set them. They must read NULL and
// empty, not the values of the row before.
void TstImportCsv::valuesDoNotLeakBetweenRows()
{
    const QString price = QStringLiteral("宝贝价格");
    const QString code = QStringLiteral("商家编码");
    const QString name = QStringLiteral("宝贝名称");
    QList<QHash<QString, QString>> records{
        {{name, q(QStringLiteral("a"))}, {price, QStringLiteral("1")}, {code, q(QStringLiteral("A"))}},
        {{name, q(QStringLiteral("b"))}, {price, QString()}},
        {{name, q(QStringLiteral("c"))}, {price, QString()}},
        {{name, q(QStringLiteral("d"))}, {price, QStringLiteral("4")}, {code, q(QStringLiteral("D"))}},
        {{name, q(QStringLiteral("e"))}, {price, QString()}},
    };
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package(records));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    QCOMPARE(rows.size(), 5);
    // Expected prices per row: 1, NULL, NULL, 4, NULL.
    const QList<QVariant> prices{1.0, QVariant(), QVariant(), 4.0, QVariant()};
    const QStringList codes{QStringLiteral("A"), QString(), QString(), QStringLiteral("D"), QString()};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(rows[i][price].isNull(), prices[i].isNull());
        if (!prices[i].isNull())
            QCOMPARE(rows[i][price].toDouble(), prices[i].toDouble());
        // A missing code reads as an empty string whether it was stored NULL or empty.
        QCOMPARE(rows[i][code].toString(), codes[i]);
    }
}

// The 宝贝描述 text moves to its own .htm file under desc/, and the cell keeps that file's path
// relative to the home. The file holds the text with doubled quotes undoubled, encoded as GB, plus
// a closing CR LF; the CR LF inside the cell is kept.
void TstImportCsv::descriptionFile()
{
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("n"))},
         {QStringLiteral("宝贝描述"), q(QStringLiteral("<p class=\"\"x\"\">宝贝 €\r\n第二行</p>"))}},
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("m"))}},
    }));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    QCOMPARE(rows.size(), 2);
    // The cell names the file relative to the application folder.
    const QString cell = rows[0][QStringLiteral("宝贝描述")].toString();
    QVERIFY2(cell.startsWith(QStringLiteral("desc/")), qPrintable(cell));
    const QString file = home_->Path(cell);
    QVERIFY(file.endsWith(QStringLiteral(".htm")));
    QCOMPARE(ReadAll(file), Codec::ToGb(QStringLiteral("<p class=\"x\">宝贝 €\r\n第二行</p>\r\n")));
    // An empty cell still gets its own (empty) description file.
    const QString second = home_->Path(rows[1][QStringLiteral("宝贝描述")].toString());
    // Each record gets a file of its own, even when its description is empty; that file then holds
    // only CR LF.
    QVERIFY(second != file);
    QCOMPARE(ReadAll(second), QByteArray("\r\n"));
}

// Entries of 新图片 have the form name:a:b:|;. For 4.x, 图片1 and the following columns take the
// entries whose second field is 0 (p1, then p3). For 5.x they take the one whose second field is 1
// (p2). With pictures off, no picture column is filled.
void TstImportCsv::taobaoPictures_data()
{
    QTest::addColumn<bool>("v5");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QStringList>("main");
    QTest::newRow("4.x") << false << true << QStringList{QStringLiteral("p1"), QStringLiteral("p3")};
    QTest::newRow("5.x") << true << true << QStringList{QStringLiteral("p2")};
    QTest::newRow("without pictures") << false << false << QStringList{};
}

void TstImportCsv::taobaoPictures()
{
    QFETCH(bool, v5);
    QFETCH(bool, pictures);
    QFETCH(QStringList, main);
    const QString src = home_->Path(QStringLiteral("a"));
    // Each source file holds its own name as content, so a copy can be checked byte for byte, as
    // p2.jpg is below.
    for (const char *n : {"p1", "p2", "p3"})
        QVERIFY(WriteAll(src + u'/' + QLatin1String(n) + QStringLiteral(".tbi"), n));
    const QHash<QString, QString> r{{QStringLiteral("宝贝名称"), q(QStringLiteral("n"))},
                                    {QStringLiteral("新图片"), q(QStringLiteral("p1:0:0:|;p2:1:0:|;p3:0:1:|;"))}};
    const QString path = writePackage(QStringLiteral("a.csv"), v5 ? tb5Package({r}) : tb4Package({r}));
    Run run;
    import(run, path, TableKind::Taobao4, pictures, src);
    QVERIFY2(run.ok, qPrintable(run.message));
    // A 5.x package lands in BabyNewData even though it is imported as Taobao4.
    const auto rows = Rows(*dm_, v5 ? QStringLiteral("BabyNewData") : QStringLiteral("BabyData"));
    QCOMPARE(rows.size(), 1);
    // There are five picture columns; those past the expected names must be NULL.
    for (int k = 0; k < 5; ++k) {
        const QVariant v = rows[0][QStringLiteral("图片%1").arg(k + 1)];
        if (k < main.size())
            QCOMPARE(v.toString(), main[k]);
        else
            QVERIFY(v.isNull());
    }
    const QString store = home_->Path(QStringLiteral("images/"));
    const QStringList copied = QDir(store).entryList(QDir::Files, QDir::Name);
    // With pictures on, every .tbi named in 新图片 is copied to the store as .jpg, not only the ones
    // that fill picture columns.
    if (pictures) {
        QCOMPARE(copied, (QStringList{QStringLiteral("p1.jpg"), QStringLiteral("p2.jpg"), QStringLiteral("p3.jpg")}));
        QCOMPARE(ReadAll(store + QStringLiteral("p2.jpg")), QByteArray("p2"));
    } else {
        QVERIFY(copied.isEmpty());
    }
}

void TstImportCsv::pictureNamesStayInTheirFolder()
{
    // Names that climb out of the package's picture folder or name an
    // absolute path are neither read nor written.
    const QString src = home_->Path(QStringLiteral("pkg/pics"));
    QVERIFY(WriteAll(home_->Path(QStringLiteral("pkg/up.tbi")), "up"));
    QVERIFY(WriteAll(home_->Path(QStringLiteral("abs.tbi")), "abs"));
    QVERIFY(WriteAll(src + QStringLiteral("/ok.tbi"), "ok"));
    const QString absName = home_->Path(QStringLiteral("abs"));
    const QString path = writePackage(QStringLiteral("pkg/a.csv"), tb4Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("n"))},
         {QStringLiteral("新图片"), q(QStringLiteral("../up:0:0:|;") + absName
                                     + QStringLiteral(":0:1:|;ok:0:2:|;..\\up:0:3:|;"))}},
    }));
    Run run;
    import(run, path, TableKind::Taobao4, true, src);
    QVERIFY2(run.ok, qPrintable(run.message));
    QCOMPARE(QDir(home_->Path(QStringLiteral("images"))).entryList(QDir::Files),
             QStringList{QStringLiteral("ok.jpg")});
    // images/../up.jpg would land here, so its absence shows the climbing name wrote nothing.
    QVERIFY(!QFileInfo::exists(home_->Path(QStringLiteral("up.jpg"))));
    QVERIFY(!QFileInfo::exists(absName + QStringLiteral(".jpg")));
    // The names are still recorded as the item's pictures.
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    QCOMPARE(rows[0][QStringLiteral("图片1")].toString(), QStringLiteral("../up"));
    QCOMPARE(rows[0][QStringLiteral("图片3")].toString(), QStringLiteral("ok"));
}

// Imported as Taobao4, the 5.x header raises the kind to Taobao5. All rows then go to BabyNewData
// and none to BabyData, and the Taobao rewrites still apply (",9,").
void TstImportCsv::tb5RaisesKind()
{
    const QString path = writePackage(QStringLiteral("a.csv"), tb5Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("五"))}, {QStringLiteral("宝贝价格"), QStringLiteral("3.5")},
         {QStringLiteral("店铺类目"), q(QStringLiteral("9"))}, {QStringLiteral("食品专项"), QStringLiteral("1")}},
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("六"))}},
    }));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    QCOMPARE(run.kind, TableKind::Taobao5);
    QVERIFY(Rows(*dm_, QStringLiteral("BabyData")).isEmpty());
    const auto rows = Rows(*dm_, QStringLiteral("BabyNewData"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][QStringLiteral("宝贝名称")].toString(), QStringLiteral("五"));
    QCOMPARE(rows[0][QStringLiteral("宝贝价格")].toDouble(), 3.5);
    QCOMPARE(rows[0][QStringLiteral("店铺类目")].toString(), QStringLiteral(",9,"));
    // The file's line break is the LF of its first line: the last cell keeps
    // the CR of CR LF, which the number reading takes as a trailing blank.
    QCOMPARE(rows[0][QStringLiteral("食品专项")].toInt(), 1);
    QCOMPARE(rows[1][QStringLiteral("宝贝名称")].toString(), QStringLiteral("六"));
    // The position ends at the number of records read, here 2.
    QCOMPARE(run.progress.Position(), 2.0);
}

// The extra values are quoted names and must not spill into later table columns; 图片1 staying NULL
// shows they were dropped.
void TstImportCsv::tb5ExtraColumnsDropped()
{
    // A later 5.x release: columns after 食品专项 belong to no table column.
    const QStringList extra{QStringLiteral("features"), QStringLiteral("barcode"), QStringLiteral("x")};
    const QString path = writePackage(QStringLiteral("a.csv"), tb5Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("一"))}, {QStringLiteral("食品专项"), QStringLiteral("1")}},
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("二"))}, {QStringLiteral("食品专项"), QStringLiteral("0")}},
    }, extra));
    Run run;
    import(run, path, TableKind::Taobao5);
    QVERIFY2(run.ok, qPrintable(run.message));
    const auto rows = Rows(*dm_, QStringLiteral("BabyNewData"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0][QStringLiteral("宝贝名称")].toString(), QStringLiteral("一"));
    QCOMPARE(rows[0][QStringLiteral("食品专项")].toInt(), 1);
    QVERIFY(rows[0][QStringLiteral("图片1")].isNull());
    QCOMPARE(rows[1][QStringLiteral("宝贝名称")].toString(), QStringLiteral("二"));
    QCOMPARE(rows[1][QStringLiteral("食品专项")].toInt(), 0);
}

// Paipai picture cells name files with their extension. The stored name loses only the last
// extension ("d.e.jpg" becomes "d.e"), while the store copy keeps the full file name. The three
// 商品详情 forms are a bare name read from the folder named like the package (pp/x.htm), an absolute
// path, and inline HTML. The inline HTML is saved to a desc/{... file with its quotes undoubled.
void TstImportCsv::paipai()
{
    const QString src = home_->Path(QStringLiteral("pics"));
    QVERIFY(WriteAll(src + QStringLiteral("/abc.gif"), "gif"));
    QVERIFY(WriteAll(src + QStringLiteral("/d.e.jpg"), "jpg"));
    // Bare detail names are read from the folder named like the package.
    QVERIFY(WriteAll(home_->Path(QStringLiteral("pp/x.htm")), Codec::ToGb(QStringLiteral("<b>详情</b>\r\n"))));
    const QString absDetail = home_->Path(QStringLiteral("elsewhere/own.html"));
    QVERIFY(WriteAll(absDetail, "own"));
    const QString path = writePackage(QStringLiteral("pp.csv"), ppPackage({
        {{QStringLiteral("id"), QStringLiteral("5")}, {QStringLiteral("商品名称"), q(QStringLiteral("拍"))},
         {QStringLiteral("价格"), QStringLiteral("12.5")}, {QStringLiteral("图片"), q(QStringLiteral("abc.gif"))},
         {QStringLiteral("图片3"), q(QStringLiteral("d.e.jpg"))}, {QStringLiteral("商品详情"), q(QStringLiteral("x.htm"))},
         {QStringLiteral("店铺类目"), q(QStringLiteral("12"))},
         {QStringLiteral("版本"), q(QStringLiteral("拍拍助理2013 [100]")) + QStringLiteral("\t\"more\"\t1")}},
        {{QStringLiteral("商品名称"), q(QStringLiteral("二"))}, {QStringLiteral("商品详情"), q(absDetail)}},
        {{QStringLiteral("商品名称"), q(QStringLiteral("三"))}, {QStringLiteral("商品详情"), q(QStringLiteral("<p>\"\"内\"\"</p>"))},
         {QStringLiteral("图片2"), q(QStringLiteral("missing.jpg"))}},
    }, QStringLiteral("\t多余\t列")));
    Run run;
    import(run, path, TableKind::Paipai, true, src);
    QVERIFY2(run.ok, qPrintable(run.message));
    QCOMPARE(run.kind, TableKind::Paipai);
    const auto rows = Rows(*dm_, QStringLiteral("PPData"), QStringLiteral("pID"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0][QStringLiteral("id")].toInt(), 5);
    QCOMPARE(rows[0][QStringLiteral("商品名称")].toString(), QStringLiteral("拍"));
    QCOMPARE(rows[0][QStringLiteral("价格")].toDouble(), 12.5);
    // No comma rewrite for Paipai.
    QCOMPARE(rows[0][QStringLiteral("店铺类目")].toString(), QStringLiteral("12"));
    QCOMPARE(rows[0][QStringLiteral("图片")].toString(), QStringLiteral("abc"));
    QCOMPARE(rows[0][QStringLiteral("图片3")].toString(), QStringLiteral("d.e"));
    QCOMPARE(rows[0][QStringLiteral("版本")].toString(), QStringLiteral("拍拍助理2013 [100]"));
    QCOMPARE(rows[0][QStringLiteral("cID")].toInt(), 7);
    const QString store = home_->Path(QStringLiteral("images/"));
    QCOMPARE(ReadAll(store + QStringLiteral("abc.gif")), QByteArray("gif"));
    QCOMPARE(ReadAll(store + QStringLiteral("d.e.jpg")), QByteArray("jpg"));

    const QString desc = home_->Path(QStringLiteral("desc/"));
    QCOMPARE(rows[0][QStringLiteral("商品详情")].toString(), QStringLiteral("desc/x.htm"));
    QCOMPARE(ReadAll(desc + QStringLiteral("x.htm")), Codec::ToGb(QStringLiteral("<b>详情</b>\r\n")));
    QCOMPARE(rows[1][QStringLiteral("商品详情")].toString(), QStringLiteral("desc/own.html"));
    QCOMPARE(ReadAll(desc + QStringLiteral("own.html")), QByteArray("own"));
    const QString inlineFile = home_->Path(rows[2][QStringLiteral("商品详情")].toString());
    QVERIFY(inlineFile.startsWith(desc + u'{'));
    QCOMPARE(ReadAll(inlineFile), Codec::ToGb(QStringLiteral("<p>\"内\"</p>\r\n")));
    // A picture whose file is missing is still recorded by name.
    QCOMPARE(rows[2][QStringLiteral("图片2")].toString(), QStringLiteral("missing"));
}

void TstImportCsv::paipaiUnsafeNames()
{
    // The Paipai picture folder here is pkg/pics. Neither ../up.jpg nor the absolute path to the
    // same file may be copied, so the store stays empty.
    const QString src = home_->Path(QStringLiteral("pkg/pics"));
    QVERIFY(WriteAll(home_->Path(QStringLiteral("pkg/up.jpg")), "up"));
    // pkg/../secret.htm is home/secret.htm, where "../../secret.htm" seen from pkg/pics would
    // point.
    QVERIFY(WriteAll(home_->Path(QStringLiteral("pkg/../secret.htm")), "secret"));
    const QString path = writePackage(QStringLiteral("pkg/pp.csv"), ppPackage({
        {{QStringLiteral("商品名称"), q(QStringLiteral("a"))}, {QStringLiteral("图片"), q(QStringLiteral("../up.jpg"))},
         {QStringLiteral("商品详情"), q(QStringLiteral("../../secret.htm"))}},
        {{QStringLiteral("商品名称"), q(QStringLiteral("b"))}, {QStringLiteral("商品详情"), q(QStringLiteral("missing.htm"))},
         {QStringLiteral("图片"), q(home_->Path(QStringLiteral("pkg/up.jpg")))}},
    }));
    Run run;
    import(run, path, TableKind::Paipai, true, src);
    QVERIFY2(run.ok, qPrintable(run.message));
    QVERIFY(QDir(home_->Path(QStringLiteral("images"))).entryList(QDir::Files).isEmpty());
    QVERIFY(!QFileInfo::exists(home_->Path(QStringLiteral("up.jpg"))));
    const auto rows = Rows(*dm_, QStringLiteral("PPData"), QStringLiteral("pID"));
    QCOMPARE(rows.size(), 2);
    // A detail with a folder in it is no file name: it is kept as text.
    const QString detail = home_->Path(rows[0][QStringLiteral("商品详情")].toString());
    QCOMPARE(ReadAll(detail), QByteArray("../../secret.htm\r\n"));
    // A bare name whose file is missing: the copy failed, the cell is empty.
    QCOMPARE(rows[1][QStringLiteral("商品详情")].toString(), QString());
}

// message holds the whole refusal with %1 for the package path; an empty message means the import
// must succeed. kindAfter is what run.kind holds afterwards. A 5.x header whose English line lacks
// title is refused after the kind is already raised. An unreadable Chinese line under a readable
// English one is still accepted. "Version" with a capital V is not read as 5.x at all.
void TstImportCsv::recognition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QString>("message"); // %1 is the path
    QTest::addColumn<TableKind>("kindAfter");
    const QString notTaobao = QStringLiteral("当前CSV文件【%1】\r\n不是淘宝助理格式，无法导入。\r\n\r\n请偿试使用拍拍助理格式导入！");
    const QString notPaipai = QStringLiteral("当前CSV文件【%1】\r\n不是拍拍助理格式，无法导入。\r\n\r\n请偿试使用淘宝助理格式导入！");
    QTest::newRow("paipai opened as taobao") << ppPackage({}) << TableKind::Taobao4 << notTaobao << TableKind::Taobao4;
    QTest::newRow("taobao opened as paipai") << tb4Package({}) << TableKind::Paipai << notPaipai << TableKind::Paipai;
    QTest::newRow("5.x opened as paipai") << tb5Package({}) << TableKind::Paipai << notPaipai << TableKind::Paipai;
    QTest::newRow("5.x without names") << QStringLiteral("version 1.00\nname\tprice\n甲\t乙\r\n") << TableKind::Taobao4
                                       << notTaobao << TableKind::Taobao5;
    QTest::newRow("5.x, unreadable chinese line") << QStringLiteral("version 1.00\ntitle\tprice\n\uFF71\uFF66\t?\r\n")
                                                  << TableKind::Taobao4 << QString() << TableKind::Taobao5;
    QTest::newRow("4.x") << tb4Package({}) << TableKind::Taobao4 << QString() << TableKind::Taobao4;
    QTest::newRow("paipai") << ppPackage({}) << TableKind::Paipai << QString() << TableKind::Paipai;
    QTest::newRow("names are case-sensitive") << QStringLiteral("Version 1.00\ntitle\n宝贝名称\r\n") << TableKind::Taobao4
                                              << notTaobao << TableKind::Taobao4;
}

void TstImportCsv::recognition()
{
    QFETCH(QString, text);
    QFETCH(TableKind, kind);
    QFETCH(QString, message);
    QFETCH(TableKind, kindAfter);
    const QString path = writePackage(QStringLiteral("a.csv"), text);
    Run run;
    import(run, path, kind);
    // Success is expected exactly when no refusal text is given.
    QCOMPARE(run.ok, message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(run.message, message.arg(path));
    QCOMPARE(run.kind, kindAfter);
}

// The records are a, an empty name with a price, an all-empty row and c, followed by one extra CR
// LF. Three rows must be stored: a, the empty name and c.
void TstImportCsv::lastRowWithoutName()
{
    // A row with an empty name but other fields is an item; a row whose
    // every field is empty is not, in the middle as at the end, where a
    // blank line starts a row without any field (and the 5.x layout's
    // closing TAB makes it one empty field).
    const QHash<QString, QString> emptyName{{QStringLiteral("宝贝名称"), q(QString())},
                                            {QStringLiteral("宝贝价格"), QStringLiteral("3")}};
    const QHash<QString, QString> allEmpty{{QStringLiteral("宝贝名称"), q(QString())}};
    for (const TableKind layout : {TableKind::Taobao4, TableKind::Taobao5}) {
        const QList<QHash<QString, QString>> records{
            {{QStringLiteral("宝贝名称"), q(QStringLiteral("a"))}}, emptyName, allEmpty,
            {{QStringLiteral("宝贝名称"), q(QStringLiteral("c"))}}};
        // Each layout gets a file name of its own.
        const QString path = writePackage(QStringLiteral("a%1.csv").arg(TableKindNumber(layout)),
                                          (layout == TableKind::Taobao4 ? tb4Package(records) : tb5Package(records))
                                              + kCrLf);
        // Both layouts run in one test function and so share one database; the tables are emptied
        // so that each pass counts only its own rows.
        dm_->Run(QStringLiteral("DELETE FROM BabyData"));
        dm_->Run(QStringLiteral("DELETE FROM BabyNewData"));
        Run run;
        import(run, path, TableKind::Taobao4);
        QVERIFY2(run.ok, qPrintable(run.message));
        const auto rows = Rows(*dm_, TableNameOfKind(layout));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1][QStringLiteral("宝贝名称")].toString(), QString());
        // An empty quoted name is stored as an empty string, not NULL.
        QVERIFY(!rows[1][QStringLiteral("宝贝名称")].isNull());
        QCOMPARE(rows[2][QStringLiteral("宝贝名称")].toString(), QStringLiteral("c"));
        // Rows that are not stored still advance the position. The four records plus the trailing
        // blank line give 5.
        QCOMPARE(run.progress.Position(), 5.0);
    }
}

void TstImportCsv::failureKeepsEarlierRows()
{
    const QHash<QString, QString> ok{{QStringLiteral("宝贝名称"), q(QStringLiteral("ok"))}};
    QHash<QString, QString> bad{{QStringLiteral("宝贝名称"), q(QStringLiteral("bad"))}};
    // Far more fields than the table has columns.
    bad.insert(QStringLiteral("宝贝链接"), QStringLiteral("x") + QString(QStringLiteral("\tx")).repeated(20));
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package({ok, ok, bad, ok}));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY(!run.ok);
    // 出错行号 counts records, not file lines: the bad record is the third record but the fourth line
    // after the header.
    QVERIFY2(run.message.startsWith(QStringLiteral("当前CSV文件【") + path
                                     + QStringLiteral("】\r\n出错行号：3\r\n错误信息：")),
             qPrintable(run.message));
    // Some error text must follow the fixed prefix.
    QVERIFY(run.message.size() > 40 + path.size());
    const auto rows = Rows(*dm_, QStringLiteral("BabyData"));
    // The two records before the bad one stay; the fourth record, after it, is not stored.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1][QStringLiteral("宝贝名称")].toString(), QStringLiteral("ok"));
    // The run's transaction is over: the connection takes other work.
    QVERIFY(!dm_->InTransaction());
    QString err;
    QVERIFY2(dm_->Exec(QStringLiteral("DELETE FROM BabyData"), {}, &err), qPrintable(err));
}

void TstImportCsv::failureWhenDescriptionCannotBeSaved()
{
    // A plain file named desc stands where the description folder would be created, so saving the
    // first description fails and the run stops at record 1 with nothing stored.
    QVERIFY(WriteAll(home_->Path(QStringLiteral("desc")), "a file where the store should be"));
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package({
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("a"))}, {QStringLiteral("宝贝描述"), q(QStringLiteral("d"))}},
    }));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY(!run.ok);
    QVERIFY2(run.message.contains(QStringLiteral("出错行号：1\r\n错误信息：")), qPrintable(run.message));
    QVERIFY(Rows(*dm_, QStringLiteral("BabyData")).isEmpty());
}

void TstImportCsv::failureAcrossBatches()
{
    // Rows of earlier batches and of the open batch before the failing
    // record are all kept.
    QList<QHash<QString, QString>> records;
    // 4500 good records come before the bad one, so the failure falls at record 4501 while 4500
    // rows must already be stored.
    for (int i = 0; i < 4500; ++i)
        records << QHash<QString, QString>{{QStringLiteral("宝贝名称"), q(QString::number(i))}};
    QHash<QString, QString> bad{{QStringLiteral("宝贝名称"), q(QStringLiteral("bad"))}};
    bad.insert(QStringLiteral("宝贝链接"), QStringLiteral("x") + QString(QStringLiteral("\tx")).repeated(20));
    records << bad << records.first();
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package(records));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY(!run.ok);
    QVERIFY2(run.message.contains(QStringLiteral("出错行号：4501\r\n")), qPrintable(run.message));
    QCOMPARE(dm_->Scalar(QStringLiteral("SELECT COUNT(*) FROM BabyData")).toInt(), 4500);
}

// With 2500 records the final label and the bar's maximum must show the exact count, 2500/2500.
void TstImportCsv::progressLabel()
{
    QList<QHash<QString, QString>> records;
    for (int i = 0; i < 2500; ++i)
        records << QHash<QString, QString>{{QStringLiteral("宝贝名称"), q(QString::number(i))}};
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package(records));
    Run run;
    import(run, path, TableKind::Taobao4);
    QVERIFY2(run.ok, qPrintable(run.message));
    // At the end the total is the real one, not a count rounded up.
    QCOMPARE(run.progress.Text(), QStringLiteral("当前/总数：2500/2500"));
    QCOMPARE(run.progress.Position(), 2500.0);
    QCOMPARE(run.progress.Maximum(), 2500.0);
    QCOMPARE(dm_->Scalar(QStringLiteral("SELECT COUNT(*) FROM BabyData")).toInt(), 2500);
}

namespace {
// Keeps every share of the file reported, and what the bar showed after
// each record.
class ByteRecorder : public SilentProgress {
public:
    // Records each (done, total) pair instead of drawing anything.
    void SetBytes(qint64 done, qint64 total) override { shares << qMakePair(done, total); }
    // Called once per record. It saves the bar's fraction and label at that moment, so entry i
    // belongs to record i + 1.
    void Breathe() override
    {
        shown << Position() / Maximum();
        labels << Text();
    }
    QList<QPair<qint64, qint64>> shares;
    QList<double> shown;
    QStringList labels;
};
} // namespace

// The share of the file read grows steadily to the whole file, and the bar
// shows it: the maximum is the total that share points to, never a count
// rounded up, so the bar does not sit short of the end.
void TstImportCsv::progressFollowsTheBytesRead()
{
    QList<QHash<QString, QString>> records;
    for (int i = 0; i < 3000; ++i)
        records << QHash<QString, QString>{{QStringLiteral("宝贝名称"), q(QString::number(i))}};
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package(records));
    ImportFileOptions o;
    o.filePath = path;
    o.targetCategory = 7;
    ByteRecorder bar;
    o.progress = &bar;
    TableKind kind = TableKind::Taobao4;
    QString message;
    QVERIFY2(ImportCsvFile(*dm_, kind, o, &message), qPrintable(message));
    const qint64 size = QFileInfo(path).size();
    // The total of every share is the file's size, done never falls, and the last share covers the
    // whole file.
    QVERIFY(bar.shares.size() > 10);
    for (qsizetype i = 0; i < bar.shares.size(); ++i) {
        QCOMPARE(bar.shares.at(i).second, size);
        if (i > 0)
            QVERIFY(bar.shares.at(i).first >= bar.shares.at(i - 1).first);
    }
    QCOMPARE(bar.shares.last().first, size);
    // Half way through the records the bar is about half way, and it ends
    // full with the real total.
    QVERIFY(bar.shown.size() > 3000);
    QVERIFY2(qAbs(bar.shown.at(1500) - 0.5) < 0.05, qPrintable(QString::number(bar.shown.at(1500))));
    // Only the last entry may reach 1.0: the bar is full just when the run ends.
    for (qsizetype i = 0; i + 1 < bar.shown.size(); ++i)
        QVERIFY(bar.shown.at(i) < 1.0);
    QCOMPARE(bar.shown.last(), 1.0);
    // During the run the label shows the current record and the share of the file read. At the end
    // it switches to the count/total form.
    QVERIFY2(bar.labels.at(1500).startsWith(QStringLiteral("当前：1501（已读取文件的 ")), qPrintable(bar.labels.at(1500)));
    QCOMPARE(bar.labels.last(), QStringLiteral("当前/总数：3000/3000"));
}

// What a run reports: rows stored, pictures copied, pictures named but not
// found (or not taken: a name that leaves the folder), description files.
void TstImportCsv::countsWhatWasStoredAndCopied()
{
    const QString src = home_->Path(QStringLiteral("a"));
    for (const char *n : {"p1", "p2"})
        QVERIFY(WriteAll(src + u'/' + QLatin1String(n) + QStringLiteral(".tbi"), n));
    const QList<QHash<QString, QString>> records{
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("a"))},
         {QStringLiteral("新图片"), q(QStringLiteral("p1:0:0:|;p2:1:0:|;p3:0:1:|;"))},
         {QStringLiteral("宝贝描述"), q(QStringLiteral("<p>a</p>"))}},
        {{QStringLiteral("宝贝名称"), q(QStringLiteral("b"))},
         {QStringLiteral("新图片"), q(QStringLiteral("../p1:0:0:|;"))},
         {QStringLiteral("宝贝描述"), q(QStringLiteral("<p>b</p>"))}},
    };
    const QString path = writePackage(QStringLiteral("a.csv"), tb4Package(records));
    ImportFileOptions o;
    o.filePath = path;
    o.targetCategory = 7;
    o.importPictures = true;
    o.pictureSourceDir = src;
    o.pictureStoreDir = home_->Path(QStringLiteral("images"));
    QDir().mkpath(o.pictureStoreDir);
    RunCounts counts;
    o.counts = &counts;
    TableKind kind = TableKind::Taobao4;
    QString message;
    QVERIFY2(ImportCsvFile(*dm_, kind, o, &message), qPrintable(message));
    QCOMPARE(counts.files, 1);
    QCOMPARE(counts.items, 2);
    QCOMPARE(counts.picturesCopied, 2);
    QCOMPARE(counts.picturesMissing, 2); // p3 is not there; ../p1 is not taken
    QCOMPARE(counts.descriptionFiles, 2);
    QCOMPARE(QDir(home_->Path(QStringLiteral("desc"))).entryList(QDir::Files).size(), 2);
}

// Both packages are imported as Taobao4 and raised to Taobao5, with categories 11 and 12, into
// BabyNewData. The 63-column package gives the first two rows, its first row under category 11,
// and the 60-column package gives the earphone row under category 12. The picture folder of the
// first import is one nothing in this test writes to, yet the run must still succeed.
void TstImportCsv::ownPackagesWithRealTraits()
{
    // Small packages of our own with the traits of those the 5.x assistant
    // writes: LF line ends only, 63 and 60 columns, the Chinese header line
    // unreadable (GBK read as another code page) under a readable English one,
    // exponent garbage in the fee columns, date-times with a trailing blank,
    // a quoted "0.00" and a quoted empty cell in number columns, text cells
    // without quotes, and a description with over a hundred line breaks.
    const QString dir = SourceDir() + QStringLiteral("/tests/import/packages/");
    Run r63;
    import(r63, dir + QStringLiteral("tb5-63col-lf.csv"), TableKind::Taobao4, true, home_->Path(QStringLiteral("nopics")), 11);
    QVERIFY2(r63.ok, qPrintable(r63.message));
    QCOMPARE(r63.kind, TableKind::Taobao5);
    Run r60;
    import(r60, dir + QStringLiteral("tb5-60col-lf.csv"), TableKind::Taobao4, false, QString(), 12);
    QVERIFY2(r60.ok, qPrintable(r60.message));
    QCOMPARE(r60.kind, TableKind::Taobao5);

    const auto rows = Rows(*dm_, QStringLiteral("BabyNewData"));
    QCOMPARE(rows.size(), 3);
    const QVariantHash &shaver = rows[0];
    QCOMPARE(shaver[QStringLiteral("cID")].toInt(), 11);
    // Doubled quotes inside a name stay doubled in the stored cell.
    QCOMPARE(shaver[QStringLiteral("宝贝名称")].toString(), QStringLiteral("电动剃须刀 往复式 三刀头 \"\"包邮\"\""));
    QCOMPARE(shaver[QStringLiteral("店铺类目")].toString(), QStringLiteral(",1067762706,"));
    QCOMPARE(shaver[QStringLiteral("宝贝价格")].toDouble(), 649.0);
    QCOMPARE(shaver[QStringLiteral("加价幅度")].toDouble(), 0.0);
    QCOMPARE(shaver[QStringLiteral("平邮")].toDouble(), 0.0); // 9.70802e-39
    QCOMPARE(shaver[QStringLiteral("EMS")].toDouble(), 0.0);  // 2.8026e-45
    // The trailing blank of the date-time is kept.
    QCOMPARE(shaver[QStringLiteral("开始时间")].toString(), QStringLiteral("2016-02-28 17:30:41 "));
    // The properties cell gets its closing semicolon as in the rewrite rows.
    QCOMPARE(shaver[QStringLiteral("宝贝属性")].toString(), QStringLiteral("20000:3275069;1627207:28320;1627207:28324;"));
    QCOMPARE(shaver[QStringLiteral("图片1")].toString(), QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9"));
    QCOMPARE(shaver[QStringLiteral("图片2")].toString(), QStringLiteral("1b2c3d4e5f60718293a4b5c6d7e8f90a"));
    QVERIFY(shaver[QStringLiteral("图片3")].isNull()); // a picture of the other kind
    QCOMPARE(shaver[QStringLiteral("数字ID")].toString(), QStringLiteral("41234567890"));
    QCOMPARE(shaver[QStringLiteral("账户名称")].toString(), QStringLiteral("seller01"));
    QCOMPARE(shaver[QStringLiteral("新品")].toInt(), 244);
    QVERIFY(shaver[QStringLiteral("食品专项")].isNull()); // a quoted empty cell
    const QString html = Codec::FromGb(ReadAll(home_->Path(shaver[QStringLiteral("宝贝描述")].toString())));
    QVERIFY(html.count(u'\n') > 100);
    QVERIFY(html.contains(QStringLiteral("<p style=\"margin:0\">第110行：")));
    // The description file has its doubled quotes undoubled.
    QVERIFY(!html.contains(QStringLiteral("\"\"")));

    const QVariantHash &shirt = rows[1];
    QCOMPARE(shirt[QStringLiteral("宝贝名称")].toString(), QStringLiteral("测试宝贝-速干T恤"));
    QCOMPARE(shirt[QStringLiteral("宝贝价格")].toDouble(), 88.0);
    QCOMPARE(shirt[QStringLiteral("用户输入名值对")].toString(), QStringLiteral("Mei's,*,1234"));
    // Negative numbers are stored as such.
    QCOMPARE(shirt[QStringLiteral("本地ID")].toInt(), -1);
    QCOMPARE(shirt[QStringLiteral("食品专项")].toInt(), 0); // the cut after 食品专项 keeps it

    const QVariantHash &earphone = rows[2];
    QCOMPARE(earphone[QStringLiteral("cID")].toInt(), 12);
    QCOMPARE(earphone[QStringLiteral("宝贝名称")].toString(), QStringLiteral("入耳式耳机 dd"));
    QCOMPARE(earphone[QStringLiteral("宝贝价格")].toDouble(), 0.99);
    QCOMPARE(earphone[QStringLiteral("快递")].toDouble(), 0.0); // 1.14023e-36
    QCOMPARE(earphone[QStringLiteral("宝贝属性")].toString(), QStringLiteral("20000:10752;"));
    // Read as a 64-bit value so that a wide template ID is compared whole.
    QCOMPARE(earphone[QStringLiteral("邮费模版ID")].toLongLong(), 1169755070);
    QCOMPARE(earphone[QStringLiteral("宝贝分类")].toInt(), 1);
    QVERIFY(earphone[QStringLiteral("食品专项")].isNull());
}

// tb5 is imported as Taobao4 and must be raised, so its rows are expected in BabyNewData. The pp
// rows differ only in the generator option --detail-files.
void TstImportCsv::generatedPackages_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QString>("table");
    QTest::newRow("tb4") << "tb4" << QStringList() << TableKind::Taobao4 << "BabyData";
    QTest::newRow("tb4-flash") << "tb4-flash" << QStringList() << TableKind::Taobao4 << "BabyData";
    QTest::newRow("tb5") << "tb5" << QStringList() << TableKind::Taobao4 << "BabyNewData";
    QTest::newRow("pp inline") << "pp" << QStringList() << TableKind::Paipai << "PPData";
    QTest::newRow("pp detail files") << "pp" << QStringList{QStringLiteral("--detail-files")} << TableKind::Paipai << "PPData";
}

void TstImportCsv::generatedPackages()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, options);
    QFETCH(TableKind, kind);
    QFETCH(QString, table);
    // Descriptions with line breaks and TABs inside their quoted cells.
    const int count = 40;
    const QString path = home_->Path(QStringLiteral("gen/pkg.csv"));
    // --desc-breaks makes the generator put line breaks and TABs inside quoted description cells,
    // which the reader must keep within one record.
    QVERIFY(MakePackage(QStringList{layout, QString::number(count), path, QStringLiteral("--desc-breaks")} + options));
    // The picture folder is the one named like the package, gen/pkg.
    const QString picDir = home_->Path(QStringLiteral("gen/pkg"));
    Run run;
    import(run, path, kind, true, picDir);
    QVERIFY2(run.ok, qPrintable(run.message));
    const auto rows = Rows(*dm_, table, kind == TableKind::Paipai ? QStringLiteral("pID") : QStringLiteral("ID"));
    QCOMPARE(rows.size(), count);
    const QString name = kind == TableKind::Paipai ? QStringLiteral("商品名称") : QStringLiteral("宝贝名称");
    const QString firstPicture = kind == TableKind::Paipai ? QStringLiteral("图片") : QStringLiteral("图片1");
    const QString description = kind == TableKind::Paipai ? QStringLiteral("商品详情") : QStringLiteral("宝贝描述");
    for (int i = 0; i < rows.size(); ++i) {
        // Titles end in the item's number: every record landed in its own row.
        QVERIFY(rows[i][name].toString().endsWith(QStringLiteral(" %1").arg(i + 1)));
        QVERIFY(!rows[i][firstPicture].toString().isEmpty());
        // The description reached the store whole, its line breaks kept.
        const QString file = home_->Path(rows[i][description].toString());
        QVERIFY2(file.startsWith(home_->Path(QStringLiteral("desc/"))), qPrintable(file));
        const QString text = Codec::FromGb(ReadAll(file));
        QVERIFY(text.startsWith(QStringLiteral("<p align=\"center\"><img src=")));
        // The CR LF followed by a TAB from the cell must survive into the stored file.
        QVERIFY(text.count(QStringLiteral("\r\n\t<p>")) >= 1);
    }
    // Every picture file of the package is in the store.
    int pictures = 0;
    // A .tbi must appear in the store as the same base name with .jpg, and a .jpg under its own
    // name. Other files are skipped and not counted.
    for (QDirIterator it(picDir, QDir::Files); it.hasNext();) {
        const QFileInfo fi(it.next());
        if (fi.suffix() == u"tbi")
            QVERIFY(QFileInfo::exists(home_->Path(QStringLiteral("images/")) + fi.completeBaseName()
                                      + QStringLiteral(".jpg")));
        else if (fi.suffix() == u"jpg")
            QVERIFY(QFileInfo::exists(home_->Path(QStringLiteral("images/")) + fi.fileName()));
        else
            continue;
        ++pictures;
    }
    // At least three picture files per item: 120 for 40 items.
    QVERIFY(pictures >= 3 * count);
}

void TstImportCsv::releasesReadByName_data()
{
    // A package of each release, written by the generator, against the
    // package of the same items that the import reads column for column:
    // every cell must land where the reference puts it, and a column the
    // release lacks stays empty.
    QTest::addColumn<QStringList>("package");
    QTest::addColumn<QStringList>("reference");
    QTest::addColumn<QStringList>("absent");  // table columns the release has no cell for
    QTest::addColumn<QStringList>("notKept"); // the package's names no column takes
    // absent lists table columns the release has no cell for; notKept lists package header names
    // no column takes.
    const QStringList tb4 = LayoutColumns(TableKind::Taobao4);
    const QStringList fills{QStringLiteral("图片1"), QStringLiteral("图片2"), QStringLiteral("图片3"),
                            QStringLiteral("图片4"), QStringLiteral("图片5")};
    const QStringList flash{QStringLiteral("闪电发货")};
    QStringList extra5, extra23;
    // The loop puts 附加字段1 to 附加字段5 in extra5 and 附加字段6 to 附加字段23 in extra23; the next line
    // prepends extra5, so extra23 holds all 23 names.
    for (int k = 1; k <= 23; ++k)
        (k <= 5 ? extra5 : extra23) << QStringLiteral("附加字段%1").arg(k);
    extra23 = extra5 + extra23;
    const QStringList shuffled{QStringLiteral("--shuffle-header")};
    const QStringList ref4{QStringLiteral("tb4-flash")};
    const QStringList ref5{QStringLiteral("tb5")};
    const QStringList refPp{QStringLiteral("pp")};
    QTest::newRow("4.x, 46 columns") << QStringList{"tb4"} << ref4 << flash << QStringList();
    QTest::newRow("4.x, 46 columns shuffled") << QStringList{"tb4"} + shuffled << ref4 << flash << QStringList();
    QTest::newRow("4.x, 47 columns shuffled") << QStringList{"tb4-flash"} + shuffled << ref4 << QStringList()
                                              << QStringList();
    // Without 新图片 there are no pictures to fill 图片1..5 from.
    QTest::newRow("4.x, 34 columns") << QStringList{"tb4-early"} << ref4 << tb4.mid(34) + flash + fills
                                     << QStringList();
    QTest::newRow("4.x, 45 columns") << QStringList{"tb4-spelt"} << ref4 << flash + QStringList{"宝贝链接"}
                                     << QStringList();
    QTest::newRow("4.x, 45 columns shuffled") << QStringList{"tb4-spelt"} + shuffled << ref4
                                              << flash + QStringList{"宝贝链接"} << QStringList();
    QTest::newRow("5.x, 44 columns shuffled") << ref5 + shuffled << ref5 << QStringList() << QStringList();
    QTest::newRow("5.x, 49 columns shuffled") << QStringList{"tb5", "--extra-columns", "5"} + shuffled << ref5
                                              << QStringList() << extra5;
    QTest::newRow("5.x, 67 columns") << QStringList{"tb5", "--extra-columns", "23"} << ref5 << QStringList() << extra23;
    QTest::newRow("Paipai 2013 shuffled") << refPp + shuffled << refPp << QStringList() << QStringList();
    QTest::newRow("Paipai 4.0") << QStringList{"pp4"} << refPp << QStringList() << QStringList{"市场价"};
    QTest::newRow("Paipai 4.0 shuffled") << QStringList{"pp4"} + shuffled << refPp << QStringList()
                                         << QStringList{"市场价"};
}

// The reference is imported into category 1 and the tested release into category 2 of the same
// table. The rows are split by cID, and each column of each reference row must match the tested
// row at the same place.
void TstImportCsv::releasesReadByName()
{
    QFETCH(QStringList, package);
    QFETCH(QStringList, reference);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, notKept);
    const int count = 12;
    const bool paipai = package.first().startsWith(u"pp");
    const TableKind kind = paipai ? TableKind::Paipai : TableKind::Taobao4;
    auto importPackage = [&](const QStringList &args, const QString &name, int cID, Run &run) {
        const QString path = home_->Path(name + QStringLiteral(".csv"));
        // The generator takes layout, count and path first, then the remaining options of the row.
        QVERIFY(MakePackage(QStringList{args.first(), QString::number(count), path} + args.mid(1)));
        import(run, path, kind, true, home_->Path(name), cID);
        QVERIFY2(run.ok, qPrintable(run.message));
    };
    Run ref, run;
    importPackage(reference, QStringLiteral("ref"), 1, ref);
    importPackage(package, QStringLiteral("pkg"), 2, run);
    // Both lists are sorted, so only the set of names not kept is compared, not their order.
    QStringList reported = run.counts.columnsNotKept;
    reported.sort();
    notKept.sort();
    QCOMPARE(reported, notKept);

    // Taobao tables follow run.kind after the import, since a 5.x package raises the kind.
    const QString table = paipai ? QStringLiteral("PPData") : run.kind == TableKind::Taobao5 ? QStringLiteral("BabyNewData")
                                                                                             : QStringLiteral("BabyData");
    const QString key = paipai ? QStringLiteral("pID") : QStringLiteral("ID");
    const QString description = paipai ? QStringLiteral("商品详情") : QStringLiteral("宝贝描述");
    QList<QVariantHash> expected, got;
    for (const QVariantHash &row : Rows(*dm_, table, key))
        (row.value(QStringLiteral("cID")).toInt() == 1 ? expected : got) << row;
    QCOMPARE(got.size(), count);
    QCOMPARE(expected.size(), count);
    // Description cells name different files in the two runs, so they are compared by the files'
    // contents. A path may be absolute or relative to the home.
    auto descriptionText = [&](const QVariant &path) {
        const QString p = path.toString();
        return ReadAll(QDir::isAbsolutePath(p) ? p : home_->Path(p));
    };
    for (int i = 0; i < count; ++i) {
        // The code the seller matches items by is where it belongs.
        if (!absent.contains(QStringLiteral("商家编码")))
            QCOMPARE(got[i].value(QStringLiteral("商家编码")).toString(), QStringLiteral("SKU-%1").arg(i + 1, 6, 10, QChar(u'0')));
        for (auto it = expected[i].cbegin(); it != expected[i].cend(); ++it) {
            const QString &column = it.key();
            // Key and category differ between the two imports by construction.
            if (column == key || column == u"cID")
                continue;
            const QVariant value = got[i].value(column);
            if (absent.contains(column))
                QVERIFY2(value.isNull(), qPrintable(QStringLiteral("%1 row %2: %3").arg(column).arg(i).arg(value.toString())));
            else if (column == description)
                QCOMPARE(descriptionText(value), descriptionText(it.value()));
            else
                QVERIFY2(value == it.value(), qPrintable(QStringLiteral("%1 row %2: %3 instead of %4")
                                                             .arg(column).arg(i).arg(value.toString(), it.value().toString())));
        }
    }
}

// refusal is the end of the expected message after the path prefix; when it is set, no row may be
// stored. Price and quantity in reverse order still map by name, and quotes and outer blanks
// around names are trimmed. A repeated name keeps its first column and reports itself as not kept.
// One unknown Paipai name among known ones is reported and skipped, and a column with no field
// reads NULL. For 5.x, an unknown Chinese name maps by its English one. With two of three names
// unknown the run is refused, and the message lists them joined by 、.
void TstImportCsv::headerNames_data()
{
    // Small headers that show one rule each; the cells are in header order.
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QVariantHash>("stored");  // column -> value of the one row
    QTest::addColumn<QStringList>("notKept");
    QTest::addColumn<QString>("refusal");      // the message's end; the run stores nothing
    QTest::newRow("price and quantity the other way round")
        << QStringLiteral("宝贝名称\t宝贝数量\t宝贝价格\r\n\"甲\"\t3\t12.5\r\n") << TableKind::Taobao4
        << QVariantHash{{"宝贝数量", 3}, {"宝贝价格", 12.5}, {"商家编码", QVariant()}} << QStringList() << QString();
    QTest::newRow("quoted names with blanks")
        << QStringLiteral("\" 宝贝名称\"\t\"商家编码 \"\r\n\"甲\"\t\"A1\"\r\n") << TableKind::Taobao4
        << QVariantHash{{"商家编码", "A1"}} << QStringList() << QString();
    QTest::newRow("a name twice: the first column kept")
        << QStringLiteral("宝贝名称\t宝贝价格\t宝贝价格\r\n\"甲\"\t1\t2\r\n") << TableKind::Taobao4
        << QVariantHash{{"宝贝价格", 1}} << QStringList{"宝贝价格"} << QString();
    QTest::newRow("unknown column between known ones")
        << QStringLiteral("id\t商品名称\t市场价\t商家编码\t版本\r\n1\t\"甲\"\t\"99\"\t\"B2\"\t\"v\"\r\n")
        << TableKind::Paipai << QVariantHash{{"商家编码", "B2"}, {"版本", "v"}, {"购买限制", QVariant()}}
        << QStringList{"市场价"} << QString();
    QTest::newRow("5.x: a Chinese name not known, its English one is")
        << QStringLiteral("version 1.00\ntitle\tuser_name\tfoodparame\n宝贝名称\t用户名称\t食品专项\r\n\"甲\"\t\"u\"\t1\r\n")
        << TableKind::Taobao4 << QVariantHash{{"账户名称", "u"}, {"食品专项", 1}} << QStringList() << QString();
    QTest::newRow("mostly names of no column")
        << QStringLiteral("宝贝名称\t颜色\t尺码\r\n\"甲\"\t\"红\"\t\"L\"\r\n") << TableKind::Taobao4 << QVariantHash()
        << QStringList() << QStringLiteral("表头中下列列名无法识别，无法导入：颜色、尺码");
}

void TstImportCsv::headerNames()
{
    QFETCH(QString, text);
    QFETCH(TableKind, kind);
    QFETCH(QVariantHash, stored);
    QFETCH(QStringList, notKept);
    QFETCH(QString, refusal);
    const QString path = writePackage(QStringLiteral("a.csv"), text);
    Run run;
    import(run, path, kind);
    const QString table = kind == TableKind::Paipai ? QStringLiteral("PPData")
        : run.kind == TableKind::Taobao5            ? QStringLiteral("BabyNewData")
                                                    : QStringLiteral("BabyData");
    const auto rows = Rows(*dm_, table, kind == TableKind::Paipai ? QStringLiteral("pID") : QStringLiteral("ID"));
    // A refused run must return false, give exactly the path prefix and the refusal, and store
    // nothing.
    if (!refusal.isEmpty()) {
        QVERIFY(!run.ok);
        QCOMPARE(run.message, QStringLiteral("当前CSV文件【%1】\r\n").arg(path) + refusal);
        QVERIFY(rows.isEmpty());
        return;
    }
    QVERIFY2(run.ok, qPrintable(run.message));
    // Compared in order here, unlike the sorted comparison in releasesReadByName.
    QCOMPARE(run.counts.columnsNotKept, notKept);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(kind == TableKind::Paipai ? QStringLiteral("商品名称") : QStringLiteral("宝贝名称")).toString(),
             QStringLiteral("甲"));
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QVariant v = rows[0].value(it.key());
        if (it.value().isNull())
            QVERIFY2(v.isNull(), qPrintable(it.key()));
        else if (it.value().typeId() == QMetaType::Int || it.value().typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), it.value().toDouble());
        else
            QCOMPARE(v.toString(), it.value().toString());
    }
}

QTEST_GUILESS_MAIN(TstImportCsv)
#include "tst_importcsv.moc"
