/*
 * Tests the CSV reader's pure helpers and its Read loop against UTF-16 little-endian files written
 * into a test home. RecordingSink implements the CsvSink callbacks and turns each Header,
 * BeginRecord, Field, EndOfLine and EndOfFile call into a short text event, so each case compares
 * one joined string. Data-driven slots pin line-break choice, record and field ends and unquoting.
 * Other slots cover sink answers that skip or drop fields, three-line headers, records crossing
 * slice and chunk boundaries, the record size limit and the failure messages. A randomized slot
 * checks that the reader emits the same events as csvreference::Read on the same text.
 */
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <random>

#include "import/csvreader.h"
#include "import/csvtext.h"
#include "csvreference.h"
#include "testhome.h"

namespace {

// Writes each UTF-16 code unit low byte first, with no byte-order mark, so the result can be
// appended after a package's mark.
QByteArray utf16(const QString &text)
{
    QByteArray b;
    b.reserve(text.size() * 2);
    for (QChar c : text) {
        b.append(static_cast<char>(c.unicode() & 0xFF));
        b.append(static_cast<char>(c.unicode() >> 8));
    }
    return b;
}

// The FF FE mark is required: notUtf16 shows that files without it, or with other marks, are
// refused before any callback.
QByteArray package(const QString &text) { return QByteArray("\xFF\xFE", 2) + utf16(text); }

// Shows control characters so that expected event lists stay readable.
QString visible(QStringView s)
{
    QString out;
    for (QChar c : s) {
        if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

// Records the reader's callbacks as one line of events.
class RecordingSink : public CsvSink {
public:
    // These are set before Read. closingTab, threeLines and reject shape the header answer; skipAt
    // and dropAt name the field index at which Field answers SkipOne or DropRest, and -1 matches
    // no index.
    bool closingTab = false;
    bool threeLines = false;
    bool reject = false;
    int skipAt = -1;
    int dropAt = -1;
    // Keeps the three header lines exactly as passed, including a trailing CR when the file's
    // break is LF.
    CsvHeaderLines seen;
    QStringList events;
    // Raw field lengths are kept apart from events so that long fields can be checked exactly
    // while the event text shows them as <long>.
    QList<qsizetype> fieldSizes;

    // On reject it returns at once with accept false and logs no event, which headerRejected
    // relies on. Otherwise the header text is the third line in three-line mode and the first line
    // otherwise.
    CsvHeaderAnswer Header(const CsvHeaderLines &lines) override
    {
        seen = lines;
        CsvHeaderAnswer a;
        if (reject) {
            a.accept = false;
            a.message = QStringLiteral("rejected");
            return a;
        }
        a.threeLines = threeLines;
        a.headerText = threeLines ? lines.third : lines.first;
        a.closingTab = closingTab;
        events << QStringLiteral("H[%1]").arg(visible(a.headerText));
        return a;
    }
    void BeginRecord() override { events << QStringLiteral("B"); }
    CsvFieldStep Field(int index, QStringView raw) override
    {
        fieldSizes << raw.size();
        // Fields over 40 characters are logged as <long> to keep event lists short. For example,
        // the 70000-character field of recordLongerThanChunk shows only in fieldSizes.
        events << QStringLiteral("%1=%2").arg(index).arg(raw.size() > 40 ? QStringLiteral("<long>")
                                                                         : visible(raw));
        if (index == skipAt)
            return CsvFieldStep::SkipOne;
        if (index == dropAt)
            return CsvFieldStep::DropRest;
        return CsvFieldStep::Next;
    }
    void EndOfLine() override { events << QStringLiteral("E"); }
    void EndOfFile() override { events << QStringLiteral("EOF"); }
};

} // namespace

class TstCsvReader : public QObject {
    Q_OBJECT

private slots:
    void detectLineBreak_data();
    void detectLineBreak();
    void findRecordEnd_data();
    void findRecordEnd();
    void findFieldEnd_data();
    void findFieldEnd();
    void unquoteField_data();
    void unquoteField();
    void read_data();
    void read();
    void fieldSteps();
    void threeLineHeader();
    void recordCounter();
    void lineBreakAcrossSlices();
    void recordLongerThanChunk();
    void unfinishedRecordTooLong_data();
    void unfinishedRecordTooLong();
    void sameEventsAsThePlainRules();
    void openFailure();
    void notUtf16_data();
    void notUtf16();
    void headerRejected();
};

// Each row gives the first position of CR LF, of a lone CR and of LF, with 0 meaning absent. The
// expected break is the one that comes first, and a CR at the CR LF's own position counts as CR
// LF. For example, 9, 3, 10 picks CR.
void TstCsvReader::detectLineBreak_data()
{
    QTest::addColumn<int>("crlf");
    QTest::addColumn<int>("cr");
    QTest::addColumn<int>("lf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("crlf first") << 5 << 5 << 6 << "\r\n";
    QTest::newRow("lf before crlf") << 5 << 5 << 2 << "\n";
    QTest::newRow("lone cr before crlf, no lf before") << 9 << 3 << 10 << "\r";
    QTest::newRow("lf before lone cr before crlf") << 9 << 3 << 2 << "\n";
    QTest::newRow("only lf") << 0 << 0 << 4 << "\n";
    QTest::newRow("only cr") << 0 << 0 + 4 << 0 << "\r";
    QTest::newRow("lf then cr") << 0 << 7 << 3 << "\n";
    QTest::newRow("cr then lf apart") << 0 << 3 << 7 << "\r";
    QTest::newRow("none") << 0 << 0 << 0 << "";
}

void TstCsvReader::detectLineBreak()
{
    QFETCH(int, crlf);
    QFETCH(int, cr);
    QFETCH(int, lf);
    QFETCH(QString, expected);
    QCOMPARE(DetectLineBreak(crlf, cr, lf), expected);
}

// The expected value is the 1-based position where the terminator starts, or 0 when no terminator
// ends a record. For "ab\r\ncd" the CR sits at index 2, so 3. A terminator inside an open quote
// does not count, judged by the quote count so far.
void TstCsvReader::findRecordEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("terminator");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "ab\r\ncd" << "\r\n" << 3;
    QTest::newRow("none") << "abcd" << "\r\n" << 0;
    QTest::newRow("empty") << "" << "\n" << 0;
    QTest::newRow("quoted break") << "\"a\nb\"\tc\nd" << "\n" << 8;
    QTest::newRow("open quote never closed") << "\"a\nb\nc" << "\n" << 0;
    // After an odd first segment, a later segment with an even count does
    // not close it; the next odd one does.
    QTest::newRow("even later segment") << "\"a\n\"\"b\nc\"\nd" << "\n" << 10;
    QTest::newRow("even before") << "\"a\"\nb" << "\n" << 4;
    QTest::newRow("lone lf in crlf file") << "a\nb\r\nc" << "\r\n" << 4;
    QTest::newRow("terminator at start") << "\nabc" << "\n" << 1;
}

void TstCsvReader::findRecordEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, terminator);
    QFETCH(int, expected);
    QCOMPARE(FindRecordEnd(text, terminator), qsizetype(expected));
}

