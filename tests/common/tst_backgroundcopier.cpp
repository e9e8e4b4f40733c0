// Copies handed to the background copier: all done once it finishes, in
// the order asked for.
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/backgroundcopier.h"
#include "testhome.h"

class TstBackgroundCopier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyCopyDoneAfterFinish()
    {
        TestHome home;
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("out"))));
        for (int i = 0; i < 300; ++i)
            QVERIFY(WriteAll(home.Path(QStringLiteral("in/%1.tbi").arg(i)), QByteArray::number(i)));
        BackgroundCopier copier(8); // a small queue: Copy() has to wait for room
        for (int i = 0; i < 300; ++i)
            copier.Copy(home.Path(QStringLiteral("in/%1.tbi").arg(i)), home.Path(QStringLiteral("out/%1.jpg").arg(i)));
        copier.Copy(home.Path(QStringLiteral("in/missing.tbi")), home.Path(QStringLiteral("out/missing.jpg")));
        copier.Finish();
        for (int i = 0; i < 300; ++i)
            QCOMPARE(ReadAll(home.Path(QStringLiteral("out/%1.jpg").arg(i))), QByteArray::number(i));
        QVERIFY(!QFile::exists(home.Path(QStringLiteral("out/missing.jpg"))));
        // The tally counts each copy by how it ended.
        const BackgroundCopier::Tally t = copier.Counts();
        QCOMPARE(t.copied, 300);
        QCOMPARE(t.noSource, 1);
        QCOMPARE(t.failed, 0);
    }

    void laterCopyOfTheSameNameWins()
    {
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("a/p.tbi")), "first"));
        QVERIFY(WriteAll(home.Path(QStringLiteral("b/p.tbi")), "second"));
        QVERIFY(QDir().mkpath(home.Path(QStringLiteral("out"))));
        {
            BackgroundCopier copier;
            for (int i = 0; i < 50; ++i) {
                copier.Copy(home.Path(QStringLiteral("a/p.tbi")), home.Path(QStringLiteral("out/p.jpg")));
                copier.Copy(home.Path(QStringLiteral("b/p.tbi")), home.Path(QStringLiteral("out/p.jpg")));
            }
        } // the destructor finishes the copies
        QCOMPARE(ReadAll(home.Path(QStringLiteral("out/p.jpg"))), QByteArray("second"));
    }

    void unusedCopierStartsNoThread()
    {
        BackgroundCopier copier;
        copier.Finish();
    }
};

QTEST_GUILESS_MAIN(TstBackgroundCopier)
#include "tst_backgroundcopier.moc"
