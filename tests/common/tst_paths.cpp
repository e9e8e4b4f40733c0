#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "common/listfiles.h"
#include "common/paths.h"
#include "testhome.h"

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
    const QString dir = home.Dir() + u"settings"_qs;
    QCOMPARE(GetSettingsDir(false), dir);
    QCOMPARE(GetSettingsFile(false), dir + u"/settings.ini"_qs);
    QCOMPARE(ListFilePath(ListFile::Address, false), dir + u"/AddressList.txt"_qs);
    QVERIFY(!QFileInfo::exists(dir));
    QCOMPARE(GetSettingsFile(true), dir + u"/settings.ini"_qs);
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(!QFileInfo::exists(dir + u"/settings.ini"_qs));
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
    QCOMPARE(ListFilePath(w, true), home.Dir() + u"settings/"_qs + name);
    QVERIFY(QFileInfo(home.Dir() + u"settings"_qs).isDir());
}

void TstPaths::sharedListsLiveOnce()
{
    QStringList &a = SharedList(ListFile::ZZ1Replace);
    a = QStringList{u"x"_qs};
    QCOMPARE(&SharedList(ListFile::ZZ1Replace), &a);
    QCOMPARE(SharedList(ListFile::ZZ1Replace), QStringList{u"x"_qs});
    QVERIFY(&SharedList(ListFile::ZZ2Replace) != &a);
    QVERIFY(SharedList(ListFile::ZZ2Replace).isEmpty());
    a.clear();
}

void TstPaths::forceDirs()
{
    TestHome home;
    const QString file = home.Dir() + u"out/货品.csv"_qs;
    QCOMPARE(ForceDirForFile(file), home.Dir() + u"out/货品"_qs);
    QVERIFY(QFileInfo(home.Dir() + u"out/货品"_qs).isDir());

    QCOMPARE(ForceSubDir(home.Dir(), u"images"_qs), home.Dir() + u"images"_qs);
    QVERIFY(QFileInfo(home.Dir() + u"images"_qs).isDir());
    // Joined as given: no separator is added.
    QCOMPARE(ForceSubDir(home.Dir() + u"a"_qs, u"b/c"_qs), home.Dir() + u"ab/c"_qs);
    QVERIFY(QFileInfo(home.Dir() + u"ab/c"_qs).isDir());

    // A folder that cannot be made gives the same path.
    QVERIFY(WriteAll(home.Dir() + u"plain"_qs, "x"));
    QCOMPARE(ForceSubDir(home.Dir(), u"plain/sub"_qs), home.Dir() + u"plain/sub"_qs);
    QVERIFY(!QFileInfo::exists(home.Dir() + u"plain/sub"_qs));
}

void TstPaths::nameParts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("full path") << u"/d/pkg/a.csv"_qs << u"a.csv"_qs << u"/d/pkg/"_qs << u"/d/pkg/a"_qs;
    QTest::newRow("bare name") << u"a.csv"_qs << u"a.csv"_qs << u"a.csv"_qs << u"a"_qs;
    QTest::newRow("dot in folder only") << u"a.b/c"_qs << u"c"_qs << u"a.b/"_qs << u"a"_qs;
    QTest::newRow("two dots") << u"x.tar.gz"_qs << u"x.tar.gz"_qs << u"x.tar.gz"_qs << u"x.tar"_qs;
    QTest::newRow("no dot") << u"d/readme"_qs << u"readme"_qs << u"d/"_qs << u"d/readme"_qs;
    QTest::newRow("trailing separator") << u"d/e/"_qs << QString() << u"d/e/"_qs << u"d/e/"_qs;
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
