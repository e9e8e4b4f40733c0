/*
 * Parses decimal text into a DecimalNumber, which holds a sign, a digit string and a power-of-ten
 * exponent, without passing through binary floating point. The value is rounded half away from
 * zero in decimal and only then turned into a double or a 64-bit integer. One template parser
 * serves both UTF-16 views and UTF-8 byte ranges. RoundTo2 goes the other way: it takes the
 * shortest decimal digits of a double and rounds those, so 2.675 becomes 2.68, although the double
 * nearest 2.675 lies just below it. FormatNumber and FormatValue turn numbers and variants back
 * into text.
 */
#include "common/numbers.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

template <class Ch>
bool isDigit(Ch c)
{
    return c >= Ch('0') && c <= Ch('9');
}

template <class Ch>
bool isBlank(Ch c)
{
    // Only these four count as blanks, and only at the two ends of the text.
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\r') || c == Ch('\n');
}

// Leading zeros go; trailing zeros move into the exponent.
void normalize(DecimalNumber &n)
{
    // For example, "12.00" parses as digits "1200" with exponent -2, and here becomes digits "12"
    // with exponent 0.
    std::size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0')
        ++lead;
    n.digits.erase(0, lead);
    while (!n.digits.empty() && n.digits.back() == '0') {
        n.digits.pop_back();
        ++n.exponent;
    }
    // Every zero ends in one form, so "-0.00" and "0" compare as the same value.
    if (n.digits.empty()) {
        n.negative = false;
        n.exponent = 0;
    }
}

template <class Ch>
bool parseDecimal(const Ch *b, const Ch *e, DecimalNumber *out)
{
    while (b < e && isBlank(*b))
        ++b;
    while (e > b && isBlank(e[-1]))
        --e;
    if (b < e && *b == Ch('+'))
        ++b;
    DecimalNumber n;
    if (b < e && *b == Ch('-')) {
        n.negative = true;
        ++b;
    }
    const Ch *p = b;
    bool whole = false;
    bool fraction = false;
    int fractionDigits = 0;
    while (p < e && isDigit(*p)) {
        n.digits.push_back(char(*p));
        whole = true;
        ++p;
    }
    if (p < e && *p == Ch('.')) {
        ++p;
        while (p < e && isDigit(*p)) {
            n.digits.push_back(char(*p));
            fraction = true;
            ++fractionDigits;
            ++p;
        }
    }
    // Accepts "5." and ".5", but not "." or a text with no digits.
    if (!whole && !fraction)
        return false;
    int exponent = 0;
    if (p < e && (*p == Ch('e') || *p == Ch('E'))) {
        ++p;
        bool negativeExponent = false;
        if (p < e && (*p == Ch('+') || *p == Ch('-'))) {
            negativeExponent = *p == Ch('-');
            ++p;
        }
        int count = 0;
        // A fourth exponent digit makes count 4, and the text is rejected, so "0e999" parses as
        // zero while "0e1000" fails.
        while (p < e && isDigit(*p) && count < 4) {
            exponent = exponent * 10 + int(*p - Ch('0'));
            ++count;
            ++p;
        }
        if (count == 0 || count > 3)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over rejects the whole text, for example "12abc" or "1 2".
    if (p != e)
        return false;
    // For example, "-1.25e1" gives digits "125" and exponent 1 - 2 = -1, that is -12.5.
    n.exponent = exponent - fractionDigits;
    normalize(n);
    // The integer digits of the value: at most 300, so that it stays below
    // 1e300.
    if (!n.IsZero() && qint64(n.digits.size()) + n.exponent > kMaxNumberDigits)
        return false;
    *out = std::move(n);
    return true;
}

bool parseDouble(const DecimalNumber &n, double *out)
{
    if (n.IsZero()) {
        *out = 0.0;
        return true;
    }
    // For example, digits "125" with exponent -1 become the text "125e-1" for from_chars.
    std::string text = n.digits;
    text += 'e';
    text += std::to_string(n.exponent);
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        v = 0.0; // too small for a double (the size was checked)
    else if (res.ec != std::errc())
        return false;
    *out = n.negative ? -v : v;
    if (*out == 0)
        *out = 0.0; // no negative zero
    return true;
}

// The shortest decimal digits of a double, as a decimal number.
bool decimalOf(double v, DecimalNumber *out)
{
    if (!std::isfinite(v))
        return false;
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // sometimes in exponent form such as "1e+20", which parseDecimal accepts.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    if (res.ec != std::errc())
        return false;
    return parseDecimal(static_cast<const char *>(buf), static_cast<const char *>(res.ptr), out);
}

} // namespace

