/*
 * Tests FastReplace, FindExact, FindNoCase and FastReplaceBound on GB-encoded byte strings, where
 * a byte of 0x80 or above starts a character of two or more bytes whose later bytes are never
 * taken as the start of a match. Table rows check that every occurrence is replaced once, left to
 * right, that case folding touches ASCII letters only, and that matches keep to whole characters.
 * The find rows check one-based positions with 0 for no match, and bound checks the output size
 * against FastReplaceBound and the count of occurrences. A seeded random run compares FastReplace
 * with a plain walk over the source one character at a time.
 */
#include <QRandomGenerator>
#include <QTest>

#include "common/codec.h"
#include "common/fastreplace.h"

// Bytes of GBK text used below: 中 = D6 D0, 文 = CE C4; 0x81 0x41 is a
// double-byte character whose second byte is "A".
class TstFastReplace : public QObject {
    Q_OBJECT

private slots:
    void replace_data();
    void replace();
    void find_data();
    void find();
    void fourByteSequenceStaysWhole();
    void bound_data();
    void bound();
    void matchesStepwiseReference();
};

void TstFastReplace::replace_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("every occurrence") << QByteArray("abcabc") << QByteArray("b") << QByteArray("XY")
                                      << true << QByteArray("aXYcaXYc");
    QTest::newRow("empty replacement removes") << QByteArray("a,b,,c,") << QByteArray(",")
                                               << QByteArray() << true << QByteArray("abc");
    QTest::newRow("absent pattern") << QByteArray("hello") << QByteArray("xyz") << QByteArray("q")
                                    << true << QByteArray("hello");
    QTest::newRow("pattern longer than source") << QByteArray("ab") << QByteArray("abc")
                                                << QByteArray("x") << false << QByteArray("ab");
    QTest::newRow("empty source") << QByteArray() << QByteArray("a") << QByteArray("bb") << true
                                  << QByteArray();
    QTest::newRow("whole source") << QByteArray("ab") << QByteArray("ab") << QByteArray() << true
                                  << QByteArray();
    QTest::newRow("at the end") << QByteArray("xyab") << QByteArray("ab") << QByteArray("!") << true
                                << QByteArray("xy!");
    // Scanning resumes after a match, so "aaa" yields one replacement and a leftover "a".
    QTest::newRow("no overlap") << QByteArray("aaa") << QByteArray("aa") << QByteArray("b") << true
                                << QByteArray("ba");
    // Inserted text is not searched again: each "a" becomes "aa" once.
    QTest::newRow("replaced text not searched again")
        << QByteArray("aba") << QByteArray("a") << QByteArray("aa") << true << QByteArray("aabaa");
    QTest::newRow("case-insensitive finds every spelling")
        << QByteArray("xABxAbxaBxab") << QByteArray("ab") << QByteArray("-") << false
        << QByteArray("x-x-x-x-");
    QTest::newRow("case-insensitive upper pattern")
        << QByteArray("xABxab") << QByteArray("AB") << QByteArray("-") << false << QByteArray("x-x-");
    QTest::newRow("case-sensitive keeps other spellings")
        << QByteArray("xABxAbxaBxab") << QByteArray("ab") << QByteArray("-") << true
        << QByteArray("xABxAbxaBx-");
    // Only a to z fold: "{" and "[" differ by 32 like a letter pair but don't match each other, so
    // only the real "a{" is replaced.
    QTest::newRow("brace is no bracket")
        << QByteArray("A[a{") << QByteArray("a{") << QByteArray("-") << false << QByteArray("A[-");
    // Bytes of a double-byte character are compared exactly, even when they differ only by 0x20 as
    // D0 and F0 do.
    QTest::newRow("double-byte bytes are not folded")
        << QByteArray("\xD6\xD0") << QByteArray("\xD6\xF0") << QByteArray("-") << false
        << QByteArray("\xD6\xD0");
    // D0 here is the second byte of D6 D0, so a pattern starting with it finds nothing.
    QTest::newRow("second byte then ASCII")
        << QByteArray("\xD6\xD0" "A") << QByteArray("\xD0" "A") << QByteArray("-") << true
        << QByteArray("\xD6\xD0" "A");
    // "A" after 0x81 is that character's second byte, so "A" followed by D6 is no match.
    QTest::newRow("ASCII second byte then first byte")
        << QByteArray("\x81" "A\xD6\xD0") << QByteArray("A\xD6") << QByteArray("-") << false
        << QByteArray("\x81" "A\xD6\xD0");
    QTest::newRow("ASCII second byte is no match start")
        << QByteArray("\x81" "AB") << QByteArray("A") << QByteArray("-") << true
        << QByteArray("\x81" "AB");
    QTest::newRow("match right after a character")
        << QByteArray("\xD6\xD0" "ab\xCE\xC4") << QByteArray("ab") << QByteArray("-") << true
        << QByteArray("\xD6\xD0-\xCE\xC4");
    // A double-byte pattern matches whole characters only: both 中 are replaced and 文 between them
    // is kept.
    QTest::newRow("double-byte pattern")
        << QByteArray("a\xD6\xD0\xCE\xC4\xD6\xD0") << QByteArray("\xD6\xD0") << QByteArray("x") << true
        << QByteArray("ax\xCE\xC4x");
    QTest::newRow("CR LF removed")
        << QByteArray("a\r\nb\r\n") << QByteArray("\r\n") << QByteArray() << false << QByteArray("ab");
    // Three quotes in a row: the first two become one and the third stays.
    QTest::newRow("doubled quotes made single")
        << QByteArray("say \"\"hi\"\"\"") << QByteArray("\"\"") << QByteArray("\"") << true
        << QByteArray("say \"hi\"\"");
    // An empty pattern changes nothing, whatever the replacement.
    QTest::newRow("empty pattern leaves source")
        << QByteArray("abc") << QByteArray() << QByteArray("x") << true << QByteArray("abc");
}

