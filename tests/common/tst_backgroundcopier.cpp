// Copies handed to the background copier: all done once it finishes, in
// the order asked for.
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/backgroundcopier.h"
#include "testhome.h"

namespace {

// The threads of this process, as the system lists them.
qsizetype threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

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

    // Each copy reads the file the copy before it wrote: one that ran
    // early would find no source, and the chain would break.
    void copiesRunInTheOrderAsked()
    {
        TestHome home;
        QVERIFY(WriteAll(home.Path(QStringLiteral("chain/0.tbi")), "start"));
        const int links = 200;
        BackgroundCopier copier(4);
        for (int i = 0; i < links; ++i)
            copier.Copy(home.Path(QStringLiteral("chain/%1.tbi").arg(i)),
                        home.Path(QStringLiteral("chain/%1.tbi").arg(i + 1)));
        copier.Finish();
        QCOMPARE(ReadAll(home.Path(QStringLiteral("chain/%1.tbi").arg(links))), QByteArray("start"));
        const BackgroundCopier::Tally t = copier.Counts();
        QCOMPARE(t.copied, links);
        QCOMPARE(t.noSource, 0);
    }

    // A run without pictures costs no thread: the worker starts with the
    // first copy and is gone when the copier is.
    void unusedCopierStartsNoThread()
    {
        TestHome home;
        const qsizetype before = threadCount();
        QVERIFY(before > 0);
        {
            BackgroundCopier copier;
            copier.Finish();
            QCOMPARE(threadCount(), before);
            const BackgroundCopier::Tally t = copier.Counts();
            QCOMPARE(t.copied + t.noSource + t.failed, 0);
            copier.Copy(home.Path(QStringLiteral("missing.tbi")), home.Path(QStringLiteral("out.jpg")));
            QCOMPARE(threadCount(), before + 1);
            copier.Finish();
            QCOMPARE(copier.Counts().noSource, 1);
        }
        QTRY_COMPARE(threadCount(), before);
    }
};

QTEST_GUILESS_MAIN(TstBackgroundCopier)
#include "tst_backgroundcopier.moc"