// As with records, the expected value is the 1-based position of the first TAB outside quotes, or
// 0. Doubled quotes keep a quoted field closed, so "\"a\"\"b\"\t" gives 7.
void TstCsvReader::findFieldEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("first tab") << "ab\tc\t" << 3;
    QTest::newRow("quoted tab") << "\"a\tb\"\tc" << 6;
    QTest::newRow("no tab") << "abc" << 0;
    QTest::newRow("unclosed") << "\"a\tb\t" << 0;
    QTest::newRow("doubled quotes") << "\"a\"\"b\"\t" << 7;
}

void TstCsvReader::findFieldEnd()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(FindFieldEnd(text), qsizetype(expected));
}

// Only one leading and one trailing quote are stripped, and doubled quotes inside are left
// doubled. A single quote alone counts as the leading one and gives an empty view.
void TstCsvReader::unquoteField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quoted") << "\"abc\"" << "abc";
    QTest::newRow("leading only") << "\"abc" << "abc";
    QTest::newRow("trailing only") << "abc\"" << "abc";
    QTest::newRow("doubled stays") << "\"a\"\"b\"" << "a\"\"b";
    QTest::newRow("one quote") << "\"" << "";
    QTest::newRow("two quotes") << "\"\"" << "";
    QTest::newRow("bare") << "12.5" << "12.5";
}

