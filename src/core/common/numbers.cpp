#include "common/numbers.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>

bool ParseNumberUtf8(const char *text, int len, double *out)
{
    const char *b = text;
    const char *e = text + len;
    while (b < e && (*b == ' ' || *b == '\t' || *b == '\r' || *b == '\n'))
        ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r' || e[-1] == '\n'))
        --e;
    if (b == e)
        return false;
    if (*b == '+')
        ++b;
    // from_chars would accept "inf" and "nan": only digits, sign, point and
    // exponent make a number here.
    for (const char *p = b; p < e; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
            return false;
    }
    double v = 0;
    const auto res = std::from_chars(b, e, v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != e || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

bool ParseNumber(const QString &text, double *out)
{
    // Numbers are short; anything long is not one.
    if (text.size() > 64)
        return false;
    char buf[80];
    int n = 0;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u > 0x7F)
            return false;
        buf[n++] = static_cast<char>(u);
    }
    return ParseNumberUtf8(buf, n, out);
}

double RoundTo2(double v)
{
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r; // no negative zero
}

QVariant IntegerValue(const QString &text)
{
    double d = 0;
    if (!ParseNumber(text, &d) || std::fabs(d) > 9.2e18)
        return QVariant();
    return QVariant(static_cast<qint64>(std::llround(d)));
}

QVariant DecimalValue(const QString &text)
{
    double d = 0;
    if (!ParseNumber(text, &d))
        return QVariant();
    return QVariant(RoundTo2(d));
}

QString FormatNumber(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    // Plain digits for every ordinary amount; exponent form only for values
    // so small or large that plain digits would run long.
    const double a = std::fabs(v);
    if (a >= 1e-4 && a < 1e15)
        return QString::number(v, 'f', QLocale::FloatingPointShortest);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString FormatValue(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatNumber(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}
