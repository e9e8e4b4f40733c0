// The checked, exclusively held output file of the export.
#include <QDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "common/fileopen.h"
#include "export/csvfilesink.h"
#include "testhome.h"

class TstCsvFileSink : public QObject {
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void unfinishedRunsNeverReachTheName_data();
    void unfinishedRunsNeverReachTheName();
    void createNeverReplacesAFileThatAppeared();
    void appendOntoAReplacedFileFails();
    void heldFileIsRefusedAndLeftAlone_data();
    void heldFileIsRefusedAndLeftAlone();
    void shortAndFailedWrites();
    void neverThroughALinkNorIntoAFifo_data();
    void neverThroughALinkNorIntoAFifo();
    void leftoversOfKilledRunsGo_data();
    void leftoversOfKilledRunsGo();
};

namespace {

const int kCreate = int(CsvFileSink::Mode::Create);
const int kAppend = int(CsvFileSink::Mode::Append);
const int kReplace = int(CsvFileSink::Mode::Replace);

// The modes with what lies at the file's name before the run (nothing for a
// new file).
void addModeRows()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::newRow("create") << kCreate << QByteArray();
    QTest::newRow("append") << kAppend << QByteArray("old-bytes");
    QTest::newRow("replace") << kReplace << QByteArray("old-bytes");
}

} // namespace

void TstCsvFileSink::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("before"); // empty: no file
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<qint64>("sizeAtOpen");
    QTest::addColumn<QByteArray>("lastBytes"); // the last 4 bytes right after opening
    QTest::newRow("create") << kCreate << QByteArray() << QByteArray("new") << qint64(0) << QByteArray();
    QTest::newRow("append after last byte") << kAppend << QByteArray("old-bytes") << QByteArray("old-bytesnew")
                                            << qint64(9) << QByteArray("ytes");
    QTest::newRow("replace") << kReplace << QByteArray("old-bytes") << QByteArray("new") << qint64(0)
                             << QByteArray();
}

void TstCsvFileSink::modes()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, expected);
    QFETCH(qint64, sizeAtOpen);
    QFETCH(QByteArray, lastBytes);
    TestHome home;
    const QString path = home.Path(QStringLiteral("out/f.csv"));
    QDir().mkpath(home.Path(QStringLiteral("out")));
    if (!before.isEmpty())
        WriteAll(path, before);

    CsvFileSink sink;
    QString error;
    QVERIFY2(sink.Open(path, CsvFileSink::Mode(mode), &error), qPrintable(error));
    QCOMPARE(sink.SizeAtOpen(), sizeAtOpen);
    QCOMPARE(sink.LastBytes(4), lastBytes);
    QVERIFY(sink.Write("ne", &error));
    QVERIFY(sink.Write("w", &error));
    QVERIFY(sink.Commit(&error));
    QCOMPARE(ReadAll(path), expected);
    QCOMPARE(QDir(home.Path(QStringLiteral("out"))).entryList(QDir::Files), QStringList{QStringLiteral("f.csv")});
}

void TstCsvFileSink::unfinishedRunsNeverReachTheName_data() { addModeRows(); }

// Until Commit the name holds what it held before (nothing, for a new
// file); a run that ends without Commit leaves it so, and no temporary file.
void TstCsvFileSink::unfinishedRunsNeverReachTheName()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, before);
    TestHome home;
    const QString path = home.Path(QStringLiteral("out/f.csv"));
    QDir().mkpath(home.Path(QStringLiteral("out")));
    if (!before.isEmpty())
        WriteAll(path, before);
    {
        CsvFileSink sink;
        QVERIFY(sink.Open(path, CsvFileSink::Mode(mode), nullptr));
        QVERIFY(sink.Write("partial", nullptr));
        QCOMPARE(QFileInfo::exists(path), !before.isEmpty());
        QCOMPARE(ReadAll(path), before);
    }
    QCOMPARE(QFileInfo::exists(path), !before.isEmpty());
    QCOMPARE(ReadAll(path), before);
    QCOMPARE(QDir(home.Path(QStringLiteral("out"))).entryList(QDir::Files).size(), before.isEmpty() ? 0 : 1);
}