void TstCsvReader::unquoteField()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(UnquoteField(text).toString(), expected);
}

// Events read as H[header], B for a new record, index=raw field, E for end of line and EOF. A
// record short of the header's columns continues on the next line at the next index without a new
// B. closingTab changes how a blank line and a trailing TAB count.
void TstCsvReader::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closingTab");
    QTest::addColumn<QString>("expected");

    QTest::newRow("crlf, last record without terminator")
        << "a\tb\r\n1\t2\r\n3\t4" << false << "H[a\\tb] B 0=1 1=2 E B 0=3 1=4 E EOF";
    QTest::newRow("terminator after last record adds nothing")
        << "a\r\n1\r\n" << false << "H[a] B 0=1 E EOF";
    QTest::newRow("header only") << "a\tb\r\n" << false << "H[a\\tb] EOF";
    QTest::newRow("lone lf in crlf file is text")
        << "a\tb\r\n1\tx\ny\r\n" << false << "H[a\\tb] B 0=1 1=x\\ny E EOF";
    QTest::newRow("lf file keeps cr of crlf")
        << "a\tb\n1\t2\r\n3\t4\n" << false << "H[a\\tb] B 0=1 1=2\\r E B 0=3 1=4 E EOF";
    QTest::newRow("cr file") << "a\tb\r1\t2\r" << false << "H[a\\tb] B 0=1 1=2 E EOF";
    QTest::newRow("quoted tab and line break in one field")
        << "a\tb\r\n\"x\ty\r\nz\"\t2\r\n" << false
        << "H[a\\tb] B 0=\"x\\ty\\r\\nz\" 1=2 E EOF";
    QTest::newRow("short line joined with the next")
        << "a\tb\tc\r\n1\t2\r\n3\r\n4\t5\t6\r\n" << false
        << "H[a\\tb\\tc] B 0=1 1=2 E 2=3 E B 0=4 1=5 2=6 E EOF";
    QTest::newRow("blank line adds no row")
        << "a\tb\r\n1\t2\r\n\r\n3\t4\r\n" << false
        << "H[a\\tb] B 0=1 1=2 E B E 0=3 1=4 E EOF";
    QTest::newRow("kind 2: blank line is one empty field")
        << "a\tb\r\n1\t2\r\n\r\n3\t4\r\n" << true
        << "H[a\\tb] B 0=1 1=2 E B 0= E 1=3 2=4 E EOF";
    QTest::newRow("trailing tab ends the last field")
        << "a\tb\r\n1\t2\t\r\n" << false << "H[a\\tb] B 0=1 1=2 E EOF";
    QTest::newRow("kind 2: trailing tab gives one more field")
        << "a\tb\r\n1\t2\t\r\n" << true << "H[a\\tb] B 0=1 1=2 2= E EOF";
    QTest::newRow("long line goes on past the columns")
        << "a\r\n1\t2\t3\r\n" << false << "H[a] B 0=1 1=2 2=3 E EOF";
    // With no line break the header text is empty and the whole text becomes one record; with only
    // the mark there is no header call at all.
    QTest::newRow("no line break at all") << "abc" << false << "H[] B 0=abc E EOF";
    QTest::newRow("only the byte-order mark") << "" << false << "EOF";
}

void TstCsvReader::read()
{
    QFETCH(QString, text);
    QFETCH(bool, closingTab);
    QFETCH(QString, expected);
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    QVERIFY(WriteAll(path, package(text)));
    RecordingSink sink;
    sink.closingTab = closingTab;
    CsvReader reader(sink);
    QString message;
    QVERIFY(reader.Read(path, TableKind::Taobao4, &message));
    QCOMPARE(sink.events.join(u' '), expected);
}

void TstCsvReader::fieldSteps()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    // The second line has five fields for four columns, so index 3 is reached on both data lines.
    QVERIFY(WriteAll(path, package(QStringLiteral("a\tb\tc\td\r\n1\t2\t3\t4\t5\r\n6\t7\t8\t9\r\n"))));
    RecordingSink sink;
    sink.skipAt = 1;
    sink.dropAt = 3;
    CsvReader reader(sink);
    QString message;
    QVERIFY(reader.Read(path, TableKind::Taobao4, &message));
    // After index 1 the next field lands at 3; the drop there ends the line
    // and its index counts, so the next line starts a record.
    QCOMPARE(sink.events.join(u' '),
             QStringLiteral("H[a\\tb\\tc\\td] B 0=1 1=2 3=3 E B 0=6 1=7 3=8 E EOF"));
}

