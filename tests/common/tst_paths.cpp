/*
 * Checks the helpers that place the settings folder and the list files under the home folder, hand
 * out one shared string list per list file, make folders on demand, and split paths into name,
 * folder and base. TestHome gives each test its own home, and Dir() returns it with a trailing
 * separator, so paths are built by plain concatenation. Functions that take a bool create the
 * settings folder only when it is true. ListFileName and SharedList are indexed by the ListFile
 * enumeration, and the name table below must have kListFileCount entries.
 */
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "common/listfiles.h"
#include "common/paths.h"
#include "testhome.h"

using namespace Qt::StringLiterals;

class TstPaths : public QObject {
    Q_OBJECT

private slots:
    void settingsDirCreatedOnlyOnRequest();
    void listFiles_data();
    void listFiles();
    void sharedListsLiveOnce();
    void forceDirs();
    void nameParts_data();
    void nameParts();
};

void TstPaths::settingsDirCreatedOnlyOnRequest()
{
    TestHome home;
    const QString dir = home.Dir() + u"settings"_s;
    // With false the path is only computed, and the folder still does not exist afterwards.
    QCOMPARE(GetSettingsDir(false), dir);
    QCOMPARE(GetSettingsFile(false), dir + u"/settings.ini"_s);
    QCOMPARE(ListFilePath(ListFile::Address, false), dir + u"/AddressList.txt"_s);
    QVERIFY(!QFileInfo::exists(dir));
    // With true the folder is made, but the file itself is not.
    QCOMPARE(GetSettingsFile(true), dir + u"/settings.ini"_s);
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(!QFileInfo::exists(dir + u"/settings.ini"_s));
}

void TstPaths::listFiles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    const char *names[] = {
        "ImageFilterList.txt", "ImageDeleteList.txt", "PriceFilterList.txt",
        "SalePriceFilterList.txt", "NumberFilterList.txt", "SaleNumberFilterList.txt",
        "AddressList.txt", "PT1ReplaceList.txt", "PT2ReplaceList.txt", "TZ1ReplaceList.txt",
        "TZ2ReplaceList.txt", "TZ3ReplaceList.txt", "DelContentList.txt", "AddContentList.txt",
        "NewContentList.txt", "ZZ1ReplaceList.txt", "ZZ2ReplaceList.txt", "ImageChar1List.txt",
        "ImageChar2List.txt",
    };
    // Fails to compile if a list file is added to the enumeration without a name here.
    static_assert(sizeof names / sizeof *names == kListFileCount);
    for (int i = 0; i < kListFileCount; ++i)
        QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
}

void TstPaths::listFiles()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    TestHome home;
    const auto w = static_cast<ListFile>(which);
    QCOMPARE(ListFileName(w), name);
    // ListFilePath with true also makes the settings folder, as the next check shows.
    QCOMPARE(ListFilePath(w, true), home.Dir() + u"settings/"_s + name);
    QVERIFY(QFileInfo(home.Dir() + u"settings"_s).isDir());
}

void TstPaths::sharedListsLiveOnce()
{
    // SharedList returns a reference to one list per enumerator that lives across calls, so writes
    // through the reference last.
    QStringList &a = SharedList(ListFile::ZZ1Replace);
    a = QStringList{u"x"_s};
    QCOMPARE(&SharedList(ListFile::ZZ1Replace), &a);
    QCOMPARE(SharedList(ListFile::ZZ1Replace), QStringList{u"x"_s});
    QVERIFY(&SharedList(ListFile::ZZ2Replace) != &a);
    QVERIFY(SharedList(ListFile::ZZ2Replace).isEmpty());
    // Cleared because the list outlives this test function.
    a.clear();
}

void TstPaths::forceDirs()
{
    TestHome home;
    const QString file = home.Dir() + u"out/货品.csv"_s;
    // Makes a folder named after the file without its extension and returns its path with no
    // trailing separator.
    QCOMPARE(ForceDirForFile(file), home.Dir() + u"out/货品"_s);
    QVERIFY(QFileInfo(home.Dir() + u"out/货品"_s).isDir());

    QCOMPARE(ForceSubDir(home.Dir(), u"images"_s), home.Dir() + u"images"_s);
    QVERIFY(QFileInfo(home.Dir() + u"images"_s).isDir());
    // Joined as given: no separator is added.
    QCOMPARE(ForceSubDir(home.Dir() + u"a"_s, u"b/c"_s), home.Dir() + u"ab/c"_s);
    QVERIFY(QFileInfo(home.Dir() + u"ab/c"_s).isDir());

    // A folder that cannot be made gives the same path.
    QVERIFY(WriteAll(home.Dir() + u"plain"_s, "x"));
    // A failed mkdir is not reported; the caller only gets the joined path back.
    QCOMPARE(ForceSubDir(home.Dir(), u"plain/sub"_s), home.Dir() + u"plain/sub"_s);
    QVERIFY(!QFileInfo::exists(home.Dir() + u"plain/sub"_s));
}

void TstPaths::nameParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stripped");
    // ExtractPathPart keeps the trailing separator, and StripExt removes everything from the last
    // dot.
    QTest::newRow("full path") << u"/d/pkg/a.csv"_s << u"a.csv"_s << u"/d/pkg/"_s << u"/d/pkg/a"_s;
    // A path with no separator gives the whole string as its folder part.
    QTest::newRow("bare name") << u"a.csv"_s << u"a.csv"_s << u"a.csv"_s << u"a"_s;
    // StripExt cuts at the last dot even when that dot is in a folder name, so "a.b/c" becomes
    // "a".
    QTest::newRow("dot in folder only") << u"a.b/c"_s << u"c"_s << u"a.b/"_s << u"a"_s;
    // Only the last extension is removed.
    QTest::newRow("two dots") << u"x.tar.gz"_s << u"x.tar.gz"_s << u"x.tar.gz"_s << u"x.tar"_s;
    QTest::newRow("no dot") << u"d/readme"_s << u"readme"_s << u"d/"_s << u"d/readme"_s;
    // With a trailing separator the name part is empty and the whole path is the folder.
    QTest::newRow("trailing separator") << u"d/e/"_s << QString() << u"d/e/"_s << u"d/e/"_s;
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
}

void TstPaths::nameParts()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, stripped);
    QCOMPARE(ExtractNamePart(path), name);
    QCOMPARE(ExtractPathPart(path), folder);
    QCOMPARE(StripExt(path), stripped);
}

QTEST_GUILESS_MAIN(TstPaths)
#include "tst_paths.moc"
