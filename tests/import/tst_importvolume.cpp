#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "common/progress.h"
#include "database/tdm.h"
#include "import/importcsv.h"
#include "testhome.h"

// A large package imported once, for measuring time and peak memory by hand:
//   FW_IMPORT_ROWS=100000 /usr/bin/time -v tst_importvolume
// Skipped when FW_IMPORT_ROWS is not set. FW_IMPORT_PACKAGE may name an
// existing tb4 package (its pictures in the folder named like it);
// FW_IMPORT_NO_PICTURES leaves the pictures out.
class TstImportVolume : public QObject {
    Q_OBJECT

private slots:
    void largePackage();
};

namespace {
qint64 peakResidentKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
} // namespace

void TstImportVolume::largePackage()
{
    const int rows = qEnvironmentVariableIntValue("FW_IMPORT_ROWS");
    if (rows <= 0)
        QSKIP("set FW_IMPORT_ROWS to run");
    TestHome home;
    QString path = qEnvironmentVariable("FW_IMPORT_PACKAGE");
    if (path.isEmpty()) {
        path = home.Path(QStringLiteral("big/pkg.csv"));
        QVERIFY(MakePackage({QStringLiteral("tb4"), QString::number(rows), path}));
    }
    auto dm = home.OpenDb();
    ImportFileOptions o;
    o.filePath = path;
    o.targetCategory = 1;
    o.importPictures = !qEnvironmentVariableIsSet("FW_IMPORT_NO_PICTURES");
    o.pictureSourceDir = path.left(path.lastIndexOf(u'.'));
    o.pictureStoreDir = home.Path(QStringLiteral("images"));
    QDir().mkpath(o.pictureStoreDir);
    SilentProgress progress;
    o.progress = &progress;
    TableKind kind = TableKind::Taobao4;
    QString message;
    const qint64 before = peakResidentKb();
    QElapsedTimer t;
    t.start();
    QVERIFY2(ImportCsvFile(*dm, kind, o, &message), qPrintable(message));
    const double secs = t.elapsed() / 1000.0;
    const int stored = dm->Scalar(QStringLiteral("SELECT COUNT(*) FROM BabyData")).toInt();
    qInfo("%d rows in %.1f s (%.0f rows/s); peak resident %lld kB before, %lld kB after",
          stored, secs, stored / secs, before, peakResidentKb());
    QCOMPARE(stored, rows);
}

QTEST_GUILESS_MAIN(TstImportVolume)
#include "tst_importvolume.moc"
