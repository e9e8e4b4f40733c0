// The checked, exclusively held output file of the export.
#include <QDir>
#include <QTest>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "export/csvfilesink.h"
#include "testhome.h"

class TstCsvFileSink : public QObject {
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void replaceDroppedWithoutCommit();
    void heldFileIsRefusedAndLeftAlone_data();
    void heldFileIsRefusedAndLeftAlone();
    void shortAndFailedWrites();
    void neverThroughALinkNorIntoAFifo_data();
    void neverThroughALinkNorIntoAFifo();
    void leftoversOfKilledRewritesGo();
    void cutBackAfterAFailedAppend();
};

void TstCsvFileSink::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<qint64>("sizeAtOpen");
    QTest::newRow("create truncates") << int(CsvFileSink::Mode::Create) << QByteArray("new") << qint64(0);
    QTest::newRow("append after last byte") << int(CsvFileSink::Mode::Append) << QByteArray("old-bytesnew")
                                            << qint64(9);
    QTest::newRow("replace") << int(CsvFileSink::Mode::Replace) << QByteArray("new") << qint64(0);
}

void TstCsvFileSink::modes()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    QFETCH(qint64, sizeAtOpen);
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    WriteAll(path, "old-bytes");

    CsvFileSink sink;
    QString error;
    QVERIFY(sink.Open(path, CsvFileSink::Mode(mode), &error));
    QCOMPARE(sink.SizeAtOpen(), sizeAtOpen);
    QVERIFY(sink.Write("ne", &error));
    QVERIFY(sink.Write("w", &error));
    QVERIFY(sink.Commit(&error));
    QCOMPARE(ReadAll(path), expected);
    QCOMPARE(QDir(home.Dir()).entryList(QDir::Files), QStringList{QStringLiteral("f.csv")});
}

void TstCsvFileSink::replaceDroppedWithoutCommit()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    WriteAll(path, "old-bytes");
    {
        CsvFileSink sink;
        QVERIFY(sink.Open(path, CsvFileSink::Mode::Replace, nullptr));
        QVERIFY(sink.Write("partial", nullptr));
    }
    QCOMPARE(ReadAll(path), QByteArray("old-bytes"));
    QCOMPARE(QDir(home.Dir()).entryList(QDir::Files), QStringList{QStringLiteral("f.csv")});
}

void TstCsvFileSink::heldFileIsRefusedAndLeftAlone_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("create") << int(CsvFileSink::Mode::Create);
    QTest::newRow("append") << int(CsvFileSink::Mode::Append);
    QTest::newRow("replace") << int(CsvFileSink::Mode::Replace);
}

// A file another run holds is neither truncated nor written.
void TstCsvFileSink::heldFileIsRefusedAndLeftAlone()
{
    QFETCH(int, mode);
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    WriteAll(path, "held");
    CsvFileSink first;
    QVERIFY(first.Open(path, CsvFileSink::Mode::Append, nullptr));

    CsvFileSink second;
    QString error;
    QVERIFY(!second.Open(path, CsvFileSink::Mode(mode), &error));
    QCOMPARE(error, QStringLiteral("打开写入文件失败！原因：文件正由另一个导出写入"));
    QVERIFY(!second.IsOpen());
    first.Close();
    QCOMPARE(ReadAll(path), QByteArray("held"));
    QCOMPARE(QDir(home.Dir()).entryList(QDir::Files), QStringList{QStringLiteral("f.csv")});
}

// A file size limit makes the system write fewer bytes than asked, then
// none at all.
void TstCsvFileSink::shortAndFailedWrites()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    CsvFileSink sink;
    QVERIFY(sink.Open(path, CsvFileSink::Mode::Create, nullptr));

    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);

    QString shortError, failError;
    const bool shortOk = sink.Write(QByteArray(100, 'x'), &shortError);
    const bool failOk = sink.Write(QByteArray(5, 'y'), &failError);

    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!shortOk);
    QCOMPARE(shortError, QStringLiteral("写入文件大小不符！"));
    QVERIFY(!failOk);
    QVERIFY2(failError.startsWith(QStringLiteral("写入文件失败！原因：")), qPrintable(failError));
    sink.Close();
    QCOMPARE(ReadAll(path), QByteArray(10, 'x'));
}

