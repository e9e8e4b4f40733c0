// Recognition of a package before an import: the layout, or the one thing
// that keeps the file from being imported, with the system's message.
#include <QDir>
#include <QTest>

#include "import/packageprobe.h"
#include "importtestutil.h"
#include "testhome.h"

using importtest::Utf16Package;

// These three enums are registered as metatypes so that QTest::addColumn and QFETCH can carry them
// through the data table.
Q_DECLARE_METATYPE(PackageFamily)
Q_DECLARE_METATYPE(PackageKind)
Q_DECLARE_METATYPE(PackageProblem)

class TstPackageProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row names one of the files that probe() writes, the package family asked for, and the
    // kind, problem, message fragment and summary that ProbePackage is expected to give.
    void probe_data()
    {
        QTest::addColumn<QString>("file");     // under the test folder
        QTest::addColumn<PackageFamily>("family");
        QTest::addColumn<bool>("pictures");    // with its picture folder "pics" (missing)
        QTest::addColumn<PackageKind>("kind");
        QTest::addColumn<PackageProblem>("problem");
        QTest::addColumn<QString>("says");     // part of the message
        QTest::addColumn<QString>("summary");  // PackageProbeSummary

        // A asks for any family and K is the expected kind in every row where the file is not
        // recognised as a package.
        const auto A = PackageFamily::Any;
        const auto K = PackageKind::None;
        QTest::newRow("taobao 4") << "tb4.csv" << A << false << PackageKind::Taobao4 << PackageProblem::None
                                  << "" << "淘宝助理4.X格式";
        QTest::newRow("taobao 5, asked as taobao") << "tb5.csv" << PackageFamily::Taobao << false
                                                   << PackageKind::Taobao5 << PackageProblem::None << ""
                                                   << "淘宝助理5.X格式";
        QTest::newRow("paipai") << "pp.csv" << A << false << PackageKind::Paipai << PackageProblem::None << ""
                                << "拍拍助理格式";
        QTest::newRow("0 bytes") << "empty.csv" << A << false << K << PackageProblem::Empty << "是空文件"
                                 << "空文件";
        // A file holding only what Utf16Package writes for a bare line break counts as empty, just
        // like a file of zero bytes.
        QTest::newRow("byte-order mark only") << "bom.csv" << A << false << K << PackageProblem::Empty
                                              << "是空文件" << "空文件";
        QTest::newRow("utf-8") << "utf8.csv" << A << false << K << PackageProblem::Utf8
                               << "软件无法识别，可能不是标准格式。" << "UTF-8 文本，不是数据包";
        // The file starts with FE FF, the big-endian byte-order mark, so it gets its own problem
        // instead of being read as a package.
        QTest::newRow("utf-16 big-endian") << "be.csv" << A << false << K << PackageProblem::Utf16BigEndian
                                           << "软件无法识别" << "不是标准格式";
        QTest::newRow("garbage") << "garbage.csv" << A << false << K << PackageProblem::NotText
                                 << "软件无法识别" << "不是标准格式";
        QTest::newRow("utf-16, no assistant's header")
            << "other.csv" << A << false << K << PackageProblem::NotAPackage
            << "不是淘宝助理或拍拍助理格式，无法导入。" << "不是标准格式";
        // The Taobao-side message adds a line suggesting the Paipai import, while the reverse row
        // below expects no such suggestion.
        QTest::newRow("paipai asked as taobao")
            << "pp.csv" << PackageFamily::Taobao << false << K << PackageProblem::WrongKind
            << "不是淘宝助理格式，无法导入。\r\n\r\n请偿试使用拍拍助理格式导入！" << "不是淘宝助理格式";
        QTest::newRow("taobao asked as paipai")
            << "tb4.csv" << PackageFamily::Paipai << false << K << PackageProblem::WrongKind
            << "不是拍拍助理格式，无法导入。" << "不是拍拍助理格式";
        QTest::newRow("missing") << "nothing.csv" << A << false << K << PackageProblem::Missing
                                 << "当前导入文件不存在" << "文件不存在";
        // A directory named like the package gets its own problem but shares the message of a
        // missing file.
        QTest::newRow("a folder") << "folder.csv" << A << false << K << PackageProblem::Folder
                                  << "当前导入文件不存在" << "文件不存在";
        // The layout is known before the picture folder is looked at.
        QTest::newRow("no picture folder") << "tb4.csv" << A << true << PackageKind::Taobao4
                                           << PackageProblem::NoPictureFolder << "当前导入图片目录不存在"
                                           << "图片目录不存在";
        // When the file itself is not a package, that problem is reported instead of the missing
        // picture folder.
        QTest::newRow("no picture folder, not a package")
            << "utf8.csv" << A << true << K << PackageProblem::Utf8 << "软件无法识别" << "UTF-8 文本，不是数据包";
    }

    void probe()
    {
        QFETCH(QString, file);
        QFETCH(PackageFamily, family);
        QFETCH(bool, pictures);
        QFETCH(PackageKind, kind);
        QFETCH(PackageProblem, problem);
        QFETCH(QString, says);
        QFETCH(QString, summary);

        // Every row builds a fresh home with all fixtures, so no row depends on files left by
        // another.
        TestHome home;
        // Each generated package has two rows, in the assistant layout named by the first
        // argument.
        QVERIFY(MakePackage({"tb4", "2", home.Path(QStringLiteral("tb4.csv"))}));
        QVERIFY(MakePackage({"tb5", "2", home.Path(QStringLiteral("tb5.csv"))}));
        QVERIFY(MakePackage({"pp", "2", home.Path(QStringLiteral("pp.csv"))}));
        QVERIFY(WriteAll(home.Path(QStringLiteral("empty.csv")), QByteArray()));
        QVERIFY(WriteAll(home.Path(QStringLiteral("bom.csv")), Utf16Package(QStringLiteral("\r\n"))));
        QVERIFY(WriteAll(home.Path(QStringLiteral("utf8.csv")), "宝贝名称\t宝贝价格\r\n衬衫\t12\r\n"));
        // The length is passed explicitly because the embedded zero bytes would otherwise end the
        // literal early.
        QVERIFY(WriteAll(home.Path(QStringLiteral("be.csv")), QByteArray("\xFE\xFF\0a\0b", 6)));
        QVERIFY(WriteAll(home.Path(QStringLiteral("garbage.csv")), QByteArray("\x01\x02\xFF\x00\x80", 5)));
        QVERIFY(WriteAll(home.Path(QStringLiteral("other.csv")), Utf16Package(QStringLiteral("a\tb\r\n1\t2\r\n"))));
        // A folder is created under a file's name to exercise the Folder problem.
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("folder.csv"))));

        const QString path = home.Path(file);
        // The "pics" folder is never created, so passing its path always makes the picture folder
        // missing; an empty path leaves the picture check out.
        const PackageProbe p = ProbePackage(path, family, pictures ? home.Path(QStringLiteral("pics")) : QString());
        QCOMPARE(p.problem, problem);
        QCOMPARE(p.kind, kind);
        QCOMPARE(p.ok(), problem == PackageProblem::None);
        // An empty expectation requires no message at all; otherwise only the fragment must
        // appear, and the full message is printed on failure.
        if (says.isEmpty())
            QVERIFY(p.message.isEmpty());
        else
            QVERIFY2(p.message.contains(says), qPrintable(p.message));
        QCOMPARE(PackageProbeSummary(p), summary);
        // Only a Paipai package maps to the Paipai table; every other kind, including None and
        // Taobao5, is expected to map to Taobao4.
        QCOMPARE(ImportKindOfPackage(p.kind), p.kind == PackageKind::Paipai ? TableKind::Paipai : TableKind::Taobao4);
    }
};

// The probe needs no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TstPackageProbe)
#include "tst_packageprobe.moc"
