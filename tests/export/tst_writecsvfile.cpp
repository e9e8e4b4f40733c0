// The one-file writer against hand-made rows: the exact bytes of each
// layout, the companion files, merge and rewrite of existing files, every
// failure message, and the 5.x transit table emptied on every way out.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>

#include "common/codec.h"
#include "common/filehelpers.h"
#include "common/progress.h"
#include "common/runcounts.h"
#include "database/doaccess_category.h"
#include "database/doaccess_convert.h"
#include "database/tdm.h"
#include "export/csvlayout.h"
#include "export/writecsvfile.h"
#include "testhome.h"

namespace {

// Builds UTF-16LE bytes by hand, low byte then high byte of each UTF-16 code unit, with no
// byte-order mark: "A" (0x0041) gives 41 00. Expected packages are built from this so the writer's
// encoding is checked against an independent encoder.
QByteArray le(const QString &s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// The little-endian byte-order mark FF FE that opens every package the writer makes. The explicit
// length keeps the constructor from looking for a terminator.
QByteArray bom() { return QByteArray("\xFF\xFE", 2); }

// One record as the writer lays it out: cells joined by TAB and ended by CR LF. An empty list
// gives just "\r\n".
QString record(const QStringList &cells) { return cells.join(u'\t') + QStringLiteral("\r\n"); }

// Wraps text in double quotes and escapes nothing. Callers pass the cell body as it must appear:
// the title keeps its inner quote single, while kDescCell spells out its doubled quotes itself.
QString q(const QString &s) { return u'"' + s + u'"'; }

// Returns what InsertRow returns. allCategoriesConvertsEveryCategory stores that value as a row's
// bID.
qint64 insertRow(TDm &dm, const QString &table, const QVariantMap &values)
{
    return InsertRow(dm, table, values);
}

// The table name is spliced into the SQL text, so only the fixed table names of these tests go
// through here.
qint64 rowCount(TDm &dm, const QString &table)
{
    return dm.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
}

// A bar that records what the writer tells it.
class RecordingBar : public SilentProgress {
public:
    // Counts calls only. progressCountsAcrossFiles expects one breath per exported row: three over
    // its two files.
    void Breathe() override { ++breaths; }
    // Starts at zero for each bar, so a count always covers the writes made with that bar.
    int breaths = 0;
};

// Description text with three lines, a double quote and TABs, and what it
// becomes inlined into a cell.
const QByteArray kDescFile = Codec::ToGb(
    QStringLiteral("第一行 <a href=\"u\">\tx</a>\r\n第二行\r\n\t第三行\r\n"));
// While it lives, files of this process cannot grow beyond `bytes`: writes
// beyond fail as on a full disk.
class FileSizeLimit {
public:
    // The order matters. SIGXFSZ is ignored before the soft limit drops, so a write past the limit
    // fails with an error the writer can report, instead of the signal ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Keeps the current limits, so that only the soft limit is lowered and the destructor can
        // put both back.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // std::signal returns the previous handler, which the destructor restores.
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Copies the saved hard limit unchanged. Only the soft limit is lowered, and it must stay
        // at or below the hard limit.
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undoes the constructor in reverse order. The limit is raised before SIGXFSZ gets its old
    // handler back, so no write in between can raise the signal.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    // Value-initialised so the destructor has something defined to restore even if getrlimit
    // failed.
    rlimit saved_{};
    // The handler that was in place before the constructor. It is put back on destruction.
    void (*handler_)(int) = nullptr;
};

// A file that opens but cannot be read: every read of it fails.
const QString kUnreadableFile = QStringLiteral("/proc/self/mem");

// kDescFile as the writer inlines it. The TABs and CR LF breaks are dropped and the inner quotes
// are doubled: `href="u">\tx` becomes `href=""u"">x`, and the three lines run together as
// 第一行…第二行第三行.
const QString kDescCell = q(QStringLiteral("第一行 <a href=\"\"u\"\">x</a>第二行第三行"));

} // namespace

// Every test gets a fresh home folder and database from init(), and cleanup() drops them again. No
// state passes from one test to the next.
class TstWriteCsvFile : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row. Every row therefore starts from an
    // empty database and empty stores.
    void init();
    // Closes the database before the home folder goes, so the database file is no longer held when
    // its folder is removed.
    void cleanup();

    // Byte-exact output of each layout from one known row, compared against le(), bom() and
    // CsvHeaderBlock.
    void taobao4Bytes();
    void taobao5Bytes();
    void paipaiBytes_data();
    void paipaiBytes();
    void genericBytes_data();
    void genericBytes();

    // What happens to a file already at the target path: merge, overwrite, cancel, ignore and the
    // askExisting callback.
    void mergeStartsOnARecordBoundary();
    void mergeIntoEmptyFileWritesHeader();
    void overwriteKeepsOldFileWhenRunFails_data();
    void overwriteKeepsOldFileWhenRunFails();
    void overwriteReplacesFile();
    void failedNewFileLeavesNothing();
    void cancelAndIgnoreTouchNothing();
    void askExistingOnlyForExistingFiles();

    // Failure texts and statuses, the file lock, and the 5.x transit table being dropped on each
    // success and failure path.
    void failureMessages_data();
    void failureMessages();
    void lockedFileIsNotWritten();
    void transitTableEmptiedOnEveryWayOut_data();
    void transitTableEmptiedOnEveryWayOut();

    // Row selection, conversion from BaseData, picture naming and copying, progress, size of the
    // written pieces, and RunCounts.
    void convertsFromBaseDataOnlyOnce();
    void rangeAndCategories();
    void paipaiPictureNames_data();
    void paipaiPictureNames();
    void taobaoPictureOfAnyStoredType();
    void allCategoriesConvertsEveryCategory_data();
    void allCategoriesConvertsEveryCategory();
    void descriptionPathNamingAFolderIsEmpty();
    void mergeRefusesAFileOfAnotherLayout_data();
    void mergeRefusesAFileOfAnotherLayout();
    void progressCountsAcrossFiles();
    void manyRowsInLargePieces();
    void countsOfTheWrittenFile_data();
    void countsOfTheWrittenFile();

private:
    int addCategory(const QString &name = QStringLiteral("A"));
    QString descFile(const QString &name, const QByteArray &bytes = kDescFile);
    void picture(const QString &name, const QByteArray &bytes);
    // Every output lies below home's out folder. out({}) names that folder itself, whose entry
    // list several tests compare.
    QString out(const QString &rel) const { return home_->Path(QStringLiteral("out/") + rel); }
    // Runs WriteCsvFile on the test database. When the caller passes no message pointer, a
    // failure's text is logged, so a failing QVERIFY(write(o)) still shows why.
    bool write(CsvWriteOptions o, QString *message = nullptr, CsvWriteStatus *status = nullptr);
    qint64 addTaobaoRow(int cID, const QVariantMap &extra = {});
    QString taobao4Record(const QString &desc = kDescCell) const;

    // Declared before dm_, so dm_ is also destroyed first if cleanup() does not run.
    std::unique_ptr<TestHome> home_;
    std::unique_ptr<TDm> dm_;
};