void TstFastReplace::replace()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, caseSensitive);
    QFETCH(QByteArray, expected);
    QCOMPARE(FastReplace(source, pattern, replacement, caseSensitive), expected);
}

void TstFastReplace::find_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("exact");
    QTest::addColumn<qsizetype>("noCase");

    // Positions are one-based, the start included, and 0 means not found: in "xAbab" the pattern
    // "ab" is at 4 exactly but at 2 ignoring case.
    QTest::newRow("first") << QByteArray("xAbab") << QByteArray("ab") << qsizetype(1) << qsizetype(4)
                           << qsizetype(2);
    QTest::newRow("from start") << QByteArray("abab") << QByteArray("ab") << qsizetype(2)
                                << qsizetype(3) << qsizetype(3);
    QTest::newRow("start at last candidate") << QByteArray("abab") << QByteArray("ab") << qsizetype(3)
                                             << qsizetype(3) << qsizetype(3);
    // A two-byte pattern in four bytes can start at 3 at the latest; from 4 nothing is found.
    QTest::newRow("start past last candidate") << QByteArray("abab") << QByteArray("ab")
                                               << qsizetype(4) << qsizetype(0) << qsizetype(0);
    QTest::newRow("pattern longer") << QByteArray("a") << QByteArray("ab") << qsizetype(1)
                                    << qsizetype(0) << qsizetype(0);
    // Case folding reaches every byte of the pattern, not only its ends: "ayb" matches "aYb" at 5
    // but nothing exactly.
    QTest::newRow("middle byte compared") << QByteArray("aXb aYb") << QByteArray("ayb")
                                          << qsizetype(1) << qsizetype(0) << qsizetype(5);
    // D6 takes the "a" as its second byte, yet the "b" after them is found at 3.
    QTest::newRow("after character") << QByteArray("\xD6" "ab") << QByteArray("b") << qsizetype(1)
                                     << qsizetype(3) << qsizetype(3);
}

void TstFastReplace::find()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, pattern);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, exact);
    QFETCH(qsizetype, noCase);
    QCOMPARE(FindExact(source, pattern, start), exact);
    QCOMPARE(FindNoCase(source, pattern, start), noCase);
}

void TstFastReplace::fourByteSequenceStaysWhole()
{
    // U+20000 is a four-byte GB18030 sequence 95 32 82 36: its "2" and "6"
    // are no characters of their own.
    const QByteArray ch = Codec::ToGb(QString::fromUcs4(U"\U00020000"));
    QCOMPARE(ch, QByteArray("\x95\x32\x82\x36"));
    // Only the standalone "2" is replaced; the 0x32 inside the four-byte sequence belongs to the
    // character.
    QCOMPARE(FastReplace(ch + "2" + ch + "6", "2", "two", true), ch + "two" + ch + "6");
    QCOMPARE(FastReplace(ch + "6", "6", "six", true), ch + "six");
    // Removing the trailing "6" leaves the sequence whole, so it still decodes to U+20000.
    QCOMPARE(Codec::FromGb(FastReplace(ch + "6", "6", "", true)), QString::fromUcs4(U"\U00020000"));
}