void TstCsvReader::threeLineHeader()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    // The first break in the text is the LF after the version line, so LF is the file's
    // terminator, and the CR before each LF stays in the text.
    QVERIFY(WriteAll(path, package(QStringLiteral("version 1.00\ntitle\tprice\n名称\t价格\r\n\"x\"\t5\r\n"))));
    RecordingSink sink;
    sink.threeLines = true;
    sink.closingTab = true;
    CsvReader reader(sink);
    QString message;
    QVERIFY(reader.Read(path, TableKind::Taobao5, &message));
    QCOMPARE(sink.seen.first, QStringLiteral("version 1.00"));
    QCOMPARE(sink.seen.second, QStringLiteral("title\tprice"));
    QCOMPARE(sink.seen.third, QStringLiteral("名称\t价格\r"));
    // The file's line break is LF: the CR stays with the last cell.
    QCOMPARE(sink.events.join(u' '),
             QStringLiteral("H[名称\\t价格\\r] B 0=\"x\" 1=5\\r E EOF"));
}

void TstCsvReader::recordCounter()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    QString text = QStringLiteral("a\tb\r\n");
    // Every record's second cell holds a quoted CR LF, so the 2500 records span 5000 lines; the
    // counter and the B events must count records, not lines.
    for (int i = 0; i < 2500; ++i)
        text += QStringLiteral("x%1\t\"y\r\nz\"\r\n").arg(i);
    QVERIFY(WriteAll(path, package(text)));
    RecordingSink sink;
    CsvReader reader(sink);
    QString message;
    QVERIFY(reader.Read(path, TableKind::Taobao4, &message));
    QCOMPARE(reader.RecordCounter(), 2500);
    QCOMPARE(sink.events.count(QStringLiteral("B")), 2500);
}

void TstCsvReader::lineBreakAcrossSlices()
{
    // The CR of a CR LF is the last character of the first slice, its LF the
    // first of the second.
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    const QString header = QStringLiteral("a\r\n");
    // The split CR LF must still be read as one terminator. The checks expect the full run and "y"
    // as the only fields, with no stray CR, and exactly two records.
    const QString first = QString(CsvReader::kSliceChars - 1, u'x');
    QVERIFY(WriteAll(path, package(header + first + QStringLiteral("\r\ny\r\n"))));
    RecordingSink sink;
    CsvReader reader(sink);
    QString message;
    QVERIFY(reader.Read(path, TableKind::Taobao4, &message));
    QCOMPARE(sink.fieldSizes, (QList<qsizetype>{first.size(), 1}));
    QCOMPARE(reader.RecordCounter(), 2);
}

void TstCsvReader::recordLongerThanChunk()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    // A quoted field of 70000 characters with line breaks inside, spanning
    // several chunks, between two short records; the last has no terminator.
    QString big = QStringLiteral("\"");
    // Each piece is 10 characters with doubled quotes and a CR LF inside the quoted field, so no
    // terminator in it may end the record.
    for (int i = 0; i < 7000; ++i)
        big += QStringLiteral("<p>\"\"x\"\"\r\n");
    big += u'"';
    const QString text = QStringLiteral("a\tb\r\n1\t2\r\n") + big + QStringLiteral("\t3\r\n4\t5");
    QVERIFY(WriteAll(path, package(text)));
    RecordingSink sink;
    CsvReader reader(sink);
    QString message;
    QVERIFY(reader.Read(path, TableKind::Taobao4, &message));
    // Raw fields keep their outer and doubled quotes, so the big field's size is the whole of big.
    // The record after it ("4\t5") is counted even without a final terminator.
    QCOMPARE(sink.fieldSizes, (QList<qsizetype>{1, 1, big.size(), 1, 1, 1}));
    QCOMPARE(reader.RecordCounter(), 3);
}