void TstWriteCsvFile::init()
{
    // A new home per test. It holds the picture and description stores that ImageStoreDir() and
    // DescStoreDir() point into.
    home_ = std::make_unique<TestHome>();
    dm_ = home_->OpenDb();
}

void TstWriteCsvFile::cleanup()
{
    // The database is closed first, while its folder still exists.
    dm_.reset();
    home_.reset();
}

int TstWriteCsvFile::addCategory(const QString &name)
{
    // The final true lets the category be exported. allCategoriesConvertsEveryCategory passes
    // false for a category whose items must not appear. The returned id is the cID that rows refer
    // to.
    return DoAccess::InsertCategory(*dm_, name, QString(), 0, true);
}

QString TstWriteCsvFile::descFile(const QString &name, const QByteArray &bytes)
{
    // Descriptions are stored as files in the description store. A row keeps the full path that
    // this returns, and the writer reads the file from there.
    const QString path = DescStoreDir() + name;
    // Rewrites the file on every call. Rows made by addTaobaoRow all share {D1}.htm and its
    // kDescFile content.
    WriteAll(path, bytes);
    return path;
}

void TstWriteCsvFile::picture(const QString &name, const QByteArray &bytes)
{
    // The name carries the extension. The writer finds the picture by the stem that the row
    // stores, for example "a" finds a.jpg.
    WriteAll(ImageStoreDir() + name, bytes);
}

bool TstWriteCsvFile::write(CsvWriteOptions o, QString *message, CsvWriteStatus *status)
{
    QString m;
    // Passes status through as given, which may be null. It is set even when the caller ignores
    // the message.
    const bool ok = WriteCsvFile(*dm_, o, &m, status);
    // The message is copied out on success too. cancelAndIgnoreTouchNothing relies on this to see
    // that a stale text is cleared.
    if (message)
        *message = m;
    else if (!ok)
        qWarning("export failed: %s", qPrintable(m));
    return ok;
}

// The one Taobao 4.x row most tests export. 选择 -1 marks it checked: rangeAndCategories shows that
// checkedOnly keeps -1 rows and leaves out 0 rows. Values are chosen to exercise number formatting
// (12.50, 8.00, 0.5), a quote in the title, the 闪电发货 column that 4.x lacks, and two entries in
// 新图片.
qint64 TstWriteCsvFile::addTaobaoRow(int cID, const QVariantMap &extra)
{
    QVariantMap v{{QStringLiteral("宝贝名称"), QStringLiteral("宝贝\"一号")},
                  {QStringLiteral("宝贝类目"), 50010},
                  {QStringLiteral("新旧程度"), 0},
                  {QStringLiteral("省"), QStringLiteral("浙江")},
                  {QStringLiteral("城市"), QStringLiteral("杭州")},
                  {QStringLiteral("出售方式"), QStringLiteral("b")},
                  {QStringLiteral("宝贝价格"), 12.50},
                  {QStringLiteral("宝贝数量"), 3},
                  {QStringLiteral("运费承担"), 2},
                  {QStringLiteral("平邮"), 8.00},
                  {QStringLiteral("快递"), 0.5},
                  {QStringLiteral("闪电发货"), 1},
                  {QStringLiteral("放入仓库"), -2},
                  {QStringLiteral("宝贝描述"), descFile(QStringLiteral("{D1}.htm"))},
                  {QStringLiteral("邮费模版ID"), 0},
                  {QStringLiteral("新图片"), QStringLiteral("a:0:0:|;b:1:3:|;")},
                  {QStringLiteral("用户输入名值对"), QStringLiteral("x")},
                  {QStringLiteral("商家编码"), QStringLiteral("SKU-1")},
                  {QStringLiteral("图片1"), QStringLiteral("a")},
                  {QStringLiteral("cID"), cID},
                  {QStringLiteral("选择"), -1}};
    // QVariantMap::insert replaces an existing key. This is how callers override 选择, 宝贝描述 or 新图片,
    // or add keys such as bID.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        v.insert(it.key(), it.value());
    // Returns the inserted row's value from InsertRow; allCategoriesConvertsEveryCategory keeps
    // it.
    return insertRow(*dm_, QStringLiteral("BabyData"), v);
}

// The 46 cells of addTaobaoRow's row in the 4.x layout. Text cells are quoted and empty text is
// written as "". Empty numbers are written as nothing. Numbers lose trailing zeros: 12.50 becomes
// 12.5 and 8.00 becomes 8. The description is the 25th cell, so callers can expect an empty one
// with q({}).
QString TstWriteCsvFile::taobao4Record(const QString &desc) const
{
    return record({q(QStringLiteral("宝贝\"一号")), QStringLiteral("50010"), q({}), QStringLiteral("0"),
                   q(QStringLiteral("浙江")), q(QStringLiteral("杭州")), q(QStringLiteral("b")),
                   QStringLiteral("12.5"), {}, QStringLiteral("3"), {}, QStringLiteral("2"),
                   QStringLiteral("8"), {}, QStringLiteral("0.5"), {}, {}, {}, {}, {},
                   QStringLiteral("-2"), {}, q({}), q({}), desc, q({}), q({}), {}, {},
                   QStringLiteral("0"), {}, q({}), q({}), q({}), {},
                   q(QStringLiteral("a:0:0:|;b:1:3:|;")), q({}), q({}), q({}), q(QStringLiteral("x")),
                   q(QStringLiteral("SKU-1")), q({}), {}, q({}), q({}), q({})});
}

void TstWriteCsvFile::taobao4Bytes()
{
    // The category id must be passed in categoryIds, or every category would be exported.
    const int c = addCategory();
    addTaobaoRow(c);
    picture(QStringLiteral("a.jpg"), "jpg-a");
    picture(QStringLiteral("b.gif"), "gif-b");

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("t4.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    o.exportPictures = true;
    o.pictureFolder = out(QStringLiteral("pics"));
    QVERIFY(write(o));

    // Only the BOM, the layout's header and the one record. No column exists for 闪电发货, so its
    // value 1 appears nowhere.
    const QByteArray expected =
        bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4))) + le(taobao4Record());
    QCOMPARE(ReadAll(o.filePath), expected);
    // Pictures named by 新图片 are copied as .tbi, from .jpg or else .gif.
    QCOMPARE(ReadAll(out(QStringLiteral("pics/a.tbi"))), QByteArray("jpg-a"));
    QCOMPARE(ReadAll(out(QStringLiteral("pics/b.tbi"))), QByteArray("gif-b"));
    // Nothing else beside the file: the description is inlined.
    QCOMPARE(QDir(out({})).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({QStringLiteral("pics"), QStringLiteral("t4.csv")}));
}

