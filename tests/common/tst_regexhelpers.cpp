/*
 * Checks the regex helpers. CollectMatches fills a template for each match and joins the results,
 * RegexReplaceAll replaces each match with a filled template, and IsMatch tests for any match. In
 * a template, $ and one digit insert a group, $0 the whole match, and a backslash takes the next
 * character literally. An invalid pattern makes CollectMatches and IsMatch throw
 * std::invalid_argument instead of returning an empty result.
 */
#include <QTest>

#include <stdexcept>

#include "common/regexhelpers.h"

using namespace Qt::StringLiterals;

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
// Captures the text before ":digit:digit:". The group cannot hold ';' or ':', so each capture
// starts after the previous separator.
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

    // The two matches give "abc123" and "def.tbi", each followed by CRLF because linePerMatch is
    // true.
    QTest::newRow("picture names")
        << u"abc123:1:0:|;def.tbi:1:1:|;"_s << kPicture << u"$1"_s << false << true
        << u"abc123\r\ndef.tbi\r\n"_s;
    // Text between matches, such as "|;;", is skipped and does not stop the next name from being
    // found.
    QTest::newRow("picture names after a separator")
        << u"x:0:0:|;;y:1:2:|;"_s << kPicture << u"$1"_s << false << true << u"x\r\ny\r\n"_s;
    // No match gives an empty string with no line break.
    QTest::newRow("no picture") << u"nothing here"_s << kPicture << u"$1"_s << false << true
                                << QString();
    QTest::newRow("empty value") << QString() << kPicture << u"$1"_s << false << true << QString();
    // "\\0" writes a literal 0, so each match gives "a0b" on its own line.
    QTest::newRow("backslash takes next literally")
        << u"ab ab"_s << u"(a)(b)"_s << u"$1\\0$2"_s << false << true << u"a0b\r\na0b\r\n"_s;
    // $10 is group 1 followed by a literal 0, and $9 names a group the pattern does not have, so
    // it inserts nothing.
    QTest::newRow("group 0 and one-digit groups")
        << u"ab"_s << u"(a)(b)"_s << u"[$0|$10|$2$9]"_s << false << false << u"[ab|a0|b]"_s;
    // The backslash turns "$1" into literal text.
    QTest::newRow("escaped dollar") << u"ab"_s << u"a"_s << u"\\$1"_s << false << false
                                    << u"$1"_s;
    // Without linePerMatch the results are joined with nothing between them.
    QTest::newRow("joined without line per match")
        << u"a1b2"_s << u"\\d"_s << u"<$0>"_s << false << false << u"<1><2>"_s;
    // With strip, CRLF and LF inside each result are removed, so "a\r\nb\nc" gives "abc", and a
    // paragraph holding only a break gives an empty line.
    QTest::newRow("line breaks stripped")
        << u"<p>a\r\nb\nc</p><p>\r\n</p>"_s << u"<p>([\\s\\S]*?)</p>"_s << u"$1"_s << true << true
        << u"abc\r\n\r\n"_s;
    QTest::newRow("line breaks kept") << u"<p>a\nb</p>"_s << u"<p>([\\s\\S]*?)</p>"_s << u"$1"_s
                                      << false << false << u"a\nb"_s;
    // A lone CR is kept when stripping; only CRLF and LF are removed.
    QTest::newRow("lone CR kept when stripping") << u"a\rb"_s << u"a\\rb"_s << u"$0"_s << true
                                                 << false << u"a\rb"_s;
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
    // Text outside the matches is kept and only each matched span is replaced. Group 2 is not
    // used, so its digit is dropped.
    QTest::newRow("groups") << u"a:1:0:|;b:1:1:|;"_s << u"([^;:]*?):(\\d):(\\d):"_s
                            << u"$1-$3"_s << u"a-0|;b-1|;"_s;
    QTest::newRow("no match") << u"abc"_s << u"x"_s << u"y"_s << u"abc"_s;
    // Works on text outside Latin script as well.
    QTest::newRow("wide text") << u"宝贝图片"_s << u"图(片)"_s << u"[$1]"_s << u"宝贝[片]"_s;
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
    QVERIFY(IsMatch(u"file.htm"_s, u"\\.html?$"_s));
    QVERIFY(!IsMatch(u"file.txt"_s, u"\\.html?$"_s));
    QVERIFY(IsMatch(u"宝贝"_s, u"贝"_s));
    // An empty string does not match ".".
    QVERIFY(!IsMatch(QString(), u"."_s));
}

void TstRegexHelpers::invalidPattern()
{
    // An unbalanced pattern throws instead of returning false.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, IsMatch(u"a"_s, u"(a"_s));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             CollectMatches(u"a"_s, u"[a"_s, u"$0"_s, false, false));
}

QTEST_GUILESS_MAIN(TstRegexHelpers)
#include "tst_regexhelpers.moc"