// A record that is still not finished after kMaxRecordChars characters is
// refused as soon as the reader holds that much of it, naming its row; the
// rest of the file is never read.
void TstCsvReader::unfinishedRecordTooLong_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("row");
    // before + a long run of 'y' + after.
    QTest::newRow("quoted cell never closed") << QStringLiteral("a\tb\r\n1\t2\r\n3\t\"") << QString() << 2;
    QTest::newRow("line without a break") << QStringLiteral("a\tb\r\n1\t2\r\n3\t4\r\n")
                                          << QStringLiteral("\r\n5\t6\r\n") << 3;
    QTest::newRow("record joined with the next line")
        << QStringLiteral("a\tb\r\n1\t2\r\nx\r\n") << QStringLiteral("\r\n") << 2;
}

void TstCsvReader::unfinishedRecordTooLong()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, row);
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(package(before));
        // Characters (kMaxRecordChars) and bytes (kChunkBytes) are added here only to make the run
        // surely longer than the limit plus a few chunks. The loop writes whole blocks of
        // 1024*1024 'y' characters (2 MiB each) until at least that many characters are written.
        const qsizetype longRun = CsvReader::kMaxRecordChars + 4 * CsvReader::kChunkBytes;
        QByteArray y;
        for (int i = 0; i < 1024 * 1024; ++i)
            y.append("y\0", 2);
        for (qsizetype written = 0; written < longRun; written += 1024 * 1024)
            f.write(y);
        // after is written without a mark because the mark was already written with before.
        f.write(utf16(after));
    }
    const qint64 size = QFileInfo(path).size();
    RecordingSink sink;
    CsvReader reader(sink);
    qint64 lastDone = 0;
    reader.SetByteProgress([&lastDone](qint64 done, qint64) { lastDone = done; });
    QString message;
    try {
        reader.Read(path, TableKind::Taobao4, &message);
        QFAIL("the record was taken");
    } catch (const CsvError &e) {
        // The row is the data record's 1-based number, with the header not counted. In "line
        // without a break", 1\t2 and 3\t4 are rows 1 and 2, so the y run is row 3.
        QCOMPARE(e.row(), row);
        QVERIFY2(e.message().contains(QStringLiteral("64MB")), qPrintable(e.message()));
    }
    // The last progress report must be more than two chunks short of the file size, so reading
    // stopped soon after the limit was hit instead of running to the end.
    QVERIFY2(lastDone < size - 2 * CsvReader::kChunkBytes, qPrintable(QString::number(lastDone)));
    // Every field handed to the sink before the error is short, so no part of the long run ever
    // reached Field.
    for (qsizetype s : sink.fieldSizes)
        QVERIFY(s < 10);
}

// Random texts of quotes, TABs and line breaks, long enough to cross slices
// and chunks, with records that end, join and stay open across them.
void TstCsvReader::sameEventsAsThePlainRules()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    std::mt19937 rng(20261213);
    // 'a' appears nine times against one of b, two quotes, two TABs, CR and LF, so plain text
    // outweighs the special characters.
    const QString alphabet = QStringLiteral("aaaaaaaaab\"\"\t\t\r\n");
    const QStringList heads{QStringLiteral("a\tb\tc\r\n"), QStringLiteral("a\tb\n"), QStringLiteral("a\tb\tc\td\r")};
    for (int round = 0; round < 121; ++round) {
        // Every tenth round is 80000 characters long, enough to cross slices and chunks; the rest
        // take random lengths below 30000.
        const int length = round % 10 == 0 ? 80000 : int(rng() % 30000);
        // The last round is a file of nothing but the byte-order mark.
        QString text = round == 120 ? QString() : heads.at(round % heads.size());
        // Mostly short cells; now and then a long stretch without any
        // terminator or with an unclosed quote.
        while (round < 120 && text.size() < length) {
            // About one draw in 500 appends a run of up to 11999 'x' characters with no terminator
            // in it.
            if (rng() % 500 == 0)
                text += QString(int(rng() % 12000), u'x');
            else
                text += alphabet.at(int(rng() % alphabet.size()));
        }
        // Closing TABs, skips and drops recur with periods 3, 4 and 5, so over 121 rounds they
        // meet in changing combinations.
        const bool closingTab = round % 3 == 0;
        const int skipAt = round % 4 == 1 ? 1 : -1;
        const int dropAt = round % 5 == 2 ? 2 : -1;
        QVERIFY(WriteAll(path, package(text)));
        RecordingSink sink;
        sink.closingTab = closingTab;
        sink.skipAt = skipAt;
        sink.dropAt = dropAt;
        CsvReader reader(sink);
        QString message;
        QVERIFY(reader.Read(path, TableKind::Taobao4, &message));
        RecordingSink plain;
        plain.closingTab = closingTab;
        plain.skipAt = skipAt;
        plain.dropAt = dropAt;
        // The reference reads the same text from memory into a sink with identical settings, so
        // both event lists are built by the same Header and Field answers.
        QVERIFY(csvreference::Read(text, plain));
        const QStringList expected = plain.events;
        if (sink.events != expected) {
            qsizetype i = 0;
            // Finds the first index where the lists differ; value(i) yields an empty string past
            // the end of the shorter list.
            while (i < sink.events.size() && i < expected.size() && sink.events.at(i) == expected.at(i))
                ++i;
            QFAIL(qPrintable(QStringLiteral("round %1: event %2 is %3, expected %4")
                                 .arg(round)
                                 .arg(i)
                                 .arg(sink.events.value(i), expected.value(i))));
        }
    }
}