void TstCsvFileSink::neverThroughALinkNorIntoAFifo_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("planted"); // what lies at the file's name
    QTest::addColumn<bool>("opens");
    const int create = int(CsvFileSink::Mode::Create), append = int(CsvFileSink::Mode::Append),
              replace = int(CsvFileSink::Mode::Replace);
    QTest::newRow("create, dangling link") << create << "dangling" << false;
    QTest::newRow("create, link to a file") << create << "link" << false;
    QTest::newRow("append, link to a file") << append << "link" << false;
    QTest::newRow("create, fifo") << create << "fifo" << false;
    QTest::newRow("append, fifo") << append << "fifo" << false;
    QTest::newRow("replace, fifo") << replace << "fifo" << false;
    // A rewrite puts a new file in place of the link; its target stays.
    QTest::newRow("replace, dangling link") << replace << "dangling" << true;
    QTest::newRow("replace, link to a file") << replace << "link" << true;
}

// A file name where someone planted a link or a FIFO: nothing is written
// through the link, nothing hangs on the FIFO.
void TstCsvFileSink::neverThroughALinkNorIntoAFifo()
{
    QFETCH(int, mode);
    QFETCH(QString, planted);
    QFETCH(bool, opens);
    TestHome home;
    const QString path = home.Path(QStringLiteral("out/shop.csv"));
    const QString elsewhere = home.Path(QStringLiteral("elsewhere.csv"));
    QDir().mkpath(home.Path(QStringLiteral("out")));
    if (planted == u"link")
        QVERIFY(WriteAll(elsewhere, "someone else's"));
    if (planted == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(elsewhere, path));

    CsvFileSink sink;
    QString error;
    QCOMPARE(sink.Open(path, CsvFileSink::Mode(mode), &error), opens);
    if (opens) {
        QVERIFY(sink.Write("new", &error));
        QVERIFY(sink.Commit(&error));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(ReadAll(path), QByteArray("new"));
    } else {
        QVERIFY2(error.startsWith(QStringLiteral("打开写入文件失败！原因：")), qPrintable(error));
    }
    if (planted == u"link")
        QCOMPARE(ReadAll(elsewhere), QByteArray("someone else's"));
    else
        QVERIFY(!QFileInfo::exists(elsewhere));
}

void TstCsvFileSink::leftoversOfKilledRewritesGo()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    WriteAll(path, "old");
    const QString dead = path + QStringLiteral(".ferrowind-unfinished-0123abcd.tmp");
    const QString live = path + QStringLiteral(".ferrowind-unfinished-89abcdef.tmp");
    const QString foreign = path + QStringLiteral(".mine.tmp");
    for (const QString &p : {dead, live, foreign})
        WriteAll(p, "partial");
    // Another run is still writing `live`: it holds it locked.
    QFile held(live);
    QVERIFY(held.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    CsvFileSink sink;
    QVERIFY(sink.Open(path, CsvFileSink::Mode::Replace, nullptr));
    QVERIFY(sink.Write("new", nullptr));
    QVERIFY(sink.Commit(nullptr));
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(live));
    QVERIFY(QFileInfo::exists(foreign));
    QCOMPARE(ReadAll(path), QByteArray("new"));
}

void TstCsvFileSink::cutBackAfterAFailedAppend()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    WriteAll(path, "records\r\n");
    CsvFileSink sink;
    QVERIFY(sink.Open(path, CsvFileSink::Mode::Append, nullptr));
    QVERIFY(sink.Write("half a rec", nullptr));
    QVERIFY(sink.CutBack());
    sink.Close();
    QCOMPARE(ReadAll(path), QByteArray("records\r\n"));
}

QTEST_GUILESS_MAIN(TstCsvFileSink)
#include "tst_csvfilesink.moc"