DecimalNumber DecimalNumber::Rounded(int places) const
{
    // A value that already has no more than `places` decimals comes back unchanged, for example
    // 12.5 rounded to 2 places.
    if (IsZero() || exponent >= -places)
        return *this;
    const qint64 drop = qint64(-places) - exponent; // digits to drop, > 0
    DecimalNumber r;
    r.negative = negative;
    r.exponent = -places;
    const qint64 len = qint64(digits.size());
    // For example, 0.06 rounded to 0 places has digits "6" with exponent -2, so drop is 2 and the
    // result is zero.
    if (drop > len)
        return DecimalNumber(); // below half of the last place kept
    r.digits = digits.substr(0, std::size_t(len - drop));
    // Rounds on the first dropped digit only, so ties go away from zero whatever the sign. For
    // example, 9.96 to one place keeps "99", carries to "100" with exponent -1, and normalizes to
    // 10. With drop equal to the length, 0.6 to 0 places keeps "" and becomes "1".
    if (digits[std::size_t(len - drop)] >= '5') {
        // Add one to the last digit kept, carrying.
        qint64 i = qint64(r.digits.size()) - 1;
        for (; i >= 0; --i) {
            if (r.digits[std::size_t(i)] == '9') {
                r.digits[std::size_t(i)] = '0';
            } else {
                ++r.digits[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            r.digits.insert(r.digits.begin(), '1');
    }
    normalize(r);
    return r;
}

double DecimalNumber::ToDouble() const
{
    double v = 0;
    parseDouble(*this, &v);
    return v;
}

bool DecimalNumber::ToInteger(qint64 *out) const
{
    if (IsZero()) {
        *out = 0;
        return true;
    }
    // Nineteen digits are below 1e19 and so fit in a quint64, so the loops below cannot wrap.
    if (exponent < 0 || qint64(digits.size()) + exponent > 19)
        return false;
    quint64 v = 0;
    for (const char c : digits)
        v = v * 10 + quint64(c - '0');
    for (int i = 0; i < exponent; ++i)
        v *= 10;
    if (v > quint64(kIntegerLimit))
        return false;
    *out = negative ? -qint64(v) : qint64(v);
    return true;
}

bool ParseDecimal(QStringView text, DecimalNumber *out)
{
    return parseDecimal(text.utf16(), text.utf16() + text.size(), out);
}

bool ParseDecimalUtf8(const char *text, qsizetype len, DecimalNumber *out)
{
    return parseDecimal(text, text + len, out);
}

bool ParseNumberUtf8(const char *text, int len, double *out)
{
    DecimalNumber n;
    return ParseDecimalUtf8(text, len, &n) && parseDouble(n, out);
}

bool ParseNumber(const QString &text, double *out)
{
    DecimalNumber n;
    return ParseDecimal(text, &n) && parseDouble(n, out);
}

double RoundTo2(double v)
{
    DecimalNumber n;
    if (!decimalOf(v, &n))
        return v;
    // For example, 2.675 gives digits "2675" with exponent -3, and rounding them yields 2.68.
    // Non-finite values come back unchanged.
    return n.Rounded(2).ToDouble();
}

QVariant IntegerValue(QStringView text)
{
    DecimalNumber n;
    qint64 v = 0;
    // For example, "2.5" gives 3 and "-2.5" gives -3. Text that does not parse, or whose value is
    // too large for ToInteger, gives a null QVariant.
    if (!ParseDecimal(text, &n) || !n.Rounded(0).ToInteger(&v))
        return QVariant();
    return QVariant(v);
}

QVariant DecimalValue(QStringView text)
{
    DecimalNumber n;
    if (!ParseDecimal(text, &n))
        return QVariant();
    // For example, " 1.005 " rounds in decimal to 1.01 before any double is involved.
    return QVariant(n.Rounded(2).ToDouble());
}

QString FormatNumber(double v)
{
    if (!std::isfinite(v))
        return QString();
    if (v == 0)
        return QStringLiteral("0");
    // Plain digits for every ordinary amount; exponent form only for values
    // so small or large that plain digits would run long.
    const double a = std::fabs(v);
    // For example, 1234.5 prints as "1234.5", while 1e-5 and 1e15 switch to exponent form.
    if (a >= 1e-4 && a < 1e15)
        return QString::number(v, 'f', QLocale::FloatingPointShortest);
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

bool IsNumberValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString FormatValue(const QVariant &v)
{
    // A null or invalid variant prints as an empty string, not "0".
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
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QString::number(v.toLongLong());
    default:
        // Strings, booleans and every other type use QVariant's own conversion to text.
        return v.toString();
    }
}