// The row lives in BabyData and is exported as 5.x. It passes through the transit table
// BabyNewData, which must be empty again afterwards.
void TstWriteCsvFile::taobao5Bytes()
{
    const int c = addCategory();
    addTaobaoRow(c);

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("t5.csv"));
    o.layout = TableKind::Taobao5;
    o.categoryIds = {c};
    QVERIFY(write(o));

    // 4.x codes turned into 5.x codes, picture kinds rewritten.
    const QString rec = record(
        {q(QStringLiteral("宝贝\"一号")), QStringLiteral("50010"), q({}), QStringLiteral("1"),
         q(QStringLiteral("浙江")), q(QStringLiteral("杭州")), QStringLiteral("1"), QStringLiteral("12.5"),
         {}, QStringLiteral("3"), {}, QStringLiteral("1"), QStringLiteral("8"), {}, QStringLiteral("0.5"),
         {}, {}, QStringLiteral("2"), {}, q({}), kDescCell, q({}), QStringLiteral("0"), {}, q({}), q({}),
         q({}), {}, q(QStringLiteral("a:1:0:|;b:2:3:|;")), q({}), q({}), q({}), q(QStringLiteral("x")),
         q(QStringLiteral("SKU-1")), q({}), {}, q({}), {}, {}, q({}), {}, {}, {}, {}});
    const QByteArray bytes = ReadAll(o.filePath);
    QCOMPARE(bytes, bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao5))) + le(rec));
    // Checks the start of the header independently of CsvHeaderBlock, so a change to that function
    // alone cannot hide a wrong header. The first header line ends in a bare LF.
    QVERIFY(bytes.startsWith(bom() + le(QStringLiteral("version 1.00\ntitle\tcid\t"))));
    // The transit table is emptied and the 4.x table is left as it was: the conversion neither
    // adds nor removes BabyData rows.
    QCOMPARE(rowCount(*dm_, QStringLiteral("BabyNewData")), 0);
    QCOMPARE(rowCount(*dm_, QStringLiteral("BabyData")), 1);
}

void TstWriteCsvFile::paipaiBytes_data()
{
    // The same row is exported with and without pictures. The description file must come out
    // either way.
    QTest::addColumn<bool>("pictures");
    QTest::newRow("pictures exported") << true;
    QTest::newRow("no pictures") << false;
}

void TstWriteCsvFile::paipaiBytes()
{
    QFETCH(bool, pictures);
    const int c = addCategory();
    // The content ends in CR LF. It is expected back byte for byte beside the package, not
    // inlined.
    const QString desc = descFile(QStringLiteral("{P1}.htm"), "<p>pp</p>\r\n");
    // The id 7 becomes the first, unquoted cell. 平邮 is stored as the text "10" and comes out
    // quoted. 价格 9.9 comes out unquoted.
    insertRow(*dm_, QStringLiteral("PPData"),
              {{QStringLiteral("id"), 7},
               {QStringLiteral("商品名称"), QStringLiteral("拍拍")},
               {QStringLiteral("出售方式"), QStringLiteral("b")},
               {QStringLiteral("商品数量"), 2},
               {QStringLiteral("价格"), 9.9},
               {QStringLiteral("平邮"), QStringLiteral("10")},
               {QStringLiteral("图片"), QStringLiteral("p1")},
               {QStringLiteral("图片2"), QString()},
               {QStringLiteral("商品详情"), desc},
               {QStringLiteral("版本"), QString()},
               {QStringLiteral("cID"), c},
               {QStringLiteral("选择"), 0}});
    picture(QStringLiteral("p1.jpg"), "jpg-p1");

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("pp.csv"));
    o.layout = TableKind::Paipai;
    o.categoryIds = {c};
    o.exportPictures = pictures;
    if (pictures)
        o.pictureFolder = out(QStringLiteral("pp"));
    QVERIFY(write(o));

    // 42 cells. 图片 (cell 26) gets the stored picture's real extension only when pictures are
    // exported. 商品详情 (cell 31) holds only the description file's name, not its store path. The
    // last cell is a fixed 版本 text written even though the row's 版本 is empty.
    QStringList cells{QStringLiteral("7"), q(QStringLiteral("拍拍")), q(QStringLiteral("b")), q({}), q({}),
                      QStringLiteral("2"), q({}), q({}), q({}), q({}), QStringLiteral("9.9"), {}, q({}),
                      q({}), q({}), q(QStringLiteral("10"))};
    for (int i = 17; i <= 25; ++i)
        cells << q({});
    cells << q(pictures ? QStringLiteral("p1.jpg") : QStringLiteral("p1")) << q({}) << q({}) << q({})
          << q({}) << q(QStringLiteral("{P1}.htm"));
    for (int i = 32; i <= 41; ++i)
        cells << q({});
    cells << q(QStringLiteral("拍拍助理2013 [100]"));
    QCOMPARE(cells.size(), 42);
    QCOMPARE(ReadAll(o.filePath), bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Paipai))) + le(record(cells)));

    // The description file lies in the folder named like the CSV file
    // whether or not pictures are exported; the picture only with pictures.
    QCOMPARE(ReadAll(out(QStringLiteral("pp/{P1}.htm"))), QByteArray("<p>pp</p>\r\n"));
    // With pictures off, p1.jpg is neither copied nor named in the cell.
    QCOMPARE(QFile::exists(out(QStringLiteral("pp/p1.jpg"))), pictures);
}

void TstWriteCsvFile::genericBytes_data()
{
    QTest::addColumn<bool>("separate");
    QTest::addColumn<bool>("pictures");
    QTest::newRow("inline") << false << true;
    QTest::newRow("separate, pictures") << true << true;
    QTest::newRow("separate, no pictures") << true << false;
}

// The generic layout is filled from BaseData directly. The picture cell keeps the stored name g1
// with no extension.
void TstWriteCsvFile::genericBytes()
{
    QFETCH(bool, separate);
    QFETCH(bool, pictures);
    const int c = addCategory();
    insertRow(*dm_, QStringLiteral("BaseData"),
              {{QStringLiteral("商品名称"), QStringLiteral("通用")},
               {QStringLiteral("商品数量"), 1},
               {QStringLiteral("商品价格"), 100.0},
               {QStringLiteral("图片1"), QStringLiteral("g1")},
               {QStringLiteral("商品描述"), descFile(QStringLiteral("{G1}.htm"))},
               {QStringLiteral("新旧程度"), QStringLiteral("全新")},
               {QStringLiteral("出售方式"), QStringLiteral("一口价")},
               {QStringLiteral("cID"), c},
               {QStringLiteral("选择"), 0}});
    picture(QStringLiteral("g1.jpg"), "jpg-g1");

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("g.csv"));
    o.layout = TableKind::Generic;
    o.categoryIds = {c};
    o.exportPictures = pictures;
    if (pictures)
        o.pictureFolder = out(QStringLiteral("images"));
    o.separateDescriptions = separate;
    QVERIFY(write(o));

    // 27 cells. 100.0 is written as 100. The description is inlined as kDescCell, or, with
    // separate descriptions, named by its file name only.
    QStringList cells{q(QStringLiteral("通用")), QStringLiteral("1"), QStringLiteral("100"),
                      q(QStringLiteral("g1")), q({}), q({}), q({}), q({}),
                      separate ? q(QStringLiteral("{G1}.htm")) : kDescCell,
                      q(QStringLiteral("全新")), q(QStringLiteral("一口价")), {}, q({}), q({}), {}, q({}),
                      {}, {}, {}, {}, {}, {}, {}, {}, q({}), q({}), q({})};
    QCOMPARE(ReadAll(o.filePath), bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Generic))) + le(record(cells)));

    // A separate description goes into the picture folder when there is one, and otherwise into a
    // folder named like the CSV file (g.csv gives g).
    const QString descTarget = pictures ? out(QStringLiteral("images/{G1}.htm"))
                                        : out(QStringLiteral("g/{G1}.htm"));
    QCOMPARE(QFile::exists(descTarget), separate);
    // The generic layout copies no pictures.
    QVERIFY(!QFile::exists(out(QStringLiteral("images/g1.jpg"))));
    QVERIFY(!QFile::exists(out(QStringLiteral("images/g1.tbi"))));
}