// A merge whose file another program replaced meanwhile puts nothing in
// its place.
void TstCsvFileSink::appendOntoAReplacedFileFails()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    WriteAll(path, "records\r\n");
    CsvFileSink sink;
    QVERIFY(sink.Open(path, CsvFileSink::Mode::Append, nullptr));
    QVERIFY(sink.Write("more\r\n", nullptr));
    QVERIFY(QFile::remove(path));
    WriteAll(path, "someone else's");
    QString error;
    QVERIFY(!sink.Commit(&error));
    QVERIFY2(error.startsWith(QStringLiteral("写入文件失败！原因：")), qPrintable(error));
    QCOMPARE(ReadAll(path), QByteArray("someone else's"));
    QCOMPARE(QDir(home.Dir()).entryList(QDir::Files), QStringList{QStringLiteral("f.csv")});
}

// A new file's name taken by someone else, before the run opens it or
// while it writes: that file stays, the run fails with the system's reason.
void TstCsvFileSink::createNeverReplacesAFileThatAppeared()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    const QString taken = SystemErrorText(EEXIST);
    WriteAll(path, "someone's");
    CsvFileSink sink;
    QString error;
    QVERIFY(!sink.Open(path, CsvFileSink::Mode::Create, &error));
    QCOMPARE(error, QStringLiteral("打开写入文件失败！原因：") + taken);

    QVERIFY(QFile::remove(path));
    QVERIFY(sink.Open(path, CsvFileSink::Mode::Create, &error));
    QVERIFY(sink.Write("mine", &error));
    WriteAll(path, "someone's");
    QVERIFY(!sink.Commit(&error));
    QCOMPARE(error, QStringLiteral("写入文件失败！原因：") + taken);
    QCOMPARE(ReadAll(path), QByteArray("someone's"));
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

// A file size limit makes the system take fewer bytes than asked, then
// refuse the rest: the message says why (as for a full disk), and nothing
// reaches the file's name.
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

    const QString tooLarge = QStringLiteral("写入文件失败！原因：") + SystemErrorText(EFBIG);
    QVERIFY(!shortOk);
    QCOMPARE(shortError, tooLarge);
    QVERIFY(!failOk);
    QCOMPARE(failError, tooLarge);
    sink.Close();
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(home.Dir()).entryList(QDir::Files), QStringList());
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

void TstCsvFileSink::leftoversOfKilledRunsGo_data() { addModeRows(); }

// Opening removes what killed runs left in the folder, for this file and
// for any other; a temporary file a live run holds, and files of other
// names, stay.
void TstCsvFileSink::leftoversOfKilledRunsGo()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, before);
    TestHome home;
    const QString path = home.Path(QStringLiteral("f.csv"));
    if (!before.isEmpty())
        WriteAll(path, before);
    const QString dead = path + QStringLiteral(".ferrowind-unfinished-0123abcd.tmp");
    const QString deadOther = home.Path(QStringLiteral("other.csv.ferrowind-unfinished-00ff00ff.tmp"));
    const QString live = home.Path(QStringLiteral("other.csv.ferrowind-unfinished-89abcdef.tmp"));
    const QString foreign = path + QStringLiteral(".mine.tmp");
    for (const QString &p : {dead, deadOther, live, foreign})
        WriteAll(p, "partial");
    // Another run is still writing `live`: it holds it locked.
    QFile held(live);
    QVERIFY(held.open(QIODevice::ReadOnly));
    QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    CsvFileSink sink;
    QVERIFY(sink.Open(path, CsvFileSink::Mode(mode), nullptr));
    QVERIFY(sink.Write("new", nullptr));
    QVERIFY(sink.Commit(nullptr));
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(!QFileInfo::exists(deadOther));
    QVERIFY(QFileInfo::exists(live));
    QVERIFY(QFileInfo::exists(foreign));
    QCOMPARE(ReadAll(path), (mode == kAppend ? before : QByteArray()) + "new");
}

QTEST_GUILESS_MAIN(TstCsvFileSink)
#include "tst_csvfilesink.moc"
