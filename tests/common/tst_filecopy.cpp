// Replacing a file by a copy: what stays behind in each case.
#include <QFile>
#include <QTest>

#include "common/filecopy.h"
#include "testhome.h"

class TstFileCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replaces_data()
    {
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("targetAfter"); // empty: no target file
        QTest::newRow("new copy") << true << false << int(CopyResult::Copied) << QByteArray("picture");
        QTest::newRow("old target replaced") << true << true << int(CopyResult::Copied) << QByteArray("picture");
        QTest::newRow("missing source removes the old target")
            << false << true << int(CopyResult::NoSource) << QByteArray();
    }
    void replaces()
    {
        QFETCH(bool, sourceExists);
        QFETCH(bool, targetExists);
        QFETCH(int, result);
        QFETCH(QByteArray, targetAfter);
        TestHome home;
        const QString src = home.Path(QStringLiteral("a.tbi"));
        const QString dst = home.Path(QStringLiteral("a.jpg"));
        if (sourceExists)
            QVERIFY(WriteAll(src, "picture"));
        if (targetExists)
            QVERIFY(WriteAll(dst, "old old old"));
        QCOMPARE(int(ReplaceWithCopy(src, dst)), result);
        QCOMPARE(QFile::exists(dst), !targetAfter.isEmpty());
        if (!targetAfter.isEmpty())
            QCOMPARE(ReadAll(dst), targetAfter);
    }

    void neverWritesThroughALink()
    {
        TestHome home;
        const QString outside = home.Path(QStringLiteral("outside.txt"));
        QVERIFY(WriteAll(outside, "keep me"));
        const QString link = home.Path(QStringLiteral("store/x.jpg"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("store/.keep")), ""));
        QVERIFY(QFile::link(outside, link));
        QVERIFY(WriteAll(home.Path(QStringLiteral("x.tbi")), "picture"));
        QCOMPARE(ReplaceWithCopy(home.Path(QStringLiteral("x.tbi")), link), CopyResult::Copied);
        QCOMPARE(ReadAll(outside), QByteArray("keep me"));
        QCOMPARE(ReadAll(link), QByteArray("picture"));
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    void folderAsSourceIsNoSource()
    {
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("dir.tbi/inner")), "x"));
        QCOMPARE(ReplaceWithCopy(home.Path(QStringLiteral("dir.tbi")), home.Path(QStringLiteral("d.jpg"))),
                 CopyResult::NoSource);
        QVERIFY(!QFile::exists(home.Path(QStringLiteral("d.jpg"))));
    }
};

QTEST_GUILESS_MAIN(TstFileCopy)
#include "tst_filecopy.moc"