// Each case is merged twice, once with efMerge and once with efMergeAll. The second merge finds
// the file ending in CR LF and adds nothing before its record, so each case ends with two records.
void TstWriteCsvFile::mergeStartsOnARecordBoundary()
{
    const int c = addCategory();
    addTaobaoRow(c);
    // Existing packages of the layout whose last record has no closing line
    // break, or only half of it: the break is made whole before the new
    // records, which are then added after the last byte.
    const QByteArray head = bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4)) + QStringLiteral("旧内容\tlast"));
    const struct {
        QByteArray old;
        QByteArray added; // before the new records
    } cases[] = {{head, le(QStringLiteral("\r\n"))},
                 {head + le(QStringLiteral("\r")), le(QStringLiteral("\n"))},
                 {head + le(QStringLiteral("\r\n")), QByteArray()}};
    for (const auto &k : cases) {
        const QString path = out(QStringLiteral("m.csv"));
        WriteAll(path, k.old);
        CsvWriteOptions o;
        o.filePath = path;
        o.layout = TableKind::Taobao4;
        o.categoryIds = {c};
        for (ExistingFileChoice choice : {efMerge, efMergeAll}) {
            o.existingChoice = choice;
            QVERIFY(write(o));
        }
        QCOMPARE(ReadAll(path), k.old + k.added + le(taobao4Record()) + le(taobao4Record()));
    }
}

// A zero-byte file is treated like a new one: the BOM and header are written before the record,
// rather than a bare record being appended.
void TstWriteCsvFile::mergeIntoEmptyFileWritesHeader()
{
    const int c = addCategory();
    addTaobaoRow(c);
    const QString path = out(QStringLiteral("empty.csv"));
    WriteAll(path, QByteArray());

    CsvWriteOptions o;
    o.filePath = path;
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    o.existingChoice = efMerge;
    QVERIFY(write(o));
    QCOMPARE(ReadAll(path), bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4))) + le(taobao4Record()));
}

void TstWriteCsvFile::overwriteKeepsOldFileWhenRunFails_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("no rows") << QStringLiteral("no rows");
    QTest::newRow("description unreadable") << QStringLiteral("description");
    QTest::newRow("database error") << QStringLiteral("database");
}

// Rewriting an existing file must not lose it when the run then fails.
void TstWriteCsvFile::overwriteKeepsOldFileWhenRunFails()
{
    QFETCH(QString, failure);
    const int c = addCategory();
    // 选择 0 leaves the row unchecked, so checkedOnly selects nothing in the "no rows" case.
    addTaobaoRow(c, {{QStringLiteral("选择"), 0}});
    const QString path = out(QStringLiteral("keep.csv"));
    const QByteArray old("the seller's old file");
    WriteAll(path, old);

    CsvWriteOptions o;
    o.filePath = path;
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    o.existingChoice = efOverwrite;
    if (failure == u"no rows") {
        // The only row is unchecked, so nothing is selected.
        o.checkedOnly = true;
    } else if (failure == u"description") {
        // The second row's description file cannot be read.
        addTaobaoRow(c, {{QStringLiteral("宝贝描述"), kUnreadableFile}});
    } else {
        // Renaming a column that the 4.x query reads makes the database step fail.
        dm_->Run(QStringLiteral("ALTER TABLE BabyData RENAME COLUMN 宝贝链接 TO gone"));
    }
    QString message;
    CsvWriteStatus status = CsvWriteStatus::Written;
    QVERIFY(!write(o, &message, &status));
    QCOMPARE(status, CsvWriteStatus::Failed);
    QVERIFY(!message.isEmpty());
    if (failure == u"no rows")
        QCOMPARE(message, QStringLiteral("没有数据可以导出，请重新选择！"));
    // The old bytes, unchanged. Only the no-rows case has a fixed text; the others come from the
    // engine or the file system.
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(QDir(out({})).entryList(QDir::Files), QStringList{QStringLiteral("keep.csv")});
}

// The old content, 5000 bytes of 'x', is longer than the new package, so any leftover tail would
// show in the comparison. Both overwrite choices must give exactly the new package.
void TstWriteCsvFile::overwriteReplacesFile()
{
    const int c = addCategory();
    addTaobaoRow(c);
    const QString path = out(QStringLiteral("r.csv"));
    WriteAll(path, QByteArray(5000, 'x'));

    CsvWriteOptions o;
    o.filePath = path;
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    for (ExistingFileChoice choice : {efOverwrite, efOverwriteAll}) {
        o.existingChoice = choice;
        QVERIFY(write(o));
        QCOMPARE(ReadAll(path), bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4))) + le(taobao4Record()));
    }
    // No temporary file or backup is left after a successful overwrite.
    QCOMPARE(QDir(out({})).entryList(QDir::Files), QStringList{QStringLiteral("r.csv")});
}

void TstWriteCsvFile::failedNewFileLeavesNothing()
{
    const int c = addCategory();
    addTaobaoRow(c);
    // The second row's description cannot be read, so the failure comes after the first record has
    // been produced.
    addTaobaoRow(c, {{QStringLiteral("宝贝描述"), kUnreadableFile}});

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("n.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    QString message;
    QVERIFY(!write(o, &message));
    QVERIFY(!message.isEmpty());
    // No torn package under the name, and no temporary file beside it.
    QVERIFY(!QFileInfo::exists(o.filePath));
    // The out folder may exist but must hold no file, neither a partial package nor a temporary
    // file.
    QCOMPARE(QDir(out({})).entryList(QDir::Files), QStringList());
}

// Layout Paipai with only a BaseData row, so an export would first have to convert. PPData staying
// empty proves the choice is acted on before any conversion.
void TstWriteCsvFile::cancelAndIgnoreTouchNothing()
{
    const int c = addCategory();
    insertRow(*dm_, QStringLiteral("BaseData"),
              {{QStringLiteral("商品名称"), QStringLiteral("n")}, {QStringLiteral("cID"), c}});
    const QString path = out(QStringLiteral("x.csv"));
    WriteAll(path, "old");

    CsvWriteOptions o;
    o.filePath = path;
    o.layout = TableKind::Paipai;
    o.categoryIds = {c};

    const struct {
        ExistingFileChoice choice;
        bool result;
        CsvWriteStatus status;
    } cases[] = {{efCancel, false, CsvWriteStatus::Cancelled},
                 {efIgnore, true, CsvWriteStatus::Skipped},
                 {efIgnoreAll, true, CsvWriteStatus::Skipped}};
    for (const auto &k : cases) {
        o.existingChoice = k.choice;
        // Seeded with text, so the check that follows proves the writer clears the message on
        // these paths.
        QString message = QStringLiteral("stale");
        CsvWriteStatus status = CsvWriteStatus::Written;
        QCOMPARE(write(o, &message, &status), k.result);
        QCOMPARE(status, k.status);
        QVERIFY(message.isEmpty());
        QCOMPARE(ReadAll(path), QByteArray("old"));
        // Not even the conversion ran.
        QCOMPARE(rowCount(*dm_, QStringLiteral("PPData")), 0);
    }
}

void TstWriteCsvFile::askExistingOnlyForExistingFiles()
{
    const int c = addCategory();
    addTaobaoRow(c);
    QStringList asked;
    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("ask.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    o.existingChoice = efCancel; // the callback wins over this
    o.askExisting = [&](const QString &p) {
        asked << p;
        return efMerge;
    };
    // The first write creates the file without asking. The second finds it and asks once, with the
    // exact target path.
    QVERIFY(write(o));
    QVERIFY(asked.isEmpty());
    QVERIFY(write(o));
    QCOMPARE(asked, QStringList{o.filePath});
    // The callback's efMerge is what the writer obeyed, not efCancel: two records under one
    // header.
    QCOMPARE(ReadAll(o.filePath),
             bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4))) + le(taobao4Record()) + le(taobao4Record()));
}

