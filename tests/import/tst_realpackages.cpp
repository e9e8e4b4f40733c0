// Packages written by the real Taobao assistant 5.x, imported as they are.
// They may not be copied into the repository: they live in the shared folder
// beside it (fixtures/real). Without that folder the program skips, naming
// it, and exits with 77, which CTest shows as a skip rather than a pass; with
// FW_REQUIRE_REAL_PACKAGES set (CI) a missing folder fails instead. The
// traits these files taught us are tested in every clone on packages of our
// own (tst_importcsv, tests/import/packages).
#include <QDir>
#include <QTest>

#include "common/codec.h"
#include "common/progress.h"
#include "database/tdm.h"
#include "import/importcsv.h"
#include "importtestutil.h"
#include "testhome.h"

using namespace importtest;

class TstRealPackages : public QObject {
    Q_OBJECT
public:
    bool skipped = false;

private:
    std::unique_ptr<TestHome> home_;
    std::unique_ptr<TDm> dm_;

    // The folder of real packages, or empty after reporting it missing.
    QString realDir(const QString &name)
    {
        const QString dir = SharedDir() + QStringLiteral("/fixtures/real/") + name;
        if (QFileInfo(dir).isDir())
            return dir + u'/';
        const QString why = QStringLiteral("real packages not present: %1 is missing").arg(dir);
        if (qEnvironmentVariableIsSet("FW_REQUIRE_REAL_PACKAGES"))
            QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        else
            QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
        skipped = true;
        return QString();
    }

    // Imports a package as Taobao into category `cID`; pictures are looked
    // for in a folder that does not exist, so only their names are recorded.
    // Returns the failure message, empty on success.
    QString import(const QString &path, int cID, TableKind *kind)
    {
        ImportFileOptions o;
        o.filePath = path;
        o.targetCategory = cID;
        o.importPictures = true;
        o.pictureSourceDir = home_->Path(QStringLiteral("nopics"));
        o.pictureStoreDir = home_->Path(QStringLiteral("images"));
        QDir().mkpath(o.pictureStoreDir);
        SilentProgress progress;
        o.progress = &progress;
        *kind = TableKind::Taobao4;
        QString message;
        if (!ImportCsvFile(*dm_, *kind, o, &message))
            return message.isEmpty() ? QStringLiteral("failed") : message;
        return QString();
    }

