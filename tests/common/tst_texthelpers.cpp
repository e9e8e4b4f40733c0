#include <QTest>

#include "common/messages.h"
#include "common/texthelpers.h"
#include "common/version.h"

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
    QTest::newRow("quotes doubled") << u"a\"b\"\""_qs << u"\""_qs << u"\"\""_qs << u"a\"\"b\"\"\"\""_qs;
    QTest::newRow("no overlap") << u"aaa"_qs << u"aa"_qs << u"b"_qs << u"ba"_qs;
    QTest::newRow("not searched again") << u"aba"_qs << u"a"_qs << u"aa"_qs << u"aabaa"_qs;
    QTest::newRow("exact case") << u"Ab ab"_qs << u"ab"_qs << u"x"_qs << u"Ab x"_qs;
    QTest::newRow("wide") << u"宝贝，宝贝"_qs << u"宝贝"_qs << u"商品"_qs << u"商品，商品"_qs;
    QTest::newRow("absent") << u"abc"_qs << u"z"_qs << u"y"_qs << u"abc"_qs;
    QTest::newRow("empty pattern") << u"abc"_qs << QString() << u"y"_qs << u"abc"_qs;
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
    QTest::newRow("first") << u"b"_qs << u"abcb"_qs << qsizetype(1) << qsizetype(2);
    QTest::newRow("at start") << u"b"_qs << u"abcb"_qs << qsizetype(2) << qsizetype(2);
    QTest::newRow("after start") << u"b"_qs << u"abcb"_qs << qsizetype(3) << qsizetype(4);
    QTest::newRow("none after") << u"a"_qs << u"abcb"_qs << qsizetype(2) << qsizetype(0);
    QTest::newRow("start past end") << u"b"_qs << u"abcb"_qs << qsizetype(5) << qsizetype(0);
    QTest::newRow("start below 1") << u"a"_qs << u"abcb"_qs << qsizetype(0) << qsizetype(1);
    QTest::newRow("wide") << u"贝"_qs << u"宝贝宝贝"_qs << qsizetype(3) << qsizetype(4);
    QTest::newRow("empty pattern") << QString() << u"abc"_qs << qsizetype(1) << qsizetype(0);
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
    QTest::newRow("overlapping") << u"aa"_qs << u"aaaa"_qs << qsizetype(3);
    QTest::newRow("single at end") << u"a"_qs << u"bba"_qs << qsizetype(1);
    QTest::newRow("every character") << u"a"_qs << u"aaa"_qs << qsizetype(3);
    QTest::newRow("separate") << u"|;"_qs << u"a|;b|;"_qs << qsizetype(2);
    QTest::newRow("none") << u"x"_qs << u"abc"_qs << qsizetype(0);
    QTest::newRow("empty text") << u"x"_qs << QString() << qsizetype(0);
    QTest::newRow("empty pattern") << QString() << u"abc"_qs << qsizetype(0);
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
    QCOMPARE(CategoryCaption(u"女装"_qs, QString()), u"女装"_qs);
    QCOMPARE(CategoryCaption(u"女装"_qs, u"/data/女装.csv"_qs), u"女装 | /data/女装.csv"_qs);
}

void TstTextHelpers::version_data()
{
    QTest::addColumn<int>("hundredths");
    QTest::addColumn<int>("beta");
    QTest::addColumn<QString>("expected");
    QTest::newRow("release") << 202 << 0 << u"2.02"_qs;
    QTest::newRow("beta") << 202 << 3 << u"2.02 Beta3"_qs;
    QTest::newRow("whole") << 300 << 0 << u"3.00"_qs;
    QTest::newRow("tenths") << 210 << 12 << u"2.10 Beta12"_qs;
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
    QCOMPARE(AppVersionText(), u"2.02"_qs);
    QCOMPARE(GetAppCaption(), u"Ferrowind V2.02"_qs);
}

void TstTextHelpers::failureTexts()
{
    const QString block = SupportContactBlock();
    QVERIFY(block.startsWith(u"\r\n\r\n"_qs));
    QCOMPARE(block.count(u"\r\n\r\n"_qs), 2);
    QVERIFY(!block.endsWith(u"\r\n"_qs));

    QCOMPARE(RestartErrorText(u"打开数据库失败！"_qs, u"E1"_qs),
             u"打开数据库失败！\r\nE1\r\n\r\n请重新打开软件，如果仍然出现该问题，请联系我们协助解决！"_qs
                 + block);
    QCOMPARE(FatalErrorText(u"P"_qs, u"E"_qs),
             u"P\r\nE\r\n\r\n选择“是”：将退出程序，同时可查看该错误的相关解决方法；\r\n"
             "选择“否”：将退出程序。\r\n\r\n"
             "请尝试我们提供的解决方法处理一下，再重新打开软件，如果仍然无法运行，请联系我们协助解决！"_qs
                 + block);
}

QTEST_GUILESS_MAIN(TstTextHelpers)
#include "tst_texthelpers.moc"
