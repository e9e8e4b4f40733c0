// Replacing a file by a copy: what stays behind in each case.
#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include "common/filecopy.h"
#include "testhome.h"

// Each test builds a TestHome and checks what ReplaceWithCopy returns and what is left at the
// target path.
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
        // A missing source is not a no-op: the old target is deleted and NoSource returned.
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
        // The results are compared as int because the data column holds them as int.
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
        // The target is a symlink to a file outside the store: the copy must replace the link with
        // a regular file and leave the file it pointed to unchanged.
        const QString link = home.Path(QStringLiteral("store/x.jpg"));
        // Writing .keep creates the store folder the link goes into.
        QVERIFY(WriteAll(home.Path(QStringLiteral("store/.keep")), ""));
        QVERIFY(QFile::link(outside, link));
        QVERIFY(WriteAll(home.Path(QStringLiteral("x.tbi")), "picture"));
        QCOMPARE(ReplaceWithCopy(home.Path(QStringLiteral("x.tbi")), link), CopyResult::Copied);
        QCOMPARE(ReadAll(outside), QByteArray("keep me"));
        QCOMPARE(ReadAll(link), QByteArray("picture"));
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    // A FIFO, socket or device is no picture: treated as missing, at once.
    void specialFileAsSourceIsNoSource()
    {
        TestHome home;
        const QString fifo = home.Path(QStringLiteral("f.tbi"));
        // mkfifo returns 0 on success; the FIFO and /dev/zero, a device that never ends, both give
        // NoSource, and f.jpg is not made.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(ReplaceWithCopy(fifo, home.Path(QStringLiteral("f.jpg"))), CopyResult::NoSource);
        QCOMPARE(ReplaceWithCopy(QStringLiteral("/dev/zero"), home.Path(QStringLiteral("z.jpg"))),
                 CopyResult::NoSource);
        QVERIFY(!QFile::exists(home.Path(QStringLiteral("f.jpg"))));
    }

    // The third argument of ReplaceWithCopy names the folder a linked source must stay in; a link
    // that resolves outside it gives Failed.
    void linksLeavingTheFolderAreNotCopied_data()
    {
        QTest::addColumn<QString>("linkTarget"); // relative to the home
        QTest::addColumn<int>("result");
        QTest::newRow("to a file elsewhere") << "secret.txt" << int(CopyResult::Failed);
        // A path through .. that comes back into pkg is allowed, so the check goes by where the
        // link leads, not by its text.
        QTest::newRow("up and back into the folder") << "pkg/../pkg/real.tbi" << int(CopyResult::Copied);
        QTest::newRow("to a file of the folder") << "pkg/real.tbi" << int(CopyResult::Copied);
        // pkg2 starts with the text of pkg yet counts as outside, so a bare prefix of the path is
        // not enough to pass.
        QTest::newRow("to a file beside the folder's name") << "pkg2/x.tbi" << int(CopyResult::Failed);
    }
    void linksLeavingTheFolderAreNotCopied()
    {
        QFETCH(QString, linkTarget);
        QFETCH(int, result);
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("secret.txt")), "secret"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("pkg/real.tbi")), "picture"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("pkg2/x.tbi")), "other"));
        const QString link = home.Path(QStringLiteral("pkg/l.tbi"));
        // QFile::link makes a symlink named link that points to the target.
        QVERIFY(QFile::link(home.Path(linkTarget), link));
        const QString target = home.Path(QStringLiteral("store/l.jpg"));
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("store"))));
        QCOMPARE(int(ReplaceWithCopy(link, target, home.Path(QStringLiteral("pkg")))), result);
        // The target is made exactly when the copy succeeds.
        QCOMPARE(QFile::exists(target), result == int(CopyResult::Copied));
        // Without a folder to keep to, a link is followed as before.
        QCOMPARE(ReplaceWithCopy(link, target), CopyResult::Copied);
    }

    void folderAsSourceIsNoSource()
    {
        TestHome home;
        // Writing a file inside dir.tbi makes dir.tbi a folder; a folder as source gives NoSource
        // and no target.
        QVERIFY(WriteAll(home.Path(QStringLiteral("dir.tbi/inner")), "x"));
        QCOMPARE(ReplaceWithCopy(home.Path(QStringLiteral("dir.tbi")), home.Path(QStringLiteral("d.jpg"))),
                 CopyResult::NoSource);
        QVERIFY(!QFile::exists(home.Path(QStringLiteral("d.jpg"))));
    }
};

QTEST_GUILESS_MAIN(TstFileCopy)
#include "tst_filecopy.moc"