void TstCsvReader::openFailure()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("missing.csv"));
    RecordingSink sink;
    CsvReader reader(sink);
    QString message;
    QVERIFY(!reader.Read(path, TableKind::Taobao4, &message));
    // The message must start with the fixed prefix around the path. The size check then requires a
    // non-empty error text after that prefix.
    QVERIFY2(message.startsWith(QStringLiteral("当前CSV文件【") + path + QStringLiteral("】\r\n错误信息：")),
             qPrintable(message));
    QVERIFY(message.size() > QStringLiteral("当前CSV文件【】\r\n错误信息：").size() + path.size());
    // A file that cannot be opened gives no callbacks at all.
    QVERIFY(sink.events.isEmpty());
}

void TstCsvReader::notUtf16_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<QString>("insert");
    // Each row is a file that is not UTF-16 little-endian with a mark, including an empty one. The
    // expected text embeds the kind-specific insert, which is empty for Youa.
    const QByteArray gbk = QByteArray("\xB1\xA6\xB1\xB4\xC3\xFB\xB3\xC6\r\n");
    QTest::newRow("gbk, taobao 4") << gbk << TableKind::Taobao4 << "“4.X系列的淘宝助理”";
    QTest::newRow("utf-8 with bom, taobao 5") << QByteArray("\xEF\xBB\xBFversion 1.00\n") << TableKind::Taobao5
                                              << "“5.X系列的淘宝助理”";
    QTest::newRow("utf-16 be, paipai") << QByteArray("\xFE\xFF\x00\x61", 4) << TableKind::Paipai
                                       << "“最新版本的拍拍助理”";
    QTest::newRow("empty file, youa") << QByteArray() << TableKind::Youa << "";
}

void TstCsvReader::notUtf16()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TableKind, kind);
    QFETCH(QString, insert);
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    QVERIFY(WriteAll(path, bytes));
    RecordingSink sink;
    CsvReader reader(sink);
    QString message;
    QVERIFY(!reader.Read(path, kind, &message));
    QCOMPARE(message, QStringLiteral("当前CSV文件：") + path
                 + QStringLiteral("\r\n软件无法识别，可能不是标准格式。\r\n\r\n请先导入") + insert
                 + QStringLiteral("转换为标准格式再使用本软件进行转换！"));
    QVERIFY(sink.events.isEmpty());
}

void TstCsvReader::headerRejected()
{
    TestHome home;
    const QString path = home.Path(QStringLiteral("p.csv"));
    QVERIFY(WriteAll(path, package(QStringLiteral("a\r\n1\r\n"))));
    RecordingSink sink;
    sink.reject = true;
    CsvReader reader(sink);
    QString message;
    QVERIFY(!reader.Read(path, TableKind::Taobao4, &message));
    // The sink's rejection message becomes Read's message verbatim, and no record events follow
    // it.
    QCOMPARE(message, QStringLiteral("rejected"));
    QVERIFY(sink.events.isEmpty());
}

QTEST_GUILESS_MAIN(TstCsvReader)
#include "tst_csvreader.moc"
