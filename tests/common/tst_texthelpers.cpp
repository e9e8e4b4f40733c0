/*
 * Table-driven tests of the wide-string helpers and the fixed texts built with them. ReplaceAllW
 * replaces case-sensitive matches left to right without overlap and without rescanning inserted
 * text. PosFromW returns a 1-based position from a 1-based start, with 0 meaning no match, and
 * CountOfW counts overlapping matches. An empty pattern leaves the source unchanged, finds nothing
 * and counts zero. The remaining slots check category captions, version formatting and the layout
 * of error messages ending in a shared contact block.
 */
#include <QTest>

#include "common/messages.h"
#include "common/texthelpers.h"
#include "common/version.h"

using namespace Qt::StringLiterals;

class TstTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void replaceAllW_data();
    void replaceAllW();
    void posFromW_data();
    void posFromW();
    void countOfW_data();
    void countOfW();
    void categoryCaption();
    void version_data();
    void version();
    void appCaption();
    void failureTexts();
};

void TstTextHelpers::replaceAllW_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Each of the source's three quotes becomes two, so the result holds six.
    QTest::newRow("quotes doubled") << u"a\"b\"\""_s << u"\""_s << u"\"\""_s << u"a\"\"b\"\"\"\""_s;
    // In "aaa" the match at offset 0 consumes two characters, and the single a left over stays,
    // giving "ba".
    QTest::newRow("no overlap") << u"aaa"_s << u"aa"_s << u"b"_s << u"ba"_s;
    QTest::newRow("not searched again") << u"aba"_s << u"a"_s << u"aa"_s << u"aabaa"_s;
    QTest::newRow("exact case") << u"Ab ab"_s << u"ab"_s << u"x"_s << u"Ab x"_s;
    QTest::newRow("wide") << u"宝贝，宝贝"_s << u"宝贝"_s << u"商品"_s << u"商品，商品"_s;
    QTest::newRow("absent") << u"abc"_s << u"z"_s << u"y"_s << u"abc"_s;
    QTest::newRow("empty pattern") << u"abc"_s << QString() << u"y"_s << u"abc"_s;
}

void TstTextHelpers::replaceAllW()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceAllW(source, pattern, replacement), expected);
}

void TstTextHelpers::posFromW_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("expected");
    // In "abcb" the b's sit at positions 2 and 4. A start that lands on a match returns that
    // match, and a start of 5, past the length of 4, gives 0.
    QTest::newRow("first") << u"b"_s << u"abcb"_s << qsizetype(1) << qsizetype(2);
    QTest::newRow("at start") << u"b"_s << u"abcb"_s << qsizetype(2) << qsizetype(2);
    QTest::newRow("after start") << u"b"_s << u"abcb"_s << qsizetype(3) << qsizetype(4);
    QTest::newRow("none after") << u"a"_s << u"abcb"_s << qsizetype(2) << qsizetype(0);
    QTest::newRow("start past end") << u"b"_s << u"abcb"_s << qsizetype(5) << qsizetype(0);
    // A start of 0 is treated as 1, so the a at position 1 is found.
    QTest::newRow("start below 1") << u"a"_s << u"abcb"_s << qsizetype(0) << qsizetype(1);
    // Each Chinese character counts as one position: 贝 is at 2 and 4, so a start of 3 finds 4.
    QTest::newRow("wide") << u"贝"_s << u"宝贝宝贝"_s << qsizetype(3) << qsizetype(4);
    QTest::newRow("empty pattern") << QString() << u"abc"_s << qsizetype(1) << qsizetype(0);
}

void TstTextHelpers::posFromW()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, expected);
    QCOMPARE(PosFromW(pattern, text, start), expected);
}

void TstTextHelpers::countOfW_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("expected");
    // "aa" in "aaaa" matches at offsets 0, 1 and 2, giving 3, whereas ReplaceAllW consumes matches
    // without overlap.
    QTest::newRow("overlapping") << u"aa"_s << u"aaaa"_s << qsizetype(3);
    QTest::newRow("single at end") << u"a"_s << u"bba"_s << qsizetype(1);
    QTest::newRow("every character") << u"a"_s << u"aaa"_s << qsizetype(3);
    QTest::newRow("separate") << u"|;"_s << u"a|;b|;"_s << qsizetype(2);
    QTest::newRow("none") << u"x"_s << u"abc"_s << qsizetype(0);
    QTest::newRow("empty text") << u"x"_s << QString() << qsizetype(0);
    QTest::newRow("empty pattern") << QString() << u"abc"_s << qsizetype(0);
}

void TstTextHelpers::countOfW()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(qsizetype, expected);
    QCOMPARE(CountOfW(pattern, text), expected);
}

void TstTextHelpers::categoryCaption()
{
    QCOMPARE(CategoryCaption(u"女装"_s, QString()), u"女装"_s);
    // An empty path gives the bare name; otherwise the name and path are joined by " | ".
    QCOMPARE(CategoryCaption(u"女装"_s, u"/data/女装.csv"_s), u"女装 | /data/女装.csv"_s);
}

void TstTextHelpers::version_data()
{
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<int>("beta");
    QTest::addColumn<QString>("expected");
    // The version is given in hundredths, so 202 prints as 2.02 and 210 keeps its trailing zero as
    // 2.10. A beta of 0 adds no suffix, and any other beta adds " Beta" and the number.
    QTest::newRow("release") << 202 << 0 << u"2.02"_s;
    QTest::newRow("beta") << 202 << 3 << u"2.02 Beta3"_s;
    QTest::newRow("whole") << 300 << 0 << u"3.00"_s;
    QTest::newRow("tenths") << 210 << 12 << u"2.10 Beta12"_s;
}

void TstTextHelpers::version()
{
    QFETCH(int, hundredths);
    QFETCH(int, beta);
    QFETCH(QString, expected);
    QCOMPARE(FormatVersion(hundredths, beta), expected);
}

void TstTextHelpers::appCaption()
{
    // Pinned to 2.02, so these checks must change whenever the application's version does; the
    // caption ends in " V" followed by that version text.
    QCOMPARE(AppVersionText(), u"2.02"_s);
    QCOMPARE(GetAppCaption(), u"Ferrowind V2.02"_s);
}

void TstTextHelpers::failureTexts()
{
    // The contact block must open with a blank line, contain exactly two CRLF-CRLF breaks and end
    // without a line break.
    const QString block = SupportContactBlock();
    QVERIFY(block.startsWith(u"\r\n\r\n"_s));
    QCOMPARE(block.count(u"\r\n\r\n"_s), 2);
    QVERIFY(!block.endsWith(u"\r\n"_s));

    // Both messages share one layout: prefix, CRLF, error, blank line, fixed advice, then the
    // contact block. Only the advice text differs between them.
    QCOMPARE(RestartErrorText(u"打开数据库失败！"_s, u"E1"_s),
             u"打开数据库失败！\r\nE1\r\n\r\n请重新打开软件，如果仍然出现该问题，请联系我们协助解决！"_s
                 + block);
    QCOMPARE(FatalErrorText(u"P"_s, u"E"_s),
             u"P\r\nE\r\n\r\n选择“是”：将退出程序，同时可查看该错误的相关解决方法；\r\n"
             "选择“否”：将退出程序。\r\n\r\n"
             "请尝试我们提供的解决方法处理一下，再重新打开软件，如果仍然无法运行，请联系我们协助解决！"_s
                 + block);
}

QTEST_GUILESS_MAIN(TstTextHelpers)
#include "tst_texthelpers.moc"
