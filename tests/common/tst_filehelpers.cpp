/*
 * Tests the helpers around import and export files: progress captions and the default CSV name,
 * the image and description stores, the check for plain local file names, copying image lists both
 * ways, replacing a file by a copy, unique description paths, saving and loading GB-encoded
 * description files, small text helpers, choosing an image folder and telling a detail cell's path
 * from inline text. Tests that touch files build a TestHome first, and the store paths are
 * expected under that home. The expected strings hold the format rules: which extension each
 * direction reads and writes, how names are made unique, and how quotes and line ends change
 * between memory and disk.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "common/codec.h"
#include "common/filehelpers.h"
#include "testhome.h"

class TstFileHelpers : public QObject {
    Q_OBJECT

private slots:
    void captionsAndDefaultName();
    void stores();
    void safeLocalName_data();
    void safeLocalName();
    void copyImageListImport();
    void copyImageListExport();
    void copyImageListSkipsUnsafeNames();
    void copyFileReplacing();
    void uniqueDescPath();
    void saveDescription();
    void saveDescriptionError();
    void loadDescription();
    void textHelpers();
    void imageFolderFor();
    void classifyDetailPath_data();
    void classifyDetailPath();
    void classifyLongInlineText();
};

void TstFileHelpers::captionsAndDefaultName()
{
    QCOMPARE(ProgressCaption(true), QStringLiteral("正在导入数据..."));
    QCOMPARE(ProgressCaption(false), QStringLiteral("正在导出数据..."));
    const QDateTime at(QDate(2013, 5, 7), QTime(9, 4, 31));
    // Without a given name the default is "download" plus the year, month, day, hour and minute of
    // the time, seconds dropped; a given name comes back as it is.
    QCOMPARE(DefaultExportFileName(QString(), at), QStringLiteral("download201305070904.csv"));
    QCOMPARE(DefaultExportFileName(QStringLiteral("x.csv"), at), QStringLiteral("x.csv"));
}

void TstFileHelpers::stores()
{
    TestHome home;
    QCOMPARE(ImageStoreDir(), home.Path(QStringLiteral("images/")));
    QCOMPARE(DescStoreDir(), home.Path(QStringLiteral("desc/")));
    // Asking for a store path creates its folder.
    QVERIFY(QFileInfo(home.Path(QStringLiteral("images"))).isDir());
    QVERIFY(QFileInfo(home.Path(QStringLiteral("desc"))).isDir());
}

void TstFileHelpers::safeLocalName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "abc.jpg" << true;
    QTest::newRow("chinese") << "图片 1.gif" << true;
    // Dots inside a name are fine; an empty name, . or .. as the whole name, a separator of either
    // kind, a drive prefix or a control character make it unsafe.
    QTest::newRow("dots inside") << "a..b.jpg" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("parent slash") << "../x.jpg" << false;
    QTest::newRow("parent backslash") << "..\\x.jpg" << false;
    QTest::newRow("subfolder") << "a/b.jpg" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive") << "C:\\x.jpg" << false;
    QTest::newRow("drive relative") << "C:x.jpg" << false;
    QTest::newRow("control") << QStringLiteral("a\nb") << false;
}

void TstFileHelpers::safeLocalName()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(IsSafeLocalName(name), safe);
}

void TstFileHelpers::copyImageListImport()
{
    TestHome home;
    const QString src = home.Path(QStringLiteral("pkg"));
    const QString dst = home.Path(QStringLiteral("store/deep"));
    QVERIFY(WriteAll(src + QStringLiteral("/a.tbi"), "AAA"));
    QVERIFY(WriteAll(dst + QStringLiteral("/b.jpg"), "old b"));
    // Importing copies name.tbi from the package to name.jpg in the store and returns the path of
    // the last file copied: a.jpg, since b has no source.
    const QString last = CopyImageList({QStringLiteral("a"), QStringLiteral("b")}, src, dst, true);
    QCOMPARE(last, dst + QStringLiteral("/a.jpg"));
    QCOMPARE(ReadAll(dst + QStringLiteral("/a.jpg")), QByteArray("AAA"));
    // The target is deleted before the copy, so a missing source leaves none.
    QVERIFY(!QFileInfo::exists(dst + QStringLiteral("/b.jpg")));
    // Nothing copied gives an empty result.
    QVERIFY(CopyImageList({QStringLiteral("zz")}, src, dst, true).isEmpty());
}

void TstFileHelpers::copyImageListExport()
{
    TestHome home;
    const QString store = home.Path(QStringLiteral("images"));
    const QString out = home.Path(QStringLiteral("out"));
    QVERIFY(WriteAll(store + QStringLiteral("/j.jpg"), "J"));
    QVERIFY(WriteAll(store + QStringLiteral("/j.gif"), "not this"));
    QVERIFY(WriteAll(store + QStringLiteral("/g.gif"), "G"));
    QVERIFY(WriteAll(out + QStringLiteral("/g.tbi"), "old"));
    // Exporting takes name.jpg when it exists, else name.gif, and writes name.tbi, replacing an
    // old one.
    const QString last = CopyImageList({QStringLiteral("j"), QStringLiteral("g")}, store, out, false);
    QCOMPARE(last, out + QStringLiteral("/g.tbi"));
    QCOMPARE(ReadAll(out + QStringLiteral("/j.tbi")), QByteArray("J"));
    QCOMPARE(ReadAll(out + QStringLiteral("/g.tbi")), QByteArray("G"));
}

void TstFileHelpers::copyImageListSkipsUnsafeNames()
{
    TestHome home;
    const QString src = home.Path(QStringLiteral("pkg/inner"));
    const QString dst = home.Path(QStringLiteral("store"));
    QVERIFY(WriteAll(home.Path(QStringLiteral("pkg/secret.tbi")), "S"));
    QVERIFY(WriteAll(src + QStringLiteral("/ok.tbi"), "OK"));
    // "../secret" and the absolute path fail the name check and are skipped, so the store holds
    // only ok.jpg.
    const QString last = CopyImageList(
        {QStringLiteral("../secret"), QStringLiteral("ok"), home.Path(QStringLiteral("pkg/secret"))},
        src, dst, true);
    QCOMPARE(last, dst + QStringLiteral("/ok.jpg"));
    QCOMPARE(QDir(dst).entryList(QDir::Files), QStringList{QStringLiteral("ok.jpg")});
    QVERIFY(!QFileInfo::exists(home.Path(QStringLiteral("secret.jpg"))));
}

void TstFileHelpers::copyFileReplacing()
{
    TestHome home;
    const QString src = home.Path(QStringLiteral("a.txt"));
    // The folders x/y don't exist yet; the copy makes them.
    const QString dst = home.Path(QStringLiteral("x/y/b.txt"));
    QVERIFY(WriteAll(src, "new"));
    QCOMPARE(CopyFileReplacing(src, dst), dst);
    QCOMPARE(ReadAll(dst), QByteArray("new"));
    QVERIFY(WriteAll(dst, "older"));
    QCOMPARE(CopyFileReplacing(src, dst), dst);
    QCOMPARE(ReadAll(dst), QByteArray("new"));
    // A missing source gives an empty result and leaves no file at the target, removing the copy
    // made before.
    QVERIFY(CopyFileReplacing(home.Path(QStringLiteral("missing")), dst).isEmpty());
    QVERIFY(!QFileInfo::exists(dst));
}

void TstFileHelpers::uniqueDescPath()
{
    TestHome home;
    const QString desc = home.Path(QStringLiteral("desc/"));
    QCOMPARE(UniqueDescPath(QStringLiteral("a.htm")), desc + QStringLiteral("a.htm"));
    QVERIFY(WriteAll(desc + QStringLiteral("a.htm"), "x"));
    // Each clash adds the next digit before the extension, keeping the earlier ones: a0, a01,
    // a012; a name without extension gets them at its end.
    QCOMPARE(UniqueDescPath(QStringLiteral("a.htm")), desc + QStringLiteral("a0.htm"));
    QVERIFY(WriteAll(desc + QStringLiteral("a0.htm"), "x"));
    QCOMPARE(UniqueDescPath(QStringLiteral("a.htm")), desc + QStringLiteral("a01.htm"));
    QVERIFY(WriteAll(desc + QStringLiteral("a01.htm"), "x"));
    QCOMPARE(UniqueDescPath(QStringLiteral("a.htm")), desc + QStringLiteral("a012.htm"));
    QVERIFY(WriteAll(desc + QStringLiteral("noext"), "x"));
    QCOMPARE(UniqueDescPath(QStringLiteral("noext")), desc + QStringLiteral("noext0"));
}

void TstFileHelpers::saveDescription()
{
    TestHome home;
    // error starts filled so the test shows that a successful save clears it.
    QString error = QStringLiteral("stale");
    const QString text = QStringLiteral("<p class=\"\"a\"\">宝贝 €</p>\r\n第二行");
    const QString path = SaveDescriptionFile(text, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(path).absolutePath() + u'/', home.Path(QStringLiteral("desc/")));
    static const QRegularExpression name(
        QStringLiteral(R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}\.htm$)"));
    QVERIFY2(name.match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
    // The saved file holds the text with doubled quotes made single, encoded as GB, with CRLF
    // appended.
    const QByteArray expected =
        Codec::ToGb(QStringLiteral("<p class=\"a\">宝贝 €</p>\r\n第二行")) + "\r\n";
    QCOMPARE(ReadAll(path), expected);
    // Loading joins the lines and doubles the quotes again.
    QCOMPARE(LoadDescriptionFile(path, &error), QStringLiteral("<p class=\"\"a\"\">宝贝 €</p>第二行"));
    QVERIFY(error.isEmpty());
    const QString second = SaveDescriptionFile(QStringLiteral("two"), &error);
    // A second save gets a new name instead of the first file.
    QVERIFY(second != path);
    QCOMPARE(ReadAll(second), QByteArray("two\r\n"));
}

void TstFileHelpers::saveDescriptionError()
{
    TestHome home;
    // A file where the store folder should be: nothing can be written.
    QVERIFY(WriteAll(home.Path(QStringLiteral("desc")), "in the way"));
    QString error;
    // The returned path is not checked; only the error text must be set.
    SaveDescriptionFile(QStringLiteral("x"), &error);
    QVERIFY(!error.isEmpty());
}

void TstFileHelpers::loadDescription()
{
    TestHome home;
    QString error = QStringLiteral("stale");
    // A missing file gives empty text and clears the error instead of reporting it.
    QCOMPARE(LoadDescriptionFile(home.Path(QStringLiteral("none.htm")), &error), QString());
    QVERIFY(error.isEmpty());
    const QString p = home.Path(QStringLiteral("three.htm"));
    QVERIFY(WriteAll(p, Codec::ToGb(QStringLiteral("一\r\n\"二\"\n三\r\n"))));
    // Lines ending in CRLF or LF are joined with nothing between, and each quote is doubled.
    QCOMPARE(LoadDescriptionFile(p, &error), QStringLiteral("一\"\"二\"\"三"));
    QVERIFY(error.isEmpty());
}

void TstFileHelpers::textHelpers()
{
    // ExtensionIs compares the text after the last dot of the file name without regard to case, so
    // a dot in a folder name doesn't count and .html is not .htm.
    QVERIFY(ExtensionIs(QStringLiteral("a.HTM"), QStringLiteral(".htm")));
    QVERIFY(ExtensionIs(QStringLiteral("d/x.y/a.csv"), QStringLiteral(".CSV")));
    QVERIFY(!ExtensionIs(QStringLiteral("x.y/a"), QStringLiteral(".y/a")));
    QVERIFY(!ExtensionIs(QStringLiteral("a.html"), QStringLiteral(".htm")));
    // StartsWithText and EndsWithText take the affix first and the text second, and compare
    // case-sensitively.
    QVERIFY(StartsWithText(QStringLiteral("ab"), QStringLiteral("abc")));
    QVERIFY(!StartsWithText(QStringLiteral("AB"), QStringLiteral("abc")));
    QVERIFY(EndsWithText(QStringLiteral("bc"), QStringLiteral("abc")));
    QVERIFY(!EndsWithText(QStringLiteral("abcd"), QStringLiteral("abc")));
    QCOMPARE(StripPrefix(QStringLiteral("ab"), QStringLiteral("abc")), QStringLiteral("c"));
    // StripPrefix and StripSuffix return the text unchanged when the affix isn't there.
    QCOMPARE(StripPrefix(QStringLiteral("x"), QStringLiteral("abc")), QStringLiteral("abc"));
    QCOMPARE(StripSuffix(QStringLiteral("_子目录"), QStringLiteral("宝贝_子目录")), QStringLiteral("宝贝"));
    QCOMPARE(StripSuffix(QStringLiteral("_子目录"), QStringLiteral("宝贝")), QStringLiteral("宝贝"));
}

void TstFileHelpers::imageFolderFor()
{
    TestHome home;
    const QString folder = home.Path(QStringLiteral("csv"));
    // With ifSameName and the fourth argument true the path is folder/a.csv and nothing is
    // created; with false the extension is dropped and that folder is made.
    QCOMPARE(ImageFolderFor(ifSameName, folder, QString(), true, QStringLiteral("a.csv")),
             folder + QStringLiteral("/a.csv"));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/a.csv")));
    const QString same = ImageFolderFor(ifSameName, folder, QString(), false, QStringLiteral("a.csv"));
    QCOMPARE(same, folder + QStringLiteral("/a"));
    QVERIFY(QFileInfo(same).isDir());
    QCOMPARE(ImageFolderFor(ifImages, folder, QString(), false, QStringLiteral("a.csv")),
             folder + QStringLiteral("/images"));
    QCOMPARE(ImageFolderFor(ifGiven, folder, QStringLiteral("/given"), false, QStringLiteral("a.csv")),
             QStringLiteral("/given"));
    // The mode value 7 gives the given folder, as ifGiven does.
    QCOMPARE(ImageFolderFor(7, folder, QStringLiteral("/given"), true, QStringLiteral("a.csv")),
             QStringLiteral("/given"));
}

void TstFileHelpers::classifyDetailPath_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("kind");
    // 1 is an absolute path, drive or root, to a .htm or .html file; 2 a bare file name with that
    // extension; 0 anything else, which is inline text.
    QTest::newRow("drive html") << R"(D:\data\desc\x.html)" << 1;
    QTest::newRow("drive htm") << R"(c:\x.htm)" << 1;
    QTest::newRow("root path") << "/home/seller/desc/x.htm" << 1;
    QTest::newRow("root path html") << "/x.html" << 1;
    QTest::newRow("bare htm") << "x.htm" << 2;
    QTest::newRow("bare chinese html") << "宝贝 详情.html" << 2;
    QTest::newRow("markup") << "<p>a</p>" << 0;
    QTest::newRow("relative with folder") << R"(data\x.htm)" << 0;
    QTest::newRow("relative slash") << "data/x.htm" << 0;
    QTest::newRow("parent") << "../x.htm" << 0;
    QTest::newRow("other ext") << "x.txt" << 0;
    // Only the lower-case extensions count.
    QTest::newRow("upper ext") << "x.HTM" << 0;
    QTest::newRow("empty") << "" << 0;
    // A character such as "*" in a drive path makes it inline text.
    QTest::newRow("bad char in drive path") << R"(D:\a*b\x.htm)" << 0;
}

void TstFileHelpers::classifyDetailPath()
{
    QFETCH(QString, cell);
    QFETCH(int, kind);
    QCOMPARE(ClassifyDetailPath(cell), kind);
}

void TstFileHelpers::classifyLongInlineText()
{
    // Long plain text without any excluded character, as inline
    // descriptions are: inline text, and found without runaway backtracking.
    QCOMPARE(ClassifyDetailPath(QString(20000, u'a') + QStringLiteral(" end")), 0);
    QCOMPARE(ClassifyDetailPath(QString(20000, u'a') + QStringLiteral(".htm")), 2);
    // A drive prefix followed by thousands of backslashes is no path either.
    QCOMPARE(ClassifyDetailPath(QStringLiteral("D:") + QString(5000, u'\\') + QStringLiteral("a")), 0);
}

QTEST_GUILESS_MAIN(TstFileHelpers)
#include "tst_filehelpers.moc"