void TstWriteCsvFile::failureMessages_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    // Texts ending in "：" are followed by the system's reason, so only their prefix is checked,
    // and something must follow it. The others must match exactly. @plain/sub stands for the real
    // path, which is put in before comparing.
    QTest::newRow("no row selected") << QStringLiteral("norows") << QStringLiteral("没有数据可以导出，请重新选择！");
    // The folder is named, with the system's reason after "原因：".
    QTest::newRow("folder not creatable") << QStringLiteral("folder") << QStringLiteral("创建目录失败【@plain/sub】，原因：");
    QTest::newRow("path is a folder") << QStringLiteral("dir") << QStringLiteral("打开写入文件失败！原因：");
    QTest::newRow("name too long") << QStringLiteral("longname") << QStringLiteral("打开写入文件失败！原因：");
    QTest::newRow("device full") << QStringLiteral("full") << QStringLiteral("写入文件失败！原因：");
    // An exact text, since it does not end in "：".
    QTest::newRow("unknown layout") << QStringLiteral("layout") << QStringLiteral("未知的导出格式：4");
}

void TstWriteCsvFile::failureMessages()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    const int c = addCategory();
    addTaobaoRow(c, {{QStringLiteral("选择"), 0}});

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("f.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    if (setup == u"norows") {
        o.checkedOnly = true;
    } else if (setup == u"folder") {
        // A plain file named plain makes it impossible to create the folder plain/sub.
        WriteAll(out(QStringLiteral("plain")), "a file");
        o.filePath = out(QStringLiteral("plain/sub/f.csv"));
    } else if (setup == u"dir") {
        // The target path itself exists as a folder, so opening it for writing fails.
        QDir().mkpath(o.filePath);
    } else if (setup == u"longname") {
        // A 300-character file name is longer than common file systems allow for a single name, so
        // opening fails.
        o.filePath = out(QString(300, u'n') + QStringLiteral(".csv"));
    } else if (setup == u"layout") {
        // A layout the writer has no CSV layout for.
        o.layout = TableKind::Youa;
    }
    QString got;
    CsvWriteStatus status = CsvWriteStatus::Written;
    if (setup == u"full") {
        // A merge into a file that already fills the space it may take.
        const QByteArray before = bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4)));
        WriteAll(o.filePath, before);
        o.existingChoice = efMerge;
        // Scoped to this branch: the destructor restores the limit before the rest of the test
        // writes or reads anything.
        FileSizeLimit limit(before.size());
        QVERIFY(!write(o, &got, &status));
        // A failed merge must leave the existing bytes as they were.
        QCOMPARE(ReadAll(o.filePath), before);
    } else {
        QVERIFY(!write(o, &got, &status));
    }
    message.replace(QStringLiteral("@plain/sub"), out(QStringLiteral("plain/sub")));
    // Prefix match plus at least one more character, which is the system's reason.
    if (message.endsWith(u'：'))
        QVERIFY2(got.startsWith(message) && got.size() > message.size(), qPrintable(got));
    else
        QCOMPARE(got, message);
    QCOMPARE(status, CsvWriteStatus::Failed);
    // Selecting rows happens before any folder is created, so a run with no rows leaves even the
    // out folder absent.
    if (setup == u"norows") {
        // Nothing to write: not even the file's folder is made.
        QVERIFY(!QFile::exists(o.filePath));
        QVERIFY(!QFileInfo::exists(out(QString())));
    }
}

void TstWriteCsvFile::countsOfTheWrittenFile_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::addColumn<int>("copied");
    QTest::addColumn<int>("missing");
    QTest::addColumn<int>("descriptions");
    // Taobao: a found, b not; the description goes inline.
    QTest::newRow("taobao4") << TableKind::Taobao4 << 1 << 1 << 0;
    // Paipai: x found, y not; the description file is copied beside.
    QTest::newRow("paipai") << TableKind::Paipai << 1 << 1 << 1;
}

// RunCounts is owned by the caller and added to across calls. A skipped file adds nothing. An
// overwrite counts as another written file with its item.
void TstWriteCsvFile::countsOfTheWrittenFile()
{
    QFETCH(TableKind, layout);
    QFETCH(int, copied);
    QFETCH(int, missing);
    QFETCH(int, descriptions);
    const int c = addCategory();
    if (layout == TableKind::Taobao4) {
        addTaobaoRow(c);
        picture(QStringLiteral("a.jpg"), "a");
    } else {
        insertRow(*dm_, QStringLiteral("PPData"),
                  {{QStringLiteral("商品名称"), QStringLiteral("拍拍")},
                   {QStringLiteral("图片"), QStringLiteral("x")},
                   {QStringLiteral("图片2"), QStringLiteral("y")},
                   {QStringLiteral("商品详情"), descFile(QStringLiteral("{P1}.htm"))},
                   {QStringLiteral("cID"), c},
                   {QStringLiteral("选择"), 0}});
        picture(QStringLiteral("x.jpg"), "x");
    }
    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("f.csv"));
    o.layout = layout;
    o.categoryIds = {c};
    o.exportPictures = true;
    RunCounts counts;
    o.counts = &counts;
    QVERIFY(write(o));
    // One file with one item. The picture and description counts come from the data row.
    QCOMPARE(counts.files, 1);
    QCOMPARE(counts.items, 1);
    QCOMPARE(counts.picturesCopied, copied);
    QCOMPARE(counts.picturesMissing, missing);
    QCOMPARE(counts.descriptionFiles, descriptions);
    // A second file adds to the same counts; a skipped one adds nothing.
    o.existingChoice = efIgnore;
    QVERIFY(write(o));
    QCOMPARE(counts.files, 1);
    // Overwrite writes again, and the counts add up to two files and two items.
    o.existingChoice = efOverwrite;
    QVERIFY(write(o));
    QCOMPARE(counts.files, 2);
    QCOMPARE(counts.items, 2);
}

