// A package written by the system, imported with its pictures and written
// again in the same layout, comes out byte for byte the same.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QTest>

#include "database/tdm.h"
#include "export/exportonecategory.h"
#include "import/importrun.h"
#include "testhome.h"

namespace {

// Imports `pkg` with its pictures into a new category and exports that
// category to `out` in `layout` with pictures beside it.
bool importThenExport(TDm &dm, const QString &pkg, const QString &out, TableKind layout, QString *msg)
{
    SingleImportOptions io;
    io.filePath = pkg;
    io.pictureDir = DefaultPictureDir(pkg);
    TableKind kind = GuessPackageKind(pkg);
    int target = 0;
    if (!RunSingleImport(dm, kind, io, &target, msg))
        return false;
    ExportOneOptions eo;
    eo.filePath = out;
    eo.layout = layout;
    eo.categoryIds = {target};
    eo.exportPictures = true;
    eo.imageFolderMode = 0;
    eo.separateDescriptions = true;
    return ExportOneCategory(dm, eo, msg);
}

// Relative path -> content hash of every file below a folder.
QMap<QString, QByteArray> folderContents(const QString &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir).relativeFilePath(path),
                     QCryptographicHash::hash(ReadAll(path), QCryptographicHash::Sha1));
    }
    return files;
}

} // namespace

class TstRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameBytesAgain_data()
    {
        QTest::addColumn<QString>("layoutName");
        QTest::addColumn<QStringList>("makeArgs");
        QTest::addColumn<int>("layout");
        QTest::newRow("Taobao 4.x") << "tb4" << QStringList() << 1;
        QTest::newRow("Taobao 4.x with 闪电发货") << "tb4-flash" << QStringList() << 1;
        QTest::newRow("Taobao 5.x") << "tb5" << QStringList() << 2;
        QTest::newRow("Paipai") << "pp" << QStringList() << 3;
        QTest::newRow("Paipai with description files") << "pp" << QStringList{"--detail-files"} << 3;
    }
    void sameBytesAgain()
    {
        QFETCH(QString, layoutName);
        QFETCH(QStringList, makeArgs);
        QFETCH(int, layout);
        TestHome home;
        const QString pkg = home.Path(QStringLiteral("in/pkg.csv"));
        QVERIFY(MakePackage(QStringList{layoutName, QStringLiteral("25"), pkg, QStringLiteral("--desc-bytes"),
                                        QStringLiteral("300")} + makeArgs));
        const QString first = home.Path(QStringLiteral("out1/first.csv"));
        const QString second = home.Path(QStringLiteral("out2/first.csv"));
        QString msg;
        {
            auto dm = home.OpenDb();
            QVERIFY2(importThenExport(*dm, pkg, first, layout, &msg), qPrintable(msg));
        }
        {
            // A second seller's database: a fresh application folder.
            TestHome other;
            auto dm = other.OpenDb();
            QVERIFY2(importThenExport(*dm, first, second, layout, &msg), qPrintable(msg));
        }
        const QByteArray a = ReadAll(first);
        const QByteArray b = ReadAll(second);
        QVERIFY(a.size() > 1000);
        if (a != b) {
            qsizetype i = 0;
            while (i < a.size() && i < b.size() && a[i] == b[i])
                ++i;
            QFAIL(qPrintable(QStringLiteral("files differ at byte %1: ...%2... vs ...%3...")
                                 .arg(i)
                                 .arg(QString::fromUtf16(reinterpret_cast<const char16_t *>(a.constData() + (i & ~1)),
                                                         qMin<qsizetype>(40, (a.size() - (i & ~1)) / 2)))
                                 .arg(QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData() + (i & ~1)),
                                                         qMin<qsizetype>(40, (b.size() - (i & ~1)) / 2)))));
        }
        const auto picsA = folderContents(home.Path(QStringLiteral("out1/first")));
        const auto picsB = folderContents(home.Path(QStringLiteral("out2/first")));
        QVERIFY(!picsA.isEmpty());
        QCOMPARE(picsA.keys(), picsB.keys());
        QCOMPARE(picsA, picsB);
    }
};

QTEST_GUILESS_MAIN(TstRoundTrip)
#include "tst_roundtrip.moc"
