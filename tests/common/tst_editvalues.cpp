// The values of a batch edit: price and quantity expressions, the price
// rounding, and the length of a title as the assistants count it.
#include <QTest>

#include "common/editvalues.h"

namespace {

// The expression applied to a value ("" for NULL); "overflow" when the
// result leaves the range, "?" when the expression does not parse.
QString applied(const QString &expr, const QString &value)
{
    EditExpression e;
    if (!EditExpression::Parse(expr, &e))
        return QStringLiteral("?");
    // Empty text stands for NULL; text that does not parse also leaves old unset.
    std::optional<EditAmount> old;
    EditAmount a;
    if (!value.isEmpty() && EditAmount::Parse(value, &a))
        old = a;
    bool overflow = false;
    // Overflow comes back through the flag and is checked before the result is read.
    const std::optional<EditAmount> r = e.Apply(old, &overflow);
    if (overflow)
        return QStringLiteral("overflow");
    return r ? r->Text() : QString();
}

// Rounds value to the step and returns its text: "?" when the step does not parse, "overflow" when
// the value does not parse or Apply fails.
QString rounded(const QString &step, const QString &value)
{
    PriceRounding r;
    EditAmount a, out;
    if (!PriceRounding::Parse(step, &r))
        return QStringLiteral("?");
    if (!EditAmount::Parse(value, &a) || !r.Apply(a, &out))
        return QStringLiteral("overflow");
    return out.Text();
}

} // namespace

class TstEditValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expressions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("set") << "=12.5" << "3" << "12.5";
        QTest::newRow("times") << "*1.2" << "19.9" << "23.88";
        QTest::newRow("plus") << "+5" << "19.9" << "24.9";
        QTest::newRow("minus below zero") << "-25" << "19.9" << "-5.1";
        // Operators apply strictly left to right: *1.2+5 on 10 gives 12 then 17, and +5*2 gives 15
        // then 30, not 20.
        QTest::newRow("left to right") << "*1.2+5" << "10" << "17";
        QTest::newRow("not by precedence") << "+5*2" << "10" << "30";
        // "=" sets a value even over NULL, and the later steps work on it: 10 * 1.5 = 15; without
        // "=" a NULL stays NULL.
        QTest::newRow("set then change") << "=10*1.5" << "" << "15";
        QTest::newRow("blanks between") << " * 2 + .5 " << "1" << "2.5";
        // The amounts are decimal, so 0.1 * 3 is exactly 0.3, which double arithmetic would not
        // give.
        QTest::newRow("exact decimal") << "*3" << "0.1" << "0.3";
        QTest::newRow("NULL stays NULL") << "*2+1" << "" << "";
        QTest::newRow("nine places") << "*1.123456789" << "1" << "1.123456789";
        QTest::newRow("overflow") << "*999999999999999" << "999999999999999" << "overflow";
        QTest::newRow("empty") << "" << "1" << "?";
        QTest::newRow("no operator") << "5" << "1" << "?";
        QTest::newRow("no number") << "*" << "1" << "?";
        // Operands are plain decimals with at most nine places; a sign, a comma, an exponent, a
        // tenth place or "/" makes the whole expression fail to parse.
        QTest::newRow("negative operand") << "*-1" << "1" << "?";
        QTest::newRow("comma as point") << "*1,2" << "1" << "?";
        QTest::newRow("exponent") << "*1e3" << "1" << "?";
        QTest::newRow("ten places") << "*1.0000000001" << "1" << "?";
        QTest::newRow("division") << "/2" << "1" << "?";
    }
    void expressions()
    {
        QFETCH(QString, expr);
        QFETCH(QString, value);
        QFETCH(QString, result);
        QCOMPARE(applied(expr, value), result);
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        // Halves round away from zero: 1.005 to the cent is 1.01.
        QTest::newRow("0.01 half away") << "0.01" << "1.005" << "1.01";
        QTest::newRow("0.01 down") << "0.01" << "23.884" << "23.88";
        QTest::newRow("0.1") << "0.1" << "23.85" << "23.9";
        QTest::newRow("1") << "1" << "23.49" << "23";
        QTest::newRow("1 half") << "1" << "23.5" << "24";
        // An ending step moves the value up to the nearest number with that ending that is not
        // below it: 12.3 gives 12.9, 12.9 stays, 12.91 goes on to 13.9 and 0.2 gives 0.9.
        QTest::newRow(".9 up") << ".9" << "12.3" << "12.9";
        QTest::newRow(".9 at the ending") << ".9" << "12.9" << "12.9";
        QTest::newRow(".9 just above") << ".9" << "12.91" << "13.9";
        QTest::newRow(".9 below one") << ".9" << "0.2" << "0.9";
        QTest::newRow(".99") << ".99" << "12.995" << "13.99";
        // 9.9 fixes the units digit too: 12.3 goes up to 19.9 and 5 to 9.9.
        QTest::newRow("9.9") << "9.9" << "12.3" << "19.9";
        QTest::newRow("9.9 below") << "9.9" << "5" << "9.9";
        QTest::newRow("9.9 at") << "9.9" << "19.9" << "19.9";
        QTest::newRow(".0 is the next whole") << ".0" << "12.01" << "13";
        // Only 0.01, 0.1, 1 and endings of one or two places after a point parse; a bare 9, a
        // third place, 0.5 and words give "?".
        QTest::newRow("no ending without point") << "9" << "1" << "?";
        QTest::newRow("three places") << ".999" << "1" << "?";
        QTest::newRow("no other step") << "0.5" << "1" << "?";
        QTest::newRow("words") << "up" << "1" << "?";
    }
    void rounding()
    {
        QFETCH(QString, step);
        QFETCH(QString, value);
        QFETCH(QString, result);
        QCOMPARE(rounded(step, value), result);
    }

    void storedAmounts()
    {
        EditAmount a;
        // FromStored takes a double, a decimal string with its trailing zeros dropped, or an
        // integer; a null QVariant, non-numeric text and 1e30 are refused.
        QVERIFY(EditAmount::FromStored(19.9, &a));
        QCOMPARE(a.Text(), QStringLiteral("19.9")); // the double's shortest digits, not its binary value
        QVERIFY(EditAmount::FromStored(QStringLiteral("1282.320"), &a));
        QCOMPARE(a.Text(), QStringLiteral("1282.32"));
        QVERIFY(EditAmount::FromStored(qint64(-7), &a));
        QCOMPARE(a.Text(), QStringLiteral("-7"));
        QVERIFY(!EditAmount::FromStored(QVariant(), &a));
        QVERIFY(!EditAmount::FromStored(QStringLiteral("abc"), &a));
        QVERIFY(!EditAmount::FromStored(1e30, &a));
        QCOMPARE(EditAmount::Whole(3).ToDouble(), 3.0);
    }

    void titleLength_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("length");
        QTest::newRow("ASCII") << "Nike Air" << 8;
        // Characters outside ASCII count two each and ASCII one: in the mixed row four ASCII
        // characters, the space included, plus three Chinese at two each make 10.
        QTest::newRow("Chinese counts two") << "运动鞋" << 6;
        QTest::newRow("full-width counts two") << "ＡＢ" << 4;
        // A character outside the BMP is a surrogate pair in QString yet counts two, not four: 2 +
        // 2 = 4.
        QTest::newRow("outside the BMP counts two") << QString::fromUtf8("鞋\xF0\x9F\x91\x9F") << 4;
        QTest::newRow("mixed") << "17\" 显示器" << 10;
    }
    void titleLength()
    {
        QFETCH(QString, title);
        QFETCH(int, length);
        QCOMPARE(AssistantTitleLength(title), length);
    }
};

QTEST_GUILESS_MAIN(TstEditValues)
#include "tst_editvalues.moc"