// The test holds an exclusive flock on the file through a read-only handle. flock locks are
// advisory, so this passes only if the writer asks for the lock itself. Merge and overwrite must
// both fail with the open-failure text and leave the file as it was.
void TstWriteCsvFile::lockedFileIsNotWritten()
{
    const int c = addCategory();
    addTaobaoRow(c);
    const QString path = out(QStringLiteral("locked.csv"));
    const QByteArray held = bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4)));
    WriteAll(path, held);
    QFile other(path);
    QVERIFY(other.open(QIODevice::ReadOnly));
    // LOCK_NB makes the call fail at once instead of waiting if the lock cannot be had; 0 means
    // the test holds it.
    QCOMPARE(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);

    CsvWriteOptions o;
    o.filePath = path;
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    for (ExistingFileChoice choice : {efMerge, efOverwrite}) {
        o.existingChoice = choice;
        QString message;
        QVERIFY(!write(o, &message));
        QVERIFY2(message.startsWith(QStringLiteral("打开写入文件失败！原因：")), qPrintable(message));
        QCOMPARE(ReadAll(path), held);
    }
    // Once the lock is released, the same merge succeeds, so the earlier refusals came from the
    // lock alone.
    other.close();
    o.existingChoice = efMerge;
    QVERIFY(write(o));
}

void TstWriteCsvFile::transitTableEmptiedOnEveryWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("ok");
    // An empty message with ok false means the text comes from the database engine or the file
    // system, not from the writer's own messages.
    QTest::addColumn<QString>("message"); // empty: the engine's or the file system's text
    const QString noData = QStringLiteral("没有数据可以导出，请重新选择！");
    QTest::newRow("success") << QStringLiteral("success") << true << QString();
    QTest::newRow("no rows") << QStringLiteral("norows") << false << noData;
    QTest::newRow("all categories") << QStringLiteral("all") << true << QString();
    QTest::newRow("folder not creatable") << QStringLiteral("folder") << false
                                          << QStringLiteral("创建目录失败【@plain/sub】，原因：");
    // An exact text, since it does not end in "："; the reason is the writer's own for a path that
    // is not a regular file.
    QTest::newRow("file not opened") << QStringLiteral("dir") << false
                                     << QStringLiteral("打开写入文件失败！原因：不是普通文件");
    QTest::newRow("description unreadable") << QStringLiteral("desc") << false << QString();
    QTest::newRow("conversion fails") << QStringLiteral("convert") << false << QString();
}

// Each path out of a 5.x export must drop the export's own temporary transit table and leave alone
// any BabyNewData row it did not make. The row with cID 999 stands for another program's import in
// progress.
void TstWriteCsvFile::transitTableEmptiedOnEveryWayOut()
{
    QFETCH(QString, way);
    QFETCH(bool, ok);
    const int c = addCategory();
    addTaobaoRow(c, {{QStringLiteral("选择"), 0}});
    // A transit row of an import going on in another program.
    insertRow(*dm_, QStringLiteral("BabyNewData"),
              {{QStringLiteral("宝贝名称"), QStringLiteral("other run")}, {QStringLiteral("cID"), 999}});

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("t5.csv"));
    o.layout = TableKind::Taobao5;
    o.categoryIds = {c};
    if (way == u"norows") {
        o.checkedOnly = true;
    } else if (way == u"all") {
        // Every category: their 4.x rows pass through the transit table too.
        o.categoryIds.clear();
    } else if (way == u"folder") {
        WriteAll(out(QStringLiteral("plain")), "a file");
        o.filePath = out(QStringLiteral("plain/sub/f.csv"));
    } else if (way == u"dir") {
        QDir().mkpath(o.filePath);
    } else if (way == u"desc") {
        // Gives every BabyData row the unreadable file as its description, so the failure comes
        // while records are being built.
        dm_->Run(QStringLiteral("UPDATE BabyData SET 宝贝描述=?"), {kUnreadableFile});
    } else if (way == u"convert") {
        // A category without 4.x rows is filled from BaseData; that fails.
        const int d = addCategory(QStringLiteral("B"));
        insertRow(*dm_, QStringLiteral("BaseData"),
                  {{QStringLiteral("商品名称"), QStringLiteral("n")}, {QStringLiteral("cID"), d}});
        dm_->Run(QStringLiteral("ALTER TABLE BabyData RENAME COLUMN 橱窗推荐 TO gone"));
        o.categoryIds = {d};
    }
    QFETCH(QString, message);
    QString got;
    QCOMPARE(write(o, &got), ok);
    message.replace(QStringLiteral("@plain/sub"), out(QStringLiteral("plain/sub")));
    if (message.endsWith(u'：'))
        QVERIFY2(got.startsWith(message) && got.size() > message.size(), qPrintable(got));
    else if (!message.isEmpty())
        QCOMPARE(got, message);
    else if (!ok)
        QVERIFY(!got.isEmpty() && !got.contains(u'！'));
    // The export's own transit rows are gone; the other run's row stays.
    QCOMPARE(dm_->Scalar(QStringLiteral("SELECT count(*) FROM sqlite_temp_master WHERE name=?"),
                         {DoAccess::kExportTransitTable}).toInt(), 0);
    // The only row left in BabyNewData is the other run's: neither the export's rows nor a
    // wholesale delete.
    QCOMPARE(dm_->Column(QStringLiteral("SELECT 宝贝名称 FROM BabyNewData")),
             QVariantList{QStringLiteral("other run")});
}

// A category with only BaseData rows is converted to PPData on its first Paipai export. Later
// exports use the PPData rows and leave them as they are.
void TstWriteCsvFile::convertsFromBaseDataOnlyOnce()
{
    const int c = addCategory();
    insertRow(*dm_, QStringLiteral("BaseData"),
              {{QStringLiteral("商品名称"), QStringLiteral("first")},
               {QStringLiteral("商品价格"), 5.0},
               {QStringLiteral("新旧程度"), QStringLiteral("全新")},
               {QStringLiteral("cID"), c}});
    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("pp.csv"));
    o.layout = TableKind::Paipai;
    o.categoryIds = {c};
    QVERIFY(write(o));
    // One PPData row made from the one BaseData row.
    QCOMPARE(rowCount(*dm_, QStringLiteral("PPData")), 1);
    QVERIFY(ReadAll(o.filePath).contains(le(QStringLiteral("\"first\"\t\"b\"\t"))) == false);
    // The name appears as a quoted inner cell, after the id cell that comes first in the Paipai
    // layout.
    QVERIFY(ReadAll(o.filePath).contains(le(QStringLiteral("\t\"first\"\t"))));

    // A later change of the master copy does not reach the Paipai rows.
    dm_->Run(QStringLiteral("UPDATE BaseData SET 商品名称='second'"));
    QVERIFY(write(o));
    QCOMPARE(rowCount(*dm_, QStringLiteral("PPData")), 1);
    QVERIFY(ReadAll(o.filePath).contains(le(QStringLiteral("\t\"first\"\t"))));
}