    QList<QVariantHash> rowsOf(int cID)
    {
        QList<QVariantHash> rows;
        for (const QVariantHash &r : Rows(*dm_, QStringLiteral("BabyNewData")))
            if (r[QStringLiteral("cID")].toInt() == cID)
                rows << r;
        return rows;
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

    // 60 and 63 columns, an unreadable Chinese header line, LF line ends.
    void templatesOfOneShop()
    {
        const QString dir = realDir(QStringLiteral("taobao5_tbtool"));
        if (dir.isEmpty())
            return;
        struct Item {
            QString title;
            double price;
            QStringList pictures;
        };
        const QHash<QString, QList<Item>> expected{
            {QStringLiteral("akasugu_baobeiTemplate.csv"), {{QStringLiteral("日本直邮代购 Akasugu"), 0, {}}}},
            {QStringLiteral("earphone_baobeiTemplate.csv"), {{QStringLiteral("erji"), 0, {}}}},
            {QStringLiteral("earphone_baobeiTemplate_.csv"), {{QStringLiteral("dd"), 0.99, {}}}},
            {QStringLiteral("manga_baobeiTemplate.csv"),
             {{QStringLiteral("日文原版漫画"), 0, {QStringLiteral("7d52d85d905b502b40354795ba5be16b")}}}},
            {QStringLiteral("montBell_baobeiTemplate.csv"), {{QStringLiteral("日本代购"), 1000, {}}}},
            {QStringLiteral("shaver_baobeiTemplate.csv"), {{QStringLiteral("shaver"), 0, {}}}},
            {QStringLiteral("shaver_baobeiTemplate__.csv"),
             {{QStringLiteral("日本直邮/Panasonic/松下 ES-ST39/往復式/电动剃须刀/包邮"), 649,
               {QStringLiteral("6932804c057b9ab26e7b92d6d0fbc79f"), QStringLiteral("62e64e4fe1c7b39cae4447ae2ed14d7a")}}}},
            {QStringLiteral("test.csv"),
             {{QStringLiteral("test-速干T恤"), 88, {}}, {QStringLiteral("test-软壳衣"), 88, {}},
              {QStringLiteral("test-抓绒衣"), 88, {}}, {QStringLiteral("test-冲锋衣"), 88, {}}}},
            {QStringLiteral("yonex_badmin_pad_baobeiTemplate.csv"), {{QStringLiteral("Yonex羽毛球Tempalte"), 152, {}}}},
        };
        const QStringList files = QDir(dir).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), expected.size());
        int cID = 100;
        for (const QString &f : files) {
            TableKind kind = TableKind::Taobao4;
            const QString message = import(dir + f, ++cID, &kind);
            QVERIFY2(message.isEmpty(), qPrintable(f + u' ' + message));
            QCOMPARE(kind, TableKind::Taobao5);
            const QList<QVariantHash> rows = rowsOf(cID);
            const QList<Item> items = expected.value(f);
            QCOMPARE(rows.size(), items.size());
            for (int i = 0; i < items.size(); ++i) {
                QCOMPARE(rows[i][QStringLiteral("宝贝名称")].toString(), items[i].title);
                QCOMPARE(rows[i][QStringLiteral("宝贝价格")].toDouble(), items[i].price);
                for (int k = 0; k < 5; ++k) {
                    const QVariant v = rows[i][QStringLiteral("图片%1").arg(k + 1)];
                    if (k < items[i].pictures.size())
                        QCOMPARE(v.toString(), items[i].pictures[k]);
                    else
                        QVERIFY(v.isNull());
                }
                // Float garbage in the fee columns is still a number.
                QVERIFY(!rows[i][QStringLiteral("平邮")].isNull());
            }
        }
        // The long HTML description with its line breaks and doubled quotes.
        const QVariant desc = dm_->Scalar(QStringLiteral("SELECT 宝贝描述 FROM BabyNewData WHERE 宝贝价格 = 649"));
        const QString html = Codec::FromGb(ReadAll(home_->Path(desc.toString())));
        QVERIFY2(html.size() > 4000, qPrintable(desc.toString()));
        QVERIFY(!html.contains(QStringLiteral("\"\"")));
        QVERIFY(html.count(u'\n') >= 100);
    }

    // 67 columns with both header lines readable, LF line ends.
    void shopOf67Columns()
    {
        const QString dir = realDir(QStringLiteral("taobao5_67col"));
        if (dir.isEmpty())
            return;
        TableKind kind = TableKind::Taobao4;
        const QString message = import(dir + QStringLiteral("shop_20200727.csv"), 5, &kind);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(kind, TableKind::Taobao5);
        const QList<QVariantHash> rows = rowsOf(5);
        QCOMPARE(rows.size(), 9);
        QList<double> prices;
        for (const QVariantHash &r : rows) {
            prices << r[QStringLiteral("宝贝价格")].toDouble();
            QVERIFY(!r[QStringLiteral("宝贝名称")].toString().isEmpty());
            QCOMPARE(r[QStringLiteral("数字ID")].toString().size(), 12);
        }
        QCOMPARE(prices, (QList<double>{198, 39, 32, 21, 29, 29, 19.9, 21, 9.9}));
        QCOMPARE(rows[0][QStringLiteral("数字ID")].toString(), QStringLiteral("621214984816"));
        QCOMPARE(rows[6][QStringLiteral("商家编码")].toString(), QStringLiteral("00240裤M24片"));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TstRealPackages test;
    const int failures = QTest::qExec(&test, argc, argv);
    return failures == 0 && test.skipped ? 77 : failures;
}

#include "tst_realpackages.moc"
