#include <QTest>

#include <stdexcept>

#include "common/regexhelpers.h"

class TstRegexHelpers : public QObject {
    Q_OBJECT

private slots:
    void collect_data();
    void collect();
    void replaceAll_data();
    void replaceAll();
    void isMatch();
    void invalidPattern();
};

namespace {
const QString kPicture = QStringLiteral("([^;:]*?):\\d:\\d:");
}

void TstRegexHelpers::collect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("linePerMatch");
    QTest::addColumn<QString>("expected");

    QTest::newRow("picture names")
        << u"abc123:1:0:|;def.tbi:1:1:|;"_qs << kPicture << u"$1"_qs << false << true
        << u"abc123\r\ndef.tbi\r\n"_qs;
    QTest::newRow("picture names after a separator")
        << u"x:0:0:|;;y:1:2:|;"_qs << kPicture << u"$1"_qs << false << true << u"x\r\ny\r\n"_qs;
    QTest::newRow("no picture") << u"nothing here"_qs << kPicture << u"$1"_qs << false << true
                                << QString();
    QTest::newRow("empty value") << QString() << kPicture << u"$1"_qs << false << true << QString();
    QTest::newRow("backslash takes next literally")
        << u"ab ab"_qs << u"(a)(b)"_qs << u"$1\\0$2"_qs << false << true << u"a0b\r\na0b\r\n"_qs;
    QTest::newRow("group 0 and one-digit groups")
        << u"ab"_qs << u"(a)(b)"_qs << u"[$0|$10|$2$9]"_qs << false << false << u"[ab|a0|b]"_qs;
    QTest::newRow("escaped dollar") << u"ab"_qs << u"a"_qs << u"\\$1"_qs << false << false
                                    << u"$1"_qs;
    QTest::newRow("joined without line per match")
        << u"a1b2"_qs << u"\\d"_qs << u"<$0>"_qs << false << false << u"<1><2>"_qs;
    QTest::newRow("line breaks stripped")
        << u"<p>a\r\nb\nc</p><p>\r\n</p>"_qs << u"<p>([\\s\\S]*?)</p>"_qs << u"$1"_qs << true << true
        << u"abc\r\n\r\n"_qs;
    QTest::newRow("line breaks kept") << u"<p>a\nb</p>"_qs << u"<p>([\\s\\S]*?)</p>"_qs << u"$1"_qs
                                      << false << false << u"a\nb"_qs;
    QTest::newRow("lone CR kept when stripping") << u"a\rb"_qs << u"a\\rb"_qs << u"$0"_qs << true
                                                 << false << u"a\rb"_qs;
}

void TstRegexHelpers::collect()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, tmpl);
    QFETCH(bool, strip);
    QFETCH(bool, linePerMatch);
    QFETCH(QString, expected);
    QCOMPARE(CollectMatches(text, pattern, tmpl, strip, linePerMatch), expected);
}

void TstRegexHelpers::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("expected");
    QTest::newRow("groups") << u"a:1:0:|;b:1:1:|;"_qs << u"([^;:]*?):(\\d):(\\d):"_qs
                            << u"$1-$3"_qs << u"a-0|;b-1|;"_qs;
    QTest::newRow("no match") << u"abc"_qs << u"x"_qs << u"y"_qs << u"abc"_qs;
    QTest::newRow("wide text") << u"宝贝图片"_qs << u"图(片)"_qs << u"[$1]"_qs << u"宝贝[片]"_qs;
}

void TstRegexHelpers::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, tmpl);
    QFETCH(QString, expected);
    QCOMPARE(RegexReplaceAll(text, QRegularExpression(pattern), tmpl), expected);
}

void TstRegexHelpers::isMatch()
{
    QVERIFY(IsMatch(u"file.htm"_qs, u"\\.html?$"_qs));
    QVERIFY(!IsMatch(u"file.txt"_qs, u"\\.html?$"_qs));
    QVERIFY(IsMatch(u"宝贝"_qs, u"贝"_qs));
    QVERIFY(!IsMatch(QString(), u"."_qs));
}

void TstRegexHelpers::invalidPattern()
{
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, IsMatch(u"a"_qs, u"(a"_qs));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             CollectMatches(u"a"_qs, u"[a"_qs, u"$0"_qs, false, false));
}

QTEST_GUILESS_MAIN(TstRegexHelpers)
#include "tst_regexhelpers.moc"