// The four selections are all categories, checked rows only, one category checked only, and two
// named categories. The rows are a1 (checked) and a2 (unchecked) in A, and b1 (checked) in B.
void TstWriteCsvFile::rangeAndCategories()
{
    const int a = addCategory(QStringLiteral("A"));
    const int b = addCategory(QStringLiteral("B"));
    for (const auto &[cat, name, checked] :
         {std::tuple{a, "a1", -1}, std::tuple{a, "a2", 0}, std::tuple{b, "b1", -1}})
        insertRow(*dm_, QStringLiteral("BaseData"),
                  {{QStringLiteral("商品名称"), QString::fromLatin1(name)},
                   {QStringLiteral("cID"), cat},
                   {QStringLiteral("选择"), checked}});

    // Skips the two BOM bytes and takes the first cell of each record after the first line. This
    // fits the generic layout, whose header manyRowsInLargePieces shows is one CR LF line. Sorting
    // makes the check independent of row order.
    const auto namesIn = [&](const QString &path) {
        QStringList names;
        const QString text = QString::fromUtf16(
            reinterpret_cast<const char16_t *>(ReadAll(path).constData() + 2), (ReadAll(path).size() - 2) / 2);
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < lines.size(); ++i)
            names << lines.at(i).section(u'\t', 0, 0);
        names.sort();
        return names;
    };

    // No categoryIds: every category is exported.
    CsvWriteOptions o;
    o.layout = TableKind::Generic;
    o.filePath = out(QStringLiteral("all.csv"));
    QVERIFY(write(o));
    QCOMPARE(namesIn(o.filePath), QStringList({"\"a1\"", "\"a2\"", "\"b1\""}));

    o.filePath = out(QStringLiteral("checked.csv"));
    // Now only rows with 选择 -1.
    o.checkedOnly = true;
    QVERIFY(write(o));
    QCOMPARE(namesIn(o.filePath), QStringList({"\"a1\"", "\"b1\""}));

    o.filePath = out(QStringLiteral("a-checked.csv"));
    o.categoryIds = {a};
    QVERIFY(write(o));
    QCOMPARE(namesIn(o.filePath), QStringList({"\"a1\""}));

    o.filePath = out(QStringLiteral("ab.csv"));
    o.checkedOnly = false;
    o.categoryIds = {a, b};
    QVERIFY(write(o));
    QCOMPARE(namesIn(o.filePath), QStringList({"\"a1\"", "\"a2\"", "\"b1\""}));
}

void TstWriteCsvFile::paipaiPictureNames_data()
{
    // Cases cover each stored picture type, an upper-case extension, a stored name that already
    // carries its extension, and a picture absent from the store.
    QTest::addColumn<QString>("stored");  // 图片 as the database holds it
    QTest::addColumn<QString>("inStore"); // the file in the picture store; empty: none
    QTest::addColumn<QString>("cell");    // the cell written, and the file put beside the package
    QTest::newRow("jpg") << "p1" << "p1.jpg" << "p1.jpg";
    QTest::newRow("gif") << "p1" << "p1.gif" << "p1.gif";
    QTest::newRow("png") << "p1" << "p1.png" << "p1.png";
    QTest::newRow("upper-case extension") << "p1" << "p1.JPG" << "p1.JPG";
    // Imported without pictures, the cell kept its extension.
    QTest::newRow("stored with its extension") << "p1.jpg" << "p1.jpg" << "p1.jpg";
    QTest::newRow("stored with its extension, not in the store") << "p1.gif" << "" << "p1.gif";
    QTest::newRow("not in the store") << "p1" << "" << "p1.jpg";
}

// The Paipai cell names the file put beside the package, with the
// extension the stored picture really has, never a second one.
void TstWriteCsvFile::paipaiPictureNames()
{
    QFETCH(QString, stored);
    QFETCH(QString, inStore);
    QFETCH(QString, cell);
    const int c = addCategory();
    insertRow(*dm_, QStringLiteral("PPData"),
              {{QStringLiteral("商品名称"), QStringLiteral("拍拍")},
               {QStringLiteral("图片"), stored},
               {QStringLiteral("cID"), c},
               {QStringLiteral("选择"), 0}});
    if (!inStore.isEmpty())
        picture(inStore, "picture bytes");
    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("pp.csv"));
    o.layout = TableKind::Paipai;
    o.categoryIds = {c};
    o.exportPictures = true;
    o.pictureFolder = out(QStringLiteral("pp"));
    QVERIFY(write(o));
    const QByteArray bytes = ReadAll(o.filePath);
    QVERIFY2(bytes.contains(le(u'\t' + q(cell) + u'\t')), qPrintable(cell));
    // The extension is never appended to a name that already has one.
    QVERIFY(!bytes.contains(le(QStringLiteral(".jpg.jpg"))));
    const QStringList beside = QDir(out(QStringLiteral("pp"))).entryList(QDir::Files);
    // The picture folder holds the copied picture alone, or nothing when the store lacks it.
    QCOMPARE(beside, inStore.isEmpty() ? QStringList() : QStringList{cell});
}

// A picture stored under any picture type the store holds is found again
// for a Taobao package, where it is always written as .tbi.
void TstWriteCsvFile::taobaoPictureOfAnyStoredType()
{
    const int c = addCategory();
    addTaobaoRow(c, {{QStringLiteral("新图片"), QStringLiteral("a:0:0:|;b:1:1:|;d.jpg:1:2:|;")}});
    picture(QStringLiteral("a.png"), "png-a");
    picture(QStringLiteral("b.gif"), "gif-b");
    picture(QStringLiteral("d.jpg"), "jpg-d");
    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("t4.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    o.exportPictures = true;
    o.pictureFolder = out(QStringLiteral("pics"));
    QVERIFY(write(o));
    QCOMPARE(ReadAll(out(QStringLiteral("pics/a.tbi"))), QByteArray("png-a"));
    QCOMPARE(ReadAll(out(QStringLiteral("pics/b.tbi"))), QByteArray("gif-b"));
    QCOMPARE(ReadAll(out(QStringLiteral("pics/d.jpg.tbi"))), QByteArray("jpg-d"));
}

void TstWriteCsvFile::allCategoriesConvertsEveryCategory_data()
{
    QTest::addColumn<TableKind>("layout");
    QTest::newRow("Taobao 4.x") << TableKind::Taobao4;
    QTest::newRow("Taobao 5.x") << TableKind::Taobao5;
    QTest::newRow("Paipai") << TableKind::Paipai;
}

// "全部分类" writes the items of every visible category, also of those
// whose items were never converted to the layout (a Paipai import exported
// as Taobao, a Taobao one as Paipai), and 5.x works for it too.
void TstWriteCsvFile::allCategoriesConvertsEveryCategory()
{
    QFETCH(TableKind, layout);
    const int tb = addCategory(QStringLiteral("tb"));
    const int pp = addCategory(QStringLiteral("pp"));
    // false keeps this category's items out of an export of all categories.
    const int hidden = DoAccess::InsertCategory(*dm_, QStringLiteral("unfinished"), QString(), 0, false);
    // Every item has its master copy; only the Taobao one has a Taobao row.
    const qint64 b1 = insertRow(*dm_, QStringLiteral("BaseData"),
                                {{QStringLiteral("商品名称"), QStringLiteral("淘宝货")}, {QStringLiteral("cID"), tb}});
    addTaobaoRow(tb, {{QStringLiteral("宝贝名称"), QStringLiteral("淘宝货")}, {QStringLiteral("bID"), b1}});
    const qint64 b2 = insertRow(*dm_, QStringLiteral("BaseData"),
                                {{QStringLiteral("商品名称"), QStringLiteral("拍拍货")}, {QStringLiteral("cID"), pp}});
    insertRow(*dm_, QStringLiteral("PPData"),
              {{QStringLiteral("商品名称"), QStringLiteral("拍拍货")}, {QStringLiteral("bID"), b2},
               {QStringLiteral("cID"), pp}, {QStringLiteral("选择"), 0}});
    insertRow(*dm_, QStringLiteral("BaseData"),
              {{QStringLiteral("商品名称"), QStringLiteral("半途")}, {QStringLiteral("cID"), hidden}});

    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("all.csv"));
    o.layout = layout;
    QString message;
    QVERIFY2(write(o, &message), qPrintable(message));
    const QByteArray bytes = ReadAll(o.filePath);
    QVERIFY(bytes.contains(le(QStringLiteral("淘宝货"))));
    QVERIFY(bytes.contains(le(QStringLiteral("拍拍货"))));
    QVERIFY(!bytes.contains(le(QStringLiteral("半途"))));
    QCOMPARE(rowCount(*dm_, QStringLiteral("BabyNewData")), 0);
}

