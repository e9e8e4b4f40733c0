// A large export: rows with 2 KB descriptions and three pictures each are
// written in bounded memory. FW_EXPORT_VOLUME_ROWS sets the number of rows
// (default 3000; the figure to meet is 100000 rows under 150 MB; a run that
// large needs QTEST_FUNCTION_TIMEOUT raised, for its setup alone).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <sys/resource.h>

#include "common/filehelpers.h"
#include "common/progress.h"
#include "database/doaccess_category.h"
#include "database/tdm.h"
#include "export/writecsvfile.h"
#include "testhome.h"

namespace {

qint64 peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Sets the high-water mark back to the current size where the system allows.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace

class TstExportVolume : public QObject {
    Q_OBJECT

private slots:
    void manyRowsBoundedMemory();
};

void TstExportVolume::manyRowsBoundedMemory()
{
    const int rows = qEnvironmentVariableIsSet("FW_EXPORT_VOLUME_ROWS")
                         ? qEnvironmentVariableIntValue("FW_EXPORT_VOLUME_ROWS")
                         : 3000;
    TestHome home;
    auto dm = home.OpenDb();
    const int c = DoAccess::InsertCategory(*dm, QStringLiteral("A"), QString(), 0, true);

    const QString descDir = DescStoreDir();
    const QString imgDir = ImageStoreDir();
    const QByteArray desc = QByteArray("<p>\"quoted\"\t") + QByteArray(2000, 'd') + "</p>\r\n";
    {
        TDm::Transaction tx(*dm);
        QSqlQuery ins(dm->Adc());
        QVERIFY(ins.prepare(QStringLiteral(
            "INSERT INTO BabyData(宝贝名称, 宝贝价格, 宝贝数量, 宝贝描述, 新图片, \"cID\", 选择) "
            "VALUES(?, ?, ?, ?, ?, ?, 0)")));
        for (int i = 0; i < rows; ++i) {
            const QString d = descDir + QStringLiteral("{%1}.htm").arg(i);
            WriteAll(d, desc);
            QString pics;
            for (int k = 0; k < 3; ++k) {
                const QString n = QStringLiteral("p%1_%2").arg(i).arg(k);
                WriteAll(imgDir + n + QStringLiteral(".jpg"), "jpeg-bytes");
                pics += n + QStringLiteral(":0:%1:|;").arg(k);
            }
            ins.addBindValue(QStringLiteral("宝贝 %1").arg(i));
            ins.addBindValue(12.5);
            ins.addBindValue(i);
            ins.addBindValue(d);
            ins.addBindValue(pics);
            ins.addBindValue(c);
            QVERIFY(ins.exec());
        }
        ins.finish();
        tx.Commit();
    }

    // Without pictures: the writer alone, descriptions inlined.
    {
        CsvWriteOptions o;
        o.filePath = home.Path(QStringLiteral("out/plain.csv"));
        o.layout = TableKind::Taobao4;
        o.categoryIds = {c};
        QElapsedTimer t;
        t.start();
        QString message;
        QVERIFY2(WriteCsvFile(*dm, o, &message), qPrintable(message));
        const qint64 ms = std::max<qint64>(1, t.elapsed());
        qInfo("without pictures: %d rows in %lld ms (%lld rows/s)", rows, ms, qint64(rows) * 1000 / ms);
    }

    resetPeak();
    const qint64 before = peakRssKb();
    SilentProgress bar;
    CsvWriteOptions o;
    o.filePath = home.Path(QStringLiteral("out/big.csv"));
    o.layout = TableKind::Taobao4;
    o.categoryIds = {c};
    o.exportPictures = true;
    o.pictureFolder = home.Path(QStringLiteral("out/big"));
    o.progress = &bar;
    QElapsedTimer t;
    t.start();
    QString message;
    QVERIFY2(WriteCsvFile(*dm, o, &message), qPrintable(message));
    const qint64 ms = std::max<qint64>(1, t.elapsed());
    const qint64 peak = peakRssKb();

    QCOMPARE(bar.Position(), double(rows));
    QCOMPARE(QDir(o.pictureFolder).entryList(QDir::Files).size(), rows * 3);
    QVERIFY(QFileInfo(o.filePath).size() > qint64(rows) * 4000);
    qInfo("with pictures: %d rows in %lld ms (%lld rows/s); peak RSS %lld MB (%lld MB before the export)", rows, ms,
          qint64(rows) * 1000 / ms, peak / 1024, before / 1024);
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed memory in quarantine and adds its
    // shadow: the figure says nothing about the writer there.
    QSKIP("memory is not measured under the address sanitizer");
#else
    QVERIFY2(peak < 150 * 1024, qPrintable(QStringLiteral("peak RSS %1 MB").arg(peak / 1024)));
#endif
}

QTEST_GUILESS_MAIN(TstExportVolume)
#include "tst_exportvolume.moc"