void TstFastReplace::bound_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("replacement");

    QTest::newRow("single byte, all occurrences") << QByteArray("aaaa") << QByteArray("a")
                                                  << QByteArray("bcd");
    QTest::newRow("two bytes, all occurrences") << QByteArray("ababab") << QByteArray("ab")
                                                << QByteArray("xyz123");
    QTest::newRow("odd rest") << QByteArray("abababa") << QByteArray("ab") << QByteArray("xyz");
    QTest::newRow("long replacement") << QByteArray("aaaaaaaaaa") << QByteArray("A")
                                      << QByteArray(1000, 'z');
    QTest::newRow("shorter replacement") << QByteArray("abcabc") << QByteArray("abc")
                                         << QByteArray("x");
}

void TstFastReplace::bound()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, replacement);
    // Case-insensitive, so "A" in the long-replacement row matches every "a".
    const QByteArray out = FastReplace(source, pattern, replacement, false);
    QVERIFY(out.size() <= FastReplaceBound(source.size(), pattern.size(), replacement.size()));
    // Every occurrence is replaced: the pattern no longer occurs unless the
    // replacement brought it in.
    if (!replacement.toUpper().contains(pattern.toUpper()))
        QCOMPARE(FindNoCase(out, pattern, 1), qsizetype(0));
    const qsizetype n = source.toUpper().count(pattern.toUpper());
    // Each of the n occurrences changes the size by replacement minus pattern: "ababab" with "ab"
    // to "xyz123" gives 6 + 3 × 4 = 18, and ten "a" to a 1000-byte text give 10 + 10 × 999 =
    // 10000.
    QCOMPARE(out.size(), source.size() + n * (replacement.size() - pattern.size()));
}

void TstFastReplace::matchesStepwiseReference()
{
    // A plain walk over the source, one character (one or two bytes) at a
    // time, must give the same result on any text.
    const auto fold = [](char c, bool cs) {
        // Folds only lowercase ASCII to upper, and only when case is ignored.
        return (!cs && c >= 'a' && c <= 'z') ? char(c - 32) : c;
    };
    const auto reference = [&](const QByteArray &s, const QByteArray &p, const QByteArray &r,
                               bool cs) {
        QByteArray out;
        qsizetype i = 0;
        while (i < s.size()) {
            bool hit = i + p.size() <= s.size();
            for (qsizetype k = 0; hit && k < p.size(); ++k)
                hit = fold(s[i + k], cs) == fold(p[k], cs);
            if (hit) {
                out += r;
                i += p.size();
                continue;
            }
            // A byte of 0x80 or above takes the next byte with it, so a match can only begin on a
            // character; a lead byte at the very end is copied alone by mid.
            const qsizetype step = static_cast<unsigned char>(s[i]) >= 0x80 ? 2 : 1;
            out += s.mid(i, step);
            i += step;
        }
        return out;
    };
    // Case pairs, "[" and "{", and lead and trail bytes, so the random text hits the cases of the
    // table above.
    const char alphabet[] = {'a', 'A', 'b', '[', '{', '\xD6', '\xD0', '\x81'};
    // A fixed seed gives the same 3000 cases on every run, so a failure repeats.
    QRandomGenerator rng(20240611);
    const auto text = [&](int maxLen) {
        QByteArray t;
        const int n = int(rng.bounded(maxLen + 1));
        for (int i = 0; i < n; ++i)
            t += alphabet[rng.bounded(int(sizeof alphabet))];
        return t;
    };
    for (int round = 0; round < 3000; ++round) {
        const QByteArray s = text(24);
        QByteArray p = text(3);
        // With an empty pattern the reference would add r forever without moving i.
        if (p.isEmpty())
            p = "a";
        const QByteArray r = text(5);
        const bool cs = rng.bounded(2) == 0;
        const QByteArray got = FastReplace(s, p, r, cs);
        // On a mismatch the inputs are printed in hex, since they hold raw bytes that are not
        // UTF-8.
        if (got != reference(s, p, r, cs))
            QFAIL(qPrintable(QStringLiteral("source %1 pattern %2 replacement %3 cs %4")
                                 .arg(QString::fromLatin1(s.toHex()), QString::fromLatin1(p.toHex()),
                                      QString::fromLatin1(r.toHex()))
                                 .arg(cs)));
        QVERIFY(got.size() <= FastReplaceBound(s.size(), p.size(), r.size()));
    }
}

QTEST_GUILESS_MAIN(TstFastReplace)
#include "tst_fastreplace.moc"
