// The checked, exclusively held output file of the export.
#include <QDir>
#include <QTest>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>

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
    QCOMPARE(error, QStringLiteral("打开写入文件失败！"));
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
    QCOMPARE(failError, QStringLiteral("写入文件失败！"));
    sink.Close();
    QCOMPARE(ReadAll(path), QByteArray(10, 'x'));
}

QTEST_GUILESS_MAIN(TstCsvFileSink)
#include "tst_csvfilesink.moc"