// A description path that names a folder gives an empty text cell, "", and the export succeeds. An
// unreadable file, by contrast, fails the run.
void TstWriteCsvFile::descriptionPathNamingAFolderIsEmpty()
{
    const int c = addCategory();
    QDir().mkpath(DescStoreDir() + QStringLiteral("adir.htm"));
    addTaobaoRow(c, {{QStringLiteral("宝贝描述"), DescStoreDir() + QStringLiteral("adir.htm")}});
    CsvWriteOptions o;
    o.filePath = out(QStringLiteral("t.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    QVERIFY(write(o));
    QCOMPARE(ReadAll(o.filePath), bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKind::Taobao4))) + le(taobao4Record(q({}))));
}

void TstWriteCsvFile::mergeRefusesAFileOfAnotherLayout_data()
{
    // The number is given to TableKindFromNumber. The row names show 0 for the generic layout, 1
    // for 4.x, 2 for 5.x and 3 for Paipai.
    QTest::addColumn<int>("existing"); // layout of the file on disk; -1 not a package
    QTest::addColumn<TableKind>("layout");   // layout being merged
    QTest::newRow("Paipai into 5.x") << 3 << TableKind::Taobao5;
    QTest::newRow("4.x into Paipai") << 1 << TableKind::Paipai;
    QTest::newRow("5.x into 4.x") << 2 << TableKind::Taobao4;
    QTest::newRow("generic into 4.x") << 0 << TableKind::Taobao4;
    QTest::newRow("into a file that is no package") << -1 << TableKind::Taobao4;
}

// A merge into a package of another layout, or into a file that is no package, is refused and
// leaves the file unchanged. Both a BabyData and a BaseData row exist, so every layout has rows to
// write and the refusal is not the no-rows failure.
void TstWriteCsvFile::mergeRefusesAFileOfAnotherLayout()
{
    QFETCH(int, existing);
    QFETCH(TableKind, layout);
    const int c = addCategory();
    addTaobaoRow(c);
    insertRow(*dm_, QStringLiteral("BaseData"), {{QStringLiteral("商品名称"), QStringLiteral("n")}, {QStringLiteral("cID"), c}});
    const QString path = out(QStringLiteral("m.csv"));
    const QByteArray before = existing < 0 ? QByteArray("plain text\r\n")
                                           : bom() + le(CsvHeaderBlock(*CsvLayoutOf(TableKindFromNumber(existing))));
    WriteAll(path, before);
    CsvWriteOptions o;
    o.filePath = path;
    o.layout = layout;
    o.categoryIds = {c};
    o.existingChoice = efMerge;
    QString message;
    QVERIFY(!write(o, &message));
    QVERIFY2(message.contains(QStringLiteral("不能把记录合并")), qPrintable(message));
    // The refusal comes before anything is appended.
    QCOMPARE(ReadAll(path), before);
}

// One bar is shared across two writes. Maximum is reset to each file's row count, while Position
// keeps counting from the previous file. So the second text reads 3/1: position three over a
// maximum of one.
void TstWriteCsvFile::progressCountsAcrossFiles()
{
    const int a = addCategory(QStringLiteral("A"));
    const int b = addCategory(QStringLiteral("B"));
    addTaobaoRow(a);
    addTaobaoRow(a);
    addTaobaoRow(b);
    RecordingBar bar;
    CsvWriteOptions o;
    o.layout = TableKind::Taobao4;
    o.progress = &bar;
    o.filePath = out(QStringLiteral("a.csv"));
    o.categoryIds = {a};
    QVERIFY(write(o));
    // Two rows in A give a maximum of 2.0, and the position reaches it.
    QCOMPARE(bar.Maximum(), 2.0);
    QCOMPARE(bar.Position(), 2.0);
    QCOMPARE(bar.Text(), QStringLiteral("当前/总数：2/2"));

    // One bar over the files of a plan: the position goes on counting.
    o.filePath = out(QStringLiteral("b.csv"));
    o.categoryIds = {b};
    QVERIFY(write(o));
    QCOMPARE(bar.Maximum(), 1.0);
    QCOMPARE(bar.Position(), 3.0);
    QCOMPARE(bar.Text(), QStringLiteral("当前/总数：3/1"));
    // One Breathe per row over both files: 2 + 1 = 3.
    QCOMPARE(bar.breaths, 3);
}

// Enough rows to pass the size at which collected records are written out:
// the pieces join without loss or repetition.
void TstWriteCsvFile::manyRowsInLargePieces()
{
    const int c = addCategory();
    const QString desc = descFile(QStringLiteral("{BIG}.htm"), QByteArray(3000, 'd'));
    {
        // One transaction, so the 600 inserts are committed once.
        TDm::Transaction tx(*dm_);
        for (int i = 0; i < 600; ++i)
            insertRow(*dm_, QStringLiteral("BaseData"),
                      {{QStringLiteral("商品名称"), QStringLiteral("n%1").arg(i, 4, 10, QChar(u'0'))},
                       {QStringLiteral("商品描述"), desc},
                       {QStringLiteral("cID"), c}});
        tx.Commit();
    }
    CsvWriteOptions o;
    o.layout = TableKind::Generic;
    o.filePath = out(QStringLiteral("big.csv"));
    o.categoryIds = {c};
    QVERIFY(write(o));
    const QByteArray bytes = ReadAll(o.filePath);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2),
                                            (bytes.size() - 2) / 2);
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The header plus 600 records. A record lost, repeated or split at a piece boundary changes
    // this count.
    QCOMPARE(lines.size(), 601);
    QStringList names;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // 26 TABs mean the 27 generic cells. A record joined with part of another would have more.
        QCOMPARE(lines.at(i).count(u'\t'), 26);
        names << lines.at(i).section(u'\t', 0, 0);
    }
    names.sort();
    for (int i = 0; i < 600; ++i)
        QCOMPARE(names.at(i), QStringLiteral("\"n%1\"").arg(i, 4, 10, QChar(u'0')));
    // 3 × 2^20 = 3,145,728 bytes, below the roughly 3.6 MB of descriptions alone, so every
    // description must have been inlined in full.
    QVERIFY(bytes.size() > (1 << 20) * 3);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstWriteCsvFile)
#include "tst_writecsvfile.moc"
