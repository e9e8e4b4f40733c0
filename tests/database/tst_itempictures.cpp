// The pictures of one item for the desktop program's picture strip: the
// names a grid row gives, the files of the store they stand for, and that
// no name reaches outside the store.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "common/storefiles.h"
#include "database/doaccess_store.h"
#include "database/item_pictures.h"
#include "database/tdm.h"
#include "testhome.h"

using DoAccess::GridQuery;

class TstItemPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesOfARow_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QVariantMap>("cells");
        QTest::addColumn<QStringList>("names");
        const auto cells = [](std::initializer_list<std::pair<const char *, const char *>> l) {
            QVariantMap m;
            for (const auto &[k, v] : l)
                m.insert(QString::fromUtf8(k), QString::fromUtf8(v));
            return m;
        };
        QTest::newRow("generic, gaps and repeats left out")
            << int(GridQuery::Base) << cells({{"图片1", "a"}, {"图片3", "b"}, {"图片4", "a"}, {"图片5", " c "}})
            << QStringList{"a", "b", "c"};
        QTest::newRow("Paipai names its first picture 图片")
            << int(GridQuery::PP) << cells({{"图片", "p1"}, {"图片2", "p2"}, {"图片1", "not a Paipai column"}})
            << QStringList{"p1", "p2"};
        QTest::newRow("a path of an earlier version names its file")
            << int(GridQuery::Base) << cells({{"图片1", "images/b2.jpg"}, {"图片2", "C:\\pics\\a1.jpg"}})
            << QStringList{"b2.jpg", "a1.jpg"};
        QTest::newRow("Taobao: the picture columns first")
            << int(GridQuery::Baby) << cells({{"图片1", "t1"}, {"新图片", "x:0:0:|;"}}) << QStringList{"t1"};
        QTest::newRow("Taobao without them: the own pictures of 新图片")
            << int(GridQuery::Baby) << cells({{"新图片", "x:0:0:|;colour:1:0:|;y:0:1:|;"}})
            << QStringList{"x", "y"};
        QTest::newRow("at most five")
            << int(GridQuery::Baby)
            << cells({{"新图片", "a:0:0:|;b:0:1:|;c:0:2:|;d:0:3:|;e:0:4:|;f:0:5:|;"}})
            << QStringList{"a", "b", "c", "d", "e"};
        QTest::newRow("none") << int(GridQuery::Baby) << cells({}) << QStringList{};
    }
    void namesOfARow()
    {
        QFETCH(int, which);
        QFETCH(QVariantMap, cells);
        QFETCH(QStringList, names);
        QCOMPARE(DoAccess::ItemPictureNames(GridQuery(which),
                                            [&](const QString &c) { return cells.value(c).toString(); }),
                 names);
    }

    // The file the table names comes first (a Paipai picture keeps its
    // extension); a name it does not hold is looked for by extension; a name
    // that is not a plain file name has no file at all.
    void filesOfTheNames()
    {
        TestHome home;
        auto dm = home.OpenDb();
        DoAccess::AddStoredFiles(*dm, {{QStringLiteral("images/pp"), QStringLiteral("images/pp.Png"), {}, 0},
                                       {QStringLiteral("images/evil"), QStringLiteral("images/../../etc/passwd"), {}, 0}});
        const QList<DoAccess::PictureFile> files = DoAccess::PictureFilesOf(
            *dm, {QStringLiteral("pp"), QStringLiteral("tb"), QStringLiteral("evil"), QStringLiteral("../x")});
        QCOMPARE(files.size(), 4);
        QCOMPARE(files[0].name, QStringLiteral("pp"));
        QCOMPARE(files[0].files.first(), QStringLiteral("pp.Png"));
        QVERIFY(files[0].files.contains(QStringLiteral("pp.jpg")));
        QCOMPARE(files[1].files.first(), QStringLiteral("tb.jpg"));
        QVERIFY(!files[2].files.isEmpty());
        for (const QString &f : files[2].files)
            QVERIFY2(!f.contains(u'/'), qPrintable(f));
        QVERIFY(files[3].files.isEmpty());
    }

    // Only a regular file inside the store is taken: not a link leading out
    // of it, not a folder.
    void aFileOfTheStoreOnly()
    {
        TestHome home;
        const QString store = PictureStoreDir();
        QVERIFY(store.startsWith(home.Dir()));
        QVERIFY(QDir().mkpath(store + QStringLiteral("folder.jpg")));
        QVERIFY(WriteAll(home.Path(QStringLiteral("outside.jpg")), "x"));
        QVERIFY(QFile::link(home.Path(QStringLiteral("outside.jpg")), store + QStringLiteral("link.jpg")));
        QVERIFY(WriteAll(store + QStringLiteral("a.gif"), "x"));
        QCOMPARE(PictureFileInStore(store, {QStringLiteral("folder.jpg"), QStringLiteral("link.jpg"),
                                            QStringLiteral("../outside.jpg"), QStringLiteral("a.jpg"),
                                            QStringLiteral("a.gif")}),
                 QFileInfo(store + QStringLiteral("a.gif")).canonicalFilePath());
        QVERIFY(PictureFileInStore(store, {QStringLiteral("link.jpg")}).isEmpty());
        QVERIFY(PictureFileInStore(home.Path(QStringLiteral("none/")), {QStringLiteral("a.gif")}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstItemPictures)
#include "tst_itempictures.moc"
